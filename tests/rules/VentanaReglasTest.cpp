#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "comments/CampoFecha.h"
#include "outside/CalendarioMes.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "core/UtilidadesCarpetas.h"
#include "core/VentanaAyuda.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"
#include "platform/Database.h"
#include "printing/IconoImprimir.h"
#include "rules/ArchivoReglas.h"
#include "rules/DefinirRegla.h"
#include "rules/FrmPeriodo.h"
#include "rules/ModeloResultados.h"
#include "rules/RegistroReglas.h"
#include "rules/frmReglas.h"
#include "rules/frmResRevisar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The sample company of these tests: Ana works two 24-hour days in January 2024.
class VentanaReglasTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        empresa.emplace();
        empresa->abrirComoConexion();
        ana = empresa->empleado(QStringLiteral("Ana"));
        const int d24 = empresa->tipoTurno(QStringLiteral("D"), {{h(8), h(8)}});
        empresa->turno(ana, dia(2024, 1, 3), d24);
        empresa->turno(ana, dia(2024, 1, 4), d24);
        glbReglas().clear();
        glbRevisionPeriodo().reset();
        glbOpciones = TipoOpciones{};
        glbPrimerDia = dia(2024, 1, 17);
        Respuestas::instancia().limpiar();
        registrarReglas();
        principal.emplace();
        carpeta_ = QDir(EntornoPrueba::raiz()).filePath(QStringLiteral("reglas"));
        QDir(carpeta_).removeRecursively();
        QDir().mkpath(carpeta_);
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        RegistroVistas::instancia().vaciar();
        principal.reset();
        empresa.reset();
        glbReglas().clear();
        glbRevisionPeriodo().reset();
    }
    // Análisis › Revisión › Gestión Reglas.
    frmReglas* abrirReglas() {
        principal->accion(QStringLiteral("mnureglas"))->setEnabled(true);
        principal->accion(QStringLiteral("mnureglas"))->trigger();
        return frmReglas::abierta();
    }
    // Runs `f` on the modal dialog of type D that `abrir` opens.
    template <typename D> bool enDialogo(const std::function<void()>& abrir, const std::function<void(D&)>& f) {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!d) return;
            visto = true;
            f(*d);
            if (d->isVisible()) d->reject();
        });
        abrir();
        return visto;
    }
    void elegirArchivo(const QString& ruta) {
        Dialogos::ponerRespondedor([ruta](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    }
    // The window opened again on an empty rule set, the company remembering ruta.
    frmReglas* reabrirRecordando(const QString& ruta) {
        Statement s = glbConexion.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 5");
        s.bindAll(ruta);
        s.exec();
        RegistroVistas::instancia().vaciar();
        glbReglas().clear();
        Respuestas::instancia().limpiar();
        return abrirReglas();
    }
    QString opcion5() {
        Statement s = glbConexion.prepare("SELECT Valor FROM Opciones WHERE IdOpcion = 5");
        return s.step() ? s.getText(0) : QStringLiteral("<none>");
    }
    QString carpeta() const { return carpeta_; }
    // A rules file written in the test's folder: its path.
    QString archivo(const QString& nombre, const QByteArray& contenido) {
        const QString ruta = QDir(carpeta_).filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    QString carpeta_;
    int ana = 0;
    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
};

// A rule set built in the editor, saved, opened again from the remembered
// file, reviewed from the period dialog into the results window; "Revisa Ya!"
// reviews the same period again.
TEST_F(VentanaReglasTest, BuildSaveReopenAndReview) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Gestión Reglas"));
    EXPECT_EQ(v->lista()->count(), 0);
    EXPECT_FALSE(v->aviso()->isHidden());
    EXPECT_FALSE(v->boton(QStringLiteral("Revisar"))->isEnabled());
    EXPECT_EQ(v->boton(QStringLiteral("Guardar"))->toolTip(), QStringLiteral("No hay reglas que guardar"));

    // "+": daily hours over 8, then work after a special shift.
    ASSERT_TRUE(enDialogo<DefinirRegla>([&] { v->AddRegla(); }, [](DefinirRegla& d) {
        d.comboRegla()->setCurrentIndex(2);
        d.txtDias()->setText(QStringLiteral("8"));
        EXPECT_TRUE(d.cmdOK_Click());
    }));
    ASSERT_TRUE(enDialogo<DefinirRegla>([&] { v->AddRegla(); }, [](DefinirRegla& d) {
        EXPECT_EQ(d.comboRegla()->currentIndex(), 2) << "opens on the kind last accepted";
        d.comboRegla()->setCurrentIndex(22);
        EXPECT_TRUE(d.cmdOK_Click());
    }));
    ASSERT_EQ(v->lista()->count(), 2);
    EXPECT_EQ(v->lista()->item(0)->text(), QStringLiteral("Horas máximas diarias = 8"));
    EXPECT_EQ(v->lista()->item(1)->text(), QStringLiteral("Días trabajados tras un turno especial"));
    EXPECT_TRUE(v->aviso()->isHidden());

    const QString ruta = QDir(carpeta()).filePath(QStringLiteral("reglas.rgl"));
    elegirArchivo(ruta);
    v->GuardarReg();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2;;8;;;;\r\n22;;10;;;;\r\n"));
    EXPECT_EQ(opcion5(), ruta);

    // Closed and opened again on an empty set: the remembered file is loaded.
    RegistroVistas::instancia().vaciar();
    glbReglas().clear();
    v = abrirReglas();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->lista()->count(), 2);

    // "Revisar": the period dialog reviews January; the results window lists.
    ASSERT_TRUE(enDialogo<FrmPeriodo>([&] { v->RevisarRegla(); }, [](FrmPeriodo& d) {
        EXPECT_EQ(d.desde()->fecha(), dia(2024, 1, 1));
        EXPECT_EQ(d.hasta()->fecha(), dia(2024, 1, 31));
        EXPECT_TRUE(d.Command1_Click());
        EXPECT_FALSE(d.isVisible()) << "closes when something was found";
    }));
    auto* res = dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
    ASSERT_NE(res, nullptr);
    ASSERT_EQ(res->modelo()->rowCount(), 2);
    EXPECT_EQ(res->modelo()->index(0, 2).data().toString(), QStringLiteral("Más de 8 hs. en un día."));
    EXPECT_EQ(res->estado()->text(), QStringLiteral("2 resultados"));
    EXPECT_TRUE(res->windowTitle().startsWith(QStringLiteral("Resultados de la revisión (01-")));
    EXPECT_EQ(*glbRevisionPeriodo(), std::make_pair(dia(2024, 1, 1), dia(2024, 1, 31)));

    // "Revisa Ya!" is enabled and reviews the same period with the set now in memory.
    ASSERT_TRUE(principal->accion(QStringLiteral("mnuRevisaYa"))->isEnabled());
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;30;;;;"), nullptr)};
    principal->accion(QStringLiteral("mnuRevisaYa"))->trigger();
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("Revisión efectuada: No hay turnos que incumplan las reglas (del 01-")));
}

