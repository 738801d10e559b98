#include "shifttypes/ModeloIntroducir.h"
#include "DiasPrueba.h"

#include <gtest/gtest.h>

namespace {

ModeloIntroducir modelo(int redondeo = 15) {
    ModeloIntroducir m;
    m.setRedondeo(redondeo);
    return m;
}

void dibujar(ModeloIntroducir& m, int desde, int hasta) {
    m.pulsar(desde);
    m.mover(hasta);
    m.soltar(hasta);
}

TEST(ModeloIntroducir, DibujoRedondeoYBorrado) {
    ModeloIntroducir m = modelo(30);
    // A click without a drag and a drag to the left add nothing.
    m.pulsar(h(8));
    m.soltar(h(8));
    dibujar(m, h(10), h(9));
    EXPECT_TRUE(m.rangos().empty());
    // Shorter than the rounding allows: dropped; longer: kept, texts rounded.
    dibujar(m, h(8, 35), h(8, 50));
    EXPECT_TRUE(m.rangos().empty());
    dibujar(m, h(8, 35), h(9, 5));
    ASSERT_EQ(m.rangos().size(), 1u);
    EXPECT_EQ(m.textoHora(m.rangos()[0].inicio), QStringLiteral("08:30"));
    EXPECT_EQ(m.textoFin(m.rangos()[0]), QStringLiteral("09:00"));
    EXPECT_TRUE(m.modificado());

    // A press on a range deletes it; a press at its right edge draws a new one.
    ModeloIntroducir n = modelo(15);
    dibujar(n, h(8), h(12));
    EXPECT_EQ(n.pulsar(h(12)), ModeloIntroducir::Pulsacion::Dibujo);
    n.mover(h(13));
    n.soltar(h(13));
    EXPECT_EQ(n.rangos().size(), 2u);
    EXPECT_EQ(n.pulsar(h(8)), ModeloIntroducir::Pulsacion::Borrado);
    ASSERT_EQ(n.rangos().size(), 1u);
    EXPECT_EQ(n.rangos()[0].inicio, h(12));
    // Dragging into a range deletes it; a range wholly inside the new one
    // goes at the release. Numbers are never given twice.
    dibujar(n, h(15), h(16));
    const int ultimo = n.rangos().back().numero;
    dibujar(n, h(11), h(17));
    ASSERT_EQ(n.rangos().size(), 1u);
    EXPECT_EQ(n.rangos()[0].inicio, h(11));
    EXPECT_GT(n.rangos()[0].numero, ultimo);
}

TEST(ModeloIntroducir, TotalYLimiteDe24Horas) {
    ModeloIntroducir m = modelo();
    dibujar(m, h(22), 1440);
    EXPECT_EQ(m.textoFin(m.rangos()[0]), QStringLiteral("24:00"));
    EXPECT_EQ(m.textoTotal(), QStringLiteral("02:00"));
    EXPECT_TRUE(m.llegaAMedianoche());
    dibujar(m, h(0, 1), h(20));
    EXPECT_EQ(m.textoTotal(), QStringLiteral("22:00"));
    dibujar(m, h(20), h(22));
    EXPECT_EQ(m.totalMinutos(), 1440); // exactly 24 hours passes
    m.verDiaSiguiente();
    dibujar(m, 2, h(0, 30));
    EXPECT_EQ(m.textoTotal(), QStringLiteral("24:30"));
    EXPECT_GT(m.totalMinutos(), 1440);
}

TEST(ModeloIntroducir, ContinuacionEnElDiaSiguiente) {
    ModeloIntroducir m = modelo();
    dibujar(m, h(22), 1440);
    m.verDiaSiguiente();
    ASSERT_TRUE(m.barraSiguiente());
    // Only within the first five minutes.
    EXPECT_EQ(m.pulsar(h(0, 10)), ModeloIntroducir::Pulsacion::AvisoSiguiente);
    dibujar(m, 3, h(6));
    ASSERT_TRUE(m.continuacion());
    EXPECT_EQ(m.continuacion()->inicio, 0);
    EXPECT_EQ(m.textoFin(m.rangos()[0]), QStringLiteral("06:00"));
    EXPECT_EQ(m.textoTotal(), QStringLiteral("08:00"));
    const auto t = m.tramosAGuardar();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].tramo, (BaseDatos::TramoHora{h(22), h(6)}));
    // A press on the continuation deletes it and goes back to the day.
    EXPECT_EQ(m.pulsar(h(1)), ModeloIntroducir::Pulsacion::Borrado);
    EXPECT_FALSE(m.continuacion());
    EXPECT_FALSE(m.barraSiguiente());
    EXPECT_EQ(m.textoFin(m.rangos()[0]), QStringLiteral("24:00"));
    // Deleting the range that is continued takes the continuation with it.
    m.verDiaSiguiente();
    dibujar(m, 0, h(2));
    m.verDia();
    m.pulsar(h(23));
    EXPECT_TRUE(m.rangos().empty());
    EXPECT_FALSE(m.continuacion());
}

TEST(ModeloIntroducir, CargaDeTramosGuardados) {
    struct Caso {
        int desde, hasta;
        const char* fin;
        bool continua;
        const char* total;
        BaseDatos::TramoHora guardado;
    };
    const Caso casos[] = {
        {h(8), h(16), "16:00", false, "08:00", {h(8), h(16)}},
        {h(16), 0, "24:00", false, "08:00", {h(16), 0}},
        {0, 0, "24:00", false, "24:00", {0, 0}},
        {h(22), h(6), "06:00", true, "08:00", {h(22), h(6)}},
        {h(8), h(8), "08:00", true, "24:00", {h(8), h(8)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde);
        ModeloIntroducir m = modelo();
        m.cargarTramo(c.desde, c.hasta, QStringLiteral("Sala"));
        m.setModificado(false);
        ASSERT_EQ(m.rangos().size(), 1u);
        EXPECT_EQ(m.textoFin(m.rangos()[0]), QString::fromLatin1(c.fin));
        EXPECT_EQ(bool(m.continuacion()), c.continua);
        EXPECT_EQ(m.textoTotal(), QString::fromLatin1(c.total));
        const auto t = m.tramosAGuardar();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].tramo, c.guardado);
        EXPECT_EQ(t[0].departamento, QStringLiteral("Sala"));
        EXPECT_FALSE(m.modificado());
    }
}

TEST(ModeloIntroducir, DepartamentosOrdenYAusencias) {
    ModeloIntroducir m = modelo();
    dibujar(m, h(14), h(18));
    dibujar(m, h(8), h(12));
    m.ponerDpto(m.rangos()[0].numero, QStringLiteral("  Caja  "));
    const auto t = m.tramosAGuardar();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].tramo.desde, h(8)); // in order of start, whatever the drawing order
    EXPECT_EQ(t[0].departamento, QString());
    EXPECT_EQ(t[1].departamento, QStringLiteral("Caja"));
    // An absence clears every range and stops drawing.
    m.ponerAusencia(4);
    EXPECT_TRUE(m.rangos().empty());
    EXPECT_EQ(m.pulsar(h(9)), ModeloIntroducir::Pulsacion::Nada);
    m.ponerAusencia(0);
    EXPECT_EQ(m.pulsar(h(9)), ModeloIntroducir::Pulsacion::Dibujo);
}

} // namespace
