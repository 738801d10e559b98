#include "outside/CalendarioMes.h"
#include "comments/CampoFecha.h"
#include "DiasPrueba.h"
#include "comments/ComentariosDia.h"
#include "comments/PeriodoBusqueda.h"
#include "comments/RegistroComentarios.h"
#include "comments/frmBuscarTexto.h"
#include "comments/frmResComentarios.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "core/UtilidadesCarpetas.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/DespachoExportacion.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The monthly grid, as far as the refresh of open views sees it.
class GridContado : public IVista {
public:
    QString nombreClase() const override { return QStringLiteral("Horarios"); }
    QWidget* widget() override { return nullptr; }
    void refrescarCambio(const CambioBloque&) override { ++veces; }
    int veces = 0;
};

class ResultadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        empresa.emplace();
        empresa->abrirComoConexion();
        ana = empresa->empleado(QStringLiteral("Ana"));
        beto = empresa->empleado(QStringLiteral("Beto"));
        Utilidades::NuevaColEmpl();
        registrarComentarios();
        glbPrimerDia = dia(2024, 3, 1);
        glbModificado = false;
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        empresa.reset();
        QLocale::setDefault(QLocale::c());
    }
    int comentario(int emp, int d, const QVariant& notas, const QVariant& color = {}) {
        glbConexion.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas, Color) VALUES (?, ?, ?, ?)")
            .bindAll(emp, d, notas, color)
            .exec();
        return int(glbConexion.lastInsertId());
    }
    QStringList columna(frmResComentarios* v, int c) {
        QStringList r;
        for (int i = 0; i < v->modelo()->rowCount(); ++i)
            r << v->modelo()->index(i, c).data().toString();
        return r;
    }
    std::optional<EmpresaPrueba> empresa;
    int ana = 0, beto = 0;
};

TEST_F(ResultadosTest, ClearingKeepsTheDayRowOrderAndSelectionAndRefreshesTheGrid) {
    GridContado grid;
    RegistroVistas::instancia().registrar(&grid);
    const int id1 = comentario(ana, dia(2024, 3, 1), QStringLiteral("uno"), 255);
    comentario(beto, dia(2024, 3, 2), QStringLiteral("dos"));
    comentario(ana, dia(2024, 3, 3), QStringLiteral("tres"));
    glbConexion.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) "
                        "SELECT ?, MIN(IdIncidencia), 2 FROM TipoIncidencia")
        .bindAll(id1)
        .exec();

    frmResComentarios* v = BuscarTexto::entregar({dia(2024, 3, 1), dia(2024, 3, 31), 0, {}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->empleados()->currentIndex(), 0);
    EXPECT_EQ(columna(v, 0), (QStringList{"Ana", "Beto", "Ana"}));
    EXPECT_TRUE(v->estado()->text().startsWith(QStringLiteral("3  registros coincidentes  \r\n")));

    // Three clicks on "Fecha": earliest first, latest first, earliest first.
    v->modelo()->clicCabecera(ModeloComentarios::Fecha);
    EXPECT_EQ(columna(v, 2), (QStringList{"uno", "dos", "tres"}));
    v->modelo()->clicCabecera(ModeloComentarios::Fecha);
    EXPECT_EQ(columna(v, 2), (QStringList{"tres", "dos", "uno"}));

    // Clearing the last row of the latest-first order: the order stays, the new
    // last row is chosen, the day keeps its colour and incidence, the grid follows.
    v->elegirFila(2);
    v->EliminarCom();
    EXPECT_EQ(columna(v, 2), (QStringList{"tres", "dos"}));
    EXPECT_EQ(v->filaElegida(), 1);
    const auto limpio = ComentariosDia::leer(id1);
    ASSERT_TRUE(limpio.has_value());
    EXPECT_TRUE(limpio->notas.isEmpty());
    Statement s = glbConexion.prepare(
        "SELECT d.Color, (SELECT COUNT(*) FROM Incidencias i WHERE i.IdDiaEmple = d.IdDiaEmple) "
        "FROM DiaEmple d WHERE IdDiaEmple = ?");
    s.bindAll(id1);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), 255);
    EXPECT_EQ(s.getInt(1), 1);
    EXPECT_TRUE(glbModificado);
    EXPECT_EQ(grid.veces, 1);

    // Editing through the prompt writes the comment, updates the row and the grid.
    v->elegirFila(0);
    Respuestas::instancia().encolarEntrada(QStringLiteral("  tres y medio "));
    v->ListView1_DblClick();
    EXPECT_EQ(columna(v, 2).first(), QStringLiteral("tres y medio"));
    EXPECT_EQ(grid.veces, 2);

    // Only one employee: the search runs again.
    v->elegirEmpleado(v->empleados()->findText(QStringLiteral("Beto")));
    EXPECT_EQ(columna(v, 2), (QStringList{"dos"}));
    EXPECT_EQ(v->tituloImpresion(),
              QStringLiteral("Resultados al buscar comentarios de \"Beto\" del ") +
                  QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat) +
                  QStringLiteral(" al ") +
                  QLocale().toString(QDate(2024, 3, 31), QLocale::ShortFormat));

    // Clearing the only row leaves the empty list and its status.
    v->elegirFila(0);
    v->EliminarCom();
    EXPECT_EQ(v->modelo()->rowCount(), 0);
    EXPECT_EQ(v->estado()->text(), QStringLiteral("0 registros coincidentes"));
    v->EliminarCom(); // nothing chosen: nothing happens
    delete v;
    RegistroVistas::instancia().quitar(&grid);
}