// A file with a line that is no rule is refused by the listing: the rule set
// it replaced is emptied, the message names the file and nothing more, and the
// path stays remembered until the window next opens. A failed write says so
// and remembers nothing.
TEST_F(VentanaReglasTest, RefusedFilesEmptyTheSetAndStayRememberedTillTheWindowOpens) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    const struct {
        const char* nombre;
        QByteArray contenido;
    } casos[] = {
        {"tres.rgl", "2;;8;;;;\r\n2;;8\r\n"},
        {"letra.rgl", "x;;8;;;;\r\n"},
    };
    QString rechazado;
    for (const auto& c : casos) {
        glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr)};
        v->ReglasAListbox();
        rechazado = archivo(QString::fromUtf8(c.nombre), c.contenido);
        Respuestas::instancia().limpiar();
        elegirArchivo(rechazado);
        v->AbrirRgl();
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << c.nombre;
        EXPECT_EQ(Respuestas::instancia().mostrados()[0].texto,
                  QStringLiteral("El archivo:\r\n\"") + rechazado +
                      QStringLiteral("\"\r\n\r\nno parece ser un archivo de reglas correcto."))
            << c.nombre;
        EXPECT_TRUE(glbReglas().empty()) << c.nombre;
        EXPECT_EQ(v->lista()->count(), 0) << c.nombre;
        EXPECT_TRUE(v->aviso()->isVisibleTo(v)) << c.nombre;
        EXPECT_EQ(opcion5(), rechazado) << c.nombre;
    }
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr)};
    v->ReglasAListbox();
    Statement borra = glbConexion.prepare("UPDATE Opciones SET Valor = '' WHERE IdOpcion = 5");
    borra.exec();
    // A file that is gone: the message offers the help on opening files.
    Respuestas::instancia().limpiar();
    elegirArchivo(QDir(carpeta()).filePath(QStringLiteral("ido.rgl")));
    v->AbrirRgl();
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_EQ(Respuestas::instancia().mostrados()[0].texto, QStringLiteral("Hubo un error al abrir el archivo de reglas"));
    EXPECT_TRUE(Respuestas::instancia().mostrados()[0].estilo & Msg::HelpButton);
    EXPECT_EQ(Respuestas::instancia().mostrados()[0].contextoAyuda, 1033);
    Respuestas::instancia().limpiar();
    elegirArchivo(QDir(carpeta()).filePath(QStringLiteral("no/existe/r.rgl")));
    v->GuardarReg();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se pudo guardar el archivo")));
    EXPECT_EQ(opcion5(), QString());

    // A remembered file that has gone, or that is not a rules file, is
    // forgotten without a word when the window opens.
    const QString texto = QDir(carpeta()).filePath(QStringLiteral("reglas.txt"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2;;8;;;;\r\n");
    }
    for (const QString& recordado :
         {QDir(carpeta()).filePath(QStringLiteral("ido.rgl")), texto, carpeta(), rechazado}) {
        v = reabrirRecordando(recordado);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->lista()->count(), 0) << recordado.toStdString();
        EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
        EXPECT_EQ(opcion5(), QString());
    }
}

// A rules file without a single rule is told by its error number and loads
// nothing; remembered by the company, it stays remembered and the window opens
// empty.
TEST_F(VentanaReglasTest, AFileWithoutRulesIsToldByItsErrorNumber) {
    glbErrores.setDestination(QDir(carpeta()).filePath(QStringLiteral("Errores.log")));
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr)};
    v->ReglasAListbox();
    for (const QByteArray& contenido : {QByteArray(), QByteArray("\r\n\r\n")}) {
        const QString ruta = archivo(QStringLiteral("vacio.rgl"), contenido);
        Respuestas::instancia().limpiar();
        elegirArchivo(ruta);
        v->AbrirRgl();
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
        const MensajeSolicitud& m = Respuestas::instancia().mostrados()[0];
        EXPECT_EQ(m.texto, QStringLiteral("Error nº:9\r\nEl archivo de reglas no contiene ninguna regla"));
        EXPECT_TRUE(m.estilo & Msg::HelpButton);
        EXPECT_EQ(m.contextoAyuda, 1033);
        EXPECT_EQ(glbReglas().size(), 1u);
        EXPECT_EQ(v->lista()->count(), 1);
        EXPECT_EQ(opcion5(), QString());

        v = reabrirRecordando(ruta);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->lista()->count(), 0);
        EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
        EXPECT_EQ(opcion5(), ruta) << "still remembered";
        glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr)};
        v->ReglasAListbox();
        Statement borra = glbConexion.prepare("UPDATE Opciones SET Valor = '' WHERE IdOpcion = 5");
        borra.exec();
    }
    QFile log(glbErrores.Destination());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("Procedimiento = Reglas \\ CargarRgl")), 4);
}

// A check that cannot run (here a company file whose employees have lost
// their city column) is logged under the check's name on the error stack,
// though it ran beside the window; it ends the review: the rule after it is
// not run, nothing is listed and the dialog tells an exception.
TEST_F(VentanaReglasTest, ACheckThatCannotRunIsLoggedUnderItsName) {
    glbErrores.setDestination(QDir(carpeta()).filePath(QStringLiteral("Errores.log")));
    glbConexion.exec("PRAGMA foreign_keys = OFF");
    glbConexion.exec("CREATE TABLE E2 AS SELECT IdEmpleado, FechaAntig, Cese, Apodo, Nombre, Apellidos FROM Empleados");
    glbConexion.exec("DROP TABLE Empleados");
    glbConexion.exec("ALTER TABLE E2 RENAME TO Empleados");
    glbConexion.exec("PRAGMA foreign_keys = ON");
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    elegirArchivo(archivo(QStringLiteral("ciudad.rgl"), "2;;8;Ciudad;= ;Madrid;\r\n10;;30;;;;\r\n"));
    v->AbrirRgl();
    ASSERT_EQ(v->lista()->count(), 2);
    Respuestas::instancia().limpiar();
    ASSERT_TRUE(enDialogo<FrmPeriodo>([&] { v->RevisarRegla(); }, [](FrmPeriodo& d) { EXPECT_TRUE(d.Command1_Click()); }));
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const MensajeSolicitud m = Respuestas::instancia().mostrados().at(0);
    EXPECT_EQ(m.texto, QStringLiteral("Ocurrió una excepción.\n\nCompruebe los resultados."));
    EXPECT_EQ(m.estilo, Msg::Exclamation | Msg::HelpButton);
    EXPECT_EQ(m.contextoAyuda, 1033);
    EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")), nullptr)
        << "the rest between the two days is not checked";

    QFile log(glbErrores.Destination());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_EQ(texto.count(QStringLiteral("ErrorNumber = ")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Procedimiento = clsRegla \\ FiltroSql"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PilaLlamadas = 01  Varios \\ Revision\r\n02    clsRegla \\ revisa\r\n"
                                              "03      clsRegla \\ HsMaxDia\r\n04        clsRegla \\ FiltroSql\r\n")))
        << texto.toStdString();
}

