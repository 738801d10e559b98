#include "holidays/DiasFestivos.h"
#include "holidays/DiasFestivosLogica.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "FixtureFestivos.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/VariosFestivos.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "core/UtilidadesCarpetas.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/RegistroVistas.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// A grid view that only counts its refreshes.
class VistaContada : public IVista {
public:
    QString nombreClase() const override { return QStringLiteral("Horarios"); }
    QWidget* widget() override { return nullptr; }
    void refrescarTodo() override { ++veces; }
    int veces = 0;
};

class VentanaFestivosTest : public FixtureFestivos {
protected:
    void TearDown() override {
        ventana.reset();
        RegistroVistas::instancia().vaciar();
        FixtureFestivos::TearDown();
    }
    void abrir() {
        Fechas::FestivosAMatriz();
        ventana = std::make_unique<Festivos::DiasFestivos>();
        ventana->show();
    }
    int filas(int fecha) {
        Statement s = glbConexion.prepare("SELECT COUNT(*) FROM Festivos WHERE Fecha = ?");
        s.bindAll(fecha);
        s.step();
        return s.getInt(0);
    }
    // Drops a drag of the window's own kind at a point of one of its controls.
    void soltarSobre(QWidget* control, const char* origen) {
        const QPoint p = control->mapTo(ventana.get(), control->rect().center());
        const bool activo = ventana->aceptaEn(QLatin1String(origen), p);
        ventana->soltarEn(QLatin1String(origen), p);
        aceptados.push_back(activo);
    }
    std::vector<bool> aceptados;
    std::unique_ptr<Festivos::DiasFestivos> ventana;
};

TEST_F(VentanaFestivosTest, FillsCalendarsTreeAndList) {
    festivo(dia(2025, 10, 12), QStringLiteral("Pilar"));
    festivo(dia(2025, 10, 12)); // an imported second row of the same date
    festivo(dia(2025, 10, 15));
    festivo(dia(2005, 12, 25), QStringLiteral("G"));
    festivo(dia(2006, 1, 6), QStringLiteral("G"));
    abrir();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()); // the fill does not fail

    // The half year of today.
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(ventana->calendario(0)->Mes(), hoy.month() > 6 ? 7 : 1);
    EXPECT_EQ(ventana->calendario(5)->Mes(), hoy.month() > 6 ? 12 : 6);

    // One day node per date, under its year and month; the yearly list in stored order.
    QTreeWidget* tv = ventana->arbol();
    EXPECT_TRUE(Varios::ExisteNodo(QStringLiteral("A2025-10-12"), tv));
    EXPECT_TRUE(Varios::ExisteNodo(QStringLiteral("A2025-10-15"), tv));
    EXPECT_EQ(Varios::BuscaNodo(QStringLiteral("A2025-10"), tv)->childCount(), 2);
    ASSERT_EQ(ventana->lista()->count(), 2);
    EXPECT_EQ(ventana->lista()->item(0)->text(), QStringLiteral("25 de diciembre"));
    EXPECT_EQ(ventana->lista()->item(1)->text(), QStringLiteral("6 de enero"));

    // Clicking the day node shows July to December with that day chosen and labelled.
    QTreeWidgetItem* nodo = Varios::BuscaNodo(QStringLiteral("A2025-10-12"), tv);
    emit tv->itemClicked(nodo, 0);
    EXPECT_EQ(ventana->calendario(0)->Mes(), 7);
    EXPECT_EQ(ventana->calendario(3)->FechaSel(), dia(2025, 10, 12));
    EXPECT_TRUE(ventana->etiquetaTipo()->text().startsWith(QStringLiteral("Festivo normal = ")));

    // Marks: holidays red (yearly ones in every year), rest days grey, other days plain.
    CalendarioMes* octubre = ventana->calendario(3);
    EXPECT_EQ(octubre->ColorCelda(12), QColor(255, 0, 0));
    EXPECT_EQ(octubre->ColorCelda(11), QColor(202, 202, 202)); // a Saturday
    EXPECT_EQ(octubre->ColorCelda(14), octubre->ColorFondo());
    EXPECT_EQ(ventana->calendario(5)->ColorCelda(25), QColor(255, 0, 0));
}

