// The employee list window: opened by its class name as the main window's menu
// does, kept open by a refused save, and its list printed to a PDF file with
// the chosen fields and column layout, read back with pdftotext.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "core/Globales.h"
#include "employees/AbrirFicha.h"
#include "employees/FrmPrincipalEmpleados.h"
#include "employees/RegistroListaEmpleados.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Dialogos.h"
#include "platform/Statement.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "printing/RegistroImpresion.h"
#include "mainwindow/DespachoImpresion.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives the tests a company with three employees, which the unfiltered list shows as Ana in row 0,
// Bea in row 1 and Carlos in row 2. Ana and Carlos share the department Caja and Bea is in
// Almacén; the sorting, ditto and filter tests count on those values and positions.
class VentanaListaEmpleados : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        // The options are global, so they are reset to keep an earlier test's settings out of this
        // one.
        glbOpciones = TipoOpciones{};
        empresa.abrirComoConexion();
        glbNombreEmpresa = QStringLiteral("Empresa Lista");
        ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Caja"));
        empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Almacén"));
        carlos = empresa.empleado(QStringLiteral("Carlos"), QStringLiteral("Caja"));
        // Ana alone gets a city and a social security number. Carlos is left without a number on
        // purpose: the printing test expects dashes in its place.
        glbConexion.exec(QStringLiteral("UPDATE Empleados SET Ciudad = 'Soria', NumSegSocial = "
                                        "'42/1000001' WHERE IdEmpleado = %1").arg(ana));
        registrarListaEmpleados();
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        // Responders set by the tests capture local variables by reference, so they must not
        // outlive the test that set them.
        Dialogos::ponerRespondedor({});
    }
    EmpresaPrueba empresa;
    int ana = 0, carlos = 0;
};