// An older file (a first line "Concepto...") is rewritten without that line
// only when the planner agrees.
TEST_F(VentanaReglasTest, OlderFilesAreConvertedOnlyWithConsent) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    const QString ruta = QDir(carpeta()).filePath(QStringLiteral("viejo.rgl"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Concepto;Dias;Valor\r\n2;;8;;;;\r\n");
    }
    elegirArchivo(ruta);
    Respuestas::instancia().encolar(Msg::No);
    v->AbrirRgl();
    EXPECT_TRUE(glbReglas().empty());
    EXPECT_TRUE(ArchivoReglas::EsVersionAnterior(ruta));
    Respuestas::instancia().encolar(Msg::Yes);
    v->AbrirRgl();
    ASSERT_EQ(glbReglas().size(), 1u);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2;;8;;;;\r\n"));
    EXPECT_EQ(opcion5(), ruta);

    // Remembered by the company, an older file gets the same question when
    // the window opens on an empty rule set: No leaves the file, the set
    // empty and the path remembered; Yes converts and lists it.
    const QString recordado = archivo(QStringLiteral("recordado.rgl"), "Concepto;Dias\r\n3;;6;;;;\r\n");
    for (const Msg::Respuesta respuesta : {Msg::No, Msg::Yes}) {
        Statement s = glbConexion.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 5");
        s.bindAll(recordado);
        s.exec();
        RegistroVistas::instancia().vaciar();
        glbReglas().clear();
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(respuesta);
        v = abrirReglas();
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
        EXPECT_EQ(Respuestas::instancia().mostrados()[0].texto,
                  QStringLiteral("El archivo de reglas :\r\n") + recordado +
                      QStringLiteral("\r\npertenece a una versión anterior a la actual.\r\n\r\n"
                                     "¿Quiere actualizarlo a la versión actual?"));
        EXPECT_EQ(opcion5(), recordado);
        EXPECT_EQ(ArchivoReglas::EsVersionAnterior(recordado), respuesta == Msg::No);
        ASSERT_EQ(v->lista()->count(), respuesta == Msg::No ? 0 : 1);
    }
    EXPECT_EQ(v->lista()->item(0)->text(), QStringLiteral("Horas mínimas diarias = 6"));
}

// A line with a kind off the table, an empty limit or a column off the list
// loads and is listed as it is, and goes back to the file unchanged.
TEST_F(VentanaReglasTest, LinesTheReviewCannotUseWhollyAreListedAsTheyAre) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    const QByteArray lineas = "24;;10;;;;\r\n2;;;;;;\r\n2;;10;Foto;= ;x;\r\n2;;abc;;;;\r\n2;;40000;;;;\r\n"
                              "21;x;40;;;;\r\n5;;30;;;;Otra\r\n2;;8;Dpto;= ;" + QByteArray(51, 'v') + ";\r\n";
    elegirArchivo(archivo(QStringLiteral("raras.rgl"), lineas));
    Respuestas::instancia().limpiar();
    v->AbrirRgl();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    ASSERT_EQ(v->lista()->count(), 8);
    EXPECT_EQ(v->lista()->item(0)->text(), QStringLiteral(" = 10"));
    EXPECT_EQ(v->lista()->item(1)->text(), QStringLiteral("Horas máximas diarias = "));
    EXPECT_EQ(v->lista()->item(2)->text(), QStringLiteral("Horas máximas diarias = 10  (Foto= x )"));
    EXPECT_EQ(v->lista()->item(3)->text(), QStringLiteral("Horas máximas diarias = abc"));
    EXPECT_EQ(v->lista()->item(4)->text(), QStringLiteral("Horas máximas diarias = 40000"));
    EXPECT_EQ(v->lista()->item(5)->text(), QStringLiteral("Horas máximas en x días = 40"));
    EXPECT_EQ(v->lista()->item(6)->text(), QStringLiteral("Horas mínimas semanales = 30 (Excluir permisos)"));
    EXPECT_EQ(v->lista()->item(7)->text(),
              QStringLiteral("Horas máximas diarias = 8  (Dpto= ") + QString(51, u'v') + QStringLiteral(" )"));
    const QString copia = QDir(carpeta()).filePath(QStringLiteral("copia.rgl"));
    elegirArchivo(copia);
    v->GuardarReg();
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), lineas);
}

// "-" and Delete take the selected rule, or the first with none selected;
// the line before the deleted one is selected after.
TEST_F(VentanaReglasTest, DeletingSelectsTheLineBefore) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    for (const char* l : {"2;;1;;;;", "2;;2;Apodo;= ;a;", "2;;3;Apodo;= ;b;", "2;;4;Apodo;= ;c;", "2;;5;Apodo;= ;d;"})
        glbReglas().push_back(*Regla::desdeLinea(QString::fromUtf8(l), nullptr));
    v->ReglasAListbox();
    v->lista()->setCurrentRow(3);
    v->DelRegla();
    ASSERT_EQ(glbReglas().size(), 4u);
    EXPECT_EQ(glbReglas()[3].valor, 5);
    EXPECT_EQ(v->lista()->currentRow(), 2);
    v->lista()->clearSelection();
    v->DelRegla();
    EXPECT_EQ(glbReglas().front().valor, 2);
    while (!glbReglas().empty()) v->DelRegla();
    EXPECT_FALSE(v->aviso()->isHidden());
    EXPECT_FALSE(v->boton(QStringLiteral("Revisar"))->isEnabled());
}

