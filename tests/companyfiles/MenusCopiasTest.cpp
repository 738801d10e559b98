/*
 * Exercises quick copies, full backups and restores of a company file against real files on disk.
 * The fixture opens a company with one employee, Ana, and the tests add others so that nicknames
 * read back from a file tell which state it holds. Answers to questions are queued before the call
 * that asks them and are taken in order. Where a failure is forced, or a copy is refused, a
 * fingerprint taken before the call is compared with one taken after it. The rejected-restore
 * tests share one check built on the same fixture.
 */
#include "companyfiles/MenusCopias.h"
#include "ArchivosEmpresaPrueba.h"
#include "companyfiles/BackUp.h"
#include "companyfiles/RestauraRapido.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace ManejoFicheros;

class Copias : public ArchivosEmpresa {
protected:
    QString ruta;
    // The base set-up has to run first, since abrirNueva and empleado work on what it prepares.
    // Ana is added here, so a file whose only nickname is Ana holds the company as each test found
    // it.
    void SetUp() override {
        ArchivosEmpresa::SetUp();
        ruta = abrirNueva();
        empleado(QStringLiteral("Ana"));
    }
    // A quick copy named `nombre`, dated `segundos` ago.
    QString copiaRapida(const QString& nombre, int segundos) {
        // The name is queued first because HacerCopiaRapida asks for it while it runs. The path
        // below uses the trimmed name, as the spaces around the answer are not part of the file
        // name: "  antes de marzo " gives "antes de marzo.kvg".
        respuestas().encolarEntrada(nombre);
        EXPECT_TRUE(CopiasSeguridad::HacerCopiaRapida());
        const QString copia =
            CarpetaBackUp() + QLatin1Char('/') + nombre.trimmed() + QStringLiteral(".kvg");
        QFile f(copia);
        // setFileTime needs an open file, and WriteOnly would truncate the copy, so it is opened
        // for reading as well.
        f.open(QIODevice::ReadWrite);
        // Copies made one after another could carry nearly the same time. Setting it back by a
        // known amount gives the list a certain order.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos),
                      QFileDevice::FileModificationTime);
        return copia;
    }
};

// The first copy holds Ana and the second holds Ana and Luis, so restoring the first must take
// Luis out of the company and leave Ana and Luis in the kept file.
TEST_F(Copias, SeHacenSeListanPorFechaYSeRestauran) {
    const QString primera = copiaRapida(QStringLiteral("  antes de marzo "), 120);
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("Copia de seguridad efectuada")));
    empleado(QStringLiteral("Luis"));
    const QString segunda = copiaRapida(QStringLiteral("con_Luis-2"), 10);

    const auto lista = CopiasSeguridad::ListarCopias();
    // Stops here on a wrong count, since the checks below index both entries. The newest comes
    // first: 10 seconds old before 120 seconds old.
    ASSERT_EQ(lista.size(), 2) << QDir(CarpetaBackUp()).entryList().join(u' ').toStdString();
    EXPECT_EQ(lista[0].nombre, QStringLiteral("con_Luis-2.kvg"));
    EXPECT_EQ(lista[1].nombre, QStringLiteral("antes de marzo.kvg"));
    EXPECT_TRUE(CopiasSeguridad::TextoFecha(lista[0]).startsWith(
        QStringLiteral("Copia manual creada el ")));

    glbConexion.cerrar();
    // The call names only the copy. The checks after it show that the content lands in the
    // company's own path.
    EXPECT_EQ(Varios::RestaurarYa(primera), Varios::Restauracion::Hecha);
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("Copia restaurada")));
    EXPECT_EQ(apodosDe(ruta), QStringList{QStringLiteral("Ana")});
    // What the restore replaced is kept under the company's name with the mark "old", so a restore
    // can itself be undone.
    const QString guardada = RutaBackUp(QStringLiteral("Taller"), QStringLiteral("old"));
    EXPECT_EQ(apodosDe(guardada), (QStringList{QStringLiteral("Ana"), QStringLiteral("Luis")}));
    EXPECT_TRUE(archivosTrabajo().isEmpty());
    EXPECT_TRUE(QFile::exists(segunda));
}

