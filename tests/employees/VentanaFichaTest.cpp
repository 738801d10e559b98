/*
 * Drives the employee card window with key events, button clicks and focus changes, and checks
 * what it shows, what it keeps in memory and what reaches the Empleados and Cursos tables. A test
 * first puts its rows into a fresh company, then opens the window through the fixture, since the
 * window works from data loaded at that moment. Moving the focus to another box is what sets off
 * the checks and reformatting of the box left behind. Messages are collected by the shared
 * Respuestas object, so a test can assert both their text and their absence. Moving to the next
 * employee or closing the window writes the card, after which the tables are read through
 * glbConexion.
 */
#include "employees/frmDetallesEmpleados.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "core/FechasFestivos.h"
#include "core/FechasTexto.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "employees/AbrirFicha.h"
#include "employees/CajaFecha.h"
#include "employees/DerivadosEmpleado.h"
#include "employees/FotoEmpleado.h"
#include "employees/RegistroEmpleados.h"
#include "employees/CursosEmpleado.h"
#include "employees/ModeloCursos.h"
#include "mainwindow/RegistroVistas.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "platform/Statement.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Sends the press and the release straight to the widget, bypassing the event queue, so the effect
// is complete when the call returns. The text matters as well as the key code: an edit box inserts
// the text, while shortcuts go by the code.
void tecla(QWidget* w, int k, const QString& texto = {}) {
    QKeyEvent pulsa(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &pulsa);
    QKeyEvent suelta(QEvent::KeyRelease, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &suelta);
}

void teclear(QWidget* w, const QString& texto) {
    // Qt's key codes for Latin letters, digits and common signs equal the character's upper-case
    // code, so 'a' is sent as 0x41 (Key_A) with the text "a", and '/' as 0x2F.
    for (QChar c : texto)
        tecla(w, c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
}

// Gives each test its own company and at most one window held by the fixture. The company, the
// options and the replies are reached through globals, so whatever a test leaves in them has to be
// undone here.
class VentanaFichaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Errors are logged inside the test folder, and this is set first so that it already holds
        // while the company is being created.
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        empresa.emplace();
        // From here on glbConexion is this company's database, the same one the tests query
        // directly.
        empresa->abrirComoConexion();
        glbOpciones = TipoOpciones(); // weekly rest days Saturday and Sunday
        // Starts from an empty list of messages; tests that expect no message at all rely on it.
        Respuestas::instancia().limpiar();
    }
    // The order matters: the window goes first, while the company it works on is still open, then
    // the registered views, then the company itself. The holiday caches outlive a test and would
    // otherwise carry one company's holidays into the next.
    void TearDown() override {
        ventana.reset();
        RegistroVistas::instancia().vaciar();
        empresa.reset();
        Fechas::VaciarCachesFestivos();
        Respuestas::instancia().limpiar();
    }
    // Call it after inserting the test's rows: the employee collection and the holiday table are
    // filled here, before the window is built. Rows added later need refrescarTodo(). The window
    // stays owned by the fixture, so the reference is valid until TearDown or a second call.
    frmDetallesEmpleados& abrir() {
        Utilidades::NuevaColEmpl();
        Fechas::FestivosAMatriz();
        ventana = std::make_unique<frmDetallesEmpleados>();
        ventana->show();
        // Qt gives the keyboard focus only within the active window, so without this setFocus()
        // would send no focus events and the checks made on leaving a box would not run.
        QApplication::setActiveWindow(ventana.get());
        return *ventana;
    }
    // Optional so that SetUp and TearDown decide when the company is created and destroyed, rather
    // than the order of the members.
    std::optional<EmpresaPrueba> empresa;
    // Null until abrir() is called; the test that goes through abrirFicha() never fills it.
    std::unique_ptr<frmDetallesEmpleados> ventana;
};

