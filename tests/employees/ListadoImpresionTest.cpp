// The employee list printout: the field choice, the column layout handed over
// by the sample grid, and the ruled table drawn from them.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "employees/EleccionCampos.h"
#include "employees/ParaListadoEmpl.h"
#include "employees/ImprimirListadoEmpleados.h"
#include "employees/PrevListadoEmpl.h"
#include "platform/DiaNumero.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Reduces a list to its codes, so that both content and order can be compared at once.
std::vector<int> codigos(const std::vector<CampoListado>& l) {
    std::vector<int> r;
    for (const auto& c : l) r.push_back(c.codigo);
    return r;
}

TEST(EleccionCamposListado, ArrowButtonsMoveFieldsAndRefuseWhatCannotMove) {
    EleccionCampos e;
    ASSERT_EQ(e.disponibles().size(), 19u);
    EXPECT_EQ(e.disponibles().front().titulo, QStringLiteral("Apodo"));
    // Buttons: 0 moves all right, 1 one right, 2 one left, 3 all left, 4 up, 5 down. sel goes in
    // as the selected row of the list concerned, -1 for none, and may come back changed. A result
    // of false means nothing moved.
    int sel = -1;
    // Nothing to move back, nothing to move up or down.
    for (int b : {2, 3, 4, 5}) EXPECT_FALSE(e.flecha(b, sel)) << b;
    // Right with no selection takes the first available field.
    EXPECT_TRUE(e.flecha(1, sel));
    EXPECT_EQ(codigos(e.elegidos()), (std::vector<int>{kvApodo}));
    // With Apodo gone the remaining fields have moved up by one: Provincia is at 10 in the full
    // list and at 9 here.
    sel = 9; // "Provincia" (the 10th of the remaining list)
    EXPECT_TRUE(e.flecha(1, sel));
    EXPECT_EQ(codigos(e.elegidos()), (std::vector<int>{kvApodo, kvProvincia}));
    // Up moves the selection with the field; up on the first refuses.
    sel = 1;
    EXPECT_TRUE(e.flecha(4, sel));
    EXPECT_EQ(sel, 0);
    EXPECT_EQ(codigos(e.elegidos()), (std::vector<int>{kvProvincia, kvApodo}));
    EXPECT_FALSE(e.flecha(4, sel));
    sel = 1;
    EXPECT_FALSE(e.flecha(5, sel)); // down on the last
    // Left with no selection moves the first chosen back, to the end.
    sel = -1;
    EXPECT_TRUE(e.flecha(2, sel));
    // A field that goes back is added at the end and does not return to its first place.
    EXPECT_EQ(e.disponibles().back().codigo, kvProvincia);
    EXPECT_EQ(codigos(e.elegidos()), (std::vector<int>{kvApodo}));
    // All back, then all right: the available order, with Provincia last now.
    EXPECT_TRUE(e.flecha(3, sel));
    EXPECT_FALSE(e.flecha(3, sel));
    EXPECT_TRUE(e.flecha(0, sel));
    EXPECT_FALSE(e.flecha(0, sel));
    ASSERT_EQ(e.elegidos().size(), 19u);
    // Provincia went back first and Apodo after it, so moving all to the right again leaves Apodo
    // last.
    EXPECT_EQ(e.elegidos().back().codigo, kvApodo);
    EXPECT_TRUE(e.disponibles().empty());
    EXPECT_FALSE(e.flecha(1, sel)); // Enter in an empty list
}

TEST(EleccionCamposListado, AllFieldsRightKeepsTheStartingOrder) {
    EleccionCampos e;
    int sel = -1;
    EXPECT_TRUE(e.flecha(0, sel));
    // Compares the fields themselves with the full starting list, not only their codes.
    EXPECT_EQ(e.elegidos(), CamposListadoEmpl());
}

