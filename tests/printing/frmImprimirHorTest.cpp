// The schedule print dialog: what it opens with, what it remembers, what it
// hands to the grid, and the grid put back whatever happens.

#include "EntornoPrueba.h"
#include "FixturaLista.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "platform/Dialogos.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "printing/RegistroImpresion.h"
#include "printing/frmImprimirHor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// A schedule grid that records what the dialog asks of it; "restored" counts
// the guards that ran.
class Cuadro : public IImprimibleHorario {
public:
    explicit Cuadro(const ListaInforme& l) : lista_(l) {}
    // Keeps the choice for the checks and marks the grid as prepared until the returned guard
    // runs. The guard captures this grid, so the grid has to outlive it.
    GuardaImpresion prepararImpresion(const EleccionHorario& e) override {
        vista = e;
        ++preparados;
        preparado = true;
        return GuardaImpresion([this] {
            preparado = false;
            ++restaurados;
        });
    }
    // The counter and the prepared state are recorded before the throw, so a failing printout is
    // counted as well.
    void imprimir(DestinoImpresion& d) override {
        ++impresiones;
        impresoPreparado = preparado;
        if (fallar) throw KvError(7, QStringLiteral("Cuadro"), QStringLiteral("fallo al imprimir"));
        // The drawing itself is left to a temporary list window over the same data.
        VentanaLista(lista_).imprimir(d);
    }
    EleccionHorario vista;
    int preparados = 0, restaurados = 0, impresiones = 0;
    bool preparado = false, impresoPreparado = false, fallar = false;

private:
    // Held by reference: the list must outlive the grid, which it does as a member of the fixture.
    const ListaInforme& lista_;
};

class ImprimirHorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The captions checked below, such as "Enero" and "01-ene-24", depend on the default
        // locale.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        glbOpciones = TipoOpciones{};
        // First-use values: period 0, legend 1 and margin 0, which the dialog opens as "Enero",
        // legend on the last page and 10 mm.
        glbImpIntervalo = 0;
        glbImpLeyenda = 1;
        glbImpMargen = 0;
        glbImpNombreCompleto = false;
        glbUltimoPie.clear();
        glbPrimerDia = 45292; // 1 January 2024
        // The printer choice is shared by all tests, so each one starts from the PDF printer,
        // whose file name the responder below supplies.
        ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
        ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("cuadro.pdf"));
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
        Imprimir::ponerRespondedorVista([this](const std::vector<PaginaGrabada>&) {
            ++vistas;
            return imprimirYa;
        });
        // Catches the status bar text, which the failure test compares with the message shown to
        // the user.
        EnlacesPrincipal::enlaces().textoEstado = [this](const QString& t) { estado = t; };
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        Imprimir::ponerRespondedorVista({});
        // The three callbacks capture the fixture, so none may stay installed after the test.
        EnlacesPrincipal::enlaces().textoEstado = nullptr;
    }
    QString ruta, estado;
    int vistas = 0;
    bool imprimirYa = false;
    ListaFija lista = listaDePrueba(3);
};

TEST_F(ImprimirHorTest, FirstUseAndTheMonthlyGridsPeriodCaptions) {
    Cuadro c(lista);
    frmImprimirHor d(c, PresetImpresion{PresetImpresion::ImprimirHor});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimir - Configuración"));
    EXPECT_EQ(d.optPeriodo(0)->text(), QStringLiteral("Enero"));
    EXPECT_EQ(d.optPeriodo(1)->text(), QStringLiteral("Febrero"));
    EXPECT_EQ(d.optPeriodo(2)->text(), QStringLiteral("01-ene-24  al  31-ene-24"));
    EXPECT_TRUE(d.optPeriodo(0)->isChecked());
    EXPECT_TRUE(d.Option3(1)->isChecked()); // legend on the last page
    EXPECT_TRUE(d.Option2(0)->isChecked()); // nicknames
    EXPECT_EQ(d.Text3()->value(), 10);
    EXPECT_EQ(d.Text1()->value(), 1);
    EXPECT_TRUE(d.txtNotaFinal()->toPlainText().isEmpty());
    EXPECT_EQ(d.Combo1()->currentText(), ImpresoraActual::NombrePdf());
    // The margin moves in steps of 5 between 5 and 80.
    d.Text3()->stepUp();
    EXPECT_EQ(d.Text3()->value(), 15);
    // A value above the range is cut to its upper end: 200 becomes 80.
    d.Text3()->setValue(200);
    EXPECT_EQ(d.Text3()->value(), 80);
}