TEST_F(VentanaFichaTest, ShowsTheEmployeeAndItsStateOnTheToolBar) {
    const int ana = empresa->empleado(QStringLiteral("Ana"), QStringLiteral("Cocina"), dia(2003, 2, 1));
    frmDetallesEmpleados& v = abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Fichas Empleados"));
    EXPECT_EQ(v.caja(kvApodo)->text(), QStringLiteral("Ana"));
    EXPECT_EQ(v.departamento()->currentText(), QStringLiteral("Cocina"));
    EXPECT_EQ(v.caja(kvFechaAntig)->text(), QStringLiteral("01-feb-03"));
    EXPECT_TRUE(v.registro()->text().endsWith(QStringLiteral("Ana")));
    // One employee: sorting, filtering, deleting and statistics are off.
    for (const char* clave : {"Ordenar", "Filtrar", "Eliminar", "Stat"})
        EXPECT_FALSE(v.accion(QLatin1String(clave))->isEnabled()) << clave;
    for (const char* clave : {"Imprimir", "Nuevo", "Foto", "Exportar"})
        EXPECT_TRUE(v.accion(QLatin1String(clave))->isEnabled()) << clave;
    // Ana has no photo and no filter is set, so the two commands that would undo them are hidden,
    // not merely disabled.
    EXPECT_FALSE(v.accion(QStringLiteral("EliminarFoto"))->isVisible());
    EXPECT_FALSE(v.accion(QStringLiteral("QuitarFiltro"))->isVisible());
    EXPECT_FALSE(v.marcaPrimerEmpleado()->isVisible());
    EXPECT_TRUE(v.rejillaCursos()->isVisible());

    // Opening on an employee from another window.
    const int bea = empresa->empleado(QStringLiteral("Bea"));
    // Bea was inserted after the window had loaded its employees, so they are read again before
    // the card can be placed on her.
    v.refrescarTodo();
    Preajuste p;
    p.empleado = bea;
    v.preajustar(p);
    EXPECT_EQ(v.caja(kvApodo)->text(), QStringLiteral("Bea"));
    // With two employees there is something to sort, so the command switched off above comes on.
    EXPECT_TRUE(v.accion(QStringLiteral("Ordenar"))->isEnabled());
    p.empleado = ana;
    v.preajustar(p);
    EXPECT_EQ(v.caja(kvApodo)->text(), QStringLiteral("Ana"));
}

TEST_F(VentanaFichaTest, TypedDatesAreCheckedWhenLeftAndTheLabelsFollow) {
    empresa->empleado(QStringLiteral("Ana"));
    frmDetallesEmpleados& v = abrir();
    QLineEdit* nacido = v.caja(kvFechaNac);
    nacido->setFocus();
    teclear(nacido, QStringLiteral("  31/02/1970"));
    EXPECT_EQ(nacido->text(), QStringLiteral("31/02/1970")); // leading blanks go at once
    // Leaving the box triggers the check. 31 February does not exist, so the message appears, the
    // box is emptied and turned red, and no age is worked out.
    v.caja(kvCalle)->setFocus();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("La fecha de nacimiento no es correcta.")));
    EXPECT_TRUE(nacido->text().isEmpty());
    EXPECT_EQ(nacido->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_TRUE(v.etiquetaEdad()->text().isEmpty());

    // Counted back from today, so the expected age is 40 on whatever day the test runs.
    const QDate nac = QDate::currentDate().addYears(-40);
    nacido->setFocus();
    // The age follows the text while the box still has the focus; the medium form appears only on
    // leaving it.
    nacido->setText(nac.toString(QStringLiteral("d.M.yyyy")));
    EXPECT_EQ(v.etiquetaEdad()->text(), QStringLiteral("Edad: 40"));
    v.caja(kvCalle)->setFocus();
    EXPECT_EQ(nacido->text(), Fechas::TextoFechaMedia(DiaNumero::deFecha(nac)));
    EXPECT_TRUE(v.logica().cambios());
}

