/*
 * Checks the helpers that fill and search trees, lists and combo boxes, and the watcher on the
 * department combo. The tree tests add days by their day number and find the nodes again by key,
 * through the data roles stored on each item. The list tests use real Qt widgets, and the
 * department test needs an open company because the names come from its tables.
 */
#include "core/VariosListas.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/clsCombo.h"
#include "platform/DiaNumero.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class ArbolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The item belongs to the tree from its construction. The test on order finds the year
        // nodes under its key, Root.
        auto* raiz = new QTreeWidgetItem(&arbol, QStringList{QStringLiteral("FESTIVOS")});
        raiz->setData(0, Varios::RolClave, QStringLiteral("Root"));
    }
    static double dia(int a, int m, int d) { return DiaNumero::deFecha(QDate(a, m, d)); }
    // Gives the children's keys in the order shown; an unknown key gives an empty list because the
    // loop also tests the node.
    QStringList hijos(const QString& clave) const {
        QStringList r;
        QTreeWidgetItem* n = Varios::BuscaNodo(clave, &arbol);
        for (int i = 0; n && i < n->childCount(); ++i)
            r << n->child(i)->data(0, Varios::RolClave).toString();
        return r;
    }
    QTreeWidget arbol;
};

TEST_F(ArbolTest, DayGoesUnderNewYearAndMonthNodes) {
    Varios::AddNodo(dia(2024, 3, 7), &arbol);
    QTreeWidgetItem* anyo = Varios::BuscaNodo(QStringLiteral("A2024"), &arbol);
    QTreeWidgetItem* mes = Varios::BuscaNodo(QStringLiteral("A2024-03"), &arbol);
    // The month in a key has two digits but the day is not padded: A2024-03-7.
    QTreeWidgetItem* d = Varios::BuscaNodo(QStringLiteral("A2024-03-7"), &arbol);
    ASSERT_TRUE(anyo && mes && d);
    EXPECT_EQ(anyo->text(0), QStringLiteral("2024"));
    EXPECT_EQ(anyo->data(0, Varios::RolTag).toInt(), 2024);
    EXPECT_EQ(mes->text(0), QLocale().standaloneMonthName(3));
    EXPECT_EQ(mes->data(0, Varios::RolTag).toInt(), 3);
    EXPECT_EQ(d->data(0, Varios::RolTag).toInt(), 45358);
    EXPECT_EQ(d->data(0, Varios::RolImagen).toInt(), 3);
    EXPECT_TRUE(anyo->isExpanded());
    EXPECT_TRUE(mes->isExpanded());
    EXPECT_TRUE(Varios::ExisteNodo(QStringLiteral("A2024-03-7"), &arbol));
    EXPECT_FALSE(Varios::ExisteNodo(QStringLiteral("A2024-03-8"), &arbol));

    // Closing the year first shows that adding a day that already exists opens its branch again.
    // The fraction 0.75 is 18:00 and must not make a second node.
    anyo->setExpanded(false);
    Varios::AddNodo(dia(2024, 3, 7) + 0.75, &arbol); // another time of the same day
    EXPECT_EQ(hijos(QStringLiteral("A2024-03")).size(), 1);
    EXPECT_TRUE(anyo->isExpanded());
}

TEST_F(ArbolTest, MonthsAndDaysStayInOrder) {
    // The days come out of order on purpose. Under March, 4 must come before 11 and 20, which an
    // order by key text would not give, as "11" sorts before "4".
    for (const double d : {dia(2024, 1, 2), dia(2024, 5, 1), dia(2024, 3, 20), dia(2024, 12, 25),
                           dia(2024, 3, 4), dia(2024, 3, 11), dia(2023, 8, 15)})
        Varios::AddNodo(d, &arbol);
    EXPECT_EQ(hijos(QStringLiteral("Root")), (QStringList{"A2023", "A2024"}));
    EXPECT_EQ(hijos(QStringLiteral("A2024")),
              (QStringList{"A2024-01", "A2024-03", "A2024-05", "A2024-12"}));
    EXPECT_EQ(hijos(QStringLiteral("A2024-03")),
              (QStringList{"A2024-03-4", "A2024-03-11", "A2024-03-20"}));
}

