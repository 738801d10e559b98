/*
 * Feeds sets of editor entries through EdicionRegla::Aceptar and checks that each one yields
 * either a rule, compared through its text line, or a refusal with its exact message. Every case
 * is judged against the same constant set of four rules, and an accepted rule is not added to it,
 * so the order of the cases does not matter. A table pairs the entries with the expected outcome,
 * and one loop at the end runs them all.
 */
#include "rules/EdicionRegla.h"

#include <gtest/gtest.h>

namespace {

// The line must parse: the result is dereferenced unchecked, and the null second argument drops
// the reason for a failure.
Regla regla(const char* linea) {
    return *Regla::desdeLinea(QString::fromUtf8(linea), nullptr);
}

// The editor's entries made into a rule line, or the message of their
// refusal: the line forms of the kinds, the limits, the filter and the
// duplicates of the set.
TEST(EdicionReglaTest, EntriesBecomeARuleOrAreRefusedWithTheirMessage) {
    using E = EdicionRegla::Entradas;
    // The limit is passed as text so that a case can enter what is no number, such as "" or "1O".
    // f runs last, on entries already holding kind and limit, and what it leaves alone keeps the
    // defaults of Entradas.
    auto con = [](int tipo, const char* limite, auto f) {
        E e;
        e.tipo = tipo;
        e.limite = QString::fromUtf8(limite);
        f(e);
        return e;
    };
    auto nada = [](E&) {};
    // Each rule here is the counterpart of a "Regla duplicada" case below. The limit does not tell
    // rules apart: kind 5 with exclusion is refused at 31 although the set holds it at 30.
    const std::vector<Regla> conjunto = {regla("6;;160;Ciudad;= ;Madrid;"), regla("21;14;40;;;;"),
                                         regla("21;07;30;;;;"), regla("5;;30;;;;ExclVac")};
    // Exactly one of linea and mensaje is set in each case; a null linea is what marks a refusal.
    const struct {
        const char* caso;
        E entradas;
        const char* linea;   // the rule made, or nullptr
        const char* mensaje; // the refusal
    } casos[] = {
        {"plain daily hours", con(2, "10", nada), "2;;10;;;;", nullptr},
        {"X days of kind 21", con(21, "40", [](E& e) { e.xDias = "7"; }), "21;7;40;;;;", nullptr},
        {"exclusion of kind 5", con(5, "31", [](E& e) { e.excluir = true; }), nullptr, "Regla duplicada"},
        {"exclusion only for kinds 5 and 7", con(2, "8", [](E& e) { e.excluir = true; }), "2;;8;;;;", nullptr},
        {"exclusion of kind 7", con(7, "30", [](E& e) { e.excluir = true; }), "7;;30;;;;ExclVac", nullptr},
        {"filter on a city",
         con(2, "10",
             [](E& e) {
                 e.filtrar = true;
                 e.campo = 8;
                 e.operador = 0;
                 // The outer spaces are trimmed: the rule line holds "Madrid" alone.
                 e.criterio = "  Madrid ";
             }),
         "2;;10;Ciudad;= ;Madrid;", nullptr},
        {"limit 32000 passes", con(3, "32000", nada), "3;;32000;;;;", nullptr},
        {"limit 0 passes", con(14, "0", nada), "14;;0;;;;", nullptr},
        {"limit over 32000", con(3, "32001", nada), nullptr, "No es posible introducir un valor mayor de 32000."},
        {"days over 32000", con(21, "40", [](E& e) { e.xDias = "40000"; }), nullptr,
         "No es posible introducir un valor mayor de 32000."},
        {"days over 32000 while the kind hides them", con(2, "10", [](E& e) { e.xDias = "40000"; }), nullptr,
         "No es posible introducir un valor mayor de 32000."},
        {"an empty limit", con(4, "", nada), nullptr, "Introduzca un número entero de horas"},
        {"a limit that is no number", con(15, "1O", nada), nullptr, "Introduzca un número entero de días"},
        {"a negative limit", con(13, "-1", nada), nullptr, "Introduzca un número entero de tramos"},
        {"days that are no number", con(21, "40", [](E& e) { e.xDias = "x"; }), nullptr,
         "Introduzca un número entero."},
        {"kind 23 keeps the hidden limit", con(23, "10", nada), "23;;10;;;;", nullptr},
        {"no operator",
         con(2, "10",
             [](E& e) {
                 // The operator keeps its default, which has to count as none chosen, because 0
                 // already stands for "= ".
                 e.filtrar = true;
                 e.criterio = "Madrid";
             }),
         nullptr, "Hay que introducir un operador de comparación en el criterio de filtrado"},
        {"no value",
         con(2, "10",
             [](E& e) {
                 e.filtrar = true;
                 e.operador = 1;
             }),
         nullptr, "Hay que introducir algún valor en el criterio de filtrado"},
        {"a value with a field separator",
         con(2, "10",
             [](E& e) {
                 e.filtrar = true;
                 e.operador = 0;
                 // Fields of a rule line are parted by ";", so this text would end the criterion
                 // at x and spill into the fields after it.
                 e.criterio = "x;;;ExclVac";
             }),
         nullptr, "El criterio de filtrado no puede contener \";\" ni saltos de línea"},
        {"a value with a line break",
         con(2, "10",
             [](E& e) {
                 e.filtrar = true;
                 e.operador = 0;
                 e.criterio = "a\nb";
             }),
         nullptr, "El criterio de filtrado no puede contener \";\" ni saltos de línea"},
        {"a date field with a date",
         con(2, "10",
             [](E& e) {
                 e.filtrar = true;
                 e.campo = 4;
                 // The operator number depends on the field: 1 gives "> " for this date field but
                 // "<>" for field 8. The date is rewritten too, from 1.2.1980 to 01/02/1980.
                 e.operador = 1;
                 e.criterio = "1.2.1980";
             }),
         "2;;10;FechaNac;> ;01/02/1980;", nullptr},
        {"a date field with a word",
         con(2, "10",
             [](E& e) {
                 e.filtrar = true;
                 e.campo = 6;
                 e.operador = 2;
                 e.criterio = "ayer";
             }),
         nullptr, "El valor del criterio de filtrado ha de ser una fecha"},
        {"same kind and filter, case apart",
         con(6, "100",
             [](E& e) {
                 e.filtrar = true;
                 e.campo = 8;
                 e.operador = 0;
                 // The set holds "Madrid" with limit 160; neither the lower case nor the limit of
                 // 100 makes this a different rule.
                 e.criterio = "madrid";
             }),
         nullptr, "Regla duplicada"},
        {"same kind, other operator",
         con(6, "100",
             [](E& e) {
                 e.filtrar = true;
                 e.campo = 8;
                 // Only the operator and the limit differ from the rule in the set, and the
                 // operator is enough to make it a new one.
                 e.operador = 1;
                 e.criterio = "Madrid";
             }),
         "6;;100;Ciudad;<>;Madrid;", nullptr},
        {"same kind without filter", con(6, "100", nada), "6;;100;;;;", nullptr},
        {"kind 21 over other days", con(21, "40", [](E& e) { e.xDias = "8"; }), "21;8;40;;;;", nullptr},
        {"kind 21 over the same days", con(21, "50", [](E& e) { e.xDias = "14"; }), nullptr, "Regla duplicada"},
        // The days are compared as written: the set holds 07 days, not 7.
        {"kind 21 over 7 days", con(21, "50", [](E& e) { e.xDias = "7"; }), "21;7;50;;;;", nullptr},
        {"kind 21 over 07 days", con(21, "50", [](E& e) { e.xDias = "07"; }), nullptr, "Regla duplicada"},
        {"kind 21 over 14 days written 014", con(21, "50", [](E& e) { e.xDias = "014"; }), "21;014;50;;;;", nullptr},
    };
    for (const auto& c : casos) {
        const EdicionRegla::Aceptacion a = EdicionRegla::Aceptar(c.entradas, conjunto);
        if (c.linea) {
            // ASSERT ends the whole test here, since the lines below dereference the rule.
            ASSERT_TRUE(a.regla.has_value()) << c.caso << ": " << a.mensaje.toStdString();
            // Comparing the text line checks kind, days, limit, filter and exclusion at once.
            EXPECT_EQ(a.regla->linea(), QString::fromUtf8(c.linea)) << c.caso;
            EXPECT_TRUE(a.regla->error().isEmpty()) << c.caso;
        } else {
            // EXPECT is enough on this side: nothing is dereferenced, so the remaining cases still
            // run.
            EXPECT_FALSE(a.regla.has_value()) << c.caso;
            EXPECT_EQ(a.mensaje, QString::fromUtf8(c.mensaje)) << c.caso;
        }
    }
}

} // namespace
