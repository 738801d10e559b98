// The monthly grid window's export commands as the planner runs them: the
// main window's export items, the tool button, and the calendar item.

#include "FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/monthly/ExportacionesHorarios.h"
#include "grids/monthly/ExportarTextoHorarios.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesRegistradas.h"
#include "grids/monthly/RejillaHorarios.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <optional>
#include <memory>

namespace {

class ExportacionesHorariosTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        registrarOperacionesHorarios();
        registrarExportacionesHorarios();
        // These settings are in place before the window is built further down, so it opens sorted
        // by department with the sort column shown.
        glbOrdenHorarios = 1; // by department
        glbColorHorarios = 0;
        glbMostrarColumnaOrden = true;
        glbUltimoFiltroDpto = QStringLiteral("TODOS");
        empresa.turno(ana, kPrimer, manana);
        carpeta = QFileInfo(empresa.ruta()).absolutePath() + QStringLiteral("/salida");
        QDir().mkpath(carpeta);
        // The responder reads ruta when the dialog is requested, so a test chooses the output file
        // by setting ruta before each export.
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
        ExportarExcel::ponerAbridor({});
        h = std::make_unique<Horarios>();
        h->resize(1200, 700);
        h->show();
        reg.ponerProveedorActiva({});
        reg.registrar(h.get());
        reg.ponerActiva(h.get());
    }
    // The responder holds this fixture's address, so it has to go before the fixture is destroyed.
    void TearDown() override { Dialogos::ponerRespondedor({}); }
    // An unreadable file gives an empty line, which fails the prefix checks. Trimming removes the
    // line end and any blanks or tabs at the edges; the expected headings start with text, so
    // their beginning is unaffected.
    static QString primeraLinea(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
    }
    QString carpeta, ruta;
    RegistroVistas reg;
    // Declared after reg so that it is destroyed first, while the registry it was registered in
    // still exists.
    std::unique_ptr<Horarios> h;
};

TEST_F(ExportacionesHorariosTest, MenuAndToolButtonExportTheGridAsShown) {
    // Text through the main window's item: the sort column as the grid heads it.
    ruta = carpeta + QStringLiteral("/a.txt");
    DespachoExportacion::mnuExpTxtPpal_Click(reg);
    const QString cabecera = h->cmbOrdenar()->currentText();
    ASSERT_FALSE(cabecera.isEmpty());
    EXPECT_TRUE(primeraLinea(ruta).startsWith(QStringLiteral("Nombre Corto\t") + cabecera + QLatin1Char('\t')));
    // Hidden, the column exports empty.
    h->comando(QStringLiteral("mnuMostrarColOrden"));
    ruta = carpeta + QStringLiteral("/b.txt");
    DespachoExportacion::mnuExpTxtPpal_Click(reg);
    // Two tabs in a row mean the sort field is still there but empty, so the dates keep their
    // position.
    EXPECT_TRUE(primeraLinea(ruta).startsWith(QStringLiteral("Nombre Corto\t\t01/01/24")));
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();

    // The workbook from the main window's item and from the tool button.
    ruta = carpeta + QStringLiteral("/a.xlsx");
    DespachoExportacion::mnuExpExcel_Click(reg);
    EXPECT_GT(QFileInfo(ruta).size(), 1000);
    // A new name makes the size check below depend on the tool button's own file and not on the
    // one just written.
    ruta = carpeta + QStringLiteral("/b.xlsx");
    h->comando(QStringLiteral("Toolbar1:ExpExcel"));
    EXPECT_GT(QFileInfo(ruta).size(), 1000);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();
}

TEST_F(ExportacionesHorariosTest, CalendarOfAGridWithoutRowsOpensTheDialogWithAnEmptyList) {
    // A department whose only employee left before the month shown.
    empresa.empleado(QStringLiteral("Tomás"), QStringLiteral("Terraza"), -1, kPrimer - 100);
    // The employee was added after SetUp loaded the collection and built the window, so the
    // collection is rebuilt first and the department list is refilled afterwards.
    Utilidades::NuevaColEmpl();
    h->RellenarListDptos();
    const QList<QListWidgetItem*> terraza = h->ListDptos()->findItems(QStringLiteral("Terraza"), Qt::MatchExactly);
    ASSERT_EQ(terraza.size(), 1);
    h->ListDptos_Click(h->ListDptos()->row(terraza.first()));
    ASSERT_EQ(h->rejilla()->modelo()->rowCount(), 0);

    // Being optional, it tells a dialog that never opened from one that opened with an empty list.
    std::optional<QString> empleados;
    int desde = 0, hasta = 0;
    DespachoExportacion::ponerDialogoCalendario([&](const QString& lista, int d, int h) {
        empleados = lista;
        desde = d;
        hasta = h;
    });
    DespachoExportacion::mnuExpICal_Click(reg);
    // The handler refers to local variables, so it is removed before the ASSERT below, which can
    // leave the function early.
    DespachoExportacion::ponerDialogoCalendario({});
    ASSERT_TRUE(empleados.has_value()) << "the dialog did not open";
    EXPECT_EQ(*empleados, QString());
    EXPECT_EQ(desde, kPrimer);
    // The range includes its last day: the 1st plus 30 is the 31st.
    EXPECT_EQ(hasta, kPrimer + 30);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();
}

} // namespace
