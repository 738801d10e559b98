// The shifts-by-type window as a user reaches it: a company opened by the
// program's own start, "Ver Tipos de Turno", the type chosen in its list and
// "Filtrar". Its calendar draws a month's holidays and the node's days
// together; its count leaves the status bar when another window is chosen.

#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "outside/CalendarioMes.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "shifttypes/RegistroTiposTurno.h"
#include "shifttypes/TiposDia.h"
#include "shifttypes/frmTiposFiltrados.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

void pulsarTecla(QWidget* w, int key) {
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &r);
}

// October 2026 begins on a Thursday; Saturdays and Sundays are the company's
// weekly rest days, 12 October a yearly holiday and 20 October a dated one.
const std::set<int> FestivosOctubre{3, 4, 10, 11, 12, 17, 18, 20, 24, 25, 31};

// A day's cell on the calendar: below the heading and the weekday initials,
// six rows of seven days from Monday, inside a one-pixel gap.
QRect celdaDia(const CalendarioMes& cal, int d) {
    const int n = cal.datos().celdaDeDia(d), fila = n / 7, columna = n % 7;
    const int top = 38, alto = cal.height() - top, ancho = cal.width();
    const int x0 = ancho * columna / 7, x1 = ancho * (columna + 1) / 7;
    const int y0 = top + alto * fila / 6, y1 = top + alto * (fila + 1) / 6;
    return QRect(x0, y0, x1 - x0, y1 - y0).adjusted(1, 1, -1, -1);
}

// Pixels of a rectangle that are plainly red, whatever they are drawn over
// (the day colour or the mark) and however the font smooths them.
int pixelesRojos(const QImage& imagen, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p(imagen.pixel(x, y));
            if (p.red() - p.green() > 60 && p.red() - p.blue() > 60) ++n;
        }
    return n;
}

class TiposFiltradosAbierta : public ::testing::Test {
protected:
    void SetUp() override {
        const int ana = empresa.empleado(QStringLiteral("Ana"));
        const int luis = empresa.empleado(QStringLiteral("Luis"));
        const int cierre = empresa.tipoTurno(QStringLiteral("C"), {{h(16), h(23)}}, QStringLiteral("Cierre"));
        const int manana = empresa.tipoTurno(QStringLiteral("M"), {{h(7), h(15)}});
        for (int d : {1, 3, 12, 20}) empresa.turno(ana, dia(2026, 10, d), cierre);
        for (int d : {3, 5, 28}) empresa.turno(luis, dia(2026, 10, d), cierre);
        empresa.turno(ana, dia(2026, 11, 2), cierre);
        empresa.turno(luis, dia(2026, 10, 1), manana);
        {
            Database db(empresa.ruta());
            db.exec(QStringLiteral("INSERT INTO Festivos (Fecha, Concepto) VALUES (%1, 'G'), (%2, 'Fiesta local')")
                        .arg(dia(2026, 10, 12))
                        .arg(dia(2026, 10, 20)));
        }
        registrarArchivosEmpresa();
        registrarTiposTurno();
        glbLineaComandos.clear();
        borrarTexto(glbPwdEmpresa);
        glbRecuperando = false;
        glbModificado = false;
        glbOpciones = TipoOpciones{};
        Fechas::VaciarCachesFestivos();
        Dialogos::ponerRespondedor({});
        Respuestas::instancia().limpiar();
        principal = std::make_unique<Principal>();
        principal->show();
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), empresa.ruta());
        ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
        asentar();
    }
    void TearDown() override {
        Utilidades::CerrarFormularios();
        asentar();
        principal->PrincipalVacio();
        principal.reset();
        RegistroVistas::instancia().vaciar();
        glbOpciones = TipoOpciones{};
        Fechas::VaciarCachesFestivos();
    }
    static void asentar() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // "Ver Tipos de Turno", the type's row chosen, "Filtrar".
    frmTiposFiltrados* filtrar(const QString& abreviatura) {
        principal->accion(QStringLiteral("mnuVerTiposDia"))->trigger();
        asentar();
        auto* tipos = dynamic_cast<TiposDia*>(RegistroVistas::instancia().buscar(QStringLiteral("TiposDia")));
        if (!tipos) return nullptr;
        const QList<QStandardItem*> fila = tipos->modelo()->findItems(abreviatura);
        if (fila.size() != 1) return nullptr;
        tipos->Flex1()->setCurrentIndex(fila.first()->index());
        for (QAction* a : tipos->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Filtrar")) a->trigger();
        asentar();
        return dynamic_cast<frmTiposFiltrados*>(RegistroVistas::instancia().buscar(QStringLiteral("frmTiposFiltrados")));
    }
    QString estado() const { return principal->StatusBar1()->currentMessage(); }

    EmpresaPrueba empresa;
    std::unique_ptr<Principal> principal;
};

