// The pictures, sizes and button order of the shift-type windows, as each
// window opens.

#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "shifttypes/ColoresTipos.h"
#include "shifttypes/DlgTipo.h"
#include "shifttypes/TiposDia.h"
#include "shifttypes/frmComentarios.h"
#include "shifttypes/frmDatosTurno.h"
#include "shifttypes/frmModificarTiposDia.h"
#include "shifttypes/frmTiposFiltrados.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

class PresentacionTiposTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"));
        manana = empresa.tipoTurno(QStringLiteral("MA"), {{h(7), h(15)}}, QStringLiteral("Mañana"));
        empresa.turno(ana, 45292, manana);
        Respuestas::instancia().limpiar();
    }
    EmpresaPrueba empresa;
    int ana = 0, manana = 0;
};

// The captions of a window's push buttons, from left to right.
QStringList botones(QWidget& w) {
    w.show();
    QApplication::processEvents();
    QList<QPushButton*> b = w.findChildren<QPushButton*>();
    std::sort(b.begin(), b.end(), [](QPushButton* x, QPushButton* y) { return x->x() < y->x(); });
    QStringList r;
    for (QPushButton* p : b)
        if (p->isVisible() && p->y() > w.height() / 2) r << p->text();
    return r;
}

// Each window shows its own picture at its size: the chooser's glasses, the
// launcher's small picture, the dialogs' banner pictures.
TEST_F(PresentacionTiposTest, CadaVentanaMuestraSuImagenASuTamano) {
    glbIdTipoDiaElegido = manana;
    glbModoDlgTipo = 0;
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<QWidget>()> abrir;
        QSize tamano;
    };
    const Caso casos[] = {
        {"DlgTipo", [] { return std::make_unique<DlgTipo>(); }, QSize(69, 42)},
        {"frmDatosTurno", [] { return std::make_unique<frmDatosTurno>(); }, QSize(14, 14)},
        {"ColoresTipos", [] { return std::make_unique<ColoresTipos>(); }, QSize(16, 16)},
        {"frmModificarTiposDia", [] { return std::make_unique<frmModificarTiposDia>(); }, QSize(16, 16)},
        {"frmComentarios", [this] { return std::make_unique<frmComentarios>(ana, 45292, [](const QString&) {}); },
         QSize(16, 16)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<QWidget> w = c.abrir();
        auto* imagen = w->findChild<QLabel*>(QStringLiteral("Image1"));
        ASSERT_NE(imagen, nullptr);
        ASSERT_FALSE(imagen->pixmap().isNull());
        EXPECT_EQ(imagen->pixmap().size(), c.tamano);
    }
}

// The buttons stand in the order of their places: the chooser's Aceptar,
// Ayuda and Cancelar; the launcher's Aceptar and Cancelar.
TEST_F(PresentacionTiposTest, LosBotonesEnElOrdenDeSusSitios) {
    glbModoDlgTipo = 0;
    DlgTipo dlg;
    EXPECT_EQ(botones(dlg), (QStringList{QStringLiteral("&Aceptar"), QStringLiteral("A&yuda"),
                                         QStringLiteral("&Cancelar")}));
    frmDatosTurno datos;
    EXPECT_EQ(botones(datos), (QStringList{QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar")}));
}

// The comment editor: its background, and the clear button over the lower
// right corner of the text.
TEST_F(PresentacionTiposTest, ElEditorDeComentariosYSuBotonDeBorrar) {
    frmComentarios dlg(ana, 45292, [](const QString&) {});
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.styleSheet().contains(QStringLiteral("rgb(229,236,242)")));
    auto* texto = dlg.findChild<QPlainTextEdit*>();
    auto* borrar = dlg.findChild<QToolButton*>(QStringLiteral("Picture1"));
    ASSERT_NE(texto, nullptr);
    ASSERT_NE(borrar, nullptr);
    EXPECT_EQ(borrar->parentWidget(), texto);
    EXPECT_EQ(borrar->size(), QSize(14, 14));
    EXPECT_EQ(borrar->toolTip(), QStringLiteral("Borrar el texto"));
    EXPECT_GT(borrar->x(), texto->width() - 30);
    EXPECT_GT(borrar->y(), texto->height() - 30);
}

// The shifts-by-type window: "ExpExcel" has no tip; the tree shows its node
// pictures, a closed and an open one for the employees, one for the days.
TEST_F(PresentacionTiposTest, TiposFiltradosSinTipEnExpExcelYConImagenesEnElArbol) {
    glbIdTipoDiaElegido = manana;
    frmTiposFiltrados w;
    auto* excel = w.findChild<QAction*>(QStringLiteral("ExpExcel"));
    ASSERT_NE(excel, nullptr);
    EXPECT_TRUE(excel->toolTip().isEmpty());
    auto* arbol = w.findChild<QTreeView*>();
    ASSERT_NE(arbol, nullptr);
    QAbstractItemModel* m = arbol->model();
    ASSERT_GT(m->rowCount(), 0);
    const QModelIndex empleado = m->index(0, 0);
    const auto imagen = [&](const QModelIndex& i) { return m->data(i, Qt::DecorationRole).value<QPixmap>(); };
    const QPixmap cerrada = imagen(empleado);
    ASSERT_FALSE(cerrada.isNull());
    arbol->expand(empleado);
    const QPixmap abierta = imagen(empleado);
    ASSERT_FALSE(abierta.isNull());
    EXPECT_NE(cerrada.toImage(), abierta.toImage());
}

// The shift types list opens 4500 twips wide.
TEST_F(PresentacionTiposTest, LaListaDeTiposAbreConSuAnchoDeDiseno) {
    glbAnchoTiposDia = 0;
    glbAltoTiposDia = 0;
    TiposDia t;
    EXPECT_EQ(t.width(), 300);
    EXPECT_GT(t.height(), 0);
}

} // namespace
