// The employee import from text files as the planner runs it: the menu's
// import command, a file chosen, the import window set as a planner sets it,
// "Importar" pressed. A table of files says what each gives: the employees
// written (or none) and the message the planner reads.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/ImportarEmpleados.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "exchange/ImportarTxt.h"
#include "exchange/ModeloVistaPrevia.h"
#include "exchange/RegistroIntercambio.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "platform/Statement.h"

#include <QRadioButton>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QStringEncoder>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

using AjusteVentana = std::function<void(ImportarTxt&)>;

// Field codes of the choices above the columns.
constexpr int kNombre = 2, kApellidos = 3, kApodo = 4, kNacido = 5, kCiudad = 9, kOmitir = -1, kCombinar = -2;

QByteArray utf16(const QString& t, bool le, bool marca) {
    QStringEncoder e(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE, QStringEncoder::Flag::Stateless);
    QByteArray b = e.encode(t);
    if (marca) b.prepend(le ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2));
    return b;
}

QByteArray latin1(const QString& t) {
    return t.toLatin1();
}

QString fecha(int y, int m, int d) {
    return QString::number(DiaNumero::deFecha(QDate(y, m, d)));
}

struct Caso {
    const char* nombre;
    QByteArray bytes;
    AjusteVentana ajuste;
    // "Apodo|Nombre|Apellidos|Ciudad|FechaNac" of every employee written, in order.
    QStringList esperados;
    // A fragment of a message the planner reads ("" when none is expected but the end).
    QString mensaje;
    bool ventana = true; // false: the file is refused before the window opens
};

class ImportarTexto : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarIntercambio();
        carpeta = EntornoPrueba::carpetaPrueba(); // first: it empties the test's folder
        empresa.emplace();
        empresa->abrirComoConexion();
        empresa->empleado(QStringLiteral("Existente"));
        empresa->empleado(QStringLiteral("Apodo1"));
        Utilidades::NuevaColEmpl();
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        empresa.reset();
    }

    // Runs the menu command on a file holding `bytes`; `ajuste` sets the
    // window and presses "Importar" (the window is cancelled when it stays).
    void importar(const QByteArray& bytes, const AjusteVentana& ajuste, bool* vista = nullptr,
                  const char* nombre = "empleados.txt") {
        ruta = carpeta + QLatin1Char('/') + QLatin1String(nombre);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        bool abierta = false;
        // The window shows once the file is chosen; it is looked for until then.
        QTimer buscar;
        QObject::connect(&buscar, &QTimer::timeout, [&] {
            auto* w = qobject_cast<ImportarTxt*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            buscar.stop();
            abierta = true;
            if (ajuste) ajuste(*w);
            w->cmdOK_Click();
            if (w->isVisible()) w->reject();
        });
        buscar.start(0);
        Menus::ImportarEmpleados();
        buscar.stop();
        QCoreApplication::processEvents();
        if (vista) *vista = abierta;
    }

    QStringList nuevos() {
        QStringList r;
        Statement s = glbConexion.prepare(
            "SELECT Apodo, Nombre, Apellidos, Ciudad, FechaNac FROM Empleados WHERE IdEmpleado > 2 ORDER BY IdEmpleado");
        while (s.step())
            r << QStringList{s.getText(0), s.getText(1), s.getText(2), s.getText(3), s.getText(4)}.join('|');
        return r;
    }

    std::optional<EmpresaPrueba> empresa;
    QString carpeta, ruta;
};