// A restore works as a swap. After the first one the company holds Ana and the kept file holds Ana
// and Luis; after restoring the kept file the two contents have changed places.
TEST_F(Copias, RestaurarLaCopiaGuardadaLaIntercambiaConLaEmpresa) {
    glbConexion.cerrar();
    // The connection is already closed here, so this also requires a quick copy to work without an
    // open company.
    const QString primera = copiaRapida(QStringLiteral("uno"), 60);
    // Adding Luis needs the connection again. The file is then closed once more before the restore
    // replaces it.
    ASSERT_TRUE(conectar(ruta));
    empleado(QStringLiteral("Luis"));
    glbConexion.cerrar();
    ASSERT_EQ(Varios::RestaurarYa(primera), Varios::Restauracion::Hecha);
    const QString guardada = RutaBackUp(QStringLiteral("Taller"), QStringLiteral("old"));

    // Choosing the kept copy brings back what the last restore replaced.
    EXPECT_EQ(Varios::RestaurarYa(guardada), Varios::Restauracion::Hecha);
    EXPECT_EQ(apodosDe(ruta), (QStringList{QStringLiteral("Ana"), QStringLiteral("Luis")}));
    EXPECT_EQ(apodosDe(guardada), QStringList{QStringLiteral("Ana")});
}

TEST_F(Copias, NombresDeCopia) {
    // The field rechazado is the character expected through the second argument. In "año bisiesto
    // é" the ñ passes and the é is the one reported, so accented vowels are refused while ñ and Ñ
    // are accepted.
    const struct {
        const char* nombre;
        bool valido;
        QChar rechazado;
    } casos[] = {
        {"Copia ñoña-1_Ñ", true, QChar()},
        {"copia.kvg", false, QChar(u'.')},
        {"año bisiesto é", false, QChar(u'é')},
        {"a/b", false, QChar(u'/')},
    };
    for (const auto& c : casos) {
        QChar r;
        // The names are narrow literals with characters of more than one byte, so they are decoded
        // as UTF-8; read as Latin-1, each ñ would become two characters.
        EXPECT_EQ(CopiasSeguridad::CaracterValido(QString::fromUtf8(c.nombre), &r), c.valido)
            << c.nombre;
        // For an accepted name the content of r is left unchecked.
        if (!c.valido) {
            EXPECT_EQ(r, c.rechazado) << c.nombre;
        }
    }
    // A refused name is asked again; an empty answer cancels.
    respuestas().encolarEntrada(QStringLiteral("mal.nombre"));
    respuestas().encolarEntrada(QString());
    EXPECT_FALSE(CopiasSeguridad::HacerCopiaRapida());
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("Ha introducido un carácter no válido  (.)")));
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("Ha cancelado la operación")));
    // Neither the refused name nor the cancelled one may leave a copy. The check counts on a
    // backup folder without copies from other tests.
    EXPECT_TRUE(CopiasSeguridad::ListarCopias().isEmpty());
}

// Restores refused with a message that change nothing.
class RestaurarRechazado : public Copias {
protected:
    // Runs a restore that must fail and checks that it failed before touching anything: same
    // fingerprint, no kept "old" file, no work files, and the given message without the success
    // one. Queue any password answers before calling it, and do not restore successfully earlier
    // in the same test, because that would leave an "old" file.
    void comprobarSinCambios(const QString& copia, Varios::Restauracion esperado,
                             const QString& mensaje) {
        // Closed before the fingerprint, so that both fingerprints are taken of a file at rest.
        glbConexion.cerrar();
        const QByteArray antes = huella(ruta);
        EXPECT_EQ(Varios::RestaurarYa(copia), esperado);
        EXPECT_TRUE(respuestas().contiene(mensaje)) << mensaje.toStdString();
        EXPECT_FALSE(respuestas().contiene(QStringLiteral("Copia restaurada")));
        EXPECT_EQ(huella(ruta), antes);
        EXPECT_FALSE(QFile::exists(RutaBackUp(QStringLiteral("Taller"), QStringLiteral("old"))));
        EXPECT_TRUE(archivosTrabajo().isEmpty());
    }
};