// The editor says what it refuses and keeps its entries; an accepted filter
// on a date field is stored as a date.
TEST_F(VentanaReglasTest, EditorRefusesAndKeepsItsEntries) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(enDialogo<DefinirRegla>([&] { v->AddRegla(); }, [](DefinirRegla& d) {
        // A refusal is told in the message box only: nothing in the dialog repeats it.
        const auto soloEnLaCaja = [&d] {
            for (const QLabel* l : d.findChildren<QLabel*>())
                for (const QString& m : Respuestas::instancia().textos())
                    if (l->text() == m) return false;
            return !Respuestas::instancia().textos().isEmpty();
        };
        d.comboRegla()->setCurrentIndex(4);
        d.txtDias()->setText(QStringLiteral("4x"));
        Respuestas::instancia().limpiar();
        EXPECT_FALSE(d.cmdOK_Click());
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Introduzca un número entero de horas")));
        EXPECT_TRUE(soloEnLaCaja());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtDias()->text(), QStringLiteral("4x"));
        d.txtDias()->setText(QStringLiteral("40"));
        d.filtrar()->setChecked(true);
        d.cmbCampo()->setCurrentIndex(5);
        EXPECT_EQ(d.cmbOperador()->count(), 4);
        EXPECT_EQ(d.cmbOperador()->currentIndex(), -1);
        d.txtFiltro()->setText(QStringLiteral("Madrid;;;ExclVac"));
        d.cmbOperador()->setCurrentIndex(1);
        EXPECT_FALSE(d.cmdOK_Click());
        EXPECT_TRUE(soloEnLaCaja());
        EXPECT_TRUE(d.isVisible());
        d.txtFiltro()->setText(QStringLiteral("5 de marzo de 2020"));
        EXPECT_TRUE(d.cmdOK_Click());
    }));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Introduzca un número entero de horas")));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("no puede contener \";\"")));
    ASSERT_EQ(glbReglas().size(), 1u);
    EXPECT_EQ(glbReglas()[0].linea(), QStringLiteral("4;;40;FechaAntig;> ;05/03/2020;"));
    EXPECT_EQ(v->lista()->item(0)->text(), QStringLiteral("Horas máximas semanales = 40  (FechaAntig> 05/03/2020 )"));
}

// The editor keeps its width; its height and the buttons' place follow the
// filter frame, and every row fits above the buttons.
TEST_F(VentanaReglasTest, EditorSizeFollowsTheFilterFrame) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(enDialogo<DefinirRegla>([&] { v->AddRegla(); }, [](DefinirRegla& d) {
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        auto* cancelar = d.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        auto* marco = d.findChild<QWidget*>(QStringLiteral("FrameCriterios"));
        auto* filtrar = d.findChild<QWidget*>(QStringLiteral("Option2"));
        ASSERT_TRUE(ok && cancelar && marco && filtrar);
        const struct {
            bool filtro;
            int alto;
            int arriba;
        } casos[] = {{false, 3000, 1950}, {true, 4920, 3870}, {false, 3000, 1950}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.filtro);
            (c.filtro ? d.filtrar() : d.findChild<QRadioButton*>(QStringLiteral("Option1")))->setChecked(true);
            QApplication::processEvents();
            EXPECT_EQ(d.frameGeometry().size(), QSize(5910 / 15, c.alto / 15));
            EXPECT_EQ(ok->y(), c.arriba / 15);
            EXPECT_EQ(cancelar->y(), c.arriba / 15);
            EXPECT_LE(ok->geometry().bottom(), d.height());
            EXPECT_GT(cancelar->x(), ok->geometry().right());
            EXPECT_LE(cancelar->geometry().right(), d.width());
            const QWidget* ultimo = c.filtro ? marco : filtrar;
            EXPECT_LT(ultimo->mapTo(&d, QPoint(0, ultimo->height())).y(), c.arriba / 15);
        }
    }));
}

// The filter frame shows the small employee picture beside the field list.
TEST_F(VentanaReglasTest, TheFieldListHasItsPictureBesideIt) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(enDialogo<DefinirRegla>([&] { v->AddRegla(); }, [](DefinirRegla& d) {
        d.filtrar()->setChecked(true);
        auto* imagen = d.findChild<QLabel*>(QStringLiteral("Image1"));
        ASSERT_NE(imagen, nullptr);
        EXPECT_FALSE(imagen->pixmap().isNull());
        EXPECT_TRUE(imagen->isVisible());
        EXPECT_EQ(imagen->parentWidget()->objectName(), QStringLiteral("FrameCriterios"));
        const QRect campo = d.cmbCampo()->geometry();
        EXPECT_GE(imagen->geometry().left(), campo.right());
        EXPECT_TRUE(imagen->geometry().top() < campo.bottom() && imagen->geometry().bottom() > campo.top());
    }));
}

// The criterion box drops leading blanks as they are typed and, for a date
// field, writes a typed date in the date form when the focus leaves it; a
// number of days over 32000 is refused although its kind has hidden the box.
TEST_F(VentanaReglasTest, EditorCleansTheCriterionAndRefusesHiddenDaysOver32000) {
    principal->show();
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(enDialogo<DefinirRegla>([&] { v->AddRegla(); }, [](DefinirRegla& d) {
        d.comboRegla()->setCurrentIndex(21);
        d.txtXDias()->setText(QStringLiteral("40000"));
        d.comboRegla()->setCurrentIndex(2);
        ASSERT_FALSE(d.txtXDias()->isVisibleTo(&d));
        Respuestas::instancia().limpiar();
        EXPECT_FALSE(d.cmdOK_Click());
        EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QStringLiteral("No es posible introducir un valor mayor de 32000.")});

        d.filtrar()->setChecked(true);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.txtFiltro()->setFocus();
        QTest::keyClicks(d.txtFiltro(), QStringLiteral("  Ma"));
        EXPECT_EQ(d.txtFiltro()->text(), QStringLiteral("Ma"));
        QTest::keyClick(d.txtFiltro(), Qt::Key_Home);
        QTest::keyClicks(d.txtFiltro(), QStringLiteral(" "));
        EXPECT_EQ(d.txtFiltro()->text(), QStringLiteral("Ma"));
        QTest::keyClick(d.txtFiltro(), Qt::Key_End);
        QTest::keyClicks(d.txtFiltro(), QStringLiteral("d rid "));
        EXPECT_EQ(d.txtFiltro()->text(), QStringLiteral("Mad rid "));

        const struct {
            int campo;
            const char* tecleado;
            const char* alSalir;
        } casos[] = {{4, "1.2.1980", "01/02/1980"}, {6, " 5 de marzo de 2020 ", "05/03/2020"},
                     {4, "1980", "1980"},          {4, "ayer", "ayer"},
                     {8, "1.2.1980 ", "1.2.1980"}};
        for (const auto& c : casos) {
            d.cmbCampo()->setCurrentIndex(c.campo);
            d.txtFiltro()->setFocus();
            d.txtFiltro()->setText(QString::fromUtf8(c.tecleado));
            d.cmbOperador()->setFocus();
            EXPECT_EQ(d.txtFiltro()->text(), QString::fromUtf8(c.alSalir)) << c.tecleado;
        }
    }));
    EXPECT_TRUE(glbReglas().empty());
}