TEST(ListasTest, PrefixSearchIgnoresCaseAndGivesTheFirstMatch) {
    QListWidget lista;
    lista.addItems(
        {QStringLiteral("Almacen"), QStringLiteral("Ventas"), QStringLiteral("ventanilla")});
    QComboBox combo;
    combo.addItems({QStringLiteral("Almacen"), QStringLiteral("Ventas")});
    // Ventas and ventanilla both match, and the lower row wins.
    EXPECT_EQ(Varios::BuscaEnList(&lista, QStringLiteral("ven")), 1);
    EXPECT_EQ(Varios::BuscaEnList(&combo, QStringLiteral("VEN")), 1);
    EXPECT_EQ(Varios::BuscaEnList(&combo, QStringLiteral("x")), -1);
    EXPECT_GT(Varios::GetItemHeight(&lista), 0);
    EXPECT_GT(Varios::GetItemHeight(&combo), 0);
}

TEST(ListasTest, AutoCompleteSelectsTheRestOfTheMatch) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Almacen"), QStringLiteral("Ventas")});
    combo.setCurrentIndex(-1);
    combo.setEditText(QString());
    // Lives outside the calls and is handed to each one, as the typing goes on from one key to the
    // next.
    int inicio = 0;

    int tecla = 'v';
    Varios::ComboAutoComplete(&combo, tecla, inicio);
    // A key set to 0 has been used up, so the edit must not insert it as well.
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Ventas"));
    // Only the typed part stays unselected, so the next key replaces the suggested rest.
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("entas"));
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 1);

    // The e replaces the selected "entas", giving "Ve", which still matches Ventas.
    tecla = 'e';
    Varios::ComboAutoComplete(&combo, tecla, inicio);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Ventas"));
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("ntas"));

    // The z replaces "ntas" and no item begins with "Vez": the selection is dropped but the typed
    // text stays.
    tecla = 'z';
    Varios::ComboAutoComplete(&combo, tecla, inicio);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Vez"));

    // Code 8 is backspace. It keeps its value and the text is untouched, which leaves the deletion
    // to the edit itself.
    tecla = 8;
    Varios::ComboAutoComplete(&combo, tecla, inicio);
    EXPECT_EQ(tecla, 8);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Vez"));
}

TEST(ListasTest, DepartmentComboListsEachNameOnce) {
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    QComboBox combo;
    Varios::RellenaComboDptos(&combo, true);
    EXPECT_EQ(combo.count(), 0); // no department rows at all: not even "Todos"

    // Names come from the employees and from DtosTrabajados. Case and accents do not make a new
    // name, and blank or NULL ones are skipped, so two names remain below the heading.
    empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Ventas"));
    empresa.empleado(QStringLiteral("Luis"), QStringLiteral("VENTAS"));
    empresa.empleado(QStringLiteral("Eva"), QStringLiteral("   "));
    empresa.empleado(QStringLiteral("Pau"));
    glbConexion.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                     "VALUES (1, 1, 'Almacén'), (1, 2, 'almacen'), (2, 1, NULL)");
    Varios::RellenaComboDptos(&combo, true);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Todos los departamentos"));
    EXPECT_EQ(combo.itemText(1).toLower(), QStringLiteral("almacén"));
    EXPECT_EQ(combo.itemText(2).toLower(), QStringLiteral("ventas"));
    // Filling again replaces the old items; without the heading only the two names are left.
    Varios::RellenaComboDptos(&combo, false);
    EXPECT_EQ(combo.count(), 2);
}

TEST(ComboDptoTest, EditsMarkModifiedAndLongNamesAreCut) {
    QComboBox combo;
    combo.setEditable(true);
    int marcas = 0;
    clsCombo vigia(&combo, [&] { ++marcas; });

    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The key goes to the line edit because that inner widget receives the typing in an editable
    // combo.
    QApplication::sendEvent(combo.lineEdit(), &tecla);
    EXPECT_GE(marcas, 1);

    combo.setEditText(QStringLiteral("  Ventas  "));
    vigia.cCombo_Validate();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Ventas"));
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());

    // A blank and 50 letters make 51 characters. The cut to 50 comes before the trimming, so the
    // blank uses up one place and 49 letters remain.
    combo.setEditText(QStringLiteral(" ") + QString(50, QLatin1Char('x')));
    vigia.cCombo_Validate();
    EXPECT_EQ(combo.currentText(), QString(49, QLatin1Char('x')));
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_EQ(Respuestas::instancia().mostrados()[0].texto,
              QStringLiteral("La longitud máxima para un departamento es de 50 caracteres"));
}

} // namespace
