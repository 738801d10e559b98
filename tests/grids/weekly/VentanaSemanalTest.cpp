// The weekly grid's frame: its own "Ventana" menu lists the open windows as
// the main window's does, and the window never gets smaller than its
// smallest size. The real window, opened from the main window's menu.

#include "../VistasAbiertas.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Imagenes.h"
#include "grids/monthly/DelegadoHorarios.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/RejillaHorarios.h"
#include "grids/weekly/CabeceraNombresSemana.h"
#include "grids/weekly/MenusSemanal.h"
#include "grids/weekly/ModeloSemanal.h"
#include "grids/weekly/SemanalExcel.h"
#include "mainwindow/AbridoresCelda.h"
#include "outside/KVHor.h"
#include "platform/Mensajes.h"
#include "printing/DestinoImpresion.h"

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <functional>

namespace {

// Monday 7 January 2030: a week with no shifts in the sample company.
const QDate kSemanaVacia(2030, 1, 7);

class VentanaSemanal : public VistasAbiertas {
protected:
    // The weekly grid on kSemanaVacia with Álex's two-range shift on Monday.
    SemanalExcel* abrirSemana() {
        ponerTurno(QStringLiteral("Álex"), kSemanaVacia, QStringLiteral("PT"));
        auto* s = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
        if (!s) return nullptr;
        s->ponerLunes(DiaNumero::deFecha(kSemanaVacia));
        asentar();
        return s;
    }
    // The first cell (a range's start) of an employee's day.
    static QModelIndex celda(SemanalExcel* s, const QString& apodo, int dia) {
        return s->modelo()->index(s->modelo()->datos().filaDe(idEmpleado(apodo)),
                                  ModeloSemanal::columnaModelo(Semanal::colDesde(dia)));
    }
    static QString lunes(const QString& apodo) { return turno(apodo, kSemanaVacia); }
};

TEST_F(VentanaSemanal, ItsWindowMenuListsTheOpenWindows) {
    auto* s = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
    ASSERT_NE(s, nullptr);
    principal->accion(QStringLiteral("mnuAnualM"))->trigger();
    asentar();
    principal->mdi()->setActiveSubWindow(marcoDe(s));
    asentar();
    QMenu* ventana = nullptr;
    for (QMenu* m : s->menusPropios())
        if (m->objectName() == QLatin1String("mnuWindow")) ventana = m;
    ASSERT_NE(ventana, nullptr);
    emit ventana->aboutToShow();
    QStringList textos;
    QList<QAction*> abiertas;
    const QList<QAction*> acciones = ventana->actions();
    for (int i = 3; i < acciones.size(); ++i)
        if (!acciones[i]->isSeparator()) {
            textos << acciones[i]->text();
            abiertas << acciones[i];
        }
    const QList<QMdiSubWindow*> marcos = principal->mdi()->subWindowList();
    ASSERT_EQ(abiertas.size(), marcos.size()) << textos.join(QStringLiteral(", ")).toStdString();
    for (int i = 0; i < marcos.size(); ++i) {
        EXPECT_EQ(textos[i], QStringLiteral("&%1 %2").arg(i + 1).arg(marcos[i]->windowTitle()));
        EXPECT_EQ(abiertas[i]->isChecked(), marcos[i] == marcoDe(s));
    }
    // Opened again it lists them once.
    emit ventana->aboutToShow();
    EXPECT_EQ(ventana->actions().size(), acciones.size());
    // Picking another makes it the active window.
    const int otra = marcos.indexOf(marcoDe(s)) == 0 ? 1 : 0;
    abiertas[otra]->trigger();
    asentar();
    EXPECT_EQ(principal->mdi()->activeSubWindow(), marcos[otra]);
}

// At the size the monthly and weekly grids open, every command of their
// tool bars can be reached: shown on its bar, or, for a plain button the bar
// has no room for, listed by the bar's "››" button (which cannot list the
// controls a bar holds: those must show).
TEST_F(VentanaSemanal, EveryToolBarCommandIsReachableAtTheOpeningSize) {
    glbAnchoHorarios = 11400;
    glbAltoHorarios = 6500;
    glbEstadoHorarios = 0;
    glbAnchoSemanal = glbAltoSemanal = 0;
    const std::pair<const char*, const char*> vistas[] = {{"mnuHorarios", "Horarios"},
                                                          {"mnuSemanal", "SemanalExcel"}};
    for (const auto& [comando, clase] : vistas) {
        SCOPED_TRACE(clase);
        auto* v = abrirVista<QWidget>(comando, clase);
        ASSERT_NE(v, nullptr);
        asentar();
        QStringList inalcanzables;
        int comandos = 0;
        for (QToolBar* barra : v->findChildren<QToolBar*>()) {
            auto* mas = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            const QList<QAction*> listadas =
                mas && mas->isVisible() && mas->menu() ? mas->menu()->actions() : QList<QAction*>{};
            for (QAction* a : barra->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                QWidget* w = barra->widgetForAction(a);
                if (qobject_cast<QLabel*>(w)) continue;
                ++comandos;
                const bool visto = w && w->isVisible() && barra->rect().contains(w->geometry());
                const bool listada = !qobject_cast<QWidgetAction*>(a) && listadas.contains(a);
                if (!visto && !listada)
                    inalcanzables << (w && !w->objectName().isEmpty() ? w->objectName() : a->objectName());
            }
        }
        EXPECT_GE(comandos, 14);
        EXPECT_TRUE(inalcanzables.isEmpty()) << inalcanzables.join(QStringLiteral(", ")).toStdString();
    }
}

// The day totals and the weekly total are painted in bold: painted alike
// whether the grid's own font is bold or not, where a plain cell changes.
TEST_F(VentanaSemanal, TheTotalsArePaintedInBold) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    const Semanal::Datos& d = s->modelo()->datos();
    int total = -1;
    for (int f = 0; f < d.numFilas() && total < 0; ++f)
        if (d.filas[std::size_t(f)].tipo == Semanal::TipoFila::Total &&
            d.filas[std::size_t(f)].idEmpleado == idEmpleado(QStringLiteral("Álex")))
            total = f;
    ASSERT_GE(total, 0);
    const struct {
        const char* que;
        QModelIndex celda;
        bool negrita;
    } casos[] = {
        {"day total", s->modelo()->index(total, ModeloSemanal::columnaModelo(Semanal::colHoras(0))), true},
        {"weekly total", s->modelo()->index(total, ModeloSemanal::columnaModelo(Semanal::kColTotal)), true},
        {"range", celda(s, QStringLiteral("Álex"), 0), false},
    };
    QTableView* g = s->rejilla();
    const auto imagen = [&](const QModelIndex& i) {
        g->viewport()->repaint();
        return g->viewport()->grab(g->visualRect(i)).toImage();
    };
    QFont normal = g->font();
    normal.setBold(false);
    QFont negrita = normal;
    negrita.setBold(true);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_FALSE(c.celda.data().toString().isEmpty());
        g->setFont(normal);
        const QImage antes = imagen(c.celda);
        g->setFont(negrita);
        const QImage despues = imagen(c.celda);
        ASSERT_EQ(antes.size(), despues.size());
        EXPECT_EQ(antes == despues, c.negrita);
    }
    g->setFont(normal);
}

