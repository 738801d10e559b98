// Typing in the employee list and in the card's courses grid, opened by their
// menu commands in the real main window, with keys and clicks sent to the
// real widgets. Messages are answered as a modal box does: it takes the focus
// and runs its own event loop, which is what an open cell editor meets in use.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "employees/FrmPrincipalEmpleados.h"
#include "employees/ModeloCursos.h"
#include "employees/RegistroEmpleados.h"
#include "employees/frmDetallesEmpleados.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Statement.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A message box as the planner meets it: shown modal over the program, it
// takes the focus and answers only from its own event loop; once answered,
// the window manager gives the program's window back its activation.
int respuestaModal(const MensajeSolicitud& m) {
    const int r = Respuestas::instancia().responder(m);
    QWidget* activa = QApplication::activeWindow();
    {
        QDialog caja(activa);
        caja.setModal(true);
        QTimer::singleShot(0, &caja, [&caja] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&caja, 1000));
            caja.accept();
        });
        caja.exec();
    }
    if (activa) {
        activa->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(activa, 1000));
    }
    return r;
}

class EdicionRejillas : public ::testing::Test {
protected:
    void SetUp() override {
        glbOpciones = TipoOpciones{};
        empresa.abrirComoConexion();
        empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Caja"));
        empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Almacén"));
        empresa.empleado(QStringLiteral("Carlos"), QStringLiteral("Caja"));
        registrarEmpleados();
        principal = std::make_unique<Principal>();
        principal->resize(1400, 900);
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        ponerRespondedorMensajes(respuestaModal);
    }
    void TearDown() override {
        ponerRespondedorMensajes(
            [](const MensajeSolicitud& m) { return Respuestas::instancia().responder(m); });
        RegistroVistas::instancia().vaciar();
        principal.reset();
    }

    FrmPrincipalEmpleados* abrirListado() {
        principal->accion(QStringLiteral("mnuEmpleados"))->trigger();
        return dynamic_cast<FrmPrincipalEmpleados*>(
            RegistroVistas::instancia().buscar(QStringLiteral("FrmPrincipalEmpleados")));
    }
    static QWidget* foco() { return QApplication::focusWidget(); }
    static void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ASSERT_NE(foco(), nullptr);
        QTest::keyClick(foco(), k, mods);
    }
    // Each key goes where the keyboard is (the first one may open an editor).
    static void escribir(const QString& texto) {
        for (const QChar c : texto) {
            ASSERT_NE(foco(), nullptr);
            QTest::keyClicks(foco(), QString(c));
        }
    }
    // The text of the editor that has the keyboard ("" when none).
    static QString editor() {
        auto* l = qobject_cast<QLineEdit*>(foco());
        return l ? l->text() : QString();
    }
    int avisos(const QString& texto) const {
        return int(Respuestas::instancia().textos().filter(texto).size());
    }

    EmpresaPrueba empresa;
    std::unique_ptr<Principal> principal;
};

