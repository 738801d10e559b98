// Which open views a change refreshes, window placement and tiling.

#include "EntornoPrueba.h"
#include "DiasPrueba.h"
#include "core/Globales.h"
#include "mainwindow/Mosaico.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/DiaNumero.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What a view shows: mode, employee, first and last day, year, month.
AmbitoVista amb(int modo, int empleado = 0, int desde = 0, int hasta = 0, int anyo = 0, int mes = 0,
                const QString& textoAnyo = {}) {
    // Positional initialisation: the parameters must keep the order of the fields of AmbitoVista,
    // and whatever a test omits stays 0 or empty.
    return AmbitoVista{modo, empleado, desde, hasta, anyo, mes, textoAnyo};
}

// A view without a window that stands in for the real ones. The refresh procedures choose it by
// class name and scope, and it counts full and partial refreshes separately, keeping only the last
// change received.
class Vista : public IVista {
public:
    Vista(QString c, AmbitoVista a) : clase(std::move(c)), amb(std::move(a)) {}
    QString nombreClase() const override { return clase; }
    QWidget* widget() override { return nullptr; }
    AmbitoVista ambito() const override { return amb; }
    void refrescarTodo() override { ++todo; }
    void refrescarCambio(const CambioBloque& c) override {
        ++cambio;
        ultimo = c;
    }
    QString clase;
    AmbitoVista amb;
    CambioBloque ultimo;
    int todo = 0, cambio = 0;
};

using Refresco::afectaBloque;
using Refresco::afectaDia;

TEST(RefrescoTest, OneEmployeeDay) {
    const int primer = dia(2024, 3, 4);
    AmbitoVista mensual;
    // The monthly grid covers 31 days from primer, offsets 0 to 30, so offset 31 and the day
    // before are outside.
    EXPECT_TRUE(afectaDia("Horarios", mensual, {1, primer + 30, 0}, primer));
    EXPECT_FALSE(afectaDia("Horarios", mensual, {1, primer + 31, 0}, primer));
    EXPECT_FALSE(afectaDia("Horarios", mensual, {1, primer - 1, 0}, primer));
    // An incidence edit: only views showing that incidence type.
    EXPECT_FALSE(afectaDia("Horarios", mensual, {1, primer, 5}, primer));
    // The view's mode now equals the third field of the change, which is what lets the incidence
    // through.
    mensual.modo = 5;
    EXPECT_TRUE(afectaDia("Horarios", mensual, {1, primer, 5}, primer));
    AmbitoVista semana = amb(0, 0, primer);
    EXPECT_FALSE(afectaDia("SemanalExcel", semana, {1, primer, 5}, primer));
    // The week runs from its first day to offset 6, and a change of mode 0 reaches it where the
    // incidence did not.
    EXPECT_TRUE(afectaDia("SemanalExcel", semana, {1, primer + 6, 0}, primer));
    // Annual summary: the whole-year tab takes any day of its year.
    AmbitoVista resumen = amb(0, 7, 0, 0, 2024, 13);
    EXPECT_TRUE(afectaDia("frmResAnualEmple", resumen, {7, dia(2024, 11, 2), 3}, primer));
    // Month 13 stood for the whole year; with 3, November is out and only the days of March count.
    resumen.mes = 3;
    EXPECT_FALSE(afectaDia("frmResAnualEmple", resumen, {7, dia(2024, 11, 2), 0}, primer));
    EXPECT_TRUE(afectaDia("frmResAnualEmple", resumen, {7, dia(2024, 3, 2), 0}, primer));
    // The month view reads its year box as typed.
    AmbitoVista mes = amb(0, 7, 0, 0, 0, 3, QStringLiteral("2024"));
    EXPECT_TRUE(afectaDia("TurnEmplMes", mes, {7, dia(2024, 3, 9), 0}, primer));
    mes.textoAnyo = QStringLiteral(" 2024");
    // The single-day check compares the year text exactly, so the leading space fails it, while
    // the block check below accepts the same view and day.
    EXPECT_FALSE(afectaDia("TurnEmplMes", mes, {7, dia(2024, 3, 9), 0}, primer));
    EXPECT_TRUE(
        afectaBloque("TurnEmplMes", mes, {{7}, dia(2024, 3, 9), dia(2024, 3, 9), 0}, primer));
}

TEST(RefrescoTest, BlocksAndTheWeeklyGridBoundaries) {
    const int D = dia(2024, 5, 15);
    // A week starting at s shows s to s+6, so it meets D to D+3 when s lies between D-6 and D+3.
    // Starting at D-7 it ends on D-1, one day short.
    const CambioBloque b{{3, 9}, D, D + 3, 0};
    EXPECT_TRUE(afectaBloque("SemanalExcel", amb(0, 0, D - 6), b, 0));
    EXPECT_FALSE(afectaBloque("SemanalExcel", amb(0, 0, D - 7), b, 0));
    EXPECT_TRUE(afectaBloque("SemanalExcel", amb(0, 0, D + 3), b, 0));
    EXPECT_FALSE(afectaBloque("SemanalExcel", amb(0, 0, D + 4), b, 0));
    // Across the new year, either year of a listed employee.
    const CambioBloque nav{{4, 9}, dia(2023, 12, 20), dia(2024, 1, 10), 0};
    EXPECT_TRUE(afectaBloque("FrmAnual", amb(0, 9, 0, 0, 2023), nav, 0));
    EXPECT_TRUE(afectaBloque("FrmAnual", amb(0, 9, 0, 0, 2024), nav, 0));
    // The year matches, but employee 5 is not in the list.
    EXPECT_FALSE(afectaBloque("FrmAnual", amb(0, 5, 0, 0, 2024), nav, 0));
    // Mode -1 reaches both grids whatever they show.
    EXPECT_TRUE(afectaBloque("Horarios", amb(4), {{1}, D, D, -1}, D));
    EXPECT_FALSE(afectaBloque("Horarios", amb(4), {{1}, D, D, 0}, D));
    // The order is numeric: sorted as text, 7 would come last.
    EXPECT_EQ(Refresco::idsOrdenados("12,7,30"), (std::vector<int>{7, 12, 30}));
}

