// The registry of open views and the commands the frame hands to them.

#include "EntornoPrueba.h"
#include "companyfiles/SettingsGlobales.h"
#include "mainwindow/ComandosEdicion.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A view of a given class that records what it is asked.
class VistaPrueba : public IVista {
public:
    explicit VistaPrueba(QString clase) : clase_(std::move(clase)) {}
    QString nombreClase() const override { return clase_; }
    QWidget* widget() override { return &ventana; }
    bool exportarHoja() override { return anotar("hoja", hoja); }
    bool exportarTexto() override { return anotar("texto", texto); }
    std::optional<DatosCalendario> datosCalendario() const override { return calendario; }
    AmbitoVista ambito() const override { return a; }
    bool comando(const QString& n) override { return anotar(n, true); }

    bool anotar(const QString& n, bool r) {
        pedidos << n;
        return r;
    }
    QString clase_;
    QWidget ventana;
    bool hoja = false, texto = false;
    std::optional<DatosCalendario> calendario;
    AmbitoVista a;
    QStringList pedidos;
};

class Despachos : public ::testing::Test {
protected:
    void SetUp() override { reg.ponerProveedorActiva({}); }
    RegistroVistas reg;
};

TEST_F(Despachos, RegistryFindsOneInstancePerClassIgnoringCase) {
    VistaPrueba anual("FrmAnual"), tipos("TiposDia");
    reg.registrar(&anual);
    reg.registrar(&anual);
    reg.registrar(&tipos);
    EXPECT_EQ(reg.todas().size(), 2u);
    EXPECT_EQ(reg.buscar("frmanual"), &anual);
    EXPECT_TRUE(reg.abierta(&tipos));
    VistaPrueba otra("FrmAnual");
    EXPECT_FALSE(reg.abierta(&otra)); // identity, not name
    EXPECT_EQ(reg.activa(), nullptr);
    reg.ponerActiva(&tipos);
    EXPECT_TRUE(reg.esActiva("TIPOSDIA"));
    reg.quitar(&tipos);
    EXPECT_EQ(reg.activa(), nullptr);
    {
        auto* corta = new VistaPrueba("Horarios");
        reg.registrar(corta);
        QWidget* w = corta->widget();
        EXPECT_TRUE(reg.abierta("Horarios"));
        (void)w;
        delete corta; // its window goes with it
    }
    EXPECT_FALSE(reg.abierta("Horarios"));
}

TEST_F(Despachos, PrintRefusalsAndPresets) {
    DespachoImpresion::mnuImprimir_Click(reg);
    VistaPrueba festivos("DiasFestivos");
    reg.registrar(&festivos);
    reg.ponerActiva(&festivos);
    DespachoImpresion::mnuImprimir_Click(reg);
    EXPECT_EQ(Respuestas::instancia().textos(),
              (QStringList{"No hay un formulario activo para imprimir.",
                           "Este formulario no es imprimible."}));
    EXPECT_EQ(Respuestas::instancia().mostrados()[0].estilo, int(Msg::Information));

    VistaPrueba anual("FrmAnual");
    anual.a.modo = 3;
    reg.registrar(&anual);
    reg.ponerActiva(&anual);
    PresetImpresion visto;
    DespachoImpresion::ponerAbridorDialogo([&](IVista*, const PresetImpresion& p) { visto = p; });
    DespachoImpresion::mnuImprimir_Click(reg);
    EXPECT_EQ(visto.dialogo, PresetImpresion::ImprimirHor);
    EXPECT_TRUE(visto.eleccionEmpleados);
    EXPECT_TRUE(visto.leyendaFija);
    DespachoImpresion::ponerAbridorDialogo({});

    EXPECT_EQ(DespachoImpresion::presetPorNombre("frmanual", 0).leyendaFija, false);
    EXPECT_EQ(DespachoImpresion::presetPorNombre("FrmPrincipalEmpleados", 0).dialogo,
              PresetImpresion::ListadoEmpleados);
    EXPECT_FALSE(DespachoImpresion::presetPorNombre("TurnEmplMes", 0).ocultarMostrar);
    EXPECT_TRUE(DespachoImpresion::presetPorNombre("frmEstadisticas", 0).ocultarMostrar);
}

TEST_F(Despachos, ExportOffersAndRefusals) {
    int todos = 0;
    DespachoExportacion::ponerExportadorTodosTurnos([&] { ++todos; });
    auto& r = Respuestas::instancia();
    DespachoExportacion::mnuExpExcel_Click(reg);
    r.encolar(Msg::Cancel);
    DespachoExportacion::mnuExpTxtPpal_Click(reg);
    EXPECT_EQ(todos, 0);
    VistaPrueba mes("TurnEmplMes");
    reg.registrar(&mes);
    reg.ponerActiva(&mes);
    DespachoExportacion::mnuExpExcel_Click(reg);
    r.encolar(Msg::OK);
    DespachoExportacion::mnuExpTxtPpal_Click(reg);
    EXPECT_EQ(todos, 1);
    ASSERT_EQ(r.textos().size(), 4);
    EXPECT_EQ(r.textos()[0], "No hay ventana activa.");
    EXPECT_EQ(r.textos()[1], "No hay un formulario exportable a texto.\n"
                             "Se exportarán a un archivo de texto todos los turnos de la empresa.");
    EXPECT_EQ(r.mostrados()[1].estilo, Msg::OKCancel | Msg::Question | Msg::HelpButton);
    EXPECT_EQ(r.mostrados()[1].contextoAyuda, 1038);
    EXPECT_EQ(r.textos()[2], "Ventana activa no exportable.");
    EXPECT_TRUE(r.textos()[3].startsWith("Este formulario no es exportable a texto.\n"));
    EXPECT_EQ(r.mostrados()[3].estilo, Msg::OKCancel | Msg::Information | Msg::HelpButton);
    DespachoExportacion::mnuExpTodosTurnosAnual_Click();
    EXPECT_EQ(todos, 2);
    DespachoExportacion::ponerExportadorTodosTurnos({});

    EXPECT_EQ(DespachoExportacion::exportadorHoja("frmResComentarios"),
              DespachoExportacion::Exportador::Ninguno);
    EXPECT_EQ(DespachoExportacion::exportadorTexto("FRMRESCOMENTARIOS"),
              DespachoExportacion::Exportador::ListaResultados);
}