TEST_F(ImprimirHorTest, RememberedChoicesAndWhatTheGridIsGiven) {
    // First the remembered values, then what is expected: the checked period and legend buttons
    // (-1 for none), the margin shown in millimetres, and the legend and margin handed to the
    // grid. The margins fit 56.7 units per millimetre: 10 gives 567, and 25 gives 1417.5, rounded
    // to 1418.
    struct Caso {
        int intervalo, leyenda, margen;
        bool completo;
        int periodo, opcionLeyenda, mm, leyendaDada, margenDado;
    };
    // An index outside 0..2 chooses nothing: the shown days, the legend on pages of its own.
    for (const Caso& k : {Caso{1, 0, 25, true, 1, 0, 25, 0, 1418}, Caso{5, 7, 5, false, -1, -1, 10, 2, 567},
                          Caso{2, 2, 0, false, 2, 2, 10, 2, 567}}) {
        glbImpIntervalo = k.intervalo;
        glbImpLeyenda = k.leyenda;
        glbImpMargen = k.margen;
        glbImpNombreCompleto = k.completo;
        Cuadro c(lista);
        frmImprimirHor d(c, PresetImpresion{PresetImpresion::ImprimirHor});
        for (int i = 0; i < 3; ++i) {
            // All three buttons are compared, so with -1 the test demands that none of them is
            // checked.
            EXPECT_EQ(d.optPeriodo(i)->isChecked(), i == k.periodo) << k.intervalo;
            EXPECT_EQ(d.Option3(i)->isChecked(), i == k.opcionLeyenda) << k.leyenda;
        }
        EXPECT_EQ(d.Option2(1)->isChecked(), k.completo);
        EXPECT_EQ(d.Text3()->value(), k.mm);
        d.VistaPrv(0)->click();
        // With no period button checked the grid is given -1, whereas a missing legend choice is
        // given as 2.
        EXPECT_EQ(c.vista.periodo, k.periodo);
        EXPECT_EQ(c.vista.leyenda, k.leyendaDada);
        EXPECT_EQ(c.vista.margenY, k.margenDado);
        EXPECT_EQ(c.vista.nombreCompleto, k.completo);
        // Nothing chosen leaves the remembered value as it was.
        EXPECT_EQ(glbImpIntervalo, k.intervalo);
        EXPECT_EQ(glbImpLeyenda, k.leyenda);
        // Unlike the two indexes, the margin is written back as shown: the second case starts with
        // 5 remembered, opens at 10 and leaves 10.
        EXPECT_EQ(glbImpMargen, k.mm);
    }
    // A note of several lines prints on one line; the remembered one keeps its breaks.
    glbOpciones.MemorizaPie = true;
    glbUltimoPie = QStringLiteral("Turno de noche\nrevisado");
    Cuadro c(lista);
    frmImprimirHor d(c, PresetImpresion{PresetImpresion::ImprimirHor});
    EXPECT_EQ(d.txtNotaFinal()->toPlainText(), glbUltimoPie);
    d.optPeriodo(1)->setChecked(true);
    d.Option3(2)->setChecked(true);
    d.Option2(1)->setChecked(true);
    d.VistaPrv(0)->click();
    EXPECT_EQ(Imprimir::glbNotaPie(), QStringLiteral("Turno de noche. revisado"));
    EXPECT_EQ(glbUltimoPie, QStringLiteral("Turno de noche\nrevisado"));
    EXPECT_EQ(glbImpIntervalo, 1);
    EXPECT_EQ(glbImpLeyenda, 2);
    EXPECT_TRUE(glbImpNombreCompleto);
    EXPECT_EQ(ImpresoraActual::Orientation(), 2); // always landscape
}

TEST_F(ImprimirHorTest, IncidenceModeLocksTheLegendWithoutForgettingIt) {
    // The remembered legend is 2 on purpose: it differs from the locked choice 0, so the last
    // check would notice if the lock overwrote it.
    glbImpLeyenda = 2;
    Cuadro c(lista);
    PresetImpresion p{PresetImpresion::ImprimirHor};
    p.leyendaFija = true;
    frmImprimirHor d(c, p);
    EXPECT_TRUE(d.Option3(0)->isChecked());
    EXPECT_FALSE(d.Option3(1)->isEnabled());
    EXPECT_FALSE(d.Option3(2)->isEnabled());
    d.VistaPrv(0)->click();
    EXPECT_EQ(c.vista.leyenda, 0);
    EXPECT_EQ(glbImpLeyenda, 2);
}