// With the mouse: a day clicked in November, made a holiday with its
// button and deleted with "Eliminar". After each click the label names the
// day and shows the buttons that apply to it, and the day's calendar keeps
// the keyboard; a yearly holiday deleted on Yes goes the same way.
TEST_F(VentanaFestivosTest, ButtonsClickedWithTheMouseLabelTheDayAgain) {
    abrir();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    const int dia9 = dia(2026, 11, 9); // a Monday
    ventana->SincronizarCalendarios(dia9);
    CalendarioMes* noviembre = ventana->calendario(4);
    ASSERT_EQ(noviembre->Mes(), 11);
    const auto boton = [&](int i) { return ventana->findChild<QPushButton*>(QStringLiteral("Command2_%1").arg(i)); };
    const auto visibles = [&] {
        return QString::fromLatin1("%1%2%3")
            .arg(boton(0)->isVisible() ? 'N' : '-')
            .arg(boton(1)->isVisible() ? 'G' : '-')
            .arg(boton(2)->isVisible() ? 'E' : '-');
    };
    const QString laborable = QStringLiteral("Laborable = ") + DiasFestivosLogica::fechaMedia(dia9);
    QTest::mouseClick(noviembre, Qt::LeftButton, {}, noviembre->rectDia(9).center());
    ASSERT_EQ(noviembre->FechaSel(), dia9);
    EXPECT_EQ(ventana->etiquetaTipo()->text(), laborable);
    EXPECT_EQ(visibles(), QStringLiteral("NG-"));

    const struct {
        int hacer;
        const char* etiqueta;
        const char* botones;
    } casos[] = {{0, "Festivo normal = ", "-GE"}, {1, "Festivo global = ", "--E"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.etiqueta);
        QTest::mouseClick(boton(c.hacer), Qt::LeftButton);
        EXPECT_TRUE(ventana->etiquetaTipo()->text().startsWith(QLatin1String(c.etiqueta)))
            << ventana->etiquetaTipo()->text().toStdString();
        EXPECT_EQ(visibles(), QLatin1String(c.botones));
        EXPECT_EQ(QApplication::focusWidget(), noviembre);

        Respuestas::instancia().encolar(Msg::Yes); // asked for the yearly one only
        QTest::mouseClick(boton(2), Qt::LeftButton);
        EXPECT_EQ(filas(dia9), 0);
        EXPECT_TRUE(ventana->etiquetaTipo()->isVisible());
        EXPECT_EQ(ventana->etiquetaTipo()->text(), laborable);
        EXPECT_EQ(visibles(), QStringLiteral("NG-"));
        EXPECT_EQ(QApplication::focusWidget(), noviembre);
        Respuestas::instancia().limpiar();
    }
}

// A yearly holiday made in the window comes last in the yearly list, also
// when the date it was made from is earlier than the others'.
TEST_F(VentanaFestivosTest, ANewYearlyHolidayComesLastInTheList) {
    festivo(dia(2030, 12, 25), QStringLiteral("G"));
    abrir();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    ventana->SincronizarCalendarios(dia(2026, 7, 1));
    CalendarioMes* julio = ventana->calendario(0);
    QTest::mouseClick(julio, Qt::LeftButton, {}, julio->rectDia(15).center());
    QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("Command2_1")), Qt::LeftButton);
    ASSERT_EQ(ventana->lista()->count(), 2);
    EXPECT_EQ(ventana->lista()->item(0)->text(), QStringLiteral("25 de diciembre"));
    EXPECT_EQ(ventana->lista()->item(1)->text(), QStringLiteral("15 de julio"));
}

