// The card's age and trienios labels, with a fixed "today".

#include "employees/DerivadosEmpleado.h"
#include "DiasPrueba.h"
#include "EntornoPrueba.h"

#include <gtest/gtest.h>

namespace {

struct CasoEdad {
    const char* nombre;
    std::optional<int> nacimiento;
    int hoy;
    QString esperado;
};

TEST(DerivadosEmpleado, AgeLabelCountsWholeYearsAndLeapDayBirthdaysOnFirstOfMarch) {
    const CasoEdad casos[] = {
        {"day before birthday", dia(1980, 6, 15), dia(2024, 6, 14), "Edad: 43"},
        {"on the birthday", dia(1980, 6, 15), dia(2024, 6, 15), "Edad: 44"},
        {"29 Feb, 28 Feb of a common year", dia(2000, 2, 29), dia(2023, 2, 28), "Edad: 22"},
        {"29 Feb, 1 Mar of a common year", dia(2000, 2, 29), dia(2023, 3, 1), "Edad: 23"},
        {"29 Feb, 28 Feb of a leap year", dia(2000, 2, 29), dia(2024, 2, 28), "Edad: 23"},
        {"29 Feb, 29 Feb of a leap year", dia(2000, 2, 29), dia(2024, 2, 29), "Edad: 24"},
        {"born today", dia(2024, 5, 1), dia(2024, 5, 1), "Edad: 0"},
        {"no date", std::nullopt, dia(2024, 5, 1), ""},
        {"day number out of the calendar", -1000000, dia(2024, 5, 1), ""},
    };
    for (const CasoEdad& c : casos)
        EXPECT_EQ(DerivadosEmpleado::TextoEdad(c.nacimiento, c.hoy), c.esperado) << c.nombre;
}

struct CasoTrienios {
    const char* nombre;
    std::optional<int> antig;
    std::optional<int> cese;
    int hoy;
    QString esperado;
};

TEST(DerivadosEmpleado, TrieniosCountToTodayOrToAnEarlierLeavingDate) {
    const int alta = dia(2014, 5, 10);
    const CasoTrienios casos[] = {
        {"8 years, no leave date", alta, std::nullopt, dia(2023, 5, 9), "Trienios: 2"},
        {"9 years on the anniversary", alta, std::nullopt, dia(2023, 5, 10), "Trienios: 3"},
        {"left after 5 years", alta, dia(2020, 3, 1), dia(2026, 1, 1), "Trienios: 1"},
        {"left the day before the 9th anniversary", alta, dia(2023, 5, 9), dia(2030, 1, 1),
         "Trienios: 2"},
        {"left on the 9th anniversary", alta, dia(2023, 5, 10), dia(2030, 1, 1), "Trienios: 3"},
        {"leave date today counts to today", alta, dia(2023, 5, 9), dia(2023, 5, 9), "Trienios: 2"},
        {"leave date to come counts to today", alta, dia(2040, 1, 1), dia(2023, 5, 9),
         "Trienios: 2"},
        {"earlier month of the end year", dia(2014, 6, 1), std::nullopt, dia(2023, 5, 31),
         "Trienios: 2"},
        {"29 Feb joining, 28 Feb end", dia(2000, 2, 29), std::nullopt, dia(2003, 2, 28),
         "Trienios: 0"},
        {"29 Feb joining, 1 Mar end", dia(2000, 2, 29), std::nullopt, dia(2003, 3, 1),
         "Trienios: 1"},
        {"joining three years ahead", dia(2026, 5, 10), std::nullopt, dia(2023, 5, 10),
         "Trienios: 0"},
        {"joined today", dia(2023, 5, 10), std::nullopt, dia(2023, 5, 10), "Trienios: 0"},
        {"no joining date", std::nullopt, dia(2020, 1, 1), dia(2023, 5, 10), ""},
        {"leave date out of the calendar", alta, -1000000, dia(2023, 5, 10), "Trienios: 3"},
    };
    for (const CasoTrienios& c : casos)
        EXPECT_EQ(DerivadosEmpleado::TextoTrienios(c.antig, c.cese, c.hoy), c.esperado) << c.nombre;
}

} // namespace
