#include "../monthly/FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/annual/ColocacionAnual.h"
#include "grids/annual/FrmAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "grids/annual/RegistroAnual.h"
#include "grids/monthly/BotonPaleta.h"
#include "FestivosFalsos.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "outside/KVHor.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStyleOptionToolButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

int diaVentana(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

// The annual window opened from the main window's menu, on Ana's 2024.
class AnualVentanaTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        glbColorAnual = 0;
        glbAnchoAnual = 0;
        glbAltoAnual = 0;
        registrarCuadranteAnual();
        principal = std::make_unique<Principal>();
        principal->show();
        principal->accion(QStringLiteral("mnuAnualM"))->trigger();
        f = dynamic_cast<FrmAnual*>(RegistroVistas::instancia().buscar(QStringLiteral("FrmAnual")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        principal.reset();
    }
    QAction* menu(const char* nombre) const { return principal->accion(QLatin1String(nombre)); }
    // The DiaEmple row of a day: its colour (-1 when there is no row) and comment.
    std::pair<int, QString> diaEmple(int emp, int dia) {
        Statement s = db->prepare("SELECT coalesce(Color, 0), Notas FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ?");
        s.bindAll(emp, dia);
        if (!s.step()) return {-1, {}};
        return {s.getInt(0), s.getText(1)};
    }
    int filas(const char* sql) { return db->valor(sql).toInt(); }

    std::unique_ptr<Principal> principal;
    FrmAnual* f = nullptr;
};

// The tool bar's colour button steps 0 -> 2 -> 3 -> 0; the main window's
// marks, the button's tip and the swatch follow the mode.
TEST_F(AnualVentanaTest, TheColourButtonCyclesTheModes) {
    struct Caso { int modo; const char* marcado; const char* tip; bool muestra; };
    const Caso casos[] = {{2, "mnuColoresUsuario", "Mostrar colores de tipo de turno", true},
                          {3, "mnuColoresTipos", "Ocultar colores", false},
                          {0, "mnuSinColores", "Mostrar colores de usuario", false}};
    EXPECT_FALSE(f->PicColorBG()->isVisible());
    for (const Caso& c : casos) {
        f->accion(QStringLiteral("AlternarColores"))->trigger();
        EXPECT_EQ(glbColorAnual, c.modo);
        EXPECT_TRUE(menu(c.marcado)->isChecked()) << c.modo;
        EXPECT_EQ(f->accion(QStringLiteral("AlternarColores"))->toolTip(), QString::fromUtf8(c.tip));
        QApplication::processEvents(); // the tool bar lays its buttons out
        EXPECT_EQ(f->PicColorBG()->isVisible(), c.muestra) << c.modo;
    }
}

// A palette colour paints the block's existing days (30 and 31 February get
// no row), keeps a comment; the swatch repeats it; "Automático" takes it away,
// deleting the rows that held only a colour; another employee's colour stays.
TEST_F(AnualVentanaTest, ThePalettePaintsAndClearsTheSelectedDays) {
    const int conNota = diaVentana(2024, 3, 29);
    extra(ana, conNota, QStringLiteral("nota"), 0);
    extra(bea, diaVentana(2024, 2, 28), {}, 0x999999);
    f->accion(QStringLiteral("AlternarColores"))->trigger(); // user colours
    f->seleccionar({2, 3, 28, 31});
    f->PicColorBG()->findChild<QToolButton*>(QStringLiteral("lblColor1"))->click();
    EXPECT_EQ(filas("SELECT count(*) FROM DiaEmple WHERE Color = 255"), 2 + 4); // 28-29 Feb, 28-31 Mar
    EXPECT_EQ(diaEmple(ana, conNota), std::make_pair(255, QStringLiteral("nota")));
    EXPECT_EQ(f->modelo()->datos().fondo(3, 30), 255);
    EXPECT_EQ(f->FlxGrdHor()->currentIndex(), f->modelo()->index(0, 0)); // 1 January
    EXPECT_EQ(f->PicColorBG()->color(), 255);
    f->seleccionar({5, 5, 1, 2});
    f->PicColorBG()->click(); // the swatch repeats its colour
    EXPECT_EQ(diaEmple(ana, diaVentana(2024, 5, 2)).first, 255);
    f->seleccionar({1, 12, 1, 31});
    f->PicColorBG()->findChild<QToolButton*>(QStringLiteral("Label5"))->click();
    EXPECT_EQ(filas("SELECT count(*) FROM DiaEmple WHERE IdEmpleado = 1 AND Color IS NOT NULL"), 0);
    EXPECT_EQ(diaEmple(ana, conNota), std::make_pair(0, QStringLiteral("nota")));
    EXPECT_EQ(diaEmple(ana, diaVentana(2024, 5, 2)).first, -1);
    EXPECT_EQ(diaEmple(bea, diaVentana(2024, 2, 28)).first, 0x999999);
    EXPECT_EQ(f->PicColorBG()->color(), 0);
}

// The swatch's arrow half takes each colour applied and keeps it when the
// swatch goes back to automatic; before any colour it is the style's own.
TEST_F(AnualVentanaTest, TheSwatchArrowWearsTheLastColourApplied) {
    f->accion(QStringLiteral("AlternarColores"))->trigger(); // user colours
    QApplication::processEvents();
    BotonPaleta* b = f->PicColorBG();
    const auto enFlecha = [b] {
        QStyleOptionToolButton opt;
        opt.initFrom(b);
        opt.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        opt.features = QStyleOptionToolButton::MenuButtonPopup;
        const QRect r = b->style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, b);
        return b->grab().toImage().pixelColor(r.left() + 2, r.top() + 2);
    };
    EXPECT_NE(enFlecha(), QColor(255, 0, 0));
    f->seleccionar({5, 5, 1, 2});
    b->findChild<QToolButton*>(QStringLiteral("lblColor1"))->click(); // red
    EXPECT_EQ(enFlecha(), QColor(255, 0, 0));
    f->seleccionar({5, 5, 1, 2});
    b->findChild<QToolButton*>(QStringLiteral("Label5"))->click();
    EXPECT_EQ(b->color(), 0);
    EXPECT_EQ(enFlecha(), QColor(255, 0, 0));
    f->seleccionar({5, 5, 1, 2});
    b->findChild<QToolButton*>(QStringLiteral("lblColor7"))->click(); // green
    EXPECT_EQ(enFlecha(), QColor(0, 255, 0));
}