// Leaving a number box that holds anything but digits keeps the focus in it
// and says what it takes in a message box; "&Cancelar" leaves it freely, and
// a box of digits lets the focus go.
TEST_F(VentanaReglasTest, NumberBoxKeepsTheFocusUntilItHoldsDigits) {
    principal->show();
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(enDialogo<DefinirRegla>([&] { v->AddRegla(); }, [](DefinirRegla& d) {
        d.comboRegla()->setCurrentIndex(21);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const struct {
            QLineEdit* caja;
            const char* texto;
            const char* mensaje;
        } casos[] = {{d.txtDias(), "4x", "Introduzca un número entero de horas"},
                     {d.txtXDias(), "-1", "Introduzca un número entero."}};
        for (const auto& c : casos) {
            Respuestas::instancia().limpiar();
            c.caja->setFocus();
            c.caja->selectAll();
            QTest::keyClicks(c.caja, QString::fromUtf8(c.texto));
            // While it is typed the box keeps its colour and the dialog says nothing.
            EXPECT_NE(c.caja->palette().color(QPalette::Base), QColor(255, 0, 0)) << c.texto;
            const QLabel* aviso = d.findChild<QLabel*>(QStringLiteral("Aviso"));
            EXPECT_TRUE(!aviso || aviso->text().isEmpty()) << c.texto;
            QTest::keyClick(c.caja, Qt::Key_Tab);
            QTest::qWait(20);
            EXPECT_EQ(QApplication::focusWidget(), c.caja) << c.texto;
            EXPECT_TRUE(!aviso || aviso->text().isEmpty()) << c.texto << ": the message box says it";
            EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.texto;
            EXPECT_EQ(c.caja->palette().color(QPalette::Base), QColor(255, 0, 0)) << c.texto;

            c.caja->selectAll();
            QTest::keyClicks(c.caja, QStringLiteral("12"));
            EXPECT_NE(c.caja->palette().color(QPalette::Base), QColor(255, 0, 0)) << c.texto << ": a change clears the red";
            Respuestas::instancia().limpiar();
            QTest::keyClick(c.caja, Qt::Key_Tab);
            QTest::qWait(20);
            EXPECT_NE(QApplication::focusWidget(), c.caja) << c.texto << ": digits let it go";
            EXPECT_TRUE(Respuestas::instancia().textos().isEmpty()) << c.texto;
        }
        // Cancel takes the focus from a refused box without a word.
        d.txtDias()->setFocus();
        d.txtDias()->setText(QStringLiteral("4x"));
        Respuestas::instancia().limpiar();
        d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setFocus(Qt::MouseFocusReason);
        QTest::qWait(20);
        EXPECT_TRUE(Respuestas::instancia().textos().isEmpty());
    }));
    EXPECT_TRUE(glbReglas().empty());
}

// The period dialog's year arrows run without a bound; a month the dates
// cannot hold is refused when the review starts. A day taken in a calendar
// gives its box the focus.
TEST_F(VentanaReglasTest, PeriodDialogYearArrowsHaveNoBound) {
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;30;;;;"), nullptr)};
    FrmPeriodo d(nullptr, QDate(2012, 2, 29));
    d.elegirTipo(PeriodoBusqueda::MesAnyo);
    d.txtAnyo()->setText(QStringLiteral("9999"));
    d.cambiarAnyo(1);
    EXPECT_EQ(d.txtAnyo()->text(), QStringLiteral("10000"));
    d.txtAnyo()->setText(QStringLiteral("100"));
    d.cambiarAnyo(-1);
    EXPECT_EQ(d.txtAnyo()->text(), QStringLiteral("99"));
    Respuestas::instancia().limpiar();
    EXPECT_FALSE(d.Command1_Click());
    EXPECT_FALSE(d.nota()->isHidden()) << "refused with the dialog's note";

    d.elegirTipo(PeriodoBusqueda::Intervalo);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.desde()->alternarCalendario();
    emit d.desde()->calendario()->ClickDia(dia(2024, 3, 5));
    QApplication::processEvents();
    EXPECT_EQ(d.desde()->fecha(), dia(2024, 3, 5));
    EXPECT_EQ(d.focusWidget(), d.desde()->findChild<QLineEdit*>());
}

// The period dialog: a month of a year, a reversed interval refused, "Todo"
// without shifts, and a review that finds nothing keeps the dialog open.
TEST_F(VentanaReglasTest, PeriodDialogChoices) {
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;30;;;;"), nullptr)};
    {
        FrmPeriodo d(nullptr, QDate(2012, 2, 29));
        EXPECT_EQ(d.txtAnyo()->text(), QStringLiteral("2024"));
        d.elegirTipo(PeriodoBusqueda::MesAnyo);
        d.comboMes()->setCurrentIndex(11);
        d.cambiarAnyo(-14);
        ASSERT_TRUE(d.Command1_Click());
        EXPECT_EQ(*glbRevisionPeriodo(), std::make_pair(dia(2010, 12, 1), dia(2010, 12, 31)));
        EXPECT_FALSE(d.nota()->isHidden());
        EXPECT_EQ(d.nota()->text(),
                  QStringLiteral("Revisión efectuada: No hay turnos que incumplan las reglas\n (del ") +
                      QLocale().toString(QDate(2010, 12, 1), QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" al ") +
                      QLocale().toString(QDate(2010, 12, 31), QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(")"));
        d.elegirTipo(PeriodoBusqueda::Intervalo);
        d.elegirTipo(PeriodoBusqueda::MesAnyo);
        EXPECT_EQ(d.comboMes()->currentIndex(), 0) << "each choice starts at January";
        d.elegirTipo(PeriodoBusqueda::MesActual);
        ASSERT_TRUE(d.Command1_Click());
        EXPECT_EQ(*glbRevisionPeriodo(), std::make_pair(dia(2012, 2, 1), dia(2012, 2, 29)));
    }
    {
        FrmPeriodo d;
        EXPECT_EQ(d.desde()->fecha(), dia(2012, 2, 1)) << "opens on the last period reviewed";
        d.desde()->ponerFecha(dia(2024, 3, 2));
        d.hasta()->ponerFecha(dia(2024, 3, 1));
        d.elegirTipo(PeriodoBusqueda::Todo);
        Respuestas::instancia().limpiar();
        EXPECT_FALSE(d.Command1_Click());
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("La fecha inicial no puede ser posterior a la final")));
        EXPECT_EQ(*glbRevisionPeriodo(), std::make_pair(dia(2012, 2, 1), dia(2012, 2, 29)));
    }
    glbConexion.exec("DELETE FROM Turnos");
    FrmPeriodo d;
    d.elegirTipo(PeriodoBusqueda::Todo);
    EXPECT_FALSE(d.Command1_Click());
    EXPECT_EQ(d.nota()->text(),
              QStringLiteral("Sucedió una excepción. Es posible que no haya ningún turno en la empresa."));
}