TEST_F(VentanaFichaTest, CalendarDropsOnTheBoxDateWithHolidaysInRed) {
    empresa->empleado(QStringLiteral("Ana"), {}, dia(2003, 2, 1));
    // Inserted before abrir(), which loads the holidays. 12 February 2003 is a Wednesday, so its
    // red can only come from this row and not from the weekly rest days.
    glbConexion.prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, NULL)")
        .bindAll(dia(2003, 2, 12))
        .exec();
    frmDetallesEmpleados& v = abrir();
    CajaFecha* antig = v.cajaFecha(kvFechaAntig);
    antig->boton()->click();
    CalendarioMes* cal = antig->calendario();
    ASSERT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->Anyo(), 2003);
    EXPECT_EQ(cal->Mes(), 2);
    EXPECT_EQ(cal->Dia(), 1);
    const QColor rojo(255, 0, 0);
    EXPECT_EQ(cal->ColorCelda(1), rojo);  // Saturday
    EXPECT_EQ(cal->ColorCelda(12), rojo); // the company's holiday
    EXPECT_NE(cal->ColorCelda(3), rojo);  // a Monday
    // The next month is painted as well.
    tecla(cal, Qt::Key_PageDown);
    // February 2003 has 28 days, so March repeats its weekdays: the 1st is again a Saturday and
    // the 3rd a Monday. The chosen day stays on the 1st, and one step right gives 2 March.
    EXPECT_EQ(cal->Mes(), 3);
    EXPECT_EQ(cal->ColorCelda(1), rojo);
    EXPECT_NE(cal->ColorCelda(3), rojo);
    // Arrows move the choice; Enter writes it into the box and closes.
    tecla(cal, Qt::Key_Right);
    EXPECT_TRUE(cal->isVisible());
    tecla(cal, Qt::Key_Return);
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(antig->caja()->text(), QStringLiteral("02-mar-03"));
    // The inner edit box shows the medium form, while the control's own text() gives the date with
    // its four-digit year.
    EXPECT_EQ(antig->text(), QStringLiteral("02/03/2003"));
    EXPECT_TRUE(v.logica().cambios());
}

TEST_F(VentanaFichaTest, DatesShowTheirMediumFormAndKeepTheirCenturyWhenLeftAlone) {
    // A joining date of 1925 shows as "15-sept-25", which read afresh would be
    // 2025: the box keeps the date it was given while it shows it unchanged.
    const int ana = empresa->empleado(QStringLiteral("Ana"), {}, dia(1925, 9, 15));
    frmDetallesEmpleados& v = abrir();
    CajaFecha* antig = v.cajaFecha(kvFechaAntig);
    EXPECT_EQ(antig->caja()->text(), QStringLiteral("15-sept-25"));
    // Focus goes in and out without an edit; leaving must neither complain nor reread the
    // two-digit year.
    antig->caja()->setFocus();
    v.caja(kvCalle)->setFocus();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(antig->caja()->text(), QStringLiteral("15-sept-25"));
    EXPECT_EQ(v.logica().actual()->fecha(kvFechaAntig), dia(1925, 9, 15));
    // The label is compared with one worked out from 1925, so a date that had slipped to 2025
    // would show here too.
    EXPECT_EQ(v.etiquetaTrienios()->text(),
              DerivadosEmpleado::TextoTrienios(dia(1925, 9, 15), std::nullopt));

    // A day of 1927 picked from the calendar: shown medium, kept in full.
    v.cajaFecha(kvFechaNac)->caja()->setText(QStringLiteral("1/2/1927"));
    v.cajaFecha(kvFechaNac)->caja()->setFocus();
    v.caja(kvCalle)->setFocus();
    CajaFecha* nacido = v.cajaFecha(kvFechaNac);
    nacido->boton()->click();
    CalendarioMes* cal = nacido->calendario();
    ASSERT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->Anyo(), 1927);
    // One step right from 1 February 1927 gives the 2nd. Its shown form, "02-feb-27", would be
    // read as 2027, so the full date has to come from the calendar's choice.
    tecla(cal, Qt::Key_Right);
    tecla(cal, Qt::Key_Return);
    EXPECT_EQ(nacido->caja()->text(), QStringLiteral("02-feb-27"));
    v.caja(kvCalle)->setFocus();
    // A typed two-digit year reads as the planner sees it: 1930-2029.
    CajaFecha* cese = v.cajaFecha(kvCese);
    cese->caja()->setFocus();
    cese->caja()->setText(QStringLiteral("15-sept-17"));
    v.caja(kvCalle)->setFocus();
    EXPECT_EQ(cese->caja()->text(), QStringLiteral("15-sept-17"));
    // Closing writes the card, so the query that follows tests the stored day numbers and not the
    // texts in the boxes.
    v.cmdCerrar_Click(0);
    Statement s = glbConexion.prepare("SELECT FechaAntig, FechaNac, Cese FROM Empleados WHERE IdEmpleado = ?");
    s.bindAll(ana);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), dia(1925, 9, 15));
    EXPECT_EQ(s.getInt(1), dia(1927, 2, 2));
    // Unlike the two dates above, this one was typed with two digits: 17 falls within 1930-2029 as
    // 2017.
    EXPECT_EQ(s.getInt(2), dia(2017, 9, 15));
}

