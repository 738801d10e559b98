/*
 * Checks the captions, defaults and rules of the generation options by calling their functions on
 * plain values. The captions turn stored numbers into text, PorTipo tells which options a kind of
 * generation offers, and the weekend functions validate the typed figures and turn rest days into
 * a mask.
 */
#include "generator/OpcionesGeneracion.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(OpcionesGeneracionTest, CaptionsOfTheOptionValues) {
    EXPECT_EQ(OpcionesGeneracion::TextoOmitir(0), "No omitir");
    EXPECT_EQ(OpcionesGeneracion::TextoOmitir(4), QString::fromUtf8("Omitir días hábiles de la semana"));
    // A value without a caption gives an empty text.
    EXPECT_EQ(OpcionesGeneracion::TextoOmitir(-1), "");
    EXPECT_EQ(OpcionesGeneracion::TextoRotar(5), "Trimestralmente");
    EXPECT_EQ(OpcionesGeneracion::TextoRecuperar(1), QString::fromUtf8("Recuperar días"));
    EXPECT_EQ(OpcionesGeneracion::TextoVacs(1), "Rellenar con otro empleado");
    EXPECT_EQ(OpcionesGeneracion::TextoVacs(0), "");
    OpcionesGen o = OpcionesGen::PorDefecto(45292);
    EXPECT_EQ(OpcionesGeneracion::TextoFinesDe(o, 1, 7), "No alternar");
    o.FinDeSaltar = 1;
    o.FinDeNum = 1;
    o.FinDeTot = 4;
    EXPECT_EQ(OpcionesGeneracion::TextoFinesDe(o, 1, 7), "1 de cada 4 "); // Saturday and Sunday
    const QLocale previo;
    // The weekday names expected below are Spanish, so the default locale is set for them and
    // restored at the end.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    o.FinDeNum = 2;
    o.FinDeTot = 5;
    EXPECT_EQ(OpcionesGeneracion::TextoFinesDe(o, 1, 2), QString::fromUtf8("2 de cada 5  (domingo-lunes)"));
    // With 2 the pair is Saturday and Sunday even though the rest days passed are still Sunday (1)
    // and Monday (2).
    o.FinDeSaltar = 2;
    EXPECT_EQ(OpcionesGeneracion::TextoFinesDe(o, 1, 2), QString::fromUtf8("2 de cada 5  (sábado-domingo)"));
    QLocale::setDefault(previo);
}

TEST(OpcionesGeneracionTest, DefaultsKindsAndTheWeekendRule) {
    const OpcionesGen o = OpcionesGen::PorDefecto(45292); // 1 January 2024
    // 2024 has 366 days, so its last day is the first plus 365.
    EXPECT_EQ(o.fechaFin, 45292 + 365);                 // 31 December 2024
    EXPECT_EQ(o.ModoVacs, 1);
    EXPECT_EQ(o.Recuperar, 1);
    EXPECT_EQ(o.FinDeTot, 4);
    const auto series = OpcionesGeneracion::PorTipo(2, 3);
    EXPECT_FALSE(series.finesDe);
    EXPECT_FALSE(series.rotar);
    EXPECT_FALSE(series.recuperar);
    EXPECT_EQ(series.maxOffset, 15);
    EXPECT_EQ(OpcionesGeneracion::PorTipo(1, 3).maxOffset, 3);
    EXPECT_FALSE(OpcionesGeneracion::PorTipo(3, 3).offset);
    // The result is an error text or nothing, so the EXPECT_FALSE for 1 of 4 means that pair is
    // accepted.
    EXPECT_EQ(OpcionesGeneracion::ValidarFinesDe("4", "4").value_or(QString()),
              "No es posible omitir 4 de cada 4 fines de semana.");
    EXPECT_EQ(OpcionesGeneracion::ValidarFinesDe("", "4").value_or(QString()),
              "No es posible alternar los fines de semana con los valores introducidos.");
    EXPECT_FALSE(OpcionesGeneracion::ValidarFinesDe("1", "4"));
    // Sunday (1) is bit 64 and Saturday (7) is bit 32, together 96; a 0 adds no day.
    EXPECT_EQ(OpcionesGeneracion::MascaraDescansos(1, 7), 96);
    EXPECT_EQ(OpcionesGeneracion::MascaraDescansos(1, 0), 64);
    EXPECT_EQ(OpcionesGeneracion::ModoFinesDe(true, false), 2);
    EXPECT_EQ(OpcionesGeneracion::ModoFinesDe(false, false), 1);
}

} // namespace