TEST(EleccionCamposListado, NextNeedsOneChosenFieldAndListsShowTheMoves) {
    Respuestas::instancia().limpiar();
    // The dialog is never shown; its handlers are called directly, and its result tells whether it
    // was accepted.
    ParaListadoEmpl p;
    p.Siguiente_Click();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Seleccione al menos un campo para imprimir")));
    EXPECT_NE(p.result(), QDialog::Accepted);
    p.List2(0)->setCurrentRow(10); // Provincia
    p.cmdFlecha_Click(1);
    p.cmdFlecha_Click(1); // nothing selected now: the first, Apodo
    ASSERT_EQ(p.List2(1)->count(), 2);
    EXPECT_EQ(p.List2(1)->item(0)->text(), QStringLiteral("Provincia"));
    // The list shows only the title, so each item carries the field code as its data.
    EXPECT_EQ(p.List2(1)->item(0)->data(Qt::UserRole).toInt(), kvProvincia);
    // 19 fields less the two chosen.
    EXPECT_EQ(p.List2(0)->count(), 17);
    p.List2(1)->setCurrentRow(1);
    p.cmdFlecha_Click(4); // up: Apodo first, still selected
    EXPECT_EQ(p.List2(1)->item(0)->text(), QStringLiteral("Apodo"));
    EXPECT_EQ(p.List2(1)->currentRow(), 0);
    Respuestas::instancia().limpiar();
    p.Siguiente_Click();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(codigos(p.eleccion().elegidos()), (std::vector<int>{kvApodo, kvProvincia}));
}

// Opens a company without employees; each test adds the ones it needs, or none at all.
class LayoutListado : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        empresa.abrirComoConexion();
    }
    EmpresaPrueba empresa;
};

TEST_F(LayoutListado, SampleGridShowsTheFirstEmployeesAndHandsOverCodesAndEdges) {
    // Added out of order and with one nickname in lower case. Compared byte by byte, "ana" would
    // come after "Zoe", so the order below holds only if case is ignored.
    empresa.empleado(QStringLiteral("Zoe"));
    const int ana = empresa.empleado(QStringLiteral("ana"));
    empresa.empleado(QStringLiteral("Bea"));
    glbConexion.exec(QStringLiteral("UPDATE Empleados SET Provincia = 'Soria' WHERE IdEmpleado = %1").arg(ana));
    // The fields are given in an order of their own, and the columns of the grid must follow it.
    const std::vector<CampoListado> campos = {{QStringLiteral("Provincia"), kvProvincia},
                                              {QStringLiteral("Apodo"), kvApodo},
                                              {QStringLiteral("Nacido"), kvFechaNac}};
    PrevListadoEmpl p(campos, 15000);
    QTableWidget* g = p.FGrid();
    ASSERT_EQ(g->columnCount(), 3);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("Provincia"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("ana")); // nickname order, case aside
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("Bea"));
    EXPECT_EQ(g->item(2, 1)->text(), QStringLiteral("Zoe"));
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Soria"));
    EXPECT_TRUE(g->item(1, 2)->text().isEmpty()); // no birth date
    // Below the last employee the grid has no items at all, so the pointer itself is checked;
    // asking it for its text would crash.
    EXPECT_EQ(g->item(3, 0), nullptr);

    g->horizontalHeader()->resizeSection(0, 100);
    g->horizontalHeader()->resizeSection(1, 50);
    // A column's position is the sum of the widths before it, turned from pixels into twips: 0,
    // 100 and 100 + 50 = 150 pixels. The tolerance of 1 allows for rounding.
    const DisposicionListado d = p.disposicion();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0], (ColumnaListado{kvProvincia, 0}));
    EXPECT_EQ(d[1].campo, kvApodo);
    EXPECT_NEAR(d[1].posicion, 100 * p.twipsPorPixel(), 1);
    EXPECT_NEAR(d[2].posicion, 150 * p.twipsPorPixel(), 1);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(LayoutListado, CompanyWithoutEmployeesSaysSoAndHandsOverNoColumn) {
    PrevListadoEmpl p({{QStringLiteral("Apodo"), kvApodo}}, 15000);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No existen empleados en esta empresa")));
    EXPECT_TRUE(p.disposicion().empty());
}