TEST_F(Despachos, CalendarHandOver) {
    QString ids;
    int desde = 0, hasta = 0;
    DespachoExportacion::ponerDialogoCalendario([&](const QString& s, int d, int h) {
        ids = s;
        desde = d;
        hasta = h;
    });
    VistaPrueba dia("TurnEmplDia");
    reg.registrar(&dia);
    reg.ponerActiva(&dia);
    DespachoExportacion::mnuExpICal_Click(reg);
    dia.calendario = DatosCalendario{{0}, 45300, 45300, true};
    DespachoExportacion::mnuExpICal_Click(reg);
    EXPECT_EQ(Respuestas::instancia().textos(),
              (QStringList{"Datos no exportables a archivos de calendario.",
                           "No hay datos para exportar"}));
    EXPECT_TRUE(ids.isEmpty());
    dia.calendario = DatosCalendario{{12, 7, 30}, 45300, 45300, true};
    DespachoExportacion::mnuExpICal_Click(reg);
    EXPECT_EQ(ids, "12,7,30");
    EXPECT_EQ(desde, 45300);
    DespachoExportacion::ponerDialogoCalendario({});

    const auto feb = DespachoExportacion::periodoMes(2024, 2);
    EXPECT_EQ(DiaNumero::aFecha(feb.second), QDate(2024, 2, 29));
    const auto dic = DespachoExportacion::periodoMes(2023, 12);
    EXPECT_EQ(DiaNumero::aFecha(dic.second), QDate(2023, 12, 31));
    const auto anyo = DespachoExportacion::periodoAnyo(2025);
    EXPECT_EQ(DiaNumero::aFecha(anyo.first), QDate(2025, 1, 1));
    EXPECT_EQ(DiaNumero::aFecha(anyo.second), QDate(2025, 12, 31));
}

TEST_F(Despachos, DeleteKeyOnTheCellEditor) {
    using ComandosEdicion::borrarComoSupr;
    EXPECT_EQ(borrarComoSupr("abc", 1, 0).texto, "ac");
    EXPECT_EQ(borrarComoSupr("abc", 1, 0).cursor, 1);
    EXPECT_FALSE(borrarComoSupr("abc", 3, 0).cambiado);
    EXPECT_EQ(borrarComoSupr("abc", 1, 2).texto, "a");
}

TEST_F(Despachos, EditCommandsReachTheAnnualGridOnlyWhileTheMenuCanBeUsed) {
    VistaPrueba anual("FrmAnual"), res("frmResComentarios");
    // The commands use the program's registry.
    auto& global = RegistroVistas::instancia();
    global.ponerProveedorActiva({});
    global.registrar(&anual);
    global.registrar(&res);
    ComandosEdicion::ejecutar("mnuCopiar", global, false);
    ComandosEdicion::ejecutar("mnuCopiar", global, true);
    ComandosEdicion::ejecutar("mnuCopiarAnualDcho", global, false); // the context twin
    EXPECT_EQ(anual.pedidos, (QStringList{"CopiarSel", "CopiarSel"}));
    // "when active": nothing while another view is in front.
    global.ponerActiva(&anual);
    ComandosEdicion::ejecutar("mnuEliminarCom", global, true);
    EXPECT_TRUE(res.pedidos.isEmpty());
    global.ponerActiva(&res);
    ComandosEdicion::ejecutar("mnuEliminarCom", global, true);
    EXPECT_EQ(res.pedidos, QStringList{"EliminarCom"});
    // Colours: a change of mode refills, the same mode does nothing.
    anual.pedidos.clear();
    glbColorAnual = 2;
    ComandosEdicion::ejecutar("mnuColoresUsuario", global, true);
    EXPECT_TRUE(anual.pedidos.isEmpty());
    ComandosEdicion::ejecutar("mnuColoresTiposDcho", global, true);
    EXPECT_EQ(glbColorAnual, 3);
    EXPECT_EQ(anual.pedidos, (QStringList{"MenusColores", "RellenarGrid"}));
    // Delete all: No is the default answer.
    anual.pedidos.clear();
    ComandosEdicion::ejecutar("mnuEliminarTodo", global, true);
    EXPECT_TRUE(anual.pedidos.isEmpty());
    Respuestas::instancia().encolar(Msg::Yes);
    ComandosEdicion::ejecutar("mnuEliminarTodo", global, true);
    EXPECT_EQ(anual.pedidos, QStringList{"BorraTodo"});
    EXPECT_EQ(Respuestas::instancia().mostrados()[0].estilo,
              Msg::YesNo | Msg::DefaultButton2 | Msg::Question);
    global.vaciar();
}

} // namespace