// Opening by name ignores case and returns the window already open instead of a second one.
// Closing tries to save first, and a failed save cancels the first close.
TEST_F(VentanaListaEmpleados, OpensByClassNameOnceAndARefusedSaveKeepsItOpen) {
    IVista* v = Ventanas::AbrirVista(QStringLiteral("FrmPrincipalEmpleados"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Ventanas::AbrirVista(QStringLiteral("frmprincipalempleados")), v);
    auto* w = dynamic_cast<FrmPrincipalEmpleados*>(v);
    ASSERT_NE(w, nullptr);
    QPointer<FrmPrincipalEmpleados> vivo = w;
    EXPECT_EQ(w->DGrid()->model()->rowCount(), 3);
    EXPECT_EQ(w->caption()->text(), QStringLiteral("Registro 1 de 3 - Ana"));
    EXPECT_FALSE(w->Label5()->isVisibleTo(w));

    QAbstractItemModel* m = w->DGrid()->model();
    // "carlos" differs from the existing "Carlos" only in case. The model accepts the edit, since
    // setData returns true; the duplicate is found when close() tries to save.
    ASSERT_TRUE(m->setData(m->index(1, 0), QStringLiteral("carlos")));
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No puede haber dos empleados con el mismo apodo.")));
    EXPECT_TRUE(RegistroVistas::instancia().abierta(QStringLiteral("FrmPrincipalEmpleados")));
    EXPECT_EQ(w->DGrid()->currentIndex().row(), 1); // the refused row is shown
    EXPECT_TRUE(w->close()); // a second request goes, the batch dropped
    // No event loop is running here, so a deletion postponed with deleteLater would stay pending.
    // Delivering the DeferredDelete events by hand completes it, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
    EXPECT_FALSE(RegistroVistas::instancia().abierta(QStringLiteral("FrmPrincipalEmpleados")));
}

TEST_F(VentanaListaEmpleados, DoubleClickOpensTheCardOfAWrittenEmployeeOnly) {
    std::vector<int> abiertas;
    // The opener is replaced by one that records ids, so no card is shown. It refers to the local
    // vector and must be taken away again before the test ends.
    ponerAbridorFicha([&](int id) { abiertas.push_back(id); });
    FrmPrincipalEmpleados w;
    QTableView* g = w.DGrid();
    // The signal is emitted directly, without a mouse. Row 2 is Carlos, and column 3 shows that a
    // double click need not fall on the first column.
    emit g->doubleClicked(g->model()->index(2, 3));
    // The new employee is added after the three existing ones, as row 3.
    w.Nuevo();
    emit g->doubleClicked(g->model()->index(3, 0)); // the new row has no id yet
    emit g->doubleClicked(QModelIndex());           // a header or the empty area
    EXPECT_EQ(abiertas, (std::vector<int>{carlos}));
    ponerAbridorFicha({});
}

// Ctrl+2 copies the value of the row above, Ctrl+X cuts the cell to the clipboard, and Enter moves
// one column to the right. The steps build on each other: a cell changed or a clipboard filled by
// one is used by a later one.
TEST_F(VentanaListaEmpleados, DittoClipboardAndEnterKeysInTheGrid) {
    FrmPrincipalEmpleados w;
    QTableView* g = w.DGrid();
    QAbstractItemModel* m = g->model();
    const int dpto = ModeloTablaEmpleados::columnaDeCampo(kvDpto);
    // sendEvent delivers the key synchronously and does not take ownership, so the event can live
    // on the stack and the result can be checked straight after the call.
    const auto tecla = [&](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(g, &e);
    };
    g->setCurrentIndex(m->index(0, dpto));
    tecla(Qt::Key_2, Qt::ControlModifier); // top row: nothing above
    EXPECT_EQ(m->index(0, dpto).data().toString(), QStringLiteral("Caja"));
    g->setCurrentIndex(m->index(1, dpto)); // Bea, Almacén
    tecla(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(m->index(1, dpto).data().toString(), QStringLiteral("Caja"));
    g->setCurrentIndex(m->index(2, dpto));
    tecla(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Caja"));
    EXPECT_TRUE(m->index(2, dpto).data().toString().isEmpty());
    // Scrolled down a row: the top visible row has nothing above it either.
    w.show();
    // Leaves room for little more than one row. With all three rows visible there would be nothing
    // to scroll, and row 1 could not become the top one.
    g->setFixedHeight(g->horizontalHeader()->height() + g->rowHeight(0) + 4);
    // Lets the pending resize and layout events run, so the scroll bar has its new range before
    // scrollTo needs it.
    QApplication::processEvents();
    g->setCurrentIndex(m->index(1, dpto));
    g->scrollTo(m->index(1, dpto), QAbstractItemView::PositionAtTop);
    // Confirms that row 1 really is at the top; otherwise the ditto check below would not be
    // testing the scrolled case.
    ASSERT_EQ(g->rowAt(0), 1) << g->viewport()->height() << " " << g->verticalScrollBar()->maximum();
    // Row 0 holds "Caja", so a different value is needed here: if the key copied from the hidden
    // row above, "Sala" would be lost.
    m->setData(m->index(1, dpto), QStringLiteral("Sala"));
    tecla(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(m->index(1, dpto).data().toString(), QStringLiteral("Sala"));
    m->setData(m->index(1, dpto), QStringLiteral("Caja"));
    g->setCurrentIndex(m->index(0, dpto));
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m->index(0, dpto).data().toString(), QStringLiteral("Caja"));
    tecla(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(g->currentIndex(), m->index(0, dpto + 1));
    EXPECT_TRUE(w.logica().modelo().hayCambios());
    // The answer must be queued before the call, because Restaurar needs it while it is running.
    // The edits are then dropped: Bea's department, last set to "Caja", returns to the stored
    // "Almacén".
    Respuestas::instancia().encolar(Msg::Yes);
    w.Restaurar();
    EXPECT_EQ(m->index(1, dpto).data().toString(), QStringLiteral("Almacén"));
}

// "Ordenar" on the clicked Dpto cell sorts by Dpto and keeps that employee
// current; a second press sorts the same column descending; "Eliminar" then
// deletes the employee still shown as current, and nobody else.
TEST_F(VentanaListaEmpleados, SortKeepsTheCurrentEmployeeAndDeleteTakesIt) {
    FrmPrincipalEmpleados w;
    QTableView* g = w.DGrid();
    QAbstractItemModel* m = g->model();
    const int dpto = ModeloTablaEmpleados::columnaDeCampo(kvDpto);
    // Reads the names in the order the grid shows them, so both the sort order and the rows left
    // after a deletion can be compared as one list.
    const auto apodos = [&] {
        QStringList r;
        for (int f = 0; f < m->rowCount(); ++f) r << m->index(f, 0).data().toString();
        return r;
    };
    // Ascending by department gives Almacén (Bea), then Caja (Ana, Carlos). Carlos was last and
    // stays in row 2, and the current cell keeps its column.
    g->setCurrentIndex(m->index(2, dpto)); // Carlos, Caja
    w.boton(QStringLiteral("Ordenar"))->trigger();
    EXPECT_EQ(apodos(), (QStringList{QStringLiteral("Bea"), QStringLiteral("Ana"), QStringLiteral("Carlos")}));
    EXPECT_EQ(g->currentIndex(), m->index(2, dpto));
    // Descending puts the Caja group first but does not reverse the order inside it: Ana still
    // comes before Carlos. Ana moves from row 1 to row 0, and the current cell follows her rather
    // than staying at the row number.
    g->setCurrentIndex(m->index(1, dpto)); // Ana, Caja
    w.boton(QStringLiteral("Ordenar"))->trigger();
    EXPECT_EQ(apodos(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Carlos"), QStringLiteral("Bea")}));
    EXPECT_EQ(g->currentIndex(), m->index(0, dpto));
    EXPECT_EQ(w.caption()->text(), QStringLiteral("Registro 1 de 3 - Ana"));

    // Queued in advance as the answer to the confirmation of the deletion.
    Respuestas::instancia().encolar(Msg::Yes);
    w.boton(QStringLiteral("Eliminar"))->trigger();
    EXPECT_EQ(apodos(), (QStringList{QStringLiteral("Carlos"), QStringLiteral("Bea")}));
    EXPECT_TRUE(w.close());
    // Asks the database instead of the model, and does so after close(), which writes the pending
    // deletion.
    Statement s = glbConexion.prepare("SELECT group_concat(Apodo, ',') FROM (SELECT Apodo FROM Empleados ORDER BY Apodo)");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getText(0), QStringLiteral("Bea,Carlos"));
}

TEST_F(VentanaListaEmpleados, FilteredListPrintsToPdfWithTheChosenFieldsAndLayout) {
    auto* w = new FrmPrincipalEmpleados;
    RegistroVistas::instancia().registrar(w);
    ASSERT_TRUE(w->logica().filtrar(FiltroEmpleado::igualA(kvDpto, QStringLiteral("Caja"))));
    // A pending edit prints as it stands.
    QAbstractItemModel* m = w->DGrid()->model();
    // With the filter on Caja the rows are Ana and Carlos, so row 1 is now Carlos and not Bea. The
    // new city is left unsaved when the list is printed.
    ASSERT_TRUE(m->setData(m->index(1, ModeloTablaEmpleados::columnaDeCampo(kvCiudad)),
                           QStringLiteral("Teruel")));
    // The order of this list is the order of the printed columns, whatever their order in the
    // grid. A width of 0 does not hide a field: the number's heading is expected in the PDF below.
    w->logica().varAnchuras = {{kvNumSegSocial, 0}, {kvApodo, 3000}, {kvCiudad, 6000}};

    const QString ruta = QFileInfo(empresa.ruta()).dir().filePath(QStringLiteral("lista.pdf"));
    Dialogos::ponerRespondedor(
        [&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    // The two calls differ in nothing but the orientation: 1 ends in Nada, 2 prints. The setting
    // is shared by the whole process, so it is put back to 1 near the end.
    ImpresoraActual::setOrientation(1);
    EXPECT_EQ(Imprimir::ImprimirPreview(false, *w), Imprimir::Resultado::Nada); // landscape only
    ImpresoraActual::setOrientation(2);
    ASSERT_EQ(Imprimir::ImprimirPreview(false, *w), Imprimir::Resultado::Impreso);
    ASSERT_TRUE(QFile::exists(ruta));
    const QString texto = LectoresExternos::textoPdf(ruta);
    if (texto.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    for (const char* s : {"pág 1", "Empresa Lista", "Listado de Empleados", "(Filtrado)", "NºSS",
                          "Apodo", "Ciudad"})
        EXPECT_TRUE(texto.contains(LectoresExternos::compatible(QString::fromUtf8(s)))) << s;
    EXPECT_FALSE(texto.contains(QStringLiteral("Bea")));    // filtered out
    EXPECT_FALSE(texto.contains(QStringLiteral("Caja")));   // a field not chosen
    // Each row holds its fields in the chosen order, left to right.
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    // The checks inside the loop run only for lines that contain the name. These flags make the
    // test fail if a row is missing altogether.
    bool filaAna = false, filaCarlos = false;
    for (const QString& l : lineas) {
        if (l.contains(QStringLiteral("Ana"))) {
            filaAna = true;
            EXPECT_LT(l.indexOf(QStringLiteral("42/1000001")), l.indexOf(QStringLiteral("Ana")));
            EXPECT_LT(l.indexOf(QStringLiteral("Ana")), l.indexOf(QStringLiteral("Soria")));
        }
        if (l.contains(QStringLiteral("Carlos"))) {
            filaCarlos = true;
            // The number comes first in the chosen order and Carlos has none, so his line opens
            // with the dashes printed for an empty field.
            EXPECT_TRUE(l.trimmed().startsWith(QStringLiteral("-----")));
            EXPECT_LT(l.indexOf(QStringLiteral("Carlos")), l.indexOf(QStringLiteral("Teruel")));
        }
    }
    EXPECT_TRUE(filaAna);
    EXPECT_TRUE(filaCarlos);
    ImpresoraActual::setOrientation(1);
    // Closing saves the pending edit; if it is refused, the messages shown are added to the
    // failure text. The query below then reads the city back by employee id.
    EXPECT_TRUE(w->close()) << Respuestas::instancia().textos().join(" | ").toStdString();
    Statement s = glbConexion.prepare("SELECT Ciudad FROM Empleados WHERE IdEmpleado = ?");
    s.bind(1, carlos);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getText(0), QStringLiteral("Teruel")); // written on the way out
}

// Step 2's "Siguiente" with the list closed meanwhile says so and stays in
// step 2; "Cancelar" then ends the wizard and prints nothing.
TEST_F(VentanaListaEmpleados, PrintWizardStaysInStep2WhenTheListWasClosed) {
    auto* w = new FrmPrincipalEmpleados;
    RegistroVistas::instancia().registrar(w);
    QPointer<FrmPrincipalEmpleados> lista = w;
    // Filled in by the callback while the dialogs are open and checked after they have closed.
    bool paso2Sigue = false;
    int pasos = 0;
    // Drives the modal dialogs from inside their own event loop, where the test's code cannot go
    // on by itself. pasos keeps the place: 0 waits for the first step, 1 for the second, 2 is
    // finished, so a dialog seen twice is not handled twice. It is a std::function, not auto,
    // because the lambda has to name itself to be scheduled again.
    std::function<void()> mirar = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("ParaListadoEmpl") && pasos == 0) {
            ++pasos;
            auto* disponibles = modal->findChild<QListWidget*>(QStringLiteral("List2(0)"));
            // Chooses the first available field, as a double click by the user would, before
            // moving on.
            emit disponibles->itemDoubleClicked(disponibles->item(0));
            modal->findChild<QPushButton*>(QStringLiteral("Siguiente"))->click();
        } else if (modal && modal->objectName() == QLatin1String("PrevListadoEmpl") && pasos == 1) {
            ++pasos;
            lista->close();
            // close() may leave the object alive until a later deferred deletion, so it is
            // destroyed here and now. If it has already gone, the QPointer is null and deleting
            // null does nothing.
            delete lista.data();
            // Removes anything shown so far, so the final comparison sees just the message caused
            // by the click on the next line.
            Respuestas::instancia().limpiar();
            modal->findChild<QPushButton*>(QStringLiteral("Imprimir"))->click();
            // Must be read before "Cancelar" is pressed, which closes the dialog.
            paso2Sigue = modal->isVisible();
            modal->findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
            return;
        }
        // Looks again in 10 ms while the expected dialog is not up yet, and stops once both steps
        // are done.
        if (pasos < 2) QTimer::singleShot(10, mirar);
    };
    // Scheduled before abrirDialogo, which does not return until the wizard has ended; scheduled
    // after it, nothing would press the buttons.
    QTimer::singleShot(0, mirar);
    PresetImpresion p = DespachoImpresion::presetPorNombre(QStringLiteral("FrmPrincipalEmpleados"), 0);
    // The window passed here is destroyed while the call is still running, so the wizard has to
    // look for the list again instead of relying on this pointer.
    RegistroImpresion::abrirDialogo(w, p);
    // Shows that both dialogs were really reached; the checks that follow mean nothing otherwise.
    EXPECT_EQ(pasos, 2);
    EXPECT_TRUE(paso2Sigue);
    EXPECT_EQ(Respuestas::instancia().textos(),
              QStringList{QStringLiteral("Debería estar abierto el formulario 'Listado Empleados' "
                                         "para poder imprimir la relación de empleados")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