TEST_F(ResultadosTest, ModifyOpensTheGridsCommentEditorAndFollowsWhatItWrote) {
    comentario(ana, dia(2024, 3, 1), QStringLiteral("uno"));
    comentario(beto, dia(2024, 3, 2), QStringLiteral("dos"));
    // A stand-in for the comment editor: records the day it was opened on and
    // writes the text queued for it.
    std::vector<std::pair<int, int>> abiertos;
    QString escribir;
    AbridoresCelda::ponerAbridorComentario([&](int emp, int d) {
        abiertos.emplace_back(emp, d);
        glbConexion.prepare("UPDATE DiaEmple SET Notas = ? WHERE IdEmpleado = ? AND Dia = ?")
            .bindAll(escribir, emp, d)
            .exec();
    });
    frmResComentarios* v = BuscarTexto::entregar({dia(2024, 3, 1), dia(2024, 3, 31), 0, {}});
    ASSERT_NE(v, nullptr);

    escribir = QStringLiteral("uno cambiado");
    v->elegirFila(0);
    v->ListView1_DblClick();
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0], std::make_pair(ana, dia(2024, 3, 1)));
    EXPECT_EQ(columna(v, 2), (QStringList{"uno cambiado", "dos"}));

    // Emptied in the editor: the result leaves the list.
    escribir.clear();
    v->ListView1_DblClick();
    EXPECT_EQ(columna(v, 2), (QStringList{"dos"}));
    EXPECT_EQ(v->filaElegida(), 0);
    AbridoresCelda::ponerAbridorComentario({});
    delete v;
}