// The palette opens with its left edge at the swatch's; when it would reach
// the window's right edge, 90 twips (6 pixels) inside it.
TEST_F(AnualVentanaTest, ThePaletteOpensAtTheSwatchInsideTheWindow) {
    f->accion(QStringLiteral("AlternarColores"))->trigger(); // user colours
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(sub, nullptr);
    BotonPaleta* b = f->PicColorBG();
    QMenu* p = b->paleta();
    const auto abrir = [&] {
        QApplication::processEvents();
        p->popup(b->mapToGlobal(QPoint(0, b->height())));
        QApplication::processEvents();
        const int x = f->mapFromGlobal(p->pos()).x();
        p->hide();
        return x;
    };
    sub->resize(1400, sub->height());
    QApplication::processEvents();
    ASSERT_TRUE(b->isVisible());
    const int swatch = f->mapFromGlobal(b->mapToGlobal(QPoint(0, 0))).x();
    ASSERT_LT(swatch + p->sizeHint().width(), f->width());
    EXPECT_EQ(abrir(), swatch);
    // Narrowed so that the palette would pass the window's right edge.
    sub->resize(sub->width() - (f->width() - swatch) + p->sizeHint().width() / 2, sub->height());
    QApplication::processEvents();
    ASSERT_TRUE(b->isVisible()) << f->width();
    ASSERT_EQ(f->mapFromGlobal(b->mapToGlobal(QPoint(0, 0))).x(), swatch);
    EXPECT_EQ(abrir(), f->width() - p->width() - 6);
}

// "Eliminar todo" asks first (No by default); Yes clears the employee's year
// alone: shifts, comments, colours and incidence values.
TEST_F(AnualVentanaTest, DeleteAllClearsTheEmployeesYearAfterTheQuestion) {
    empresa.turno(ana, diaVentana(2024, 1, 5), manana);
    empresa.turno(ana, diaVentana(2025, 1, 5), manana);
    empresa.turno(bea, diaVentana(2024, 1, 5), manana);
    extra(ana, diaVentana(2024, 6, 1), QStringLiteral("nota"), 0x999999, {{1, 2.0}});
    f->FlxGrdHor()->setFocus();
    Respuestas::instancia().encolar(Msg::No);
    principal->ejecutarComando(QStringLiteral("mnuEliminarTodo"));
    EXPECT_EQ(tipoDe(ana, diaVentana(2024, 1, 5)), manana);
    Respuestas::instancia().encolar(Msg::Yes);
    principal->ejecutarComando(QStringLiteral("mnuEliminarTodo"));
    EXPECT_EQ(tipoDe(ana, diaVentana(2024, 1, 5)), 0);
    EXPECT_EQ(diaEmple(ana, diaVentana(2024, 6, 1)).first, -1);
    EXPECT_EQ(filas("SELECT count(*) FROM Incidencias"), 0);
    EXPECT_EQ(tipoDe(ana, diaVentana(2025, 1, 5)), manana);
    EXPECT_EQ(tipoDe(bea, diaVentana(2024, 1, 5)), manana);
    EXPECT_EQ(f->modelo()->index(0, 4).data().toString(), QString());
    EXPECT_TRUE(glbCompactar);
}