// The yearly holiday's question takes the keyboard while it is up, as a
// real message box does: once it is answered Sí and the window has the
// keyboard again, the day is labelled as a working day with its buttons,
// in the calendar it was chosen in.
TEST_F(VentanaFestivosTest, AYearlyHolidayDeletedAfterItsQuestionLabelsTheDayAgain) {
    abrir();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    const int dia9 = dia(2026, 11, 9);
    ventana->SincronizarCalendarios(dia9);
    CalendarioMes* noviembre = ventana->calendario(4);
    const auto boton = [&](int i) { return ventana->findChild<QPushButton*>(QStringLiteral("Command2_%1").arg(i)); };
    QTest::mouseClick(noviembre, Qt::LeftButton, {}, noviembre->rectDia(9).center());
    QTest::mouseClick(boton(1), Qt::LeftButton);
    ASSERT_TRUE(boton(2)->isVisible());

    QWidget caja; // stands for the question's box
    auto* respuesta = new QPushButton(QStringLiteral("Sí"), &caja);
    Respuestas::instancia().alMostrar([&] {
        caja.show();
        caja.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&caja));
        respuesta->setFocus();
    });
    Respuestas::instancia().encolar(Msg::Yes);
    QTest::mouseClick(boton(2), Qt::LeftButton);
    caja.hide();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    QApplication::processEvents();
    EXPECT_EQ(filas(dia9), 0);
    EXPECT_TRUE(ventana->etiquetaTipo()->isVisible());
    EXPECT_EQ(ventana->etiquetaTipo()->text(), QStringLiteral("Laborable = ") + DiasFestivosLogica::fechaMedia(dia9));
    EXPECT_TRUE(boton(0)->isVisible());
    EXPECT_TRUE(boton(1)->isVisible());
    EXPECT_FALSE(boton(2)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), noviembre);
    Respuestas::instancia().limpiar();
}

TEST_F(VentanaFestivosTest, CommandWithoutACalendarIsLoggedAndChangesNothing) {
    abrir();
    ventana->Command2_Click(0);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("No hay CalendarioMes con el foco")));
    Statement s = glbConexion.prepare("SELECT COUNT(*) FROM Festivos");
    s.step();
    EXPECT_EQ(s.getInt(0), 0);
}

TEST_F(VentanaFestivosTest, DragsBetweenItsControlsAndOtherWindows) {
    auto* grid = new VistaContada;
    std::unique_ptr<VistaContada> propia(grid);
    RegistroVistas::instancia().registrar(grid);
    abrir();
    ventana->SincronizarCalendarios(dia(2025, 10, 1));
    const int lunes = dia(2025, 10, 13);

    // A calendar day dropped on the tree becomes a dated holiday; the grid
    // and the company's modified flag wait for the window to close.
    ventana->ponerDatArrastre(lunes);
    soltarSobre(ventana->arbol(), "CalendarioMes1");
    EXPECT_EQ(filas(lunes), 1);
    EXPECT_TRUE(Varios::ExisteNodo(QStringLiteral("A2025-10-13"), ventana->arbol()));
    EXPECT_EQ(ventana->calendario(3)->ColorCelda(13), QColor(255, 0, 0));
    EXPECT_EQ(grid->veces, 0);
    EXPECT_FALSE(glbModificado);

    // The same day dropped on a calendar does nothing, nor again on the tree.
    soltarSobre(ventana->calendario(0), "CalendarioMes1");
    soltarSobre(ventana->arbol(), "CalendarioMes1");
    EXPECT_EQ(filas(lunes), 1);
    EXPECT_EQ(aceptados, (std::vector<bool>{true, false, false}));

    // Dropped from the tree on the list it becomes yearly.
    soltarSobre(ventana->lista(), "TV");
    ASSERT_EQ(ventana->lista()->count(), 1);
    EXPECT_FALSE(Varios::ExisteNodo(QStringLiteral("A2025-10-13"), ventana->arbol()));
    EXPECT_TRUE(Fechas::FestivoGlb(dia(2030, 10, 13)));

    // The yearly item dropped on another window goes after the question.
    Respuestas::instancia().encolar(Msg::Yes);
    ventana->ponerDatArrastre(lunes);
    Varios::DropFestivos(QStringLiteral("List1Fest"));
    EXPECT_EQ(filas(lunes), 0);
    EXPECT_EQ(ventana->lista()->count(), 0);
    EXPECT_EQ(ventana->calendario(3)->ColorCelda(13), ventana->calendario(3)->ColorFondo());

    // A tree day dropped on the window's background is deleted.
    festivo(dia(2025, 10, 14));
    ventana->refrescarTodo();
    ventana->ponerDatArrastre(dia(2025, 10, 14));
    soltarSobre(ventana->etiquetaTipo(), "TV");
    EXPECT_EQ(filas(dia(2025, 10, 14)), 0);
    EXPECT_EQ(grid->veces, 0);
    EXPECT_FALSE(glbModificado);

    // Closing the window refills the grid once and marks the company changed.
    ventana->close();
    ventana.reset();
    EXPECT_EQ(grid->veces, 1);
    EXPECT_TRUE(glbModificado);
    RegistroVistas::instancia().quitar(grid);
}