TEST_F(ImportarTexto, EveryFileGivesWhatTheTableSays) {
    const QString nac = fecha(1990, 2, 1);
    const auto nombreCiudad = [](ImportarTxt& w) {
        w.cmbCampo_Click(1, kNombre);
        w.cmbCampo_Click(2, kCiudad);
    };
    const QString fin = QStringLiteral("La importación ha finalizado.");
    const QList<Caso> casos = {
        {"UTF-8, tabs, LF", QStringLiteral("Ana\tAna María\tMálaga\nLuis\tLuis\tSevilla\n").toUtf8(), nombreCiudad,
         {"Ana|Ana María||Málaga|", "Luis|Luis||Sevilla|"}, fin},
        {"UTF-8 with its mark, semicolons, CR LF",
         "\xEF\xBB\xBF" + QStringLiteral("Íñigo;Íñigo;Cádiz\r\nZoé;Zoé;León\r\n").toUtf8(),
         [&](ImportarTxt& w) {
             w.cmbDelimitador_Click(QStringLiteral("punto y coma"));
             nombreCiudad(w);
         },
         {"Íñigo|Íñigo||Cádiz|", "Zoé|Zoé||León|"}, fin},
        {"Windows-1252, commas, CR", latin1(QStringLiteral("Muñoz,Begoña,Logroño\rPeña,Ñuño,Álava\r")),
         [&](ImportarTxt& w) {
             w.cmbDelimitador_Click(QStringLiteral("coma"));
             nombreCiudad(w);
         },
         {"Muñoz|Begoña||Logroño|", "Peña|Ñuño||Álava|"}, fin},
        {"UTF-16 LE with its mark", utf16(QStringLiteral("Jürgen\tJürgen\tÉcija\r\n"), true, true), nombreCiudad,
         {"Jürgen|Jürgen||Écija|"}, fin},
        {"UTF-16 BE without a mark", utf16(QStringLiteral("Çelik\tÇelik\tÓrgiva\n"), false, false), nombreCiudad,
         {"Çelik|Çelik||Órgiva|"}, fin},
        {"UTF-8 read as Windows-1252 when the planner chooses it", QStringLiteral("Muñoz\n").toUtf8(),
         [](ImportarTxt& w) { w.cmbCodificacion_Click(2); },
         {"MuÃ±oz||||"}, fin},
        {"fixed width, detected, with a date",
         QStringLiteral("ANA    Ana     01/02/1990\nLUIS   Luis    \nPEPE   José    15/03/1985\n").toUtf8(),
         [](ImportarTxt& w) {
             EXPECT_TRUE(w.fijo());
             w.cmbCampo_Click(1, kNombre);
             w.cmbCampo_Click(2, kNacido);
         },
         {"ANA|Ana|||" + nac, "LUIS|Luis|||", "PEPE|José|||" + fecha(1985, 3, 15)}, fin},
        {"fixed width, two columns combined",
         QStringLiteral("ANA  Ana  Gil  Ruiz\nLUIS Luis Paz  Sanz\n").toUtf8(),
         [](ImportarTxt& w) {
             w.cmbCampo_Click(1, kNombre);
             w.cmbCampo_Click(3, kCombinar); // the surnames are one field
             w.cmbCampo_Click(2, kApellidos);
         },
         {"ANA|Ana|Gil Ruiz||", "LUIS|Luis|Paz Sanz||"}, fin},
        {"quotes are ordinary characters: a field ends at the delimiter",
         QStringLiteral("Ana,\"García, López\"\nLuis,\"Gil\n").toUtf8(),
         [](ImportarTxt& w) {
             w.optDelimitado()->click(); // the short second line looks like columns
             w.cmbDelimitador_Click(QStringLiteral("coma"));
             EXPECT_EQ(w.modelo().rowCount(), 2);
             w.cmbCampo_Click(1, kApellidos);
             w.cmbCampo_Click(2, kCiudad);
         },
         {"Ana||\"García|López\"|", "Luis||\"Gil||"}, fin},
        {"a date that does not exist", QStringLiteral("Ana\t31/02/2020\n").toUtf8(),
         [](ImportarTxt& w) { w.cmbCampo_Click(1, kNacido); }, {},
         QStringLiteral("El campo Nacido tiene valores no convertibles a fecha.\r\n\r\nNo se importará el archivo.")},
        {"a nickname twice, in other letter case and accents", QStringLiteral("Ángel\nANGEL\n").toUtf8(), {}, {},
         QStringLiteral("No puede haber dos empleados con el mismo apodo.")},
        {"a nickname the company has", QStringLiteral("Nuevo\nexistente\n").toUtf8(), {}, {},
         QStringLiteral("Error al importar: No puede haber dos empleados con el mismo apodo.\r\nNo se importará el archivo.")},
        {"a blank nickname given one the company has", QStringLiteral("Ana\tA\n\n\n \tB\n\r\n").toUtf8(),
         [](ImportarTxt& w) { w.cmbCampo_Click(1, kNombre); }, {},
         QStringLiteral("Error al importar: No puede haber dos empleados con el mismo apodo.\r\nNo se importará el archivo.")},
        {"no nickname column: a number the company has", QStringLiteral("Ana\nLuis\n").toUtf8(),
         [](ImportarTxt& w) { w.cmbCampo_Click(0, kNombre); }, {},
         QStringLiteral("Error al importar: No puede haber dos empleados con el mismo apodo.")},
        {"a header row skipped", QStringLiteral("Apodo\tNombre\nAna\tAna\n").toUtf8(),
         [](ImportarTxt& w) {
             w.UpDown1_Change(2);
             w.cmbCampo_Click(1, kNombre);
         },
         {"Ana|Ana|||"}, fin},
        {"a field chosen twice", QStringLiteral("Ana\tA\tB\n").toUtf8(),
         [](ImportarTxt& w) {
             w.cmbCampo_Click(1, kNombre);
             w.cmbCampo_Click(2, kNombre);
         },
         {}, QStringLiteral("El campo 'Nombre' está repetido.")},
        {"a value over 50 characters", (QStringLiteral("Ana\t") + QString(51, QLatin1Char('x')) + "\n").toUtf8(),
         [](ImportarTxt& w) { w.cmbCampo_Click(1, kCiudad); }, {},
         QStringLiteral("Hay filas con el campo 'Ciudad' demasiado extenso.")},
        {"a text of two characters", QByteArray("A\n"), {}, {}, QStringLiteral("No ha sido posible importar el archivo:")},
        {"a binary file", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), {}, {},
         QStringLiteral("El archivo no es un archivo de texto:"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Respuestas::instancia().limpiar();
        glbConexion.exec("DELETE FROM Empleados WHERE IdEmpleado > 2");
        bool vista = false;
        importar(c.bytes, c.ajuste, &vista);
        EXPECT_EQ(vista, c.ventana);
        EXPECT_EQ(nuevos().join(" / ").toStdString(), c.esperados.join(" / ").toStdString());
        EXPECT_TRUE(Respuestas::instancia().contiene(c.mensaje)) << Respuestas::instancia().textos().join('|').toStdString();
        if (c.esperados.isEmpty()) {
            EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("La importación ha finalizado.")));
        }
    }
}