// The panel under the grid: its delete image takes the current day's comment
// away (nothing with an empty box), a click on the time bar opens the day's entry,
// a day that does not exist turns the cell commands off.
TEST_F(AnualVentanaTest, ThePanelDeletesTheCommentAndFollowsTheCurrentCell) {
    const int dia = diaVentana(2024, 4, 2);
    extra(ana, dia, QStringLiteral("Revisión"), 0x999999);
    empresa.turno(ana, dia, manana);
    f->RellenarGrid();
    auto* borrar = f->picTxtComent()->findChild<QToolButton*>(QStringLiteral("imgDelComent"));
    f->seleccionar({4, 5, 2, 3}); // the edit image with several cells: one is asked for
    Respuestas::instancia().encolar(Msg::OK);
    f->picTxtComent()->findChild<QToolButton*>(QStringLiteral("imgEditComent"))->click();
    EXPECT_TRUE(Respuestas::instancia().textos().contains(QStringLiteral("Seleccione un solo turno para editar su comentario")));
    f->seleccionar({1, 1, 3, 3});
    borrar->click(); // an empty comment box: nothing
    EXPECT_EQ(diaEmple(ana, dia).second, QStringLiteral("Revisión"));
    f->seleccionar({4, 4, 2, 2});
    EXPECT_EQ(f->Coment()->toPlainText(), QStringLiteral("Revisión"));
    EXPECT_TRUE(menu("mnuEliminarComentsAnual")->isEnabled());
    borrar->click();
    EXPECT_EQ(diaEmple(ana, dia), std::make_pair(0x999999, QString()));
    EXPECT_TRUE(f->Coment()->toPlainText().isEmpty());
    EXPECT_FALSE(f->modelo()->datos().celda(4, 2).comentario());
    EXPECT_TRUE(glbModificado);
    // The time bar opens the current day's shift entry.
    std::optional<std::pair<int, int>> entrada;
    AbridoresCelda::ponerAbridorHorario([&](int e, int d) { entrada = std::make_pair(e, d); });
    emit f->KVHor1()->Clic();
    AbridoresCelda::ponerAbridorHorario({});
    EXPECT_EQ(entrada, std::make_pair(ana, dia));
    f->seleccionar({2, 2, 30, 30});
    EXPECT_FALSE(menu("mnuEditarTurno")->isEnabled());
    EXPECT_FALSE(f->accion(QStringLiteral("Eliminar"))->isEnabled());
    f->seleccionar({2, 2, 28, 28});
    EXPECT_TRUE(menu("mnuEditarTurno")->isEnabled());
    EXPECT_FALSE(menu("mnuEliminarComentsAnual")->isEnabled());
}

