/*
 * Checks how a typed pair of hours becomes a range in minutes, first straight through ValidarTramo
 * and then through a list of masks. A mask in the list takes its texts from a KVmaskHor row,
 * rounds them by the global step and writes texts and minutes back to that row. The list's Change
 * and Validate signals report the outcome, and the tests also pin down its indices and its focus.
 */
#include "core/Globales.h"
#include "shifttypes/KVmaskHor.h"
#include "shifttypes/ValidacionTramo.h"
#include "shifttypes/clsMaskHor.h"
#include "shifttypes/clsMasksHors.h"

#include <gtest/gtest.h>

namespace {

// inicio and fin are minutes from midnight of the first day. A range that crosses midnight has its
// end raised by 1440, so 22:00-06:00 gives 1320 and 360 + 1440 = 1800.
struct Caso {
    const char* desde;
    const char* hasta;
    int redondeo;
    bool valido;
    const char* texto1;
    const char* texto2;
    int inicio;
    int fin;
};

TEST(ValidarTramo, TablaDeCasos) {
    // Rounding goes down to a multiple of the step: 23:59 by 30 becomes 23:30, minute 1410, and as
    // both ends match, the end is 1410 + 1440 = 2850.
    const Caso casos[] = {
        {"08:07", "15:00", 15, true, "08:00", "15:00", 480, 900},
        {"22:00", "06:00", 15, true, "22:00", "06:00", 1320, 1800},
        {"00:00", "00:00", 15, true, "00:00", "00:00", 0, 1440},
        {"00:00", "24:00", 15, true, "00:00", "24:00", 0, 1440},
        {"08:00", "24:00", 15, true, "08:00", "24:00", 480, 1440},
        {"08:00", "08:00", 15, true, "08:00", "08:00", 480, 1920},
        {"23:59", "23:59", 30, true, "23:30", "23:30", 1410, 2850},
        // Equal after the rounding, from a range past midnight: 24 hours.
        {"08:10", "08:05", 15, true, "08:00", "08:00", 480, 1920},
        {"23:50", "23:35", 30, true, "23:30", "23:30", 1410, 2850},
        // A short range collapsed by the rounding: refused, never a whole day.
        {"08:00", "08:07", 15, false, "08:00", "08:07", 0, 0},
        {"08:05", "08:10", 15, false, "08:05", "08:10", 0, 0},
        {"24:00", "08:00", 15, false, "24:00", "08:00", 0, 0},
        {"08:", "15:00", 15, false, "08:", "15:00", 0, 0},
        {"25:00", "15:00", 15, false, "25:00", "15:00", 0, 0},
        {"08:60", "15:00", 15, false, "08:60", "15:00", 0, 0},
        {"08:00", "24:01", 15, false, "08:00", "24:01", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + "-" + c.hasta);
        const TramoValidado v = ValidarTramo(QString::fromLatin1(c.desde),
                                             QString::fromLatin1(c.hasta), c.redondeo);
        EXPECT_EQ(v.valido, c.valido);
        // A refused range must give back both texts as typed: 08:05 stays 08:05 although the step
        // would make it 08:00.
        EXPECT_EQ(v.texto1, QString::fromLatin1(c.texto1));
        EXPECT_EQ(v.texto2, QString::fromLatin1(c.texto2));
        if (c.valido) {
            EXPECT_EQ(v.inicio, c.inicio);
            EXPECT_EQ(v.fin, c.fin);
        }
    }
}

TEST(clsMasksHors, IndicesQuitarYRellenar) {
    clsMasksHors lista;
    EXPECT_EQ(lista.UBoundArray(), -1);
    EXPECT_EQ(lista.item(0), nullptr);
    clsMaskHor* a = lista.Add();
    clsMaskHor* b = lista.Add();
    clsMaskHor* c = lista.Add();
    EXPECT_EQ(lista.item(0), a);
    // Removal closes the gap: c moves from index 2 to 1.
    lista.Remove(1);
    EXPECT_EQ(lista.UBoundArray(), 1);
    EXPECT_EQ(lista.item(0), a);
    EXPECT_EQ(lista.item(1), c);
    // Setting an item beyond the end grows the list, and the skipped indices hold null.
    lista.setItem(5, new clsMaskHor(&lista));
    EXPECT_EQ(lista.UBoundArray(), 5);
    EXPECT_EQ(lista.item(3), nullptr);
    (void)b;
}

TEST(clsMasksHors, ValidaRedondeaYAvisaCambiosAntesDeValidar) {
    // Mask_Validate takes no step as argument, so the global one must be set first.
    glbRedondeoMin = 15;
    clsMasksHors lista;
    KVmaskHor fila0, fila1;
    lista.Add()->setMask(&fila0);
    clsMaskHor* m = lista.Add();
    m->setMask(&fila1);
    QStringList orden;
    // Both signals write to one list, which makes their order testable.
    QObject::connect(&lista, &clsMasksHors::Change, [&](clsMaskHor*) { orden << "Change"; });
    QObject::connect(&lista, &clsMasksHors::Validate,
                     [&](clsMaskHor*, bool& cancel) { orden << (cancel ? "Rechazo" : "Validate"); });
    fila1.setText1(QStringLiteral("08:07"));
    fila1.setText2(QStringLiteral("15:00"));
    orden.clear();
    // False means accepted, as the result tells whether to cancel.
    EXPECT_FALSE(m->Mask_Validate());
    EXPECT_EQ(orden, (QStringList{"Change", "Validate"}));
    EXPECT_EQ(fila1.Text1(), QStringLiteral("08:00"));
    EXPECT_EQ(fila1.Inner1(), 480);
    EXPECT_EQ(fila1.Inner2(), 900);

    // 24:00 is valid only as an end. Validate then arrives with cancel already true, and Change is
    // not sent.
    fila1.setText1(QStringLiteral("24:00"));
    orden.clear();
    EXPECT_TRUE(m->Mask_Validate());
    EXPECT_EQ(orden, (QStringList{"Rechazo"}));
    EXPECT_EQ(fila1.Inner1(), 480); // unchanged

    lista.ColocaSelector(m);
    EXPECT_TRUE(fila1.Selector());
    EXPECT_FALSE(fila0.Selector());
    EXPECT_EQ(lista.Foco(), 1);
    lista.RemoveTodo();
    // Emptying the list leaves the focus index as it was.
    EXPECT_EQ(lista.Foco(), 1);
    EXPECT_EQ(lista.UBoundArray(), -1);
}

} // namespace