TEST_F(VentanaSemanal, ShrinkingSnapsBackToTheSmallestSize) {
    auto* s = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
    ASSERT_NE(s, nullptr);
    QMdiSubWindow* marco = marcoDe(s);
    ASSERT_NE(marco, nullptr);
    struct Caso { int ancho, alto; };
    for (const Caso c : {Caso{200, 100}, Caso{900, 120}, Caso{300, 500}}) {
        marco->resize(c.ancho, c.alto);
        asentar();
        EXPECT_GE(marco->width() * 15, 8400) << c.ancho << "x" << c.alto;
        EXPECT_GE(marco->height() * 15, 3800) << c.ancho << "x" << c.alto;
        EXPECT_EQ(marco->width(), std::max(c.ancho, 560));
    }
}

// The window's timer blinks the focus rectangle of the current cell: heavy
// and none in turn, none while there is no current cell; the cell is
// painted with it.
TEST_F(VentanaSemanal, TheFocusRectangleBlinksWithTheTimer) {
    auto* s = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
    ASSERT_NE(s, nullptr);
    auto* delegado = qobject_cast<DelegadoHorarios*>(s->rejilla()->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    clic(s->rejilla(), s->modelo()->index(0, 0));
    const int inicial = delegado->foco();
    EXPECT_TRUE(inicial == 0 || inicial == 2);
    // Painted: the cell's image differs between the two weights.
    const QRect r = s->rejilla()->visualRect(s->rejilla()->currentIndex());
    QList<QImage> imagenes;
    for (int tick = 1; tick <= 2; ++tick) {
        s->Timer1_Timer();
        EXPECT_EQ(delegado->foco(), tick % 2 ? 2 - inicial : inicial);
        imagenes << s->rejilla()->viewport()->grab(r).toImage();
    }
    EXPECT_NE(imagenes[0], imagenes[1]);
    s->rejilla()->setCurrentIndex({});
    s->Timer1_Timer();
    s->Timer1_Timer();
    EXPECT_EQ(delegado->foco(), 0);
}

// Supr, Ctrl+X and Ctrl+V of a grid act only while the grid is the
// window's active control: from the department list or the comment box they
// touch nothing. The weekly and the monthly grid.
TEST_F(VentanaSemanal, TheGridKeysActOnlyFromTheGrid) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    clic(s->rejilla(), celda(s, QStringLiteral("Álex"), 0));
    tecla(Qt::Key_C, Qt::ControlModifier);
    struct Caso {
        const char* nombre;
        QWidget* control;
    };
    const Caso controles[] = {{"lista de departamentos", s->ListDptos()}, {"comentario", s->Coment()}};
    struct Tecla {
        const char* nombre;
        int tecla;
        Qt::KeyboardModifiers mod;
        const char* apodo; // whose Monday is current
    };
    const Tecla teclas[] = {{"Supr", Qt::Key_Delete, {}, "Álex"},
                            {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "Álex"},
                            {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "Carmen"}};
    for (const Caso& c : controles)
        for (const Tecla& t : teclas) {
            SCOPED_TRACE(std::string(c.nombre) + " " + t.nombre);
            clic(s->rejilla(), celda(s, QLatin1String(t.apodo), 0));
            c.control->setFocus();
            asentar();
            tecla(t.tecla, t.mod);
            EXPECT_EQ(lunes(QStringLiteral("Álex")), QStringLiteral("PT"));
            EXPECT_EQ(lunes(QStringLiteral("Carmen")), QString());
            EXPECT_EQ(s->intercambio().activo(), false);
        }
    // From the grid they act.
    clic(s->rejilla(), celda(s, QStringLiteral("Álex"), 0));
    tecla(Qt::Key_C, Qt::ControlModifier);
    clic(s->rejilla(), celda(s, QStringLiteral("Carmen"), 0));
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lunes(QStringLiteral("Carmen")), QStringLiteral("PT"));
    tecla(Qt::Key_Delete);
    EXPECT_EQ(lunes(QStringLiteral("Carmen")), QString());

    // The monthly grid: its current cell when it opens, with a shift.
    auto* h = abrirVista<Horarios>("mnuHorarios", "Horarios");
    ASSERT_NE(h, nullptr);
    const QModelIndex actual = h->rejilla()->currentIndex();
    ASSERT_TRUE(actual.isValid());
    const Horario::Datos& d = h->rejilla()->modelo()->datos();
    const int emp = d.filas[std::size_t(actual.row())].idEmpleado;
    const int dia = d.parametros.primerDia + actual.column();
    const auto hayTurno = [&] {
        Statement st = glbConexion.prepare("SELECT count(*) FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
        st.bindAll(emp, dia);
        return st.step() && st.getInt(0) > 0;
    };
    if (!hayTurno()) {
        Statement st = glbConexion.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
        st.bindAll(emp, dia, idTipo(QStringLiteral("M"))).exec();
    }
    for (QWidget* control : {static_cast<QWidget*>(h->ListDptos()), static_cast<QWidget*>(h->Coment())})
        for (const Tecla& t : {teclas[0], teclas[1]}) {
            SCOPED_TRACE(std::string("mensual ") + t.nombre);
            control->setFocus();
            asentar();
            tecla(t.tecla, t.mod);
            EXPECT_TRUE(hayTurno());
        }
    h->rejilla()->setFocus();
    asentar();
    tecla(Qt::Key_Delete);
    EXPECT_FALSE(hayTurno());
}