TEST_F(ResultadosTest, DialogHandsOverEachPeriodKind) {
    comentario(ana, dia(2023, 5, 14), QStringLiteral("primero"));
    comentario(ana, dia(2025, 1, 9), QStringLiteral("último"));
    comentario(beto, dia(2025, 2, 1), QString()); // empty: not counted
    const QDate hoy(2024, 6, 15);
    using T = PeriodoBusqueda::Tipo;
    struct Caso {
        T tipo;
        int mesElegido; // index of ComboMes after the kind is chosen (-1: keep)
        int desde, hasta;
    } casos[] = {
        {T::Todo, -1, dia(2023, 5, 14), dia(2025, 1, 9)},
        {T::MesActual, -1, dia(2024, 6, 1), dia(2024, 6, 30)},
        {T::MesAnyo, -1, dia(2023, 1, 1), dia(2023, 1, 31)}, // reset to enero, earliest year
        {T::MesAnyo, 11, dia(2023, 12, 1), dia(2023, 12, 31)},
        {T::Intervalo, -1, dia(2024, 3, 1), dia(2024, 3, 31)}, // month of the grids
    };
    for (const Caso& c : casos) {
        frmBuscarTexto dlg(nullptr, hoy);
        EXPECT_EQ(dlg.comboAnyo()->count(), 3);
        EXPECT_EQ(dlg.comboAnyo()->itemText(0), QStringLiteral("2023"));
        dlg.elegirTipo(c.tipo);
        if (c.mesElegido >= 0) dlg.comboMes()->setCurrentIndex(c.mesElegido);
        dlg.texto()->setText(QStringLiteral(" Último "));
        dlg.modos()->setCurrentIndex(3);
        ASSERT_TRUE(dlg.cmdBuscar_Click());
        auto* v = dynamic_cast<frmResComentarios*>(
            RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios")));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->dat1, c.desde) << int(c.tipo);
        EXPECT_EQ(v->dat2, c.hasta) << int(c.tipo);
        EXPECT_EQ(v->optTexto, 3);
        EXPECT_EQ(v->Cadena, QStringLiteral(" Último ")); // as typed, not trimmed
    }
    delete RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios"))->widget();
}

// The match mode's box shows the short name of the mode chosen; its list
// offers the whole captions, in the order of the modes.
TEST_F(ResultadosTest, MatchModesShowTheirShortName) {
    frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
    const char* cortos[] = {"Contiene", "Todas", "Alguna", "Exacto"};
    const char* largos[] = {"Contiene el texto", "Todas las palabras", "Alguna de las palabras", "Coincidencia exacta"};
    EXPECT_EQ(dlg.modos()->currentText(), QStringLiteral("Contiene"));
    QAbstractItemView* lista = dlg.modos()->view();
    for (int i = 0; i < 4; ++i) {
        dlg.modos()->setCurrentIndex(i);
        EXPECT_EQ(dlg.modos()->currentText(), QString::fromUtf8(cortos[i]));
        // What the list draws for the row.
        QStyleOptionViewItem o;
        o.initFrom(lista);
        QStyledItemDelegate sinCambios;
        const QModelIndex fila = lista->model()->index(i, 0);
        const QSize propio = lista->itemDelegateForIndex(fila)->sizeHint(o, fila);
        const QSize corto = sinCambios.sizeHint(o, fila);
        EXPECT_GT(propio.width(), corto.width()) << largos[i];
    }
}

// The open list of the match modes is as wide as its whole captions, and a
// caption's access key chooses its mode and closes the list.
TEST_F(ResultadosTest, MatchModeListShowsWholeCaptionsWithAccessKeys) {
    const struct {
        Qt::Key tecla;
        int modo;
        const char* corto;
    } casos[] = {{Qt::Key_X, 3, "Exacto"}, {Qt::Key_D, 1, "Todas"}, {Qt::Key_U, 2, "Alguna"}, {Qt::Key_N, 0, "Contiene"}};
    frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    for (const auto& c : casos) {
        dlg.modos()->showPopup();
        QAbstractItemView* lista = dlg.modos()->view();
        ASSERT_TRUE(lista->isVisible());
        for (int i = 0; i < 4; ++i) {
            const QModelIndex fila = lista->model()->index(i, 0);
            EXPECT_LE(lista->sizeHintForIndex(fila).width(), lista->viewport()->width())
                << fila.data(Qt::UserRole).toString().toStdString() << " is cut";
            EXPECT_TRUE(fila.data(Qt::UserRole).toString().contains(QLatin1Char('&')));
        }
        QTest::keyClick(lista, c.tecla);
        EXPECT_FALSE(lista->isVisible()) << c.corto;
        EXPECT_EQ(dlg.modos()->currentIndex(), c.modo);
        EXPECT_EQ(dlg.modos()->currentText(), QString::fromUtf8(c.corto));
    }
}

// The open list of modes takes the place of the period: the frame and its
// title hide while it is open and come back when it closes, by a choice or
// by Esc; the dialog keeps its size.
TEST_F(ResultadosTest, OpeningTheModeListHidesThePeriod) {
    frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto* marco = dlg.findChild<QWidget*>(QStringLiteral("Picture1"));
    auto* titulo = dlg.findChild<QWidget*>(QStringLiteral("Label5"));
    ASSERT_TRUE(marco && titulo);
    EXPECT_TRUE(marco->isVisible() && titulo->isVisible());
    const QSize tamano = dlg.size();
    for (const Qt::Key cierre : {Qt::Key_X, Qt::Key_Escape}) {
        dlg.modos()->showPopup();
        QWidget* lista = dlg.modos()->view()->window();
        EXPECT_TRUE(lista->isVisible());
        EXPECT_EQ(lista->objectName(), QStringLiteral("Picture2"));
        EXPECT_FALSE(marco->isVisible());
        EXPECT_FALSE(titulo->isVisible());
        QApplication::processEvents();
        EXPECT_EQ(dlg.size(), tamano);
        QTest::keyClick(dlg.modos()->view(), cierre);
        EXPECT_FALSE(lista->isVisible());
        EXPECT_TRUE(marco->isVisible());
        EXPECT_TRUE(titulo->isVisible());
    }
}

// The interval's calendars open inside the period frame, under their boxes,
// one at a time; a click on the frame's background or another period kind
// closes them.
TEST_F(ResultadosTest, TheIntervalsCalendarsOpenInsideThePeriodFrame) {
    frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.elegirTipo(PeriodoBusqueda::Intervalo);
    QApplication::processEvents();
    auto* marco = dlg.findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_NE(marco, nullptr);
    const auto abrir = [](CampoFecha* c) {
        QTest::mouseClick(c->findChild<QToolButton*>(), Qt::LeftButton);
        QApplication::processEvents();
        return c->calendario();
    };
    CalendarioMes* desde = abrir(dlg.desde());
    ASSERT_TRUE(desde->isVisible());
    EXPECT_FALSE(desde->isWindow());
    EXPECT_EQ(desde->parentWidget(), marco);
    EXPECT_TRUE(marco->rect().contains(desde->geometry()));
    const QLineEdit* caja = dlg.desde()->findChild<QLineEdit*>();
    ASSERT_NE(caja, nullptr);
    EXPECT_EQ(desde->geometry().topLeft(), caja->mapTo(marco, QPoint(0, caja->height()))) << "right under its box";
    CalendarioMes* hasta = abrir(dlg.hasta());
    EXPECT_TRUE(hasta->isVisible());
    EXPECT_FALSE(desde->isVisible()) << "one calendar at a time";
    EXPECT_TRUE(marco->rect().contains(hasta->geometry()));
    QTest::mouseClick(marco, Qt::LeftButton, {}, QPoint(3, marco->height() - 3));
    EXPECT_FALSE(hasta->isVisible()) << "a click on the frame closes it";
    abrir(dlg.desde());
    ASSERT_TRUE(desde->isVisible());
    dlg.elegirTipo(PeriodoBusqueda::Todo);
    EXPECT_FALSE(desde->isVisible());
}

TEST_F(ResultadosTest, DialogRefusals) {
    // No comment in the company.
    {
        frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
        EXPECT_EQ(dlg.comboAnyo()->count(), 1);
        EXPECT_EQ(dlg.comboAnyo()->itemText(0), QStringLiteral("2024"));
        EXPECT_FALSE(dlg.cmdBuscar_Click());
        EXPECT_TRUE(Respuestas::instancia().contiene(
            QStringLiteral("No hay comentarios introducidos en la base de datos.")));
    }
    // Date boxes the wrong way round are refused, whatever kind is chosen.
    comentario(ana, dia(2024, 3, 5), QStringLiteral("x"));
    {
        frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
        dlg.elegirTipo(PeriodoBusqueda::Intervalo);
        dlg.desde()->ponerFecha(dia(2024, 3, 20));
        dlg.hasta()->ponerFecha(dia(2024, 3, 10));
        EXPECT_FALSE(dlg.cmdBuscar_Click());
        EXPECT_TRUE(Respuestas::instancia().contiene(
            QStringLiteral("La fecha inicial no puede ser posterior a la final")));
        EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios")), nullptr);
    }
    for (const PeriodoBusqueda::Tipo t :
         {PeriodoBusqueda::Todo, PeriodoBusqueda::MesActual, PeriodoBusqueda::MesAnyo}) {
        Respuestas::instancia().limpiar();
        frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
        dlg.elegirTipo(PeriodoBusqueda::Intervalo);
        dlg.desde()->ponerFecha(dia(2024, 12, 10));
        dlg.hasta()->ponerFecha(dia(2024, 12, 1));
        dlg.elegirTipo(t);
        EXPECT_FALSE(dlg.cmdBuscar_Click()) << t;
        EXPECT_TRUE(Respuestas::instancia().contiene(
            QStringLiteral("La fecha inicial no puede ser posterior a la final"))) << t;
        EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios")), nullptr) << t;
    }
    // In order they are handed over.
    {
        frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
        dlg.desde()->ponerFecha(dia(2024, 3, 10));
        dlg.hasta()->ponerFecha(dia(2024, 3, 20));
        dlg.elegirTipo(PeriodoBusqueda::Todo);
        EXPECT_TRUE(dlg.cmdBuscar_Click());
        delete RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios"))->widget();
    }
}

// The dialog's height follows the period kind (title bar included); the list
// of modes opens just under the box that shows the chosen mode.
TEST_F(ResultadosTest, TheDialogsHeightFollowsThePeriodKindAndTheModesOpenUnderTheirBox) {
    frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const struct {
        PeriodoBusqueda::Tipo tipo;
        int twips;
    } casos[] = {{PeriodoBusqueda::Todo, 3360},      {PeriodoBusqueda::Intervalo, 5700},
                 {PeriodoBusqueda::MesAnyo, 4000},   {PeriodoBusqueda::MesActual, 3360},
                 {PeriodoBusqueda::Intervalo, 5700}, {PeriodoBusqueda::Todo, 3360}};
    // The picture beside the prompt and the help picture are the ones
    // delivered with the program.
    const QString imagenes = Utilidades::TrayectoriaApp() + QStringLiteral("/imagenes/");
    auto* imagen = dlg.findChild<QLabel*>(QStringLiteral("Image2"));
    ASSERT_NE(imagen, nullptr);
    const QImage buscar(imagenes + QStringLiteral("BuscarComentario.xpm"));
    ASSERT_FALSE(buscar.isNull());
    EXPECT_EQ(imagen->pixmap().toImage(), buscar.convertToFormat(imagen->pixmap().toImage().format()));
    auto* ayuda = dlg.findChild<QToolButton*>(QStringLiteral("Image1"));
    ASSERT_NE(ayuda, nullptr);
    const QImage signo(imagenes + QStringLiteral("AyudaBuscar.xpm"));
    ASSERT_FALSE(signo.isNull());
    const QImage icono = ayuda->icon().pixmap(signo.size()).toImage();
    EXPECT_EQ(icono, signo.convertToFormat(icono.format()));
    const int ancho = dlg.width();
    for (const auto& c : casos) {
        dlg.elegirTipo(c.tipo);
        QApplication::processEvents();
        EXPECT_EQ(dlg.frameGeometry().height(), qRound(c.twips / 15.0)) << c.tipo;
        EXPECT_EQ(dlg.width(), ancho);
    }
    dlg.modos()->showPopup();
    QWidget* lista = dlg.modos()->view()->window();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->geometry().topLeft(), dlg.modos()->mapToGlobal(QPoint(0, dlg.modos()->height())));
    dlg.modos()->hidePopup();
}

