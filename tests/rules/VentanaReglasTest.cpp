#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "mainwindow/Principal.h"
#include "platform/Mensajes.h"
#include "rules/ArchivoReglas.h"
#include "rules/ModeloResultados.h"
#include "rules/RegistroReglas.h"
#include "rules/frmReglas.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The rule set window opened from "&Gestión Reglas": a rules file loaded,
// reviewed over a period, the rows listed, the set saved again.
TEST(VentanaReglasTest, MenuOpensTheRuleSetWhichLoadsReviewsAndSaves) {
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    const int ana = empresa.empleado("Ana");
    const int d24 = empresa.tipoTurno("D", {{h(8), h(8)}});
    empresa.turno(ana, dia(2024, 1, 3), d24);
    empresa.turno(ana, dia(2024, 1, 4), d24);
    registrarReglas();
    glbReglas().clear();
    Principal p;
    p.accion("mnureglas")->setEnabled(true);
    p.accion("mnureglas")->trigger();
    auto* ventana = p.findChild<frmReglas*>();
    ASSERT_NE(ventana, nullptr);

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("r.rgl"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2;;8;;;;\r\n22;;10;;;;\r\n");
    }
    ASSERT_TRUE(ventana->cargar(ruta));
    ASSERT_EQ(glbReglas().size(), 2u);
    ventana->ponerPeriodo(dia(2024, 1, 1), dia(2024, 1, 31));
    ventana->revisar();
    ASSERT_EQ(ventana->resultados()->rowCount(), 2);
    EXPECT_EQ(ventana->resultados()->data(ventana->resultados()->index(0, 2), Qt::DisplayRole).toString(),
              QStringLiteral("Más de 8 hs. en un día."));
    EXPECT_EQ(ventana->estado()->text(), QStringLiteral("2 resultados"));

    // "Revisa Ya!" is enabled by the review and reviews the same period again.
    ASSERT_TRUE(p.accion("mnuRevisaYa")->isEnabled());
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;30;;;;"), nullptr)};
    p.accion("mnuRevisaYa")->trigger();
    EXPECT_EQ(ventana->estado()->text(), QStringLiteral("0 resultados"));
    glbReglas() = *ArchivoReglas::Leer(ruta, nullptr);

    const QString copia = dir.filePath(QStringLiteral("copia.rgl"));
    ASSERT_TRUE(ventana->guardar(copia));
    EXPECT_EQ(*ArchivoReglas::Leer(copia, nullptr), glbReglas());

    // A file that is not a rules file is refused with a message and the set kept.
    int avisos = 0;
    ponerRespondedorMensajes([&](const MensajeSolicitud&) {
        ++avisos;
        return 1;
    });
    EXPECT_FALSE(ventana->cargar(dir.filePath(QStringLiteral("nada.txt"))));
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(glbReglas().size(), 2u);
    ponerRespondedorMensajes({});
    glbReglas().clear();
}

} // namespace