TEST(RefrescoTest, ProceduresSkipTheOriginAndClosedViews) {
    RegistroVistas reg;
    // The monthly grid takes its first day from this global, not from its own scope, which is left
    // empty here.
    glbPrimerDia = dia(2024, 3, 4);
    Vista mensual("Horarios", {}), anual("FrmAnual", amb(0, 7, 0, 0, 2024)),
        stats("frmEstadisticas", amb(0, 0, glbPrimerDia, glbPrimerDia + 40));
    for (Vista* v : {&mensual, &anual, &stats})
        reg.registrar(v);
    // The change is inside the monthly grid's range, so only being the origin keeps its counter at
    // 0.
    Ventanas::RellenaFormsUnitario(reg, {7, glbPrimerDia + 2, 0}, &mensual);
    EXPECT_EQ(mensual.cambio, 0);
    EXPECT_EQ(anual.cambio, 1);
    // Each view is told the employee-days that changed, to read only those again.
    EXPECT_EQ(anual.ultimo.empleados, std::vector<int>{7});
    EXPECT_EQ(anual.ultimo.desde, glbPrimerDia + 2);
    EXPECT_EQ(anual.ultimo.hasta, glbPrimerDia + 2);
    Ventanas::RellenaFormsUnitario(reg, {7, glbPrimerDia + 2, 0}, &stats);
    // One refresh from each call, the second with itself as origin.
    EXPECT_EQ(stats.cambio, 2); // statistics are never skipped as the origin
    EXPECT_EQ(mensual.cambio, 1);
    // An empty employee list refreshes nothing, even with mode -1.
    Ventanas::RellenaFormsSeleccion(reg, QString(), glbPrimerDia, glbPrimerDia, nullptr, -1);
    EXPECT_EQ(mensual.cambio, 1);
    Ventanas::RellenaFormsSeleccion(reg, QStringLiteral("9,7"), glbPrimerDia + 1, glbPrimerDia + 3, nullptr, -1);
    EXPECT_EQ(mensual.cambio, 2);
    // The list arrives as "9,7" and is handed on sorted.
    EXPECT_EQ(mensual.ultimo.empleados, (std::vector<int>{7, 9}));
    EXPECT_EQ(mensual.ultimo.hasta - mensual.ultimo.desde, 2);
    EXPECT_EQ(mensual.ultimo.modo, -1);
    Ventanas::RellenaFormularios(reg);
    EXPECT_EQ(mensual.todo + anual.todo + stats.todo, 3);
}

TEST(ColocacionTest, CentringRoundsHalvesToEvenAndStaysOnScreen) {
    using Ventanas::PosicionCentrada;
    const QRect padre(0, 100, 12000, 9000);
    // The centre is 100 + 4500 = 4600. Taking half of 3001 gives 3099.5 and half of 2999 gives
    // 3100.5; both round to the even 3100, where rounding halves up would give 3101 for the
    // second.
    EXPECT_EQ(PosicionCentrada(false, padre, {}, {1000, 3001}, {20000, 20000}).y(), 3100);
    EXPECT_EQ(PosicionCentrada(false, padre, {}, {1000, 2999}, {20000, 20000}).y(), 3100);
    // Near the right edge: pulled left to the screen's edge, never negative.
    EXPECT_EQ(
        PosicionCentrada(false, QRect(9000, 0, 4000, 4000), {}, {2000, 1000}, {10000, 8000}).x(),
        8000);
    // Centring gives 200 - 1000 = -800, and the child is wider than the screen, so the left edge
    // wins and x is 0.
    EXPECT_EQ(PosicionCentrada(false, QRect(0, 0, 400, 400), {}, {2000, 1000}, {1000, 800}).x(), 0);
    // A child larger than the inner area goes to its corner.
    EXPECT_EQ(PosicionCentrada(true, {}, {800, 600}, {900, 700}, {}), QPoint(0, 0));
    // Half the free space on each axis: (800 - 400) / 2 and (600 - 200) / 2.
    EXPECT_EQ(PosicionCentrada(true, {}, {800, 600}, {400, 200}, {}), QPoint(200, 200));
    EXPECT_EQ(Ventanas::ClaseFrmInicio("Semanal"), "SemanalExcel");
    // The name is matched with its exact case; the other values tried fall back to the monthly
    // grid.
    EXPECT_EQ(Ventanas::ClaseFrmInicio("semanal"), "Horarios");
    EXPECT_EQ(Ventanas::ClaseFrmInicio(""), "Horarios");
}

TEST(ColocacionTest, Tiling) {
    // 100 / 3 gives 33 for each strip, and the last takes the spare pixel, 34, so the area is
    // covered without a gap.
    const auto h = Mosaico::Rectangulos(QRect(0, 0, 300, 100), 3, Mosaico::Disposicion::Horizontal);
    EXPECT_EQ(h,
              (QList<QRect>{QRect(0, 0, 300, 33), QRect(0, 33, 300, 33), QRect(0, 66, 300, 34)}));
    const auto v = Mosaico::Rectangulos(QRect(0, 0, 300, 100), 2, Mosaico::Disposicion::Vertical);
    EXPECT_EQ(v, (QList<QRect>{QRect(0, 0, 150, 100), QRect(150, 0, 150, 100)}));
}

} // namespace