TEST_F(VentanaFichaTest, APalettePhotoShowsInItsOwnColours) {
    // A one-bit palette PNG (green and white), wider than the frame.
    QImage verde(2000, 100, QImage::Format_Mono);
    // In a one-bit image a pixel is an index into this table, so fill(0) below makes the whole
    // picture green. Showing the index instead of its colour would give something other than
    // green.
    verde.setColorTable({qRgb(0, 128, 0), qRgb(255, 255, 255)});
    verde.fill(0);
    const QString ruta = QFileInfo(empresa->ruta()).absolutePath() + QStringLiteral("/verde.png");
    ASSERT_TRUE(verde.save(ruta, "PNG"));
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    // The path is stored before the window opens, since the photo is expected on the card as soon
    // as it is shown.
    glbConexion.prepare("UPDATE Empleados SET RutaFoto = ? WHERE IdEmpleado = ?").bindAll(ruta, ana).exec();
    frmDetallesEmpleados& v = abrir();
    const QImage mostrada = v.foto()->pixmap().toImage();
    ASSERT_FALSE(mostrada.isNull());
    // pixelColor() gives an invalid colour outside the image, so these points also require a
    // pixmap at least 101 pixels wide and 61 high.
    for (const QPoint p : {QPoint(3, 3), QPoint(60, 60), QPoint(100, 20)})
        EXPECT_EQ(mostrada.pixelColor(p), QColor(0, 128, 0)) << p.x() << "," << p.y();
    // Read smaller, as the printout reads it.
    const auto l = FotoEmpleado::Leer(ruta, QSize(120, 120));
    ASSERT_TRUE(l.correcta());
    EXPECT_EQ(l.imagen.width(), 120);
    // Scaled in proportion, 2000 x 100 becomes 120 x 6, which is why the sample is taken as high
    // up as row 3.
    EXPECT_EQ(l.imagen.pixelColor(60, 3), QColor(0, 128, 0));
}