// Nicknames given by number: Apodo1, Apodo2… in the order of the rows, an
// empty row taking no number, with or without a nickname column.
TEST_F(ImportarTexto, NicknamesAreNumberedInTheOrderOfTheRows) {
    glbConexion.exec("UPDATE Empleados SET Apodo = 'Otro' WHERE Apodo = 'Apodo1'");
    importar(QStringLiteral("Ana\tA\n\n\n \tB\n\tC\n").toUtf8(), [](ImportarTxt& w) { w.cmbCampo_Click(1, kNombre); });
    EXPECT_EQ(nuevos(), (QStringList{"Ana|A|||", "Apodo1|B|||", "Apodo2|C|||"}));
    glbConexion.exec("DELETE FROM Empleados WHERE IdEmpleado > 2");
    importar(QStringLiteral("Ana\n\nLuis\n").toUtf8(), [](ImportarTxt& w) { w.cmbCampo_Click(0, kNombre); });
    EXPECT_EQ(nuevos(), (QStringList{"Apodo1|Ana|||", "Apodo2|Luis|||"}));
}

// A file over the size limit is refused before anything is read into the window.
TEST_F(ImportarTexto, ATooLargeFileIsRefused) {
    ruta = carpeta + QStringLiteral("/grande.txt");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Ana\n");
    ASSERT_TRUE(f.resize(17 * 1024 * 1024));
    f.close();
    bool abierta = false;
    QTimer buscar;
    QObject::connect(&buscar, &QTimer::timeout, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            abierta = true;
            w->close();
        }
    });
    buscar.start(0);
    Menus::ImportarEmpleados();
    EXPECT_FALSE(abierta);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("demasiado grande")));
    EXPECT_TRUE(nuevos().isEmpty());
}

// Each format keeps its own choices; the import adds the employees to the
// collections the views read.
TEST_F(ImportarTexto, FormatsKeepTheirChoicesAndTheCollectionsGrow) {
    importar(QStringLiteral("ANA   Ana\nLUIS  Luis\n").toUtf8(), [](ImportarTxt& w) {
        ASSERT_TRUE(w.fijoDisponible());
        ASSERT_TRUE(w.fijo());
        w.cmbCampo_Click(1, kNombre);
        w.optDelimitado()->click();
        EXPECT_FALSE(w.fijo());
        EXPECT_EQ(w.codigoColumna(1), kNombre); // carried over the first time
        EXPECT_EQ(w.modelo().filas()[0][0], QStringLiteral("ANA   Ana"));
        w.cmbCampo_Click(1, kOmitir);
        w.optFijo()->click();
        EXPECT_EQ(w.codigoColumna(1), kNombre);
        EXPECT_EQ(w.modelo().filas()[0][1], QStringLiteral("Ana"));
        w.optDelimitado()->click();
        EXPECT_EQ(w.codigoColumna(1), kOmitir);
        w.optFijo()->click();
    });
    EXPECT_EQ(nuevos(), (QStringList{"ANA|Ana|||", "LUIS|Luis|||"}));
    EXPECT_EQ(glbColEmpl.Count(), 4);
    EXPECT_NE(glbColApodos.buscar(QString::number(4)), nullptr);
}

} // namespace