TEST_F(EdicionRejillas, ARefusedDateKeepsItsCellOpenAndThePendingRows) {
    FrmPrincipalEmpleados* w = abrirListado();
    ASSERT_NE(w, nullptr);
    QTableView* g = w->DGrid();
    QAbstractItemModel* m = g->model();
    const int nacido = ModeloTablaEmpleados::columnaDeCampo(kvFechaNac);
    w->boton(QStringLiteral("Nuevo"))->trigger();
    escribir(QStringLiteral("Zoe"));
    tecla(Qt::Key_Return);
    g->scrollTo(m->index(3, nacido));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(3, nacido)).center());
    ASSERT_EQ(g->currentIndex(), m->index(3, nacido));
    escribir(QStringLiteral("31/02/1990"));

    const QString aviso = QStringLiteral("Fecha incorrecta en el campo \"Nacido\"");
    struct Salida {
        const char* como;
        std::function<void()> hacer;
    };
    const Salida salidas[] = {
        {"Enter", [] { tecla(Qt::Key_Return); }},
        {"Tab", [] { tecla(Qt::Key_Tab); }},
        {"Shift+Tab", [] { tecla(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a row down", [] { tecla(Qt::Key_Down); }},
        {"a click on another row", [&] {
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                               g->visualRect(m->index(0, 2)).center());
         }},
        {"the window's Nuevo", [&] { w->boton(QStringLiteral("Nuevo"))->trigger(); }},
    };
    int vistos = 0;
    for (const Salida& s : salidas) {
        s.hacer();
        EXPECT_EQ(avisos(aviso), ++vistos) << s.como;
        EXPECT_EQ(g->currentIndex(), m->index(3, nacido)) << s.como;
        EXPECT_EQ(editor(), QStringLiteral("31/02/1990")) << s.como;
        EXPECT_EQ(m->rowCount(), 4) << s.como;
        EXPECT_EQ(m->index(3, 0).data().toString(), QStringLiteral("Zoe")) << s.como;
    }
    // The close is held too, and the new row stays pending.
    w->findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->click();
    EXPECT_EQ(avisos(aviso), ++vistos);
    ASSERT_TRUE(RegistroVistas::instancia().abierta(QStringLiteral("FrmPrincipalEmpleados")));

    // Corrected, the date is taken and Enter goes on along the row.
    tecla(Qt::Key_A, Qt::ControlModifier);
    escribir(QStringLiteral("28/02/1990"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(avisos(aviso), vistos);
    EXPECT_EQ(g->currentIndex(), m->index(3, nacido + 1));
    EXPECT_EQ(m->index(3, nacido).data().toString(), QStringLiteral("28/02/1990"));
    w->findChild<QPushButton*>(QStringLiteral("cmdCerrar"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistroVistas::instancia().abierta(QStringLiteral("FrmPrincipalEmpleados")))
        << Respuestas::instancia().textos().join(QStringLiteral(" | ")).toStdString();
    Statement s = glbConexion.prepare("SELECT FechaNac FROM Empleados WHERE Apodo = 'Zoe'");
    ASSERT_TRUE(s.step());
    EXPECT_FALSE(s.isNull(0));
}

TEST_F(EdicionRejillas, TabAndShiftTabMoveAlongTheRowFromTheFixedColumn) {
    FrmPrincipalEmpleados* w = abrirListado();
    ASSERT_NE(w, nullptr);
    QTableView* g = w->DGrid();
    QAbstractItemModel* m = g->model();
    w->boton(QStringLiteral("Nuevo"))->trigger();
    escribir(QStringLiteral("Zoe"));
    tecla(Qt::Key_Tab);
    escribir(QStringLiteral("Zoe"));
    tecla(Qt::Key_Tab);
    escribir(QStringLiteral("Martin"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(g->currentIndex(), m->index(3, 3));
    const QStringList esperado = {"Zoe", "Zoe", "Martin"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(m->index(3, c).data().toString(), esperado[c]) << c;
    const QStringList apodos = {"Ana", "Bea", "Carlos"};
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(m->index(f, 0).data().toString(), apodos[f]);
        EXPECT_TRUE(m->index(f, 1).data().toString().isEmpty()) << f;
    }
    // Back along the row, into the fixed column, and no further.
    for (int c = 3; c > 0; --c) tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(g->currentIndex(), m->index(3, 0));
    EXPECT_EQ(editor(), QStringLiteral("Zoe"));
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(g->currentIndex(), m->index(3, 0));
    // Enter in the fixed column goes on to the name.
    tecla(Qt::Key_Return);
    EXPECT_EQ(g->currentIndex(), m->index(3, 1));
    // The last column keeps the row.
    const QModelIndex ultima = m->index(3, m->columnCount() - 1);
    g->setCurrentIndex(ultima);
    escribir(QStringLiteral("Nota"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(g->currentIndex(), ultima);
    EXPECT_EQ(ultima.data().toString(), QStringLiteral("Nota"));
    EXPECT_TRUE(m->index(0, m->columnCount() - 1).data().toString().isEmpty());
}

TEST_F(EdicionRejillas, ARefusedCourseDateKeepsItsCellOpen) {
    principal->accion(QStringLiteral("mnuFichaEmpl"))->trigger();
    auto* ficha = dynamic_cast<frmDetallesEmpleados*>(
        RegistroVistas::instancia().buscar(QStringLiteral("frmDetallesEmpleados")));
    ASSERT_NE(ficha, nullptr);
    QTableView* g = ficha->rejillaCursos();
    QAbstractItemModel* m = g->model();
    ASSERT_EQ(m->rowCount(), 1); // the empty row for a new course
    const QModelIndex fecha = m->index(0, ModeloCursos::ColFecha);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(fecha).center());
    escribir(QStringLiteral("31/02/2020"));
    const QString aviso = QStringLiteral("Ha de introducir una fecha en este campo");
    int vistos = 0;
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}) {
        tecla(k);
        EXPECT_EQ(avisos(aviso), ++vistos) << k;
        EXPECT_EQ(g->currentIndex(), fecha) << k;
        EXPECT_EQ(editor(), QStringLiteral("31/02/2020")) << k;
    }
    // Another command of the card waits for the course too.
    ficha->cmdCerrar_Click(1);
    EXPECT_EQ(avisos(aviso), ++vistos);
    tecla(Qt::Key_A, Qt::ControlModifier);
    escribir(QStringLiteral("28/02/2020"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(avisos(aviso), vistos);
    EXPECT_EQ(m->index(0, ModeloCursos::ColFecha).data().toString(), QStringLiteral("28/02/2020"));
    EXPECT_EQ(g->currentIndex(), m->index(0, ModeloCursos::ColValoracion));
}

} // namespace