// Every day of October on the calendar, as drawn: the node's days on the
// mark colour, the others on the normal one; the number of every holiday in
// red over either, no red in the other days.
TEST_F(TiposFiltradosAbierta, TheCalendarDrawsHolidayNumbersInRedOverTheMarks) {
    frmTiposFiltrados* w = filtrar(QStringLiteral("C"));
    ASSERT_NE(w, nullptr);
    QTreeView* arbol = w->TrV();
    CalendarioMes* cal = w->Cal1();
    const QColor normal(0xE7, 0xFB, 0xFA), marcado(170, 170, 255);
    // Each node reached with the keys from the node before; its text, the
    // period line of the list and the days it marks.
    struct Caso {
        const char* nodo;
        std::vector<int> teclas;
        const char* texto;
        const char* periodo;
        std::set<int> marcados;
    } casos[] = {
        {"Ana › 2026 › octubre",
         {Qt::Key_Down, Qt::Key_Home, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down},
         "octubre", "octubre-2026", {1, 3, 12, 20}},
        {"TODOS › 2026 › octubre", {Qt::Key_End, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down},
         "octubre", "octubre-2026", {1, 3, 5, 12, 20, 28}},
        {"TODOS › 2026 › octubre › 1", {Qt::Key_Right, Qt::Key_Down}, "01-oct-26", "01-oct-26", {1}},
        {"TODOS › 2026 › octubre › 3", {Qt::Key_Down}, "03-oct-26", "03-oct-26", {3}},
        {"TODOS › 2026 › octubre › 12", {Qt::Key_Down, Qt::Key_Down}, "12-oct-26", "12-oct-26", {12}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nodo);
        for (int k : c.teclas) pulsarTecla(arbol, k);
        EXPECT_EQ(arbol->currentIndex().data().toString(), QString::fromUtf8(c.texto));
        EXPECT_EQ(w->lblPeriodo()->text(), QStringLiteral("Período:   ") + QString::fromUtf8(c.periodo));
        ASSERT_TRUE(cal->isVisibleTo(w));
        ASSERT_EQ(cal->Anyo(), 2026);
        ASSERT_EQ(cal->Mes(), 10);
        const QImage imagen = cal->grab().toImage();
        for (int d = 1; d <= 31; ++d) {
            SCOPED_TRACE(d);
            const bool festivo = FestivosOctubre.count(d) > 0;
            const QColor fondo = c.marcados.count(d) ? marcado : normal;
            EXPECT_EQ(cal->ColorCelda(d).name().toStdString(), fondo.name().toStdString());
            // As drawn: the cell's corner in its background, and red in its
            // number exactly on holidays.
            const QRect r = celdaDia(*cal, d);
            EXPECT_EQ(QColor(imagen.pixel(r.topLeft() + QPoint(1, 1))).name().toStdString(),
                      fondo.name().toStdString());
            EXPECT_EQ(pixelesRojos(imagen, r) > 0, festivo) << pixelesRojos(imagen, r);
        }
    }
}

// The count of the type leaves the status bar as soon as another window of
// the main window is chosen, not only when this one closes.
TEST_F(TiposFiltradosAbierta, AnotherWindowChosenClearsTheStatusText) {
    frmTiposFiltrados* w = filtrar(QStringLiteral("C"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(estado(), QStringLiteral("7 turnos totales con el Tipo de Turno C"));
    // "Ver Tipos de Turno" again brings the list of types forward.
    principal->accion(QStringLiteral("mnuVerTiposDia"))->trigger();
    asentar();
    EXPECT_TRUE(RegistroVistas::instancia().abierta(QStringLiteral("frmTiposFiltrados")));
    EXPECT_TRUE(estado().isEmpty()) << estado().toStdString();
}

} // namespace

namespace {

// The window's own background, between its edge and its controls, is the
// pale blue of the program's dialogs.
TEST_F(TiposFiltradosAbierta, TheWindowIsPaintedPaleBlue) {
    frmTiposFiltrados* w = filtrar(QStringLiteral("C"));
    ASSERT_NE(w, nullptr);
    const QImage imagen = w->grab().toImage();
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(QColor(imagen.pixel(1, imagen.height() / 2)), QColor(229, 236, 242));
    EXPECT_EQ(QColor(imagen.pixel(imagen.width() - 2, imagen.height() - 2)), QColor(229, 236, 242));
}

} // namespace