TEST_F(VentanaFestivosTest, AMonthLeftWithoutHolidaysKeepsItsNodeUntilTheTreeIsFilledAgain) {
    festivo(dia(2025, 10, 15));
    festivo(dia(2025, 11, 3));
    abrir();
    QTreeWidget* tv = ventana->arbol();

    // The Delete key on October's only day.
    QTreeWidgetItem* nodo = Varios::BuscaNodo(QStringLiteral("A2025-10-15"), tv);
    ASSERT_NE(nodo, nullptr);
    tv->setFocus();
    tv->setCurrentItem(nodo);
    QTest::keyClick(tv, Qt::Key_Delete);
    EXPECT_EQ(filas(dia(2025, 10, 15)), 0);
    EXPECT_FALSE(Varios::ExisteNodo(QStringLiteral("A2025-10-15"), tv));
    QTreeWidgetItem* octubre = Varios::BuscaNodo(QStringLiteral("A2025-10"), tv);
    ASSERT_NE(octubre, nullptr);
    EXPECT_EQ(octubre->childCount(), 0);
    EXPECT_EQ(octubre->text(0), QStringLiteral("octubre"));

    // November's only day made yearly by a drop on the list: its node goes, the month stays.
    ventana->ponerDatArrastre(dia(2025, 11, 3));
    soltarSobre(ventana->lista(), "TV");
    ASSERT_EQ(ventana->lista()->count(), 1);
    EXPECT_FALSE(Varios::ExisteNodo(QStringLiteral("A2025-11-3"), tv));
    QTreeWidgetItem* anyo = Varios::BuscaNodo(QStringLiteral("A2025"), tv);
    ASSERT_NE(anyo, nullptr);
    ASSERT_EQ(anyo->childCount(), 2);
    EXPECT_EQ(anyo->child(0), Varios::BuscaNodo(QStringLiteral("A2025-10"), tv));
    EXPECT_EQ(anyo->child(1)->data(0, Varios::RolClave).toString(), QStringLiteral("A2025-11"));

    // Filled again, the tree shows only what the table holds.
    ventana->refrescarTodo();
    EXPECT_FALSE(Varios::ExisteNodo(QStringLiteral("A2025"), tv));
}

// The main window's "Exportar a Excel" on the holidays window writes the
// holidays workbook (its contents are the exporter's own tests).
TEST_F(VentanaFestivosTest, MainWindowSpreadsheetCommandExportsTheHolidays) {
    festivo(dia(2024, 3, 19));
    festivo(dia(2024, 12, 25), QStringLiteral("G"));
    abrir();
    const QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("festivos.xlsx"));
    Dialogos::Solicitud pedida;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        pedida = s;
        return Dialogos::Respuesta::conRuta(ruta);
    });
    QString abierto;
    ExportarExcel::ponerAbridor([&](const QString& r) { abierto = r; });
    Respuestas::instancia().limpiar();
    RegistroVistas::instancia().registrar(ventana.get());
    RegistroVistas::instancia().ponerActiva(ventana.get());
    DespachoExportacion::mnuExpExcel_Click(RegistroVistas::instancia());
    RegistroVistas::instancia().ponerActiva(nullptr);
    Dialogos::ponerRespondedor({});
    EXPECT_EQ(pedida.titulo, QStringLiteral("Guardar archivo Excel"));
    EXPECT_TRUE(QFileInfo(ruta).size() > 0);
    EXPECT_EQ(abierto, ruta);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty())
        << Respuestas::instancia().mostrados().first().texto.toStdString();
}