// A pending swap ends when the window stops being the active one or when its
// background is clicked: the click on another cell afterwards swaps nothing.
TEST_F(VentanaSemanal, ASwapEndsWhenTheWindowIsLeftOrItsBackgroundClicked) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    principal->accion(QStringLiteral("mnuAnualM"))->trigger();
    asentar();
    QMdiSubWindow* otra = principal->mdi()->activeSubWindow();
    ASSERT_NE(otra, marcoDe(s));
    QWidget* fondo = s->findChild<QWidget*>(QStringLiteral("Frame1"))->parentWidget();
    struct Caso {
        const char* nombre;
        std::function<void()> entreMedias;
        bool intercambia;
    };
    const Caso casos[] = {
        {"otra ventana activa y vuelta",
         [&] {
             principal->mdi()->setActiveSubWindow(otra);
             asentar();
             principal->mdi()->setActiveSubWindow(marcoDe(s));
             asentar();
         },
         false},
        {"clic en el fondo", [&] { QTest::mouseClick(fondo, Qt::LeftButton, {}, QPoint(1, fondo->height() / 2)); }, false},
        {"nada", [] {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        principal->mdi()->setActiveSubWindow(marcoDe(s));
        asentar();
        clic(s->rejilla(), celda(s, QStringLiteral("Álex"), 0));
        s->menus()->accion(QStringLiteral("mnuIntercambiarTurnosSem"))->trigger();
        asentar();
        ASSERT_TRUE(s->intercambio().activo());
        c.entreMedias();
        asentar();
        clic(s->rejilla(), celda(s, QStringLiteral("Carmen"), 0));
        EXPECT_EQ(lunes(QStringLiteral("Carmen")), c.intercambia ? QStringLiteral("PT") : QString());
        EXPECT_EQ(lunes(QStringLiteral("Álex")), c.intercambia ? QString() : QStringLiteral("PT"));
    }
}

// The right button on the comment box, the department list, the labels, the
// step box or the window's background shows the window's own pop-up menu
// (not the text box's edit menu), and picks no department.
TEST_F(VentanaSemanal, TheRightButtonAroundTheGridShowsTheWindowsMenu) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    QWidget* frame1 = s->findChild<QWidget*>(QStringLiteral("Frame1"));
    ASSERT_NE(frame1, nullptr);
    const int filtro = s->ListDptos()->currentRow();
    const QPoint enLista = s->ListDptos()->visualItemRect(s->ListDptos()->item(s->ListDptos()->count() - 1)).center();
    struct Caso {
        const char* nombre;
        QWidget* destino;
        QPoint punto;
    };
    const Caso casos[] = {
        {"comentario", s->Coment()->viewport(), QPoint(5, 5)},
        {"lista de departamentos", s->ListDptos()->viewport(), enLista},
        {"empleado", s->Label1(), QPoint(2, 2)},
        {"fecha", s->lblFecha(), QPoint(2, 2)},
        {"semanas", frame1, QPoint(1, 1)},
        {"fondo", frame1->parentWidget(), QPoint(1, frame1->parentWidget()->height() / 2)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTest::mousePress(c.destino, Qt::RightButton, {}, c.punto);
        QContextMenuEvent e(QContextMenuEvent::Mouse, c.punto, c.destino->mapToGlobal(c.punto));
        QApplication::sendEvent(c.destino, &e);
        QTest::mouseRelease(c.destino, Qt::RightButton, {}, c.punto);
        asentar();
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_EQ(menu, s->menus()->emergente());
        if (menu) menu->close();
        asentar();
        EXPECT_EQ(s->ListDptos()->currentRow(), filtro);
    }
}

// A click on the time bar edits the current cell's shift.
TEST_F(VentanaSemanal, AClickOnTheTimeBarEditsTheShift) {
    QStringList abiertos;
    AbridoresCelda::ponerAbridorHorario(
        [&](int e, int d) { abiertos << QStringLiteral("%1 %2").arg(e).arg(DiaNumero::aFecha(d).toString(Qt::ISODate)); });
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    clic(s->rejilla(), celda(s, QStringLiteral("Álex"), 0));
    ASSERT_TRUE(s->KVHor1()->isVisible());
    QTest::mouseClick(s->KVHor1(), Qt::LeftButton, {}, s->KVHor1()->rect().center());
    asentar();
    AbridoresCelda::ponerAbridorHorario({});
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("%1 2030-01-07").arg(idEmpleado(QStringLiteral("Álex")))});
    EXPECT_EQ(s->KVHor1()->Redondeo(), glbRedondeoMin);
}