TEST_F(RestaurarRechazado, BaseDeDatosQueNoEsDeEmpresa) {
    const QString otra = carpeta + QStringLiteral("/Otra.kvg");
    {
        // A readable database without the company tables. The expected result is therefore
        // Rechazada, not NoAbierta, which is for a copy that cannot be opened. The block ends the
        // connection before the restore reads the file.
        Database db(otra, Database::Crear);
        db.exec("CREATE TABLE Cosas (a)");
    }
    comprobarSinCambios(otra, Varios::Restauracion::Rechazada,
                        QStringLiteral("No ha sido posible restaurar la copia de seguridad."));
}

TEST_F(RestaurarRechazado, EsquemaAjeno) {
    const QString ajena = carpeta + QStringLiteral("/Ajena.kvg");
    // Starts from a proper company file, so the added trigger is the one thing that makes the
    // schema foreign. Had it been accepted, each new employee would empty Turnos.
    ASSERT_TRUE(CrearKVN(ajena));
    {
        Database db(ajena);
        db.exec("CREATE TRIGGER t AFTER INSERT ON Empleados BEGIN DELETE FROM Turnos; END");
    }
    comprobarSinCambios(ajena, Varios::Restauracion::Rechazada,
                        QStringLiteral("No ha sido posible restaurar la copia de seguridad."));
}

// Builds an encrypted copy in two steps, a plain copy of the company and then an export into a
// keyed file, and restores it first without and then with the right password.
TEST_F(RestaurarRechazado, ClaveEquivocada) {
    const QString cifrada = carpeta + QStringLiteral("/Cifrada.kvg");
    {
        Database db(ruta, Database::SoloLectura);
        ManejoFicheros::CopiarEmpresa(db, carpeta + QStringLiteral("/plana.tmp.kvn"), {});
    }
    {
        Database db(carpeta + QStringLiteral("/plana.tmp.kvn"));
        // Creates the target empty. SQLite attaches with the flags of the main connection, and
        // this one was not opened with Crear.
        QFile(cifrada).open(QIODevice::WriteOnly);
        Statement s = db.prepare("ATTACH DATABASE ? AS c KEY ?");
        s.bindAll(cifrada, QStringLiteral("buena"));
        s.exec();
        // SQLCipher's export copies the whole main database into the attached one, which writes it
        // with the key given in ATTACH.
        db.exec("SELECT sqlcipher_export('c')");
        db.exec("DETACH DATABASE c");
    }
    QFile::remove(carpeta + QStringLiteral("/plana.tmp.kvn"));
    // Two wrong passwords and then a cancel: a wrong one is asked again and the empty answer ends
    // the attempt, which makes the three requests counted below.
    respuestas().encolarEntrada(QStringLiteral("mala"));
    respuestas().encolarEntrada(QStringLiteral("peor"));
    respuestas().encolarEntrada(QString());
    comprobarSinCambios(cifrada, Varios::Restauracion::NoAbierta,
                        QStringLiteral("No es posible abrir el archivo de copia de seguridad."));
    EXPECT_EQ(respuestas().pedidas().size(), 3);

    // With the right password it is restored, and the company takes its key.
    respuestas().limpiar();
    respuestas().encolarEntrada(QStringLiteral("buena"));
    EXPECT_EQ(Varios::RestaurarYa(cifrada), Varios::Restauracion::Hecha);
    EXPECT_EQ(glbPwdEmpresa, QStringLiteral("buena"));
    // The restored file stays encrypted, so reading its nicknames now needs the password.
    EXPECT_EQ(apodosDe(ruta, QStringLiteral("buena")), QStringList{QStringLiteral("Ana")});
}