// A press of the right button on a calendar day is a drag: nothing opens
// at the press; released over the same calendar the holiday menu opens at
// the release for the pressed day; released over another calendar nothing
// opens and nothing changes; released on the window's background a dated
// holiday goes, as any calendar drag dropped there.
TEST_F(VentanaFestivosTest, ARightPressIsADragThatOpensTheMenuOverTheSameCalendar) {
    // The first calendar shows January or July of this year.
    const QDate hoy = QDate::currentDate();
    const int fecha = DiaNumero::deFecha(QDate(hoy.year(), hoy.month() > 6 ? 7 : 1, 10));
    festivo(fecha);
    abrir();
    CalendarioMes* uno = ventana->calendario(0);
    CalendarioMes* dos = ventana->calendario(1);
    ASSERT_EQ(DiaNumero::deFecha(QDate(uno->Anyo(), uno->Mes(), 10)), fecha);
    auto* menu = ventana->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const QPoint dia10 = uno->rectDia(10).center();
    const QPoint dia12 = uno->rectDia(12).center();

    QTest::mousePress(uno, Qt::RightButton, {}, dia12);
    EXPECT_FALSE(menu->isVisible()) << "nothing opens at the press";
    EXPECT_EQ(uno->Dia(), 12);
    const QPoint suelta = dia12 + QPoint(3, 2);
    QTest::mouseRelease(uno, Qt::RightButton, {}, suelta);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_LE((menu->pos() - uno->mapToGlobal(suelta)).manhattanLength(), 2);
    EXPECT_EQ(ventana->datArrastre(), DiaNumero::deFecha(QDate(uno->Anyo(), uno->Mes(), 12)));
    menu->hide();

    // Released over the next calendar: no menu, the holiday stays.
    QTest::mousePress(uno, Qt::RightButton, {}, dia10, 1000); // not a double click
    QTest::mouseRelease(uno, Qt::RightButton, {}, uno->mapFromGlobal(dos->mapToGlobal(dos->rectDia(15).center())));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(filas(fecha), 1);

    // Released on the window's background: the dated holiday is deleted.
    QPoint fondo;
    for (int y = ventana->height() - 1; y > 0 && fondo.isNull(); --y)
        for (int x = 1; x < ventana->width() && fondo.isNull(); x += 4)
            if (!ventana->childAt(x, y)) fondo = QPoint(x, y);
    ASSERT_FALSE(fondo.isNull());
    QTest::mousePress(uno, Qt::RightButton, {}, dia10, 1000); // not a double click
    QTest::mouseRelease(uno, Qt::RightButton, {}, uno->mapFromGlobal(ventana->mapToGlobal(fondo)));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(filas(fecha), 0);
}