// The name column: one cell per block while the total row shows the nickname
// too (the nickname order), bold; with another order the total row's value
// is a cell of its own.
TEST_F(VentanaSemanal, TheNameIsOneBoldCellOverItsBlock) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    auto* nombres = qobject_cast<CabeceraNombresSemana*>(s->rejilla()->verticalHeader());
    ASSERT_NE(nombres, nullptr);
    const int alex = idEmpleado(QStringLiteral("Álex"));
    const int primera = s->modelo()->datos().filaDe(alex);
    int total = primera;
    while (s->modelo()->datos().filas[std::size_t(total)].tipo != Semanal::TipoFila::Total) ++total;
    ASSERT_EQ(total, primera + 2); // two ranges, then the total row
    for (int f = primera; f <= total; ++f)
        EXPECT_EQ(nombres->celdaDe(f), std::make_pair(primera, total)) << f;
    EXPECT_TRUE(s->modelo()->headerData(primera, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(s->modelo()->headerData(primera + 1, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    s->OrdenarPor(1); // the assigned department
    asentar();
    const int p2 = s->modelo()->datos().filaDe(alex);
    EXPECT_EQ(nombres->celdaDe(p2), std::make_pair(p2, p2 + 1));
    EXPECT_EQ(nombres->celdaDe(p2 + 2).first, p2 + 2);
    EXPECT_EQ(s->modelo()->headerData(p2 + 2, Qt::Vertical).toString(),
              s->modelo()->datos().celda(p2 + 2, 0).texto);
}

// The step box stays where it is whatever the details beside it say.
TEST_F(VentanaSemanal, TheStepBoxStaysPutWhenTheDetailsChange) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    QWidget* frame1 = s->findChild<QWidget*>(QStringLiteral("Frame1"));
    ASSERT_NE(frame1, nullptr);
    const int x = frame1->mapTo(s, QPoint()).x();
    for (const QModelIndex& i : {celda(s, QStringLiteral("Álex"), 0), celda(s, QStringLiteral("Álex"), 2),
                                 s->modelo()->index(0, ModeloSemanal::columnaModelo(Semanal::kColTotal))}) {
        clic(s->rejilla(), i);
        asentar();
        EXPECT_EQ(frame1->mapTo(s, QPoint()).x(), x) << s->lblFecha()->text().toStdString();
    }
}

// The messages of the week: a date that cannot be read, with a blank line,
// and a fill that fails, with the exclamation icon.
TEST_F(VentanaSemanal, ItsMessagesReadAsTheirOwn) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    Respuestas::instancia().limpiar();
    Respuestas::instancia().encolarEntrada(QStringLiteral("zz"));
    Respuestas::instancia().encolar(Msg::Cancel);
    s->menus()->accion(QStringLiteral("mnuIrFechaEdicion"))->trigger();
    asentar();
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_EQ(Respuestas::instancia().mostrados()[0].texto,
              QStringLiteral("Fecha no válida\r\rIntroduzca una fecha válida"));

    Respuestas::instancia().limpiar();
    glbConexion.exec("ALTER TABLE Turnos RENAME TO TurnosRoto");
    QTest::mouseClick(s->findChild<QWidget*>(QStringLiteral("cmdFlecha_1")), Qt::LeftButton);
    asentar();
    glbConexion.exec("ALTER TABLE TurnosRoto RENAME TO Turnos");
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const MensajeSolicitud& m = Respuestas::instancia().mostrados()[0];
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Ocurrió una excepción al cargar el formulario Semanal.\r\n")));
    EXPECT_TRUE(m.texto.endsWith(QStringLiteral("\r\nEs posible que los datos no se muestren correctamente.")));
    EXPECT_EQ(m.estilo & 0x70, int(Msg::Exclamation));
    EXPECT_EQ(m.contextoAyuda, 1033);
}

} // namespace