// A month's name selects its row and a day number its column; a block
// selected from its bottom right corner has its current cell at the top left.
TEST_F(AnualVentanaTest, HeadersSelectWholeRowsAndColumns) {
    QTableView* g = f->FlxGrdHor();
    // The header reads the keys held: none is left over from another test.
    for (const Qt::Key k : {Qt::Key_Shift, Qt::Key_Control}) QTest::keyRelease(g, k);
    QHeaderView* meses = g->verticalHeader();
    emit meses->sectionPressed(2);
    EXPECT_EQ(f->bloque().mes1, 3);
    EXPECT_EQ(f->bloque().mes2, 3);
    EXPECT_EQ(f->bloque().dias(), 31);
    QHeaderView* dias = g->horizontalHeader();
    emit dias->sectionPressed(9);
    EXPECT_EQ(f->bloque().dia1, 10);
    EXPECT_EQ(f->bloque().meses(), 12);
    g->setCurrentIndex(f->modelo()->index(5, 12));
    g->selectionModel()->select(QItemSelection(f->modelo()->index(3, 10), f->modelo()->index(5, 12)),
                                QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(g->currentIndex(), f->modelo()->index(3, 10));
    EXPECT_EQ(f->bloque().dias(), 3);
    // A drag ends with the current cell under the mouse: it goes back to the corner.
    g->selectionModel()->setCurrentIndex(f->modelo()->index(5, 12), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(g->currentIndex(), f->modelo()->index(3, 10));
    EXPECT_EQ(f->lblDia()->text(), QStringLiteral("jueves, 11-abril-2024"));
}

// Holidays dragged out of the holidays window and dropped on the grid, the
// comment, the name or the window itself go back to that window, which
// takes them off; no shift changes.
TEST_F(AnualVentanaTest, HolidaysDroppedOnTheWindowGoBackToTheHolidaysWindow) {
    FestivosFalsos festivos;
    ponerDiasFestivos(&festivos);
    const std::unique_ptr<QMimeData> lista(ArrastreFestivos::datos(QStringLiteral("List1Fest")));
    const int turnos = filas("SELECT count(*) FROM Turnos");
    const std::pair<const char*, QWidget*> destinos[] = {
        {"grid", f->FlxGrdHor()->viewport()},
        {"comment", f->Coment()->viewport()},
        {"name", f->LblNombre()},
        {"window", f},
    };
    for (const auto& [nombre, w] : destinos) {
        festivos.llamadas.clear();
        EXPECT_TRUE(soltarSobre(w, lista.get())) << nombre;
        EXPECT_EQ(festivos.llamadas, QStringList{QStringLiteral("ListView")}) << nombre;
    }
    ponerDiasFestivos(nullptr);
    EXPECT_EQ(filas("SELECT count(*) FROM Turnos"), turnos);
}

// Opened from another window on an employee, a date and a mode, the open
// window switches to them; the year box takes the date's year.
TEST_F(AnualVentanaTest, OpensOnTheEmployeeDateAndModeItIsGiven) {
    EXPECT_EQ(f->accion(QStringLiteral("Imprimir"))->isEnabled(), menu("mnuImprimir")->isEnabled());
    Ventanas::IrAnual(bea, diaVentana(2025, 7, 3), 2);
    EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("FrmAnual")), f);
    EXPECT_EQ(f->lngEmpleado(), bea);
    EXPECT_EQ(f->intAnyo(), 2025);
    EXPECT_EQ(f->lngModo(), 2);
    EXPECT_EQ(f->txtAnyo()->text(), QStringLiteral("2025"));
    EXPECT_EQ(f->ComboEmpl()->currentData().toInt(), bea);
    EXPECT_EQ(f->cmbIncidencias()->currentData().toInt(), 2);
    EXPECT_EQ(menu("mnuEliminarTurno")->text(), QStringLiteral("&Eliminar"));
}

// The employee's photo shows when its file is a picture, and hides otherwise.
TEST_F(AnualVentanaTest, ThePhotoShowsOnlyFromAPictureFile) {
    const QString carpeta = EntornoPrueba::raiz() + QStringLiteral("/fotosAnual");
    QDir().mkpath(carpeta);
    const QString png = carpeta + QStringLiteral("/bea.png");
    QImage imagen(40, 50, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    ASSERT_TRUE(imagen.save(png));
    const QString texto = carpeta + QStringLiteral("/no.png");
    QFile(texto).open(QIODevice::WriteOnly);
    struct Caso { QString ruta; bool visible; };
    for (const Caso& c : {Caso{png, true}, Caso{texto, false}, Caso{QStringLiteral("/nada/x.png"), false},
                          Caso{QString(), false}}) {
        db->prepare("UPDATE Empleados SET RutaFoto = ? WHERE IdEmpleado = ?").bindAll(c.ruta, bea).exec();
        Utilidades::NuevaColEmpl();
        Ventanas::IrAnual(ana, diaVentana(2024, 1, 1), 0);
        Ventanas::IrAnual(bea, diaVentana(2024, 1, 1), 0);
        EXPECT_EQ(f->ImgFoto()->isVisible(), c.visible) << c.ruta.toStdString();
    }
    EXPECT_FALSE(f->ImgFoto()->pixmap().isNull() && f->ImgFoto()->isVisible());
}

// The panel keeps its place under the grid, the grid taking the rest; the
// window is never lower than its smallest height.
TEST_F(AnualVentanaTest, TheLayoutFollowsTheWindowsSize) {
    struct Caso { int ancho, alto; };
    for (const Caso c : {Caso{9855, 6615}, Caso{15000, 12000}, Caso{8000, 4000}}) {
        const Anual::Colocacion k = Anual::colocar(c.ancho, c.alto);
        EXPECT_EQ(k.grid, QRect(300, 1160, c.ancho - 620, c.alto - 2800));
        EXPECT_EQ(k.comentario.topLeft(), QPoint(6100, c.alto - 1440));
        EXPECT_EQ(k.comentario.right() + 1, c.ancho - 300);
        EXPECT_LE(k.foto.right(), k.comentario.left());
        EXPECT_EQ(k.kvhor.top(), c.alto - 400);
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(sub, nullptr);
    sub->resize(900, 150);
    EXPECT_GE(sub->height() * 15, Anual::kAltoMinimo - 30 * 15);
    sub->resize(1200, 700);
    EXPECT_EQ(f->FlxGrdHor()->geometry(), Anual::enPixeles(Anual::colocar(f->width() * 15, f->height() * 15).grid));
    EXPECT_EQ(f->picTxtComent()->y(), (f->height() * 15 - 1440) / 15);
}

} // namespace