// While a right-button drag moves, its icon is the active one where a release
// would act and the neutral one where it would not, as the left drag decides:
// a day that is a dated holiday acts on the window's background (it goes) and
// not over the tree (it is one already) nor over its calendar.
TEST_F(VentanaFestivosTest, ARightDragSwitchesItsIconWithWhatTheControlUnderThePointerWouldDo) {
    const QDate hoy = QDate::currentDate();
    const int fecha = DiaNumero::deFecha(QDate(hoy.year(), hoy.month() > 6 ? 7 : 1, 10));
    festivo(fecha);
    abrir();
    CalendarioMes* uno = ventana->calendario(0);
    ASSERT_EQ(DiaNumero::deFecha(QDate(uno->Anyo(), uno->Mes(), 10)), fecha);
    QPoint fondo;
    for (int y = ventana->height() - 1; y > 0 && fondo.isNull(); --y)
        for (int x = 1; x < ventana->width() && fondo.isNull(); x += 4)
            if (!ventana->childAt(x, y)) fondo = QPoint(x, y);
    ASSERT_FALSE(fondo.isNull());
    const QPoint arbol = ventana->arbol()->mapToGlobal(ventana->arbol()->rect().center());
    // The sheets of the icon: yellow when active, white when neutral; 32 x 32
    // with the arrow over the sheets, its tip at the hot spot; one of the two
    // pictures delivered with the program.
    const QString imagenes = Utilidades::TrayectoriaApp() + QStringLiteral("/imagenes/");
    const QImage neutro(imagenes + QStringLiteral("ArrastreFestivo.xpm"));
    const QImage activo(imagenes + QStringLiteral("ArrastreFestivoActivo.xpm"));
    const auto hojas = [&] {
        const QCursor* c = QApplication::overrideCursor();
        if (!c) return QColor();
        const QImage i = c->pixmap().toImage();
        EXPECT_FALSE(neutro.isNull() || activo.isNull());
        EXPECT_TRUE(i == neutro.convertToFormat(i.format()) || i == activo.convertToFormat(i.format()));
        EXPECT_EQ(i.size(), QSize(32, 32));
        EXPECT_EQ(c->hotSpot(), QPoint(0, 0));
        EXPECT_EQ(i.pixelColor(0, 5), QColor(Qt::black)); // the arrow's edge
        EXPECT_EQ(i.pixelColor(2, 8), QColor(Qt::white)); // inside the arrow
        return i.pixelColor(23, 9);
    };
    const auto mover = [&](const QPoint& global) {
        QMouseEvent m(QEvent::MouseMove, uno->mapFromGlobal(global), global, Qt::NoButton, Qt::RightButton,
                      Qt::NoModifier);
        QApplication::sendEvent(uno, &m);
        return hojas();
    };
    const QColor blanco(255, 255, 255), amarillo(255, 255, 0);

    const QPoint dia10 = uno->rectDia(10).center();
    QTest::mousePress(uno, Qt::RightButton, {}, dia10);
    EXPECT_EQ(hojas(), blanco);
    EXPECT_EQ(mover(ventana->mapToGlobal(fondo)), amarillo);
    EXPECT_EQ(mover(arbol), blanco);
    EXPECT_EQ(mover(ventana->mapToGlobal(fondo)), amarillo);
    EXPECT_EQ(mover(uno->mapToGlobal(dia10)), blanco);
    QTest::mouseRelease(uno, Qt::RightButton, {}, dia10);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(filas(fecha), 1);
    if (auto* menu = ventana->findChild<QMenu*>()) menu->hide();
}

// A left drag from the tree: the pointer itself is the drag icon, so no
// picture of its own, opaque or not, travels beside it.
TEST_F(VentanaFestivosTest, ALeftDragCarriesNoPictureBesideThePointer) {
    festivo(dia(2025, 10, 12));
    abrir();
    QTreeWidget* tv = ventana->arbol();
    QTreeWidgetItem* nodo = Varios::BuscaNodo(QStringLiteral("A2025-10-12"), tv);
    ASSERT_NE(nodo, nullptr);
    tv->scrollToItem(nodo);
    const QPoint p = tv->visualItemRect(nodo).center();
    QTest::mousePress(tv->viewport(), Qt::LeftButton, {}, p);
    QMouseEvent m(QEvent::MouseMove, p + QPoint(QApplication::startDragDistance() + 4, 0),
                  tv->viewport()->mapToGlobal(p + QPoint(QApplication::startDragDistance() + 4, 0)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tv->viewport(), &m);
    QDrag* drag = tv->viewport()->findChild<QDrag*>();
    ASSERT_NE(drag, nullptr) << "the drag started";
    const QImage imagen = drag->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) ASSERT_EQ(qAlpha(imagen.pixel(x, y)), 0) << x << "," << y;
    EXPECT_EQ(drag->dragCursor(Qt::MoveAction).toImage().pixelColor(23, 9), QColor(255, 255, 0));
    EXPECT_EQ(drag->dragCursor(Qt::CopyAction).toImage().pixelColor(23, 9), QColor(255, 255, 255));
    QTest::mouseRelease(tv->viewport(), Qt::LeftButton, {}, p);
}