namespace {

// Over the corner that reverses the order, less its lowest 100 twips, the
// pointer is the arrow pointing down; on that strip the default pointer.
TEST_F(VentanaSemanal, TheCornerShowsTheDownPointer) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    QTableView* rejilla = s->rejilla();
    ASSERT_NE(rejilla, nullptr);
    QWidget* esquina = rejilla->findChild<QAbstractButton*>();
    ASSERT_NE(esquina, nullptr);
    const auto mover = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, esquina->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(esquina, &e);
    };
    mover({4, 2});
    ASSERT_EQ(esquina->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(esquina->cursor().pixmap().toImage(), Imagenes::Cargar(QStringLiteral("Abajo")).toImage());
    mover({4, esquina->height() - 2});
    EXPECT_EQ(esquina->cursor().shape(), Qt::ArrowCursor);
}

} // namespace

namespace {

// Above 100 employees the fill shows its progress on the main window's bar,
// one step per employee written, up to 100, and takes the bar away after;
// with 100 or fewer there is no progress.
TEST_F(VentanaSemanal, TheFillShowsItsProgressAboveAHundredEmployees) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    QProgressBar* barra = principal->ProgressBar1();
    std::vector<int> valores;
    QObject::connect(barra, &QProgressBar::valueChanged, s, [&](int v) { valores.push_back(v); });
    const auto rellenar = [&] {
        valores.clear();
        s->ponerLunes(DiaNumero::deFecha(kSemanaVacia.addDays(7)));
        s->ponerLunes(DiaNumero::deFecha(kSemanaVacia));
        asentar();
    };
    const auto empleados = [&] { return s->modelo()->datos().numEmpleados; };
    const auto anadirHasta = [&](int n) {
        for (int i = empleados(); i < n; ++i) {
            Statement ins = glbConexion.prepare("INSERT INTO Empleados (Apodo) VALUES (?)");
            ins.bindAll(QStringLiteral("Z%1").arg(i, 3, 10, QLatin1Char('0'))).exec();
        }
        rellenar();
    };
    anadirHasta(100);
    ASSERT_EQ(empleados(), 100);
    EXPECT_TRUE(valores.empty());
    anadirHasta(101);
    ASSERT_EQ(empleados(), 101);
    // Two fills of 101 employees: 1 % after the first, 100 % after the last.
    ASSERT_FALSE(valores.empty());
    EXPECT_NE(std::find(valores.begin(), valores.end(), 1), valores.end());
    EXPECT_EQ(valores.back(), 100);
    EXPECT_FALSE(barra->isVisible());
}

} // namespace