// The window opens centred in the main window. With the focus in the list,
// either "+" key opens the rule editor and Delete deletes; a letter moves
// nothing (no type-ahead search).
TEST_F(VentanaReglasTest, KeysOfTheWindowReachItThroughTheListAndItOpensCentred) {
    // The main window starts maximised; this test sets a size of its own.
    principal->setWindowState(Qt::WindowNoState);
    principal->resize(1000, 700);
    principal->show();
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    for (const char* l : {"2;;1;;;;", "14;;5;;;;", "15;;5;;;;"})
        glbReglas().push_back(*Regla::desdeLinea(QString::fromUtf8(l), nullptr));
    v->ReglasAListbox();
    QApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QRect area = principal->mdi()->viewport()->rect();
    EXPECT_LE(std::abs(sub->frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(sub->frameGeometry().center().y() - area.center().y()), 1);

    v->lista()->setFocus();
    v->lista()->setCurrentRow(0);
    QTest::keyClick(v->lista(), Qt::Key_D);
    EXPECT_EQ(v->lista()->currentRow(), 0) << "no search as the planner types";
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        EXPECT_TRUE(enDialogo<DefinirRegla>([&] { QTest::keyClick(v->lista(), Qt::Key_Plus, m); },
                                            [](DefinirRegla&) {}))
            << "modifiers " << int(m);
    }
    v->lista()->setCurrentRow(1);
    QTest::keyClick(v->lista(), Qt::Key_Delete);
    ASSERT_EQ(glbReglas().size(), 2u);
    EXPECT_EQ(glbReglas()[1].tipo, 15);
}

// The results of a review started from the rule-set window open centred in
// the main window, with the printer's picture on "Imprimir". The notice of a
// rule with too many results stays in the status bar while the results are
// the active window and goes when the planner turns to another.
TEST_F(VentanaReglasTest, ResultsOpenCentredAndTheirNoticeGoesWhenLeft) {
    // The main window starts maximised; this test sets a size of its own.
    principal->setWindowState(Qt::WindowNoState);
    principal->resize(1200, 900);
    principal->show();
    const int partido = empresa->tipoTurno(QStringLiteral("P"), {{h(8), h(12)}, {h(14), h(18)}});
    {
        Transaction t(glbConexion);
        for (int d = 0; d < 500; ++d) empresa->turno(ana, dia(2024, 2, 1) + d, partido);
        t.commit();
    }
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("13;;1;;;;"), nullptr)};
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(enDialogo<FrmPeriodo>([&] { v->RevisarRegla(); }, [](FrmPeriodo& d) {
        d.elegirTipo(PeriodoBusqueda::Intervalo);
        d.desde()->ponerFecha(dia(2024, 2, 1));
        d.hasta()->ponerFecha(dia(2025, 12, 31));
        EXPECT_TRUE(d.Command1_Click());
    }));
    QApplication::processEvents();
    auto* res = dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
    ASSERT_NE(res, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(res->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QRect area = principal->mdi()->viewport()->rect();
    EXPECT_LE(std::abs(sub->frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(sub->frameGeometry().center().y() - area.center().y()), 1);

    // Closed larger than it opened, it opens again centred at that size.
    QTest::keyClick(res->lista(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")), nullptr);
    glbAnchoResRevisar = 900 * 15;
    glbAltoResRevisar = 700 * 15;
    principal->accion(QStringLiteral("mnuRevisaYa"))->trigger();
    QApplication::processEvents();
    res = dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
    ASSERT_NE(res, nullptr);
    sub = qobject_cast<QMdiSubWindow*>(res->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(res->size(), QSize(900, 700));
    EXPECT_LE(std::abs(sub->frameGeometry().center().x() - area.center().x()), 1) << sub->frameGeometry().x();
    EXPECT_LE(std::abs(sub->frameGeometry().center().y() - area.center().y()), 1) << sub->frameGeometry().y();

    const QAction* imprimir = res->findChild<QAction*>(QStringLiteral("Imprimir"));
    ASSERT_NE(imprimir, nullptr);
    EXPECT_EQ(imprimir->icon().pixmap(16).toImage(), IconoImprimir().pixmap(16).toImage());
    EXPECT_NE(imprimir->icon().pixmap(16).toImage(),
              res->style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16).toImage());

    const QString aviso = QStringLiteral("Una o varias reglas tienen demasiados resultados.");
    EXPECT_EQ(principal->mdi()->activeSubWindow(), sub);
    EXPECT_EQ(principal->StatusBar1()->currentMessage(), aviso);
    principal->mdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
    EXPECT_EQ(principal->StatusBar1()->currentMessage(), QString());
}

// A rules file whose lines carry more than seven fields loads, lists its
// rules and writes the further fields back unchanged.
TEST_F(VentanaReglasTest, FurtherFieldsAreKeptAndWrittenBack) {
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    elegirArchivo(archivo(QStringLiteral("mas.rgl"), "2;;8;;;;;nota\r\n21;7;40;;;;;;x;y\r\n"));
    v->AbrirRgl();
    ASSERT_EQ(v->lista()->count(), 2);
    EXPECT_EQ(v->lista()->item(0)->text(), QStringLiteral("Horas máximas diarias = 8"));
    EXPECT_EQ(v->lista()->item(1)->text(), QStringLiteral("Horas máximas en 7 días = 40"));
    const QString otra = QDir(carpeta()).filePath(QStringLiteral("otra.rgl"));
    elegirArchivo(otra);
    v->GuardarReg();
    QFile f(otra);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2;;8;;;;;nota\r\n21;7;40;;;;;;x;y\r\n"));
}

// A rules file written by an older program in Windows-1252 (no mark, not
// UTF-8) is read as such: its filter on "Logroño" selects the employee.
// Its rules may filter on any text column of the employees.
TEST_F(VentanaReglasTest, AWindows1252FileFiltersByItsAccentedText) {
    glbConexion.exec("UPDATE Empleados SET Ciudad = 'Logroño'");
    const QString ruta = QDir(carpeta()).filePath(QStringLiteral("ansi.rgl"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2;;8;Ciudad;= ;Logro\xF1o;\r\n");
        // Columns the editor does not offer but a file may name.
        for (const char* campo : {"Tfno2", "Observaciones", "RutaFoto"})
            f.write(QByteArray("2;;8;") + campo + ";= ;-;\r\n");
    }
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    elegirArchivo(ruta);
    v->AbrirRgl();
    ASSERT_EQ(v->lista()->count(), 4) << Respuestas::instancia().textos().join(u'|').toStdString();
    EXPECT_TRUE(v->lista()->item(0)->text().contains(QStringLiteral("Logroño"))) << v->lista()->item(0)->text().toStdString();
    ASSERT_TRUE(enDialogo<FrmPeriodo>([&] { v->RevisarRegla(); }, [](FrmPeriodo& d) { EXPECT_TRUE(d.Command1_Click()); }));
    auto* res = dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
    ASSERT_NE(res, nullptr) << Respuestas::instancia().textos().join(u'|').toStdString();
    ASSERT_EQ(res->modelo()->rowCount(), 2);
    EXPECT_EQ(res->modelo()->index(0, 0).data().toString(), QStringLiteral("Ana"));
}

// F1 on a real message box opens that message's help page, the page its
// Ayuda button opens, not the help contents: "Revisa Ya!" before any review.
// Escape then closes the box, its Help button beside OK notwithstanding.
TEST_F(VentanaReglasTest, F1OnAMessageOpensItsOwnHelpPage) {
    Utilidades::ponerTrayectoriaApp(EmpresaPrueba::rutaDatos());
    principal->show();
    QString pagina, texto;
    bool cerradaConEsc = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        espera.stop();
        texto = caja->text();
        QTest::keyClick(caja->windowHandle(), Qt::Key_F1);
        if (VentanaAyuda* ayuda = VentanaAyuda::actual()) {
            pagina = ayuda->paginaActual();
            ayuda->close();
        }
        QTest::keyClick(caja->windowHandle(), Qt::Key_Escape);
        cerradaConEsc = !caja->isVisible();
        if (!cerradaConEsc) caja->button(QMessageBox::Ok)->click();
    });
    // A real box, not the answers of the tests, for this one message.
    ponerRespondedorMensajes({});
    espera.start();
    principal->ejecutarComando(QStringLiteral("mnuRevisaYa"));
    espera.stop();
    ponerRespondedorMensajes([](const MensajeSolicitud& m) { return Respuestas::instancia().responder(m); });
    delete VentanaAyuda::actual();
    Utilidades::ponerTrayectoriaApp(QString());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("El procedimiento \"Revisa Ya!\""))) << texto.toStdString();
    EXPECT_TRUE(pagina.endsWith(QStringLiteral("/help/1092.html"))) << pagina.toStdString();
    EXPECT_TRUE(cerradaConEsc);
}

} // namespace