// A left-button drag over the window: where a drop would act the drag takes
// the move, whose cursor is the active (yellow) icon; elsewhere the copy, the
// neutral (white) icon.
TEST_F(VentanaFestivosTest, ALeftDragTakesTheActiveIconWhereADropWouldAct) {
    abrir();
    ventana->SincronizarCalendarios(dia(2025, 10, 1));
    ventana->ponerDatArrastre(dia(2025, 10, 13)); // a working day
    std::unique_ptr<QMimeData> datos(ArrastreFestivos::datos(QStringLiteral("CalendarioMes1")));
    const auto accion = [&](QWidget* control) {
        const QPointF p = control->mapTo(ventana.get(), control->rect().center());
        // The drag enters the window first: the moves go to the target it took.
        QDragEnterEvent entrada(p.toPoint(), Qt::MoveAction | Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(ventana.get(), &entrada);
        QDragMoveEvent e(p.toPoint(), Qt::MoveAction | Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(ventana.get(), &e);
        return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
    };
    EXPECT_EQ(accion(ventana->arbol()), Qt::MoveAction);
    EXPECT_EQ(accion(ventana->lista()), Qt::MoveAction);
    EXPECT_EQ(accion(ventana->calendario(2)), Qt::CopyAction);
    EXPECT_EQ(accion(ventana->etiquetaTipo()), Qt::CopyAction); // not a holiday: nothing to delete
    EXPECT_EQ(filas(dia(2025, 10, 13)), 0);
}

// Each place sets the drag icon as the pointer moves over it and as it
// leaves; a place that sets none keeps the icon set last.
TEST_F(VentanaFestivosTest, TheDragIconKeepsWhatThePlaceLeftSetWhereTheNextSetsNone) {
    abrir();
    ventana->SincronizarCalendarios(dia(2025, 10, 1));
    ventana->ponerDatArrastre(dia(2025, 10, 13)); // a working day
    QWidget* marco = ventana->findChild<QWidget*>(QStringLiteral("Frame1"));
    ASSERT_NE(marco, nullptr);
    QPoint enMarco;
    for (int y = 1; y < marco->height() && enMarco.isNull(); ++y)
        for (int x = 1; x < marco->width() && enMarco.isNull(); ++x)
            if (marco->childAt(x, y) == nullptr) enMarco = QPoint(x, y);
    ASSERT_FALSE(enMarco.isNull());
    const auto accion = [&](const char* control, QWidget* w, const QPoint& en) {
        std::unique_ptr<QMimeData> datos(ArrastreFestivos::datos(QString::fromLatin1(control)));
        const QPoint p = w->mapTo(ventana.get(), en);
        // The window takes the drag as it enters; the moves follow.
        QDragEnterEvent entrada(p, Qt::MoveAction | Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(ventana.get(), &entrada);
        QDragMoveEvent e(p, Qt::MoveAction | Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(ventana.get(), &e);
        return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
    };
    const auto centro = [](QWidget* w) { return w->rect().center(); };
    // A working day: active over the tree; leaving it for the frame sets the
    // neutral icon (the tree would not act on it any more than the frame).
    EXPECT_EQ(accion("CalendarioMes1", ventana->arbol(), centro(ventana->arbol())), Qt::MoveAction);
    EXPECT_EQ(accion("CalendarioMes1", marco, enMarco), Qt::CopyAction);
    // Over the list active, and the frame keeps it.
    EXPECT_EQ(accion("CalendarioMes1", ventana->lista(), centro(ventana->lista())), Qt::MoveAction);
    EXPECT_EQ(accion("CalendarioMes1", marco, enMarco), Qt::MoveAction);
    // A yearly holiday over its own list: neutral over it, active as it leaves.
    EXPECT_EQ(accion("List1Fest", ventana->lista(), centro(ventana->lista())), Qt::CopyAction);
    EXPECT_EQ(accion("List1Fest", marco, enMarco), Qt::MoveAction);
    // A tree day over the tree: neutral; leaving it, active.
    EXPECT_EQ(accion("TV", ventana->arbol(), centro(ventana->arbol())), Qt::CopyAction);
    EXPECT_EQ(accion("TV", marco, enMarco), Qt::MoveAction);
}

} // namespace