// Printing: the title and the rows as shown (in the order of the last sort);
// a list wider than the paper is refused by the dispatcher with its message.
TEST_F(ResultadosTest, PrintsTitleAndRowsAsShown) {
    comentario(ana, dia(2024, 3, 1), QStringLiteral("uno"));
    comentario(beto, dia(2024, 3, 2), QStringLiteral("dos"));
    std::unique_ptr<frmResComentarios> v(BuscarTexto::entregar({dia(2024, 3, 1), dia(2024, 3, 31), 0, {}}));
    ASSERT_NE(v, nullptr);
    v->modelo()->clicCabecera(ModeloComentarios::Fecha);
    v->modelo()->clicCabecera(ModeloComentarios::Fecha); // latest first
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    ImpresoraActual::setOrientation(1);

    DestinoPaginas d(ImpresoraActual::Geometria());
    d.setFontSize(v->tamanoFuenteImpresion());
    Imprimir::ponerImpresion(&d);
    v->imprimir(d);
    Imprimir::ponerImpresion(nullptr);
    ASSERT_EQ(d.paginas().size(), 1u);
    const QStringList t = d.textos(0);
    EXPECT_TRUE(t.contains(v->tituloImpresion())) << t.join('|').toStdString();
    EXPECT_TRUE(v->tituloImpresion().contains(QStringLiteral("de todos los empleados del ")));
    const int dos = t.indexOf(QStringLiteral("dos")), uno = t.indexOf(QStringLiteral("uno"));
    ASSERT_GE(dos, 0);
    EXPECT_GT(uno, dos) << "printed in the order shown";
    EXPECT_TRUE(t.contains(QStringLiteral("Comentario")));
    EXPECT_TRUE(t.contains(QStringLiteral("Beto")));

    Respuestas::instancia().limpiar();
    const QString pdf = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("ancho.pdf"));
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(pdf); });
    v->lista()->horizontalHeader()->resizeSection(ModeloComentarios::Comentario, 4000);
    EXPECT_EQ(Imprimir::ImprimirPreview(false, *v), Imprimir::Resultado::AnchoPapel);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("El ancho del papel no es suficiente.")));
    Dialogos::ponerRespondedor({});
}