// The review moves the main window's progress bar, in place of its status bar
// until it ends; no window of its own shows and the pointer is left alone.
TEST_F(VentanaReglasTest, TheReviewMovesTheMainWindowsProgressBar) {
    principal->show();
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr)};
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    QProgressBar* barra = principal->ProgressBar1();
    QStatusBar* estado = principal->StatusBar1();
    int mayor = -1;
    bool soloLaBarra = true;
    QObject::connect(barra, &QProgressBar::valueChanged, barra, [&](int valor) {
        mayor = std::max(mayor, valor);
        soloLaBarra = soloLaBarra && !barra->isHidden() && estado->isHidden() && !QApplication::overrideCursor();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && !w->isHidden()) soloLaBarra = false;
    });
    ASSERT_TRUE(enDialogo<FrmPeriodo>([&] { v->RevisarRegla(); }, [](FrmPeriodo& d) {
        EXPECT_TRUE(d.Command1_Click());
    }));
    EXPECT_EQ(mayor, 100);
    EXPECT_TRUE(soloLaBarra);
    EXPECT_TRUE(barra->isHidden());
    EXPECT_FALSE(estado->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A rule that cannot be checked: with nothing found the dialog tells an
// exception and closes; "Revisa Ya!" tells the error by its number.
TEST_F(VentanaReglasTest, AFailingRuleIsToldAsAnException) {
    Regla mala;
    mala.tipo = 2;
    mala.valor = 8;
    mala.textoValor = QStringLiteral("abc"); // a limit that is no number
    glbReglas() = {mala};
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    Respuestas::instancia().limpiar();
    ASSERT_TRUE(enDialogo<FrmPeriodo>([&] { v->RevisarRegla(); }, [](FrmPeriodo& d) {
        EXPECT_TRUE(d.Command1_Click());
        EXPECT_FALSE(d.isVisible()) << "closes after an error";
        EXPECT_TRUE(d.nota()->isHidden());
    }));
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << Respuestas::instancia().textos().join(u'|').toStdString();
    const MensajeSolicitud m = Respuestas::instancia().mostrados().at(0);
    EXPECT_EQ(m.texto, QStringLiteral("Ocurrió una excepción.\n\nCompruebe los resultados."));
    EXPECT_EQ(m.estilo, Msg::Exclamation | Msg::HelpButton);
    EXPECT_EQ(m.contextoAyuda, 1033);
    EXPECT_TRUE(principal->accion(QStringLiteral("mnuRevisaYa"))->isEnabled());

    // The box shows over the progress bar, which goes after it.
    Respuestas::instancia().limpiar();
    bool barraConElMensaje = false;
    Respuestas::instancia().alMostrar([&] {
        barraConElMensaje = !principal->ProgressBar1()->isHidden() && principal->StatusBar1()->isHidden();
    });
    principal->accion(QStringLiteral("mnuRevisaYa"))->trigger();
    Respuestas::instancia().alMostrar({});
    EXPECT_TRUE(barraConElMensaje);
    EXPECT_TRUE(principal->ProgressBar1()->isHidden());
    EXPECT_FALSE(principal->StatusBar1()->isHidden());
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << Respuestas::instancia().textos().join(u'|').toStdString();
    const MensajeSolicitud e = Respuestas::instancia().mostrados().at(0);
    EXPECT_EQ(e.texto, QStringLiteral("Error nº 13\nEl valor de la regla no es un número: abc\n"
                                      "Error al efectuar la función <RevisaYa>.\n"
                                      "Si el problema persiste póngase en contacto con los autores del software."));
    EXPECT_EQ(e.estilo, Msg::Exclamation | Msg::HelpButton);
    EXPECT_EQ(e.contextoAyuda, 1033);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "Revisa Ya!" on a company held locked from outside: the error is told by
// its number, nothing is listed, and the bar and the pointer are given back.
TEST_F(VentanaReglasTest, RevisaYaTellsTheErrorOfACompanyLockedFromOutside) {
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr)};
    glbRevisionPeriodo() = std::make_pair(dia(2024, 1, 1), dia(2024, 1, 31));
    principal->accion(QStringLiteral("mnuRevisaYa"))->setEnabled(true);
    Database fuera(glbConexion.ruta());
    fuera.exec("BEGIN EXCLUSIVE");
    Respuestas::instancia().limpiar();
    principal->accion(QStringLiteral("mnuRevisaYa"))->trigger();
    fuera.exec("ROLLBACK");
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << Respuestas::instancia().textos().join(u'|').toStdString();
    const MensajeSolicitud e = Respuestas::instancia().mostrados().at(0);
    EXPECT_TRUE(e.texto.startsWith(QStringLiteral("Error nº 3260\n"))) << e.texto.toStdString();
    EXPECT_TRUE(e.texto.endsWith(QStringLiteral("\nError al efectuar la función <RevisaYa>.\n"
                                                "Si el problema persiste póngase en contacto con los autores del software.")))
        << e.texto.toStdString();
    EXPECT_EQ(e.estilo, Msg::Exclamation | Msg::HelpButton);
    EXPECT_EQ(e.contextoAyuda, 1033);
    EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")), nullptr);
    EXPECT_TRUE(principal->ProgressBar1()->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Free again, the same command lists the two long days.
    Respuestas::instancia().limpiar();
    principal->accion(QStringLiteral("mnuRevisaYa"))->trigger();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join(u'|').toStdString();
    auto* res = dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->modelo()->rowCount(), 2);
}