TEST_F(RestaurarRechazado, UnFalloAMitadDejaLaEmpresaComoEstaba) {
    const QString copia = copiaRapida(QStringLiteral("buena"), 5);
    glbConexion.cerrar();
    const QByteArray antes = huella(ruta);
    // The failure comes at the replacing stage, after the copy has been accepted, so the company
    // must come out unchanged from a restore already under way. The message differs from the one
    // for a refused copy.
    fallarEn(QStringLiteral("reemplazo"));
    EXPECT_EQ(Varios::RestaurarYa(copia), Varios::Restauracion::Rechazada);
    EXPECT_TRUE(
        respuestas().contiene(QStringLiteral("No se ha podido restaurar la copia de seguridad.")));
    EXPECT_EQ(huella(ruta), antes);
    EXPECT_TRUE(archivosTrabajo().isEmpty());
}

TEST_F(Copias, UnFalloAlCopiarDejaLaCopiaAnteriorComoEstaba) {
    const QString copia = copiaRapida(QStringLiteral("diaria"), 5);
    const QByteArray antes = huella(copia);
    empleado(QStringLiteral("Luis"));
    // Set after the first copy, which would otherwise fail too. The new copy of the same name must
    // not damage the old one until it is complete, nor leave a .tmp file behind.
    fallarEn(QStringLiteral("copia"));
    respuestas().encolarEntrada(QStringLiteral("diaria"));
    respuestas().encolar(Msg::Yes); // replace the copy of that name
    EXPECT_FALSE(CopiasSeguridad::HacerCopiaRapida());
    EXPECT_TRUE(
        respuestas().contiene(QStringLiteral("No se ha podido efectuar la copia de seguridad")));
    EXPECT_EQ(huella(copia), antes);
    EXPECT_TRUE(QDir(CarpetaBackUp()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());

    // The same for the saved version.
    ManejoFicheros::ponerInterruptor({});
    // With the forced failure lifted, this save makes the saved version whose fingerprint is
    // compared at the end.
    ManejoFicheros::GuardarMDB();
    const QString lvn = RutaVersionGuardada(ruta);
    const QByteArray lvnAntes = huella(lvn);
    empleado(QStringLiteral("Eva"));
    glbModificado = true;
    fallarEn(QStringLiteral("reemplazo"));
    ManejoFicheros::GuardarMDB();
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("No ha podido guardarse el respaldo")));
    // The company must still count as modified after a failed save, or the change would be taken
    // as already saved.
    EXPECT_TRUE(glbModificado);
    EXPECT_EQ(huella(lvn), lvnAntes);
}

// A quick copy with a name already used replaced the old copy (even one of
// another company) without a word.
TEST_F(Copias, UnaCopiaRapidaConNombreUsadoSoloSeReemplazaSiSeAcepta) {
    // The backup folder is shared by the companies, so the second company's "Lunes" meets the
    // first one's copy.
    const QString lunes = copiaRapida(QStringLiteral("Lunes"), 60);
    const QByteArray antes = huella(lunes);
    abrirNueva(QStringLiteral("Otra"));
    empleado(QStringLiteral("Eva"));

    // No: another name is asked; cancelling it leaves the old copy.
    respuestas().limpiar();
    respuestas().encolarEntrada(QStringLiteral("Lunes"));
    // Only one name is queued. After the No, the second request finds no answer and that counts as
    // a cancel, hence two requests.
    respuestas().encolar(Msg::No);
    EXPECT_FALSE(CopiasSeguridad::HacerCopiaRapida());
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("Ya existe una copia de seguridad llamada")));
    EXPECT_EQ(respuestas().pedidas().size(), 2);
    EXPECT_EQ(huella(lunes), antes);

    // Yes: replaced.
    respuestas().encolarEntrada(QStringLiteral("Lunes"));
    respuestas().encolar(Msg::Yes);
    EXPECT_TRUE(CopiasSeguridad::HacerCopiaRapida());
    // Only Eva: the accepted copy takes the place of the old content and is not merged with Ana's
    // company.
    EXPECT_EQ(apodosDe(lunes), QStringList{QStringLiteral("Eva")});
}