namespace {

// The keys of the window: Up or Down anywhere give the preview the keyboard;
// in the preview Enter moves the row cursor down (not past the last row),
// Left and Right scroll 100 twips (not past either end). The first row is
// not typed into. The fixed-width picture is the figure of 795 x 915 twips.
TEST_F(ImportarTexto, LasTeclasDeLaVentanaYLaVistaPrevia) {
    QByteArray texto;
    for (int i = 0; i < 3; ++i) {
        QStringList campos;
        for (int c = 0; c < 12; ++c) campos << QStringLiteral("campo%1_%2_%3").arg(i).arg(c).arg(QString(30, QLatin1Char('x')));
        texto += campos.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    }
    importar(texto, [](ImportarTxt& w) {
        w.activateWindow();
        QApplication::processEvents();
        auto* vista = w.findChild<QTableView*>();
        auto* fila1 = w.findChild<QSpinBox*>();
        ASSERT_TRUE(vista && fila1);
        QTest::keyClicks(fila1->findChild<QLineEdit*>(), QStringLiteral("5"));
        EXPECT_EQ(fila1->value(), 1);
        w.optDelimitado()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_TRUE(vista->hasFocus());
        vista->selectRow(0);
        for (int esperada : {1, 2, 2}) {
            QTest::keyClick(vista, Qt::Key_Return);
            EXPECT_EQ(vista->currentIndex().row(), esperada);
        }
        QScrollBar* h = vista->horizontalScrollBar();
        ASSERT_GT(h->maximum(), 20);
        const int paso = 100 * 96 / 1440;
        h->setValue(0);
        QTest::keyClick(vista, Qt::Key_Left);
        EXPECT_EQ(h->value(), 0);
        QTest::keyClick(vista, Qt::Key_Right);
        EXPECT_EQ(h->value(), paso);
        QTest::keyClick(vista, Qt::Key_Left);
        EXPECT_EQ(h->value(), 0);
        h->setValue(h->maximum() - paso + 1);
        QTest::keyClick(vista, Qt::Key_Right);
        EXPECT_EQ(h->value(), h->maximum() - paso + 1);
        const QPixmap monigote = w.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap();
        EXPECT_EQ(monigote.size(), QSize(795 / 15, 915 / 15));
    });
}

} // namespace

namespace {

// The window opens at 10000 x 6000 twips unless its texts need more. A file
// of aligned columns opens in fixed width; after each change of format the
// options' texts are whole beside the delimiter or the picture, the place of
// the delimiter does not move, and the keyboard is on the last field choice.
TEST_F(ImportarTexto, ElTamanoYElCambioDeFormato) {
    bool abierta = false;
    importar(QStringLiteral("ANA   Ana\nLUIS  Luis\n").toUtf8(), [](ImportarTxt& w) {
        QApplication::processEvents();
        const QSize minimo = w.minimumSizeHint();
        EXPECT_EQ(w.size(), QSize(qMax(10000 / 15, minimo.width()), qMax(6000 / 15, minimo.height())));
        ASSERT_TRUE(w.fijo());
        auto* ultimo = w.findChild<QComboBox*>(QStringLiteral("cmbCampo17"));
        auto* delimitador = w.findChild<QLabel*>(QStringLiteral("Image1"));
        ASSERT_TRUE(ultimo && delimitador);
        const int lugar = delimitador->x();
        for (QRadioButton* o : {w.optDelimitado(), w.optFijo(), w.optDelimitado()}) {
            w.findChild<QSpinBox*>()->setFocus();
            o->click();
            QApplication::processEvents();
            EXPECT_EQ(w.fijo(), o == w.optFijo());
            EXPECT_GE(w.optDelimitado()->width(), w.optDelimitado()->sizeHint().width());
            EXPECT_GE(w.optFijo()->width(), w.optFijo()->sizeHint().width());
            EXPECT_EQ(delimitador->x(), lugar);
            EXPECT_EQ(w.focusWidget(), ultimo);
        }
    }, &abierta);
    EXPECT_TRUE(abierta);
}

} // namespace