TEST_F(ImprimirHorTest, AnnualGridChoosesTheEmployeeAndPreviewsOnlyOne) {
    // Period 2 has no visible button in this mode, so the dialog has to fall back to the first
    // one, the current employee.
    glbImpIntervalo = 2;
    Cuadro c(lista);
    PresetImpresion p{PresetImpresion::ImprimirHor};
    p.eleccionEmpleados = true;
    frmImprimirHor d(c, p);
    EXPECT_TRUE(d.Label6()->isHidden());
    EXPECT_EQ(d.optPeriodo(0)->text(), QStringLiteral("Empleado actual"));
    EXPECT_EQ(d.optPeriodo(1)->text(), QStringLiteral("Todos los empleados"));
    EXPECT_TRUE(d.optPeriodo(2)->isHidden());
    EXPECT_TRUE(d.optPeriodo(0)->isChecked());
    // Choosing all employees switches off both preview buttons; going back to the current one must
    // switch them on again.
    d.optPeriodo(1)->setChecked(true);
    EXPECT_FALSE(d.VistaPrv(0)->isEnabled());
    EXPECT_FALSE(d.VistaPrv(1)->isEnabled());
    d.optPeriodo(0)->setChecked(true);
    EXPECT_TRUE(d.VistaPrv(0)->isEnabled());
}

TEST_F(ImprimirHorTest, TheGridIsPutBackAfterPrintingPreviewingAndFailing) {
    // The grid lives outside the dialogs, so its counters add up over the whole test.
    Cuadro c(lista);
    {
        // A preview keeps the dialog open; the grid is back before the next choice.
        frmImprimirHor d(c, PresetImpresion{PresetImpresion::ImprimirHor});
        d.VistaPrv(1)->click();
        EXPECT_EQ(vistas, 1);
        EXPECT_TRUE(c.impresoPreparado);
        EXPECT_FALSE(c.preparado);
        // The guard ran when the preview ended, not when the dialog is destroyed: the dialog still
        // exists here.
        EXPECT_EQ(c.restaurados, 1);
        EXPECT_EQ(d.result(), 0);
        // Printing closes it and writes the file; print-now from the preview too.
        imprimirYa = true;
        d.VistaPrv(0)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(QFile::exists(ruta));
        // One run from the first preview, then two from the second click, which previews and
        // prints.
        EXPECT_EQ(c.impresiones, 3);
        // Only one more than before: the preview and the printout that follows it share a single
        // preparation and a single guard.
        EXPECT_EQ(c.restaurados, 2);
    }
    // A failing printout: told with the right words, the grid put back, the dialog open.
    for (bool preview : {true, false}) {
        // Drops the messages of the turn before, so that the message found below belongs to this
        // one.
        Respuestas::instancia().limpiar();
        c.fallar = true;
        // Yes to replacing the file the printout above wrote (a preview prints
        // it too: print-now is still chosen).
        Respuestas::instancia().encolar(Msg::Yes);
        frmImprimirHor d(c, PresetImpresion{PresetImpresion::ImprimirHor});
        // The counter carries on from the dialogs above, so the check is on its growth by one.
        const int antes = c.restaurados;
        (preview ? d.VistaPrv(0) : d.Aceptar(0))->click();
        EXPECT_FALSE(c.preparado);
        EXPECT_EQ(c.restaurados, antes + 1);
        // The wording depends on the button pressed, not on the error raised, whose own text is
        // the same both times.
        const QString esperado =
            preview ? QStringLiteral("Hubo un error al mostrar la vista previa") : QString::fromUtf8(Imprimir::MsgFallo);
        // The failure must reach the user twice: in the status bar and in a message.
        EXPECT_EQ(estado, esperado);
        EXPECT_TRUE(Respuestas::instancia().contiene(esperado));
        EXPECT_EQ(d.result(), 0);
    }
}

TEST_F(ImprimirHorTest, PrintCommandOpensItOnlyForAScheduleGrid) {
    registrarImpresion();
    // A view that can be printed as a list but does not implement IImprimibleHorario, which the
    // schedule dialog needs; the command must therefore answer with a message.
    class Vista : public IVista, public VentanaLista {
    public:
        using VentanaLista::VentanaLista;
        QString nombreClase() const override { return QStringLiteral("Lista"); }
        QWidget* widget() override { return nullptr; }
    } v(lista);
    RegistroImpresion::abrirDialogo(&v, PresetImpresion{PresetImpresion::ImprimirHor});
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Este formulario no es imprimible.")));
}

} // namespace