// A failed full backup said "Error nº: -2147220904".
TEST_F(Copias, UnaCopiaQueNoSePuedeHacerDiceQueYPorQue) {
    // The chosen path lies in a folder that does not exist, which makes the full copy fail when it
    // is written.
    responderDialogo(carpeta + QStringLiteral("/no/existe/copia.kvg"));
    respuestas().limpiar();
    EXPECT_FALSE(CopiasSeguridad::HacerCopiaCompleta());
    ASSERT_EQ(respuestas().mostrados().size(), 1) << respuestas().textos().join(u'|').toStdString();
    const QString texto = respuestas().mostrados().front().texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No se ha podido efectuar la copia de seguridad")));
    // The path itself contains "no/existe" with a slash, so this match can only come from the
    // explanation.
    EXPECT_TRUE(texto.contains(QStringLiteral("no existe"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Error nº"))) << texto.toStdString();
}

// The backup window: the method's title underlined. Its quick restore list
// chooses no copy by itself (the focus puts the list's cursor on a line, not
// a choice): "Restaurar" says none is chosen until the planner picks one.
TEST_F(Copias, LaListaDeRestaurarNoEligeNingunaCopiaPorSiSola) {
    copiaRapida(QStringLiteral("primera"), 60);
    respuestas().limpiar();
    BackUp ventana;
    auto* metodo = ventana.findChild<QGroupBox*>();
    ASSERT_NE(metodo, nullptr);
    EXPECT_TRUE(metodo->font().underline());
    // Qt widgets take over their parent's font, so an underline on the group box would spread to
    // its options unless they are given a font of their own.
    for (auto* opcion : metodo->findChildren<QRadioButton*>()) EXPECT_FALSE(opcion->font().underline());
    ventana.show();
    QStringList vistas; // what each press of "Restaurar" brought
    // The click further down opens a modal list and does not return until it closes. A timer set
    // beforehand fires inside the list's event loop and can work it from there.
    QTimer::singleShot(0, [&] {
        auto* lista = qobject_cast<RestauraRapido*>(QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        auto* archivos = lista->findChild<QListWidget*>();
        ASSERT_NE(archivos, nullptr);
        ASSERT_EQ(archivos->count(), 1);
        archivos->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QPushButton* restaurar = nullptr;
        for (auto* b : lista->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Restaurar")) restaurar = b;
        ASSERT_NE(restaurar, nullptr);
        // Focus has put the cursor on the row but nothing is selected, so this press must be
        // turned away.
        restaurar->click();
        vistas << respuestas().textos().join(u'|');
        respuestas().limpiar();
        // Answering No lets the question be recorded without restoring anything.
        respuestas().encolar(Msg::No); // the restore question
        archivos->item(0)->setSelected(true);
        restaurar->click();
        vistas << respuestas().textos().join(u'|');
        // Closes the list, so that the click which opened it can return.
        lista->reject();
    });
    for (auto* b : ventana.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Restaurar copia")) b->click();
    ASSERT_EQ(vistas.size(), 2);
    // The texts of one press are joined with "|", so equality also proves that this was the single
    // message.
    EXPECT_EQ(vistas[0], QStringLiteral("No hay seleccionada ninguna copia de seguridad."));
    EXPECT_TRUE(vistas[1].startsWith(QStringLiteral("Se dispone a restaurar una copia de seguridad")))
        << vistas[1].toStdString();
    EXPECT_EQ(apodos(), QStringList{QStringLiteral("Ana")});
}