// The printed table.
FilaListado fila(const QString& apodo, const QString& nombre = {}) {
    // Without a name the key is left out of the row, which the table prints as "-----".
    FilaListado f;
    f[kvIdEmpleado] = 1;
    f[kvApodo] = apodo;
    if (!nombre.isEmpty()) f[kvNombre] = nombre;
    return f;
}

// The rows are handed to the printout directly, so no database is opened; only the global options
// and the company name have to be set.
class TablaListado : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        glbOpciones = TipoOpciones{};
        glbNombreEmpresa = QStringLiteral("Empresa Listado");
    }
    GeometriaImpresora geo = GeometriaImpresora::A4(true);
};

TEST_F(TablaListado, ColumnsTitlesEmptyCellsAndColumnsBeyondTheTable) {
    std::vector<FilaListado> filas = {fila(QStringLiteral("Ana"), QStringLiteral("Ana María")),
                                       fila(QStringLiteral("Bea"))};
    // The row holds a day number, and the table must print it as 05/03/1980.
    filas[0][kvFechaNac] = DiaNumero::deFecha(QDate(1980, 3, 5));
    filas[0][kvNumSegSocial] = QStringLiteral("28/1234567");
    // The width of the table: the page width less 200 on each side. The cells checked below start
    // from that same 200.
    const double w = std::round(geo.ScaleWidth - 400);
    const DisposicionListado cols = {{kvApodo, 0},
                                     {kvNombre, 2000},
                                     {kvFechaNac, 4000},
                                     {kvNumSegSocial, 6000},
                                     {kvCiudad, int(w) - 1500}}; // the last reaches the end
    DestinoPaginas d(geo, false);
    ImprimirListadoEmpleados imp(filas, cols, false);
    ASSERT_TRUE(imp.ImprListEmpl(d));
    ASSERT_EQ(d.paginas().size(), 1u);
    const QStringList t = d.textos(0);
    for (const char* s : {"pág 1", "Empresa Listado", "Listado de Empleados", "Apodo", "Nombre",
                          "Nacido", "NºSS", "Ana María", "05/03/1980", "28/1234567", "Bea"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains(QStringLiteral("(Filtrado)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ciudad")));
    // The heading is the field's title, "Nacido", and not the column name.
    EXPECT_FALSE(t.contains(QStringLiteral("FechaNac")));
    // Bea has no name, birth date, number nor city: four "-----"; Ana only the city.
    EXPECT_EQ(t.count(QStringLiteral("-----")), 5);
    // Cells start at their column's edge from the table's left edge.
    const Trazo* nombre = d.buscarTexto(0, QStringLiteral("Ana María"));
    ASSERT_NE(nombre, nullptr);
    EXPECT_NEAR(nombre->rect.left(), 200 + 2000, 0.5);
    // The frame: one vertical line per printed column plus the right edge.
    int verticales = 0;
    // A line is vertical when its left and right are equal, so the horizontal rules are not
    // counted.
    for (const Trazo& tr : d.paginas()[0])
        if (tr.tipo == Trazo::Linea && tr.rect.left() == tr.rect.right()) {
            ++verticales;
        }
    EXPECT_EQ(verticales, 5 + 1);

    // A column whose right edge passes the table's end goes, with all after it.
    DestinoPaginas d2(geo, false);
    // A column ends where the next one begins. Nombre starts at 3000, well inside the table, but
    // runs to w + 10 and so passes its end. It goes, and Pais with it, while Apodo ends at 3000
    // and stays.
    ImprimirListadoEmpleados imp2(filas, {{kvApodo, 0}, {kvNombre, 3000}, {kvPais, int(w) + 10}},
                                  false);
    ASSERT_TRUE(imp2.ImprListEmpl(d2));
    const QStringList t2 = d2.textos(0);
    EXPECT_TRUE(t2.contains(QStringLiteral("Apodo")));
    EXPECT_TRUE(t2.contains(QStringLiteral("Bea")));
    for (const char* s : {"Nombre", "Pais", "Ana María"})
        EXPECT_FALSE(t2.contains(QString::fromUtf8(s))) << s;
}

TEST_F(TablaListado, WideTextsAreCutLeavingFiftyTwipsFree) {
    DestinoPaginas d(geo, false);
    // Set before measuring, because the widths depend on the font size.
    d.setFontSize(8.25);
    const QString largo = QStringLiteral("Observaciones muy largas que no caben");
    // Exactly the width of the first six letters plus the 50 that must stay free, which puts the
    // test right on the limit.
    const double ancho = d.TextWidth(QStringLiteral("Observ")) + 50;
    EXPECT_EQ(ImprimirListadoEmpleados::recortar(d, QStringLiteral("Observ"), ancho),
              QStringLiteral("Observ")); // exactly 50 free: whole
    const QString cortado = ImprimirListadoEmpleados::recortar(d, largo, ancho);
    EXPECT_TRUE(largo.startsWith(cortado));
    // A whole text may leave exactly 50 free, but a cut one must leave more. "Observ" would leave
    // just 50 here, so the piece kept from the long text has to be shorter than that.
    EXPECT_LT(d.TextWidth(cortado) + 50, ancho);
    // 40 is less than the free space alone, so not even one letter remains.
    EXPECT_EQ(ImprimirListadoEmpleados::recortar(d, largo, 40), QString());
}

TEST_F(TablaListado, FilteredListMarksEveryPageAndBreaksPages) {
    std::vector<FilaListado> filas;
    // Enough rows to need at least two pages, each with a name of its own so that it can be
    // traced.
    for (int i = 0; i < 120; ++i) filas.push_back(fila(QStringLiteral("Empleado %1").arg(i + 1)));
    DestinoPaginas d(geo);
    ImprimirListadoEmpleados imp(filas, {{kvApodo, 0}}, true);
    ASSERT_TRUE(imp.ImprListEmpl(d));
    const auto& paginas = d.paginas();
    ASSERT_GE(paginas.size(), 2u);
    QStringList todos;
    for (int p = 0; p < int(paginas.size()); ++p) {
        const QStringList t = d.textos(p);
        EXPECT_TRUE(t.contains(QStringLiteral("pág %1").arg(p + 1))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("(Filtrado)"))) << p;
        // Printed at X = 0, the target's left edge.
        for (const Trazo& tr : paginas[std::size_t(p)]) {
            if (tr.tipo == Trazo::Texto && tr.texto == QStringLiteral("(Filtrado)")) {
                EXPECT_EQ(tr.rect.left(), 0) << p;
            }
        }
        // No row passes the foot of the page.
        for (const Trazo& tr : paginas[std::size_t(p)]) {
            if (tr.tipo == Trazo::Texto && tr.texto.startsWith(QStringLiteral("Empleado "))) {
                // Rows must end more than 300 above the foot of the page, which is shifted by the
                // target's vertical offset.
                EXPECT_LT(tr.rect.bottom(), geo.ScaleHeight + d.lngOffsetY() - 300) << p;
            }
        }
        todos << t;
    }
    // No row may be lost or repeated at a page break. The count compares whole texts, so "Empleado
    // 1" is not found in "Empleado 10".
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(todos.count(QStringLiteral("Empleado %1").arg(i)), 1) << i;
}

TEST_F(TablaListado, NothingToPrintOnlySaysSo) {
    DestinoPaginas d(geo);
    ImprimirListadoEmpleados imp({}, {{kvApodo, 0}}, true);
    EXPECT_FALSE(imp.ImprListEmpl(d));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No hay empleados para imprimir.")));
    // The target is closed even though nothing was drawn, so the caller is left with a finished
    // document and an empty page.
    EXPECT_TRUE(d.terminado());
    EXPECT_TRUE(d.paginaActual().empty());
}

} // namespace