TEST_F(VentanaFichaTest, ObservacionesTakesNoMoreThan250CharactersWhileTyping) {
    empresa->empleado(QStringLiteral("Ana"));
    frmDetallesEmpleados& v = abrir();
    auto* obs = v.findChild<QPlainTextEdit*>();
    ASSERT_NE(obs, nullptr);
    obs->setFocus();
    // 260 keystrokes go in one by one; the last 10 must leave the text as it is.
    teclear(obs, QString(260, QLatin1Char('a')));
    EXPECT_EQ(obs->toPlainText(), QString(250, QLatin1Char('a')));
    // A paste keeps the part that fits, where the caret stands.
    obs->setPlainText(QString(240, QLatin1Char('a')));
    QTextCursor c = obs->textCursor();
    c.setPosition(10);
    // textCursor() returns a copy, so the moved caret takes effect only once it is set back.
    obs->setTextCursor(c);
    // 240 characters leave room for 10, so 10 of the 20 letters enter at position 10 and the
    // remaining 230 follow them.
    obs->insertPlainText(QString(20, QLatin1Char('b')));
    EXPECT_EQ(obs->toPlainText(), QString(10, QLatin1Char('a')) + QString(10, QLatin1Char('b')) +
                                      QString(230, QLatin1Char('a')));
    v.caja(kvCalle)->setFocus();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(VentanaFichaTest, CoursesGridKeepsItsLimits) {
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    empresa->empleado(QStringLiteral("Bea"));
    frmDetallesEmpleados& v = abrir();
    auto* modelo = qobject_cast<ModeloCursos*>(v.rejillaCursos()->model());
    ASSERT_NE(modelo, nullptr);
    ASSERT_EQ(modelo->rowCount(), 1); // the row where a new course is typed
    // One edit of a cell; mensaje is null exactly when the edit is accepted.
    struct Caso {
        int columna;
        QString texto;
        bool aceptado;
        const char* mensaje;
    };
    // The cases run in order on the same row and build on each other. What the last accepted edit
    // of each column leaves is what gets saved: "Soldadura", no date, and twelve letters of
    // valuation.
    const Caso casos[] = {
        {ModeloCursos::ColCurso, QString(50, QLatin1Char('c')), true, nullptr},
        {ModeloCursos::ColCurso, QString(51, QLatin1Char('c')), false,
         "La longitud máxima de este campo es de 50 caracteres"},
        {ModeloCursos::ColValoracion, QString(12, QLatin1Char('v')), true, nullptr},
        {ModeloCursos::ColValoracion, QString(13, QLatin1Char('v')), false,
         "La longitud máxima de la valoración de un curso es de 12 caracteres"},
        {ModeloCursos::ColFecha, QStringLiteral("31/02/2020"), false, "Ha de introducir una fecha en este campo"},
        {ModeloCursos::ColFecha, QStringLiteral("una fecha"), false, "Ha de introducir una fecha en este campo"},
        {ModeloCursos::ColFecha, QStringLiteral(" 5 de marzo de 2021 "), true, nullptr},
        {ModeloCursos::ColFecha, QString(), true, nullptr},
        {ModeloCursos::ColCurso, QStringLiteral("  Soldadura  "), true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        Respuestas::instancia().limpiar();
        const QModelIndex i = modelo->index(0, c.columna);
        // Kept because a refused edit must leave the cell as the earlier cases left it.
        const QString antes = modelo->texto(0, c.columna);
        EXPECT_EQ(modelo->setData(i, c.texto), c.aceptado);
        if (c.mensaje) {
            EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(modelo->texto(0, c.columna), antes);
        } else {
            EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
            // Accepted text is stored trimmed, and a blank date stays blank. The one date accepted
            // here, " 5 de marzo de 2021 ", is rewritten as 05/03/2021.
            EXPECT_EQ(modelo->texto(0, c.columna), c.texto.trimmed().isEmpty() || c.columna != ModeloCursos::ColFecha
                                                        ? c.texto.trimmed()
                                                        : QStringLiteral("05/03/2021"));
        }
    }
    // The first accepted edit turned the typing row into a course, so a new empty row follows it.
    EXPECT_EQ(modelo->rowCount(), 2);
    EXPECT_TRUE(v.logica().cambios());
    // Written with the employee when the card moves on.
    v.logica().siguiente();
    Statement s = glbConexion.prepare("SELECT NombreCurso, fechaCurso, Valoracion FROM Cursos WHERE IdEmpleado = ?");
    s.bindAll(ana);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getText(0), QStringLiteral("Soldadura"));
    // The date was cleared by a later case, and a blank date is stored as NULL, not as an empty
    // text.
    EXPECT_TRUE(s.isNull(1));
    EXPECT_EQ(s.getText(2), QString(12, QLatin1Char('v')));
    EXPECT_EQ(modelo->rowCount(), 1); // Bea has none
}

TEST_F(VentanaFichaTest, ClosingWritesTheCardAndAFirstEmployeeCompanyShowsItsMark) {
    // No employee is inserted, so the window opens on a company without any: the mark takes the
    // place of the courses grid.
    frmDetallesEmpleados& v = abrir();
    EXPECT_TRUE(v.marcaPrimerEmpleado()->isVisible());
    EXPECT_FALSE(v.rejillaCursos()->isVisible());
    QLineEdit* apodo = v.caja(kvApodo);
    apodo->setFocus();
    teclear(apodo, QStringLiteral("Zoe"));
    v.caja(kvNombre)->setFocus();
    EXPECT_TRUE(v.logica().cambios());
    v.cmdCerrar_Click(0);
    EXPECT_FALSE(v.isVisible());
    // The company began empty, so the row read is the one the typed nickname created on closing.
    EXPECT_EQ(glbConexion.valor("SELECT Apodo FROM Empleados").toString(), QStringLiteral("Zoe"));
}

TEST_F(VentanaFichaTest, DepartmentBoxTrimsChecksItsLengthAndGrowsItsList) {
    empresa->empleado(QStringLiteral("Ana"), QStringLiteral("Cocina"));
    empresa->empleado(QStringLiteral("Bea"), QStringLiteral("Sala"));
    frmDetallesEmpleados& v = abrir();
    QComboBox* dpto = v.departamento();
    QLineEdit* texto = dpto->lineEdit();
    // The focus goes to the combo's inner edit box, which is the widget that takes the typing and
    // whose loss of focus starts the check.
    texto->setFocus(); // the list of departments in use is read on the first use
    ASSERT_EQ(dpto->count(), 2);
    // enLista is a running total, because all the cases share one window: 2 departments at first,
    // then 3, 3, 4 and 4.
    struct Caso {
        QString tecleado;
        bool aceptado;
        int enLista; // items afterwards
    };
    const Caso casos[] = {
        {QStringLiteral("  Almacén  "), true, 3},       // trimmed, and new: added
        {QStringLiteral("Coc"), true, 3},               // the beginning of an item: not added
        {QString(50, QLatin1Char('d')), true, 4},
        {QString(51, QLatin1Char('d')), false, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        Respuestas::instancia().limpiar();
        texto->setFocus();
        dpto->setEditText(c.tecleado);
        v.caja(kvCalle)->setFocus();
        // Handles whatever the focus change left in the queue, so that the focus and the list are
        // checked in their settled state.
        QApplication::processEvents();
        EXPECT_EQ(Respuestas::instancia().contiene(QStringLiteral(
                      "Error. La longitud máxima para un departamento es de 50 caracteres")),
                  !c.aceptado);
        // A refused text brings the focus back to the box; an accepted one lets it go.
        EXPECT_EQ(texto->hasFocus(), !c.aceptado);
        EXPECT_EQ(dpto->count(), c.enLista);
        if (c.aceptado) {
            // "Coc" must be kept as typed, not completed to "Cocina".
            EXPECT_EQ(v.logica().actual()->texto(kvDpto), c.tecleado.trimmed());
        }
    }
}

TEST_F(VentanaFichaTest, PrintsTheEmployeeShown) {
    empresa->empleado(QStringLiteral("Ana"));
    empresa->empleado(QStringLiteral("Bea"));
    frmDetallesEmpleados& v = abrir();
    // Moves off the first employee, so that printing whichever comes first would fail the check on
    // the names.
    v.logica().siguiente();
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    const QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("ficha.pdf"));
    // Answers the request for a file name. The lambda holds a reference to the local ruta, so it
    // is removed straight after printing, before that variable goes away.
    Dialogos::ponerRespondedor(
        [&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    EXPECT_EQ(Imprimir::ImprimirPreview(false, v), Imprimir::Resultado::Impreso);
    Dialogos::ponerRespondedor({});
    ASSERT_TRUE(QFile::exists(ruta));
    const QString texto = LectoresExternos::textoPdf(ruta, false);
    // Without the text reader the names can't be checked, but the result and the existence of the
    // file have already been asserted.
    if (texto.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(texto.contains(QStringLiteral("Bea")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Ana")));
}

TEST_F(VentanaFichaTest, OtherWindowsOpenTheCardOnAnEmployee) {
    empresa->empleado(QStringLiteral("Ana"));
    const int bea = empresa->empleado(QStringLiteral("Bea"));
    // This test does not go through abrir(), so it loads the employee collection itself before a
    // card is opened.
    Utilidades::NuevaColEmpl();
    registrarEmpleados();
    abrirFicha(bea);
    auto* ficha = dynamic_cast<frmDetallesEmpleados*>(
        RegistroVistas::instancia().buscar(QStringLiteral("frmDetallesEmpleados")));
    ASSERT_NE(ficha, nullptr);
    // Takes ownership of the window, so it is destroyed when the test ends, before TearDown closes
    // the company.
    std::unique_ptr<frmDetallesEmpleados> dueno(ficha);
    EXPECT_EQ(ficha->caja(kvApodo)->text(), QStringLiteral("Bea"));
    // The open card moves to the next one asked for.
    abrirFicha(glbConexion.valor("SELECT IdEmpleado FROM Empleados WHERE Apodo = 'Ana'").toInt());
    // Read through the same pointer as before, which shows that the second request reused the open
    // window.
    EXPECT_EQ(ficha->caja(kvApodo)->text(), QStringLiteral("Ana"));
    // The opener is global; clearing it keeps it from reaching later tests.
    ponerAbridorFicha({});
}

TEST_F(VentanaFichaTest, KeysOfTheBoxes) {
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    const int bea = empresa->empleado(QStringLiteral("Bea"));
    // The two employees are set up as opposites: Ana has a telephone and no leaving date, Bea a
    // leaving date and no telephone. Copying from Ana thus fills one box and empties the other.
    glbConexion.prepare("UPDATE Empleados SET Tfno1 = '111', Cese = NULL WHERE IdEmpleado = ?").bindAll(ana).exec();
    glbConexion.prepare("UPDATE Empleados SET Cese = ? WHERE IdEmpleado = ?").bindAll(dia(2024, 1, 31), bea).exec();
    frmDetallesEmpleados& v = abrir();
    QLineEdit* tfno = v.caja(kvTfno1);

    // Enter moves on like Tab and changes nothing.
    tfno->setFocus();
    tecla(tfno, Qt::Key_Return);
    EXPECT_FALSE(tfno->hasFocus());
    EXPECT_FALSE(v.logica().cambios());
    // Any other key, Shift alone included, marks the card changed.
    tfno->setFocus();
    tecla(tfno, Qt::Key_Shift);
    EXPECT_TRUE(v.logica().cambios());

    // Ctrl+2 copies the previous employee's value; the leaving date even empty.
    v.logica().siguiente();
    ASSERT_EQ(v.caja(kvApodo)->text(), QStringLiteral("Bea"));
    // Carries the text "2" as a real keyboard would, so a shortcut that was not consumed would
    // show up as an extra digit in the box.
    auto ctrl2 = [](QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_2, Qt::ControlModifier, QStringLiteral("2"));
        QApplication::sendEvent(w, &e);
    };
    tfno->setFocus();
    ctrl2(tfno);
    EXPECT_EQ(tfno->text(), QStringLiteral("111"));
    QLineEdit* cese = v.caja(kvCese);
    ASSERT_EQ(cese->text(), QStringLiteral("31-ene-24"));
    cese->setFocus();
    ctrl2(cese);
    EXPECT_TRUE(cese->text().isEmpty());
    QLineEdit* apodo = v.caja(kvApodo);
    apodo->setFocus();
    ctrl2(apodo);
    // The nickname is not copied: the box keeps "Bea" instead of taking "Ana".
    EXPECT_EQ(apodo->text(), QStringLiteral("Bea"));

    // Ctrl+Enter breaks a line of the observations; Enter alone does not.
    v.observaciones()->setFocus();
    QKeyEvent saltoCtrl(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QApplication::sendEvent(v.observaciones(), &saltoCtrl);
    EXPECT_EQ(v.observaciones()->toPlainText(), QStringLiteral("\n"));
}

} // namespace
