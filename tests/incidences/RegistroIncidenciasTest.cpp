#include "incidences/RegistroIncidencias.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "incidences/frmEstadInci.h"
#include "incidences/frmIncidenciasTipos.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// What the main window finds once the subsystem has registered, and the
// statistics view following the company: refreshed after a global change,
// closed when the types change.
TEST(RegistroIncidencias, VistasYDialogosDelMarco) {
    Respuestas::instancia().limpiar();
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    const int ana = empresa.empleado(QStringLiteral("Ana"));
    glbConexion.exec("DELETE FROM TipoIncidencia");
    glbConexion.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (9, 'Plus')");
    Utilidades::NuevaColEmpl();
    Utilidades::NuevaColIncid();
    glbPrimerDia = 45292;

    registrarIncidencias();
    EXPECT_TRUE(RegistroDialogos::tieneAbridor(QStringLiteral("frmIncidenciasTipos")));
    EXPECT_TRUE(RegistroVistas::instancia().tieneFabrica(QStringLiteral("frmEstadInci")));

    // The value entry refuses an employee that does not exist, without a window.
    EXPECT_TRUE(AbridoresCelda::AbrirIncidencia(9, 999, 45292));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se encuentra el empleado")));

    IVista* v = Ventanas::AbrirVista(QStringLiteral("frmEstadInci"));
    ASSERT_NE(v, nullptr);
    auto* w = dynamic_cast<frmEstadInci*>(v);
    ASSERT_NE(w, nullptr);
    QPointer<QWidget> vigia(w);
    EXPECT_EQ(w->modelo().texto(0, 0), "Ana");
    EXPECT_EQ(w->modelo().texto(2, ModeloEstadInci::Total), "0");

    // A value written elsewhere shows after the next global refresh.
    glbConexion.exec(QStringLiteral("INSERT INTO DiaEmple (IdEmpleado, Dia) VALUES (%1, 45293)").arg(ana));
    glbConexion.exec("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) "
                     "SELECT IdDiaEmple, 9, 2.5 FROM DiaEmple");
    Ventanas::RellenaFormularios();
    EXPECT_EQ(w->modelo().texto(2, ModeloEstadInci::Total), "2.5");

    // Accepting the types window closes the statistics first.
    {
        frmIncidenciasTipos tipos;
        tipos.cmdOK_Click();
        EXPECT_TRUE(tipos.aceptado());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistroVistas::instancia().abierta(QStringLiteral("frmEstadInci")));
    EXPECT_TRUE(vigia.isNull());
}

} // namespace
