// The card's commands without the window: the quick sort's direction, the
// delete command's rules, and the opener of the employee's statistics.

#include "employees/ComandosFicha.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/DiaNumero.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using ComandosFicha::OrdenRapido;
using ComandosFicha::TrasEliminar;

TEST(OrdenRapido, PressesAlternateOnAFieldAndAFocusedTextBoxStartsAgainAscending) {
    OrdenRapido o;
    EXPECT_FALSE(o.ordenar()); // no field had the focus: nothing to sort by
    EXPECT_TRUE(o.siguienteAscendente());

    o.campoActivo("Apodo");
    QList<bool> sentidos;
    for (int i = 0; i < 3; ++i) {
        const auto orden = o.ordenar();
        ASSERT_TRUE(orden);
        EXPECT_EQ(orden->campo, "Apodo");
        sentidos << orden->ascendente;
    }
    EXPECT_EQ(sentidos, (QList<bool>{true, false, true}));

    // The department box keeps the direction; a text box starts again.
    o.campoActivo("Dpto", false);
    EXPECT_EQ(o.ordenar()->ascendente, false);
    EXPECT_EQ(o.campoOrden(), "Dpto");
    o.campoActivo("FechaNac");
    EXPECT_EQ(o.ordenar()->ascendente, true);
    // The focus moving into the same box again starts again too.
    EXPECT_EQ(o.ordenar()->ascendente, false);
    o.campoActivo("FechaNac");
    EXPECT_EQ(o.ordenar()->ascendente, true);
}

// Delete: the visible rows, the filter, the answer, the employees left after
// the delete; what happens and what is said.
struct CasoEliminar {
    const char* nombre;
    int visibles;
    bool filtro;
    int respuesta;
    int restantes;
    TrasEliminar tras;
    QStringList hechos; // the card's actions, in order
    QStringList mensajes;
};

TEST(EliminarEmpleado, RulesByRowsShownAndFilter) {
    const QString pregunta = "¿Confirma que quiere eliminar el registro de este empleado?";
    const QString unico =
        "No es posible borrar este empleado. Al menos tiene que haber un empleado en la empresa.";
    const QString ultimo =
        "Acaba de eliminar el último empleado y al menos\ntiene que haber un empleado en la "
        "empresa.\n\nSe le pedirá que introduzca sus datos.";
    const CasoEliminar casos[] = {
        {"several, yes", 5, false, Msg::Yes, 4, TrasEliminar::Primero, {"borrar"}, {pregunta}},
        {"several, no", 5, false, Msg::No, 5, TrasEliminar::Nada, {}, {pregunta}},
        {"several under a filter",
         2,
         true,
         Msg::Yes,
         8,
         TrasEliminar::Primero,
         {"borrar"},
         {pregunta}},
        {"the only one, no filter", 1, false, Msg::Yes, 1, TrasEliminar::Nada, {}, {unico}},
        {"none shown, no filter", 0, false, Msg::Yes, 0, TrasEliminar::Nada, {}, {unico}},
        {"one under a filter, others left",
         1,
         true,
         Msg::Yes,
         3,
         TrasEliminar::Primero,
         {"borrar", "quitarFiltro"},
         {pregunta}},
        {"one under a filter, no", 1, true, Msg::No, 3, TrasEliminar::Nada, {}, {pregunta}},
        {"the last one under a filter",
         1,
         true,
         Msg::Yes,
         0,
         TrasEliminar::PrimerEmpleado,
         {"borrar", "quitarFiltro"},
         {pregunta, ultimo}},
    };
    for (const CasoEliminar& c : casos) {
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(c.respuesta);
        QStringList hechos;
        ComandosFicha::AccionesEliminar a;
        a.borrarActual = [&] { hechos << "borrar"; };
        a.quitarFiltro = [&] { hechos << "quitarFiltro"; };
        a.filasRestantes = [&] { return c.restantes; };
        EXPECT_EQ(ComandosFicha::Eliminar(c.visibles, c.filtro, a), c.tras) << c.nombre;
        EXPECT_EQ(hechos, c.hechos) << c.nombre;
        EXPECT_EQ(Respuestas::instancia().textos(), c.mensajes) << c.nombre;
    }
}

// The employee statistics view, as its subsystem would supply it.
class VistaEstadisticas : public IVista {
public:
    QString nombreClase() const override { return "frmEstadEmple"; }
    QWidget* widget() override { return &w; }
    void preajustar(const Preajuste& p) override { recibido.push_back(p); }
    QWidget w;
    static inline std::vector<Preajuste> recibido;
};

class Estadisticas : public ::testing::Test {
protected:
    void SetUp() override {
        VistaEstadisticas::recibido.clear();
        RegistroVistas::instancia().ponerFabrica("frmEstadEmple", [this] {
            vista = std::make_unique<VistaEstadisticas>();
            return vista.get();
        });
        Ventanas::ponerPresentador([](IVista*) {});
        empresa.abrirComoConexion();
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        RegistroVistas::instancia().ponerFabrica("frmEstadEmple", {});
    }
    EmpresaPrueba empresa;
    std::unique_ptr<VistaEstadisticas> vista;
};

TEST_F(Estadisticas, OpensForTheEmployeeOverTheCompanysShiftsAndNeverForAnUnsavedOne) {
    const int ana = empresa.empleado("Ana");
    const int luis = empresa.empleado("Luis");
    const int tipo = empresa.tipoTurno("M", {{480, 900}});
    const int d1 = DiaNumero::deFecha(QDate(2024, 3, 4));
    const int d2 = DiaNumero::deFecha(QDate(2024, 11, 20));
    empresa.turno(luis, d2, tipo);
    empresa.turno(ana, d1, tipo);

    ComandosFicha::AbreMeStats(ana);
    ASSERT_EQ(VistaEstadisticas::recibido.size(), 1u);
    EXPECT_EQ(VistaEstadisticas::recibido[0].empleado, ana);
    EXPECT_EQ(VistaEstadisticas::recibido[0].desde, d1);
    EXPECT_EQ(VistaEstadisticas::recibido[0].hasta, d2);

    // A new employee not yet written has no id: nothing opens (the window
    // would otherwise show the first employee's statistics).
    EXPECT_EQ(numeroDeError([] { ComandosFicha::AbreMeStats(0); }), 94);
    EXPECT_EQ(VistaEstadisticas::recibido.size(), 1u);
}

TEST_F(Estadisticas, CompanyWithoutShiftsGivesDayZeroToDayZero) {
    const int ana = empresa.empleado("Ana");
    ComandosFicha::AbreMeStats(ana);
    ASSERT_EQ(VistaEstadisticas::recibido.size(), 1u);
    EXPECT_EQ(VistaEstadisticas::recibido[0].desde, 0);
    EXPECT_EQ(VistaEstadisticas::recibido[0].hasta, 0);
}

} // namespace