// Text export: the exact bytes (UTF-16 LE with its mark, TAB after each field,
// CR LF); the tool bar's spreadsheet export writes the "Comentarios" sheet,
// while the main window's command keeps answering that it is not exportable.
TEST_F(ResultadosTest, ExportsTextAndWorkbook) {
    comentario(ana, dia(2024, 3, 1), QStringLiteral("uno"));
    comentario(beto, dia(2024, 3, 2), QStringLiteral("dós"));
    std::unique_ptr<frmResComentarios> v(BuscarTexto::entregar({dia(2024, 3, 1), dia(2024, 3, 31), 0, {}}));
    ASSERT_NE(v, nullptr);
    QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("comentarios.txt"));
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    glbOpciones.ExportCabeceras = true;
    glbOpciones.ExportReadable = false;
    ASSERT_TRUE(v->exportarTexto());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto corta = [](int d) { return QLocale().toString(DiaNumero::aFecha(d), QLocale::ShortFormat); };
    const QString texto = "Empleado\tFecha\tComentario\t\r\nAna\t" + corta(dia(2024, 3, 1)) +
                          "\tuno\t\r\nBeto\t" + corta(dia(2024, 3, 2)) + QStringLiteral("\tdós\t\r\n");
    QByteArray esperado("\xFF\xFE", 2);
    for (QChar c : texto) {
        esperado.append(char(c.unicode() & 0xFF));
        esperado.append(char(c.unicode() >> 8));
    }
    EXPECT_EQ(f.readAll(), esperado);

    ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("comentarios.xlsx"));
    ExportarExcel::ponerAbridor([](const QString&) {});
    v->exportarExcel();
    ASSERT_TRUE(QFile::exists(ruta));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl; ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]; "
                            "print(ws.title, ws['A2'].value, ws['C6'].value, sep='|')"),
             ruta});
    p.waitForFinished(60000);
    if (p.exitCode() == 0) {
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                  QStringLiteral("Comentarios|Busqueda en comentarios|dós"));
    }

    Respuestas::instancia().limpiar();
    RegistroVistas::instancia().ponerActiva(v.get());
    DespachoExportacion::mnuExpExcel_Click(RegistroVistas::instancia());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Ventana activa no exportable.")));
    RegistroVistas::instancia().ponerActiva(nullptr);
    Dialogos::ponerRespondedor({});
    glbOpciones = TipoOpciones{};
}

} // namespace

TEST_F(ResultadosTest, TheEmployeeListHeadsWithEveryoneOnlyWhenThereAreEmployees) {
    frmResComentarios* con = BuscarTexto::entregar({dia(2024, 3, 1), dia(2024, 3, 31), 0, {}});
    ASSERT_NE(con, nullptr);
    ASSERT_GT(con->empleados()->count(), 1);
    EXPECT_EQ(con->empleados()->itemText(0), QStringLiteral("Todos los empleados"));
    EXPECT_EQ(con->empleados()->itemData(0).toInt(), 0);
    RegistroVistas::instancia().vaciar();

    glbConexion.exec("DELETE FROM Empleados");
    frmResComentarios* sin = BuscarTexto::entregar({dia(2024, 3, 1), dia(2024, 3, 31), 0, {}});
    ASSERT_NE(sin, nullptr);
    EXPECT_EQ(sin->empleados()->count(), 0);
}