namespace {

// The printout measures its table on the grid: the total column's grey box
// is as wide as the grid's total column and as high as a grid row, 15 twips
// to the pixel.
TEST_F(VentanaSemanal, ThePrintoutTakesTheGridsColumnWidthsAndRowHeight) {
    SemanalExcel* s = abrirSemana();
    ASSERT_NE(s, nullptr);
    DestinoPaginas d(GeometriaImpresora::A4(true));
    d.setFontSize(8.25);
    s->imprimir(d);
    const auto paginas = d.tomarPaginas();
    ASSERT_FALSE(paginas.empty());
    const QHeaderView* h = s->rejilla()->horizontalHeader();
    const double total = h->sectionSize(ModeloSemanal::columnaModelo(Semanal::kColTotal)) * 15.0;
    const double alto = s->rejilla()->verticalHeader()->defaultSectionSize() * 15.0;
    int cajas = 0;
    for (const Trazo& t : paginas[0])
        if (t.tipo == Trazo::Caja && t.relleno == QColor(0xC8, 0xC8, 0xC8) && std::abs(t.rect.width() - total) < 0.5) {
            ++cajas;
            EXPECT_NEAR(t.rect.height(), alto, 0.5);
        }
    EXPECT_GT(cajas, 0);
}

} // namespace