// A rule that cannot be checked ends the review, whatever the rules before
// it found: the rules after it are not run, nothing is listed, and each
// command tells the failure its own way.
TEST_F(VentanaReglasTest, AFailingRuleEndsTheReview) {
    glbErrores.setDestination(QDir(carpeta()).filePath(QStringLiteral("Errores.log")));
    Regla mala;
    mala.tipo = 3;
    mala.valor = 4;
    mala.textoValor = QStringLiteral("abc"); // a limit that is no number
    const Regla buena = *Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr);
    // Had the rule after it run, it would fail and be logged as well.
    Regla despues = mala;
    despues.tipo = 2;
    glbReglas() = {buena, mala, despues};
    frmReglas* v = abrirReglas();
    ASSERT_NE(v, nullptr);
    Respuestas::instancia().limpiar();
    ASSERT_TRUE(enDialogo<FrmPeriodo>([&] { v->RevisarRegla(); }, [](FrmPeriodo& d) {
        d.elegirTipo(PeriodoBusqueda::Intervalo);
        d.desde()->ponerFecha(dia(2024, 1, 1));
        d.hasta()->ponerFecha(dia(2024, 1, 31));
        EXPECT_TRUE(d.Command1_Click());
        EXPECT_FALSE(d.isVisible());
    }));
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << Respuestas::instancia().textos().join(u'|').toStdString();
    EXPECT_EQ(Respuestas::instancia().mostrados().at(0).texto,
              QStringLiteral("Ocurrió una excepción.\n\nCompruebe los resultados."));
    EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")), nullptr)
        << "the first rule's two long days are not listed";

    Respuestas::instancia().limpiar();
    principal->accion(QStringLiteral("mnuRevisaYa"))->trigger();
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << Respuestas::instancia().textos().join(u'|').toStdString();
    EXPECT_TRUE(Respuestas::instancia().mostrados().at(0).texto.startsWith(
        QStringLiteral("Error nº 13\nEl valor de la regla no es un número: abc\n")));
    EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")), nullptr);

    // Two reviews, one failure each: the rule after the failing one never ran.
    QFile log(glbErrores.Destination());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_EQ(texto.count(QStringLiteral("ErrorNumber = ")), 2) << texto.toStdString();
}

// While a review runs, the program's windows keep being drawn and answering
// (the event loop turns: a timer of the window's thread ticks), under the
// bar and the hourglass, and the planner's input waits: a key typed then
// reaches no window. Once it ends, the keys reach their window again.
TEST_F(VentanaReglasTest, TheWindowsAnswerWhileTheReviewRuns) {
    principal->show();
    // Three hundred employees working every day of two years make a review
    // long enough to be watched.
    {
        Transaction t(glbConexion);
        glbConexion.exec("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300) "
                         "INSERT INTO Empleados (Apodo) SELECT 'E' || x FROM n");
        Statement s = glbConexion.prepare(
            "WITH RECURSIVE d(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM d WHERE x < 730) "
            "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) "
            "SELECT e.IdEmpleado, ? + d.x, (SELECT IdTipoDia FROM TiposDia WHERE TipoDia = 'D') "
            "FROM Empleados e, d WHERE e.Apodo <> 'Ana'");
        s.bind(1, dia(2023, 1, 1));
        s.exec();
        t.commit();
    }
    glbReglas() = {*Regla::desdeLinea(QStringLiteral("21;7;48;;;;"), nullptr),
                   *Regla::desdeLinea(QStringLiteral("4;;40;;;;"), nullptr)};
    glbRevisionPeriodo() = std::make_pair(dia(2023, 1, 1), dia(2024, 12, 31));
    principal->accion(QStringLiteral("mnuRevisaYa"))->setEnabled(true);
    QLineEdit tecleo;
    tecleo.show();
    QApplication::processEvents();
    int pulsos = 0;
    bool conBarraYReloj = true;
    QTimer reloj;
    reloj.setInterval(5);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        ++pulsos;
        conBarraYReloj = conBarraYReloj && !principal->ProgressBar1()->isHidden() && QApplication::overrideCursor() &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        QTest::keyClick(&tecleo, Qt::Key_X);
    });
    Respuestas::instancia().limpiar();
    reloj.start();
    QElapsedTimer duracion;
    duracion.start();
    principal->accion(QStringLiteral("mnuRevisaYa"))->trigger();
    const qint64 ms = duracion.elapsed();
    reloj.stop();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join(u'|').toStdString();
    ASSERT_NE(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")), nullptr);
    EXPECT_GE(pulsos, 2) << "the review took " << ms << " ms";
    EXPECT_TRUE(conBarraYReloj);
    EXPECT_EQ(tecleo.text(), QString());
    QTest::keyClick(&tecleo, Qt::Key_X);
    EXPECT_EQ(tecleo.text(), QStringLiteral("x"));
}

// "Mes/&Año" puts the month and year on its own row, and no choice changes
// the size of the window.
TEST_F(VentanaReglasTest, PeriodDialogKeepsItsSizeAndRows) {
    FrmPeriodo d;
    d.show();
    QApplication::processEvents();
    const QSize tamano = d.size();
    auto* mesAnyo = d.findChild<QRadioButton*>(QStringLiteral("Option1_1"));
    ASSERT_NE(mesAnyo, nullptr);
    for (auto t : {PeriodoBusqueda::MesAnyo, PeriodoBusqueda::MesActual, PeriodoBusqueda::Todo,
                   PeriodoBusqueda::Intervalo, PeriodoBusqueda::MesAnyo}) {
        d.elegirTipo(t);
        QApplication::processEvents();
        EXPECT_EQ(d.size(), tamano) << int(t);
    }
    const int centro = d.comboMes()->mapTo(&d, d.comboMes()->rect().center()).y();
    const QRect fila = mesAnyo->geometry();
    EXPECT_GE(centro, fila.top());
    EXPECT_LE(centro, fila.bottom());
}
