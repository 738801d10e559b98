#include "ArchivosEmpresaPrueba.h"
#include "companyfiles/MenusRespaldo.h"
#include "companyfiles/frmPWDEstablecer.h"
#include "core/clsErrores.h"
#include "platform/CifradoRapido.h"

#include "LectoresExternos.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QPushButton>
#include <QStyle>

using namespace ManejoFicheros;

class ClaveEmpresa : public ArchivosEmpresa {
protected:
    QString ruta;
    void SetUp() override {
        ArchivosEmpresa::SetUp();
        ruta = abrirNueva();
        empleado(QStringLiteral("Ana"));
        empleado(QStringLiteral("Luis"));
    }
    static QStringList esperados() { return {QStringLiteral("Ana"), QStringLiteral("Luis")}; }

    // True when the file refuses to open with this key (wrong password).
    static bool rechaza(const QString& ruta, const QString& clave) {
        try {
            Database db(ruta, Database::SoloLectura, ClaveSegura(clave).bytes());
            return false;
        } catch (const DbError& e) {
            return e.numero() == DbCodigo::ClaveIncorrecta;
        }
    }
    static QByteArray log() {
        QFile f(glbErrores.Destination());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ClaveEmpresa, PonerCambiarYQuitarCifranDeVerdadSinPerderNada) {
    // Set: the file is no longer a plain database and needs the key.
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Cebolla-1"), QStringLiteral("Cebolla-1")));
    EXPECT_FALSE(cabeceraSQLite(ruta));
    EXPECT_TRUE(rechaza(ruta, {}));
    EXPECT_EQ(glbPwdEmpresa, QStringLiteral("Cebolla-1"));
    EXPECT_TRUE(glbModificado);
    EXPECT_TRUE(glbCompactar);
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(apodos(), esperados());
    empleado(QStringLiteral("Eva")); // the connection writes with the key
    EXPECT_EQ(apodosDe(ruta, QStringLiteral("Cebolla-1")).size(), 3);

    // Change: the old key no longer opens it, the new one does.
    ASSERT_TRUE(EstablecerClave(QStringLiteral("Cebolla-1"), QStringLiteral("Ñandú 2"),
                                QStringLiteral("Ñandú 2")));
    EXPECT_TRUE(rechaza(ruta, QStringLiteral("Cebolla-1")));
    EXPECT_EQ(apodosDe(ruta, QStringLiteral("Ñandú 2")).size(), 3);

    // Remove: a plain database again.
    ASSERT_TRUE(EstablecerClave(QStringLiteral("Ñandú 2"), {}, {}));
    EXPECT_TRUE(cabeceraSQLite(ruta));
    EXPECT_TRUE(glbPwdEmpresa.isEmpty());
    EXPECT_EQ(apodosDe(ruta).size(), 3);
    EXPECT_EQ(apodos().size(), 3);
    EXPECT_TRUE(archivosTrabajo().isEmpty());
    EXPECT_FALSE(log().contains("Cebolla"));
    EXPECT_FALSE(log().contains(QStringLiteral("Ñandú").toUtf8()));
}

TEST_F(ClaveEmpresa, ElVersionDelArchivoSobreviveAlCifrado) {
    glbConexion.exec("PRAGMA user_version = 3");
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("k"), QStringLiteral("k")));
    EXPECT_EQ(glbConexion.valor("PRAGMA user_version").toInt(), 3);
    ASSERT_TRUE(EstablecerClave(QStringLiteral("k"), {}, {}));
    EXPECT_EQ(glbConexion.valor("PRAGMA user_version").toInt(), 3);
}

// Setting the password writes the file's header values over to the encrypted
// file (the engine's export would drop the application id), in 1 KB pages.
TEST_F(ClaveEmpresa, PonerLaClaveConservaLosValoresDeCabecera) {
    glbConexion.exec("PRAGMA application_id = 4321");
    glbConexion.exec("PRAGMA user_version = 3");
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Puerro"), QStringLiteral("Puerro")));
    EXPECT_EQ(glbConexion.valor("PRAGMA application_id").toInt(), 4321);
    EXPECT_EQ(glbConexion.valor("PRAGMA user_version").toInt(), 3);
    EXPECT_EQ(glbConexion.valor("PRAGMA page_size").toInt(), 1024);
    EXPECT_EQ(apodos(), esperados());
}

// The file written anew with the new key is the same company: every table,
// index and view with its definition, the ids' sequence (an id is never
// reused) and the engine's statistics.
TEST_F(ClaveEmpresa, ElArchivoNuevoConservaEsquemaSecuenciasYEstadisticas) {
    glbConexion.exec("DELETE FROM Empleados WHERE Apodo = 'Luis'"); // its id stays used
    glbConexion.exec("ANALYZE");
    auto foto = [] {
        QStringList r;
        for (const char* sql : {"SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master "
                                "WHERE name != 'sqlite_stat1' ORDER BY type, name",
                                "SELECT name || '=' || seq FROM sqlite_sequence ORDER BY name",
                                "SELECT tbl || ' ' || coalesce(idx, '') || ' ' || stat FROM sqlite_stat1 ORDER BY tbl, idx"}) {
            Statement s = glbConexion.prepare(sql);
            while (s.step()) r << s.getText(0);
        }
        return r;
    };
    const QStringList antes = foto();
    ASSERT_FALSE(antes.filter(QStringLiteral("view ")).isEmpty());
    ASSERT_FALSE(antes.filter(QStringLiteral("Empleados=")).isEmpty());
    for (const char* clave : {"Cebolla-1", ""}) {
        ASSERT_TRUE(EstablecerClave(glbPwdEmpresa, QString::fromUtf8(clave), QString::fromUtf8(clave)));
        EXPECT_EQ(foto(), antes) << clave;
        EXPECT_EQ(glbConexion.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }
    empleado(QStringLiteral("Eva"));
    EXPECT_EQ(glbConexion.valor("SELECT IdEmpleado FROM Empleados WHERE Apodo = 'Eva'").toInt(),
              glbConexion.valor("SELECT max(IdEmpleado) FROM Empleados").toInt());
    EXPECT_GT(glbConexion.valor("SELECT IdEmpleado FROM Empleados WHERE Apodo = 'Eva'").toInt(), 2);
}

// The file a password change puts in place was checked just before: the
// compaction at the exit reads it all again only once something is written.
TEST_F(ClaveEmpresa, LaSalidaNoVuelveAComprobarLoQueNadieHaTocado) {
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("k"), QStringLiteral("k")));
    EXPECT_TRUE(ComprobadaSinCambios(glbConexion));
    empleado(QStringLiteral("Eva"));
    EXPECT_FALSE(ComprobadaSinCambios(glbConexion));
}

TEST_F(ClaveEmpresa, ComprobacionesDeLaVentana) {
    struct Caso {
        const char* actual;
        const char* nueva1;
        const char* nueva2;
        const char* mensaje;
    };
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Ajo"), QStringLiteral("Ajo")));
    const Caso casos[] = {
        {"Ajo", "Uno", "uno", "Las contraseñas no son iguales."},
        {"ajo", "Uno", "Uno", "La contraseña actual no es válida"},
        {"", "Uno", "Uno", "La contraseña actual no es válida"},
    };
    for (const Caso& c : casos) {
        respuestas().limpiar();
        EXPECT_FALSE(EstablecerClave(QString::fromUtf8(c.actual), QString::fromUtf8(c.nueva1),
                                     QString::fromUtf8(c.nueva2)));
        EXPECT_TRUE(respuestas().contiene(QString::fromUtf8(c.mensaje))) << c.mensaje;
        EXPECT_EQ(apodosDe(ruta, QStringLiteral("Ajo")), esperados());
    }
}

// A refusal in the window (wrong current password, new ones that differ, a
// "]"): the message, and every box keeps what was typed, each shown as "*".
TEST_F(ClaveEmpresa, LaVentanaRechazaSinVaciarNingunaCaja) {
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Ajo"), QStringLiteral("Ajo")));
    struct Caso {
        const char* actual;
        const char* nueva1;
        const char* nueva2;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"Mal", "Uno", "Uno", "La contraseña actual no es válida"},
        {"Ajo", "Uno", "Otro", "Las contraseñas no son iguales."},
        {"Ajo", "Un]o", "Un]o", "La contraseña no puede contener"},
    };
    for (const Caso& c : casos) {
        frmPWDEstablecer dlg;
        const QList<QLineEdit*> cajas = dlg.findChildren<QLineEdit*>();
        ASSERT_EQ(cajas.size(), 3);
        QPushButton* aceptar = nullptr;
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Aceptar")) aceptar = b;
        ASSERT_NE(aceptar, nullptr);
        const QStringList tecleado{QString::fromUtf8(c.actual), QString::fromUtf8(c.nueva1),
                                   QString::fromUtf8(c.nueva2)};
        for (int i = 0; i < 3; ++i)
            cajas[i]->setText(tecleado[i]);
        cajas[2]->setFocus();
        respuestas().limpiar();

        aceptar->click();

        EXPECT_TRUE(respuestas().contiene(QString::fromUtf8(c.mensaje))) << c.mensaje;
        EXPECT_EQ(dlg.result(), 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cajas[i]->text(), tecleado[i]) << c.mensaje << " box " << i;
            EXPECT_EQ(cajas[i]->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                   cajas[i]),
                      int(u'*'));
        }
        EXPECT_EQ(apodosDe(ruta, QStringLiteral("Ajo")), esperados());
    }
}

TEST_F(ClaveEmpresa, UnFalloAMitadDejaElArchivoComoEstabaYLaConexionAbierta) {
    const QByteArray antes = huella(ruta);
    fallarEn(QStringLiteral("clave.exportada"));

    EXPECT_FALSE(EstablecerClave({}, QStringLiteral("Secreto9"), QStringLiteral("Secreto9")));

    EXPECT_TRUE(respuestas().contiene(QStringLiteral("Excepción nº: ")));
    EXPECT_FALSE(respuestas().contiene(QStringLiteral("Secreto9")));
    EXPECT_EQ(huella(ruta), antes);
    EXPECT_TRUE(cabeceraSQLite(ruta));
    EXPECT_TRUE(glbPwdEmpresa.isEmpty());
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(apodos(), esperados());
    EXPECT_TRUE(archivosTrabajo().isEmpty());
    EXPECT_FALSE(log().contains("Secreto9"));
}

// Empty new boxes remove the password at once, without a further question.
TEST_F(ClaveEmpresa, QuitarLaClaveNoPreguntaMas) {
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Ajo"), QStringLiteral("Ajo")));
    respuestas().limpiar();

    EXPECT_TRUE(EstablecerClave(QStringLiteral("Ajo"), {}, {}));
    EXPECT_TRUE(respuestas().mostrados().isEmpty());
    EXPECT_TRUE(cabeceraSQLite(ruta));
    EXPECT_TRUE(glbPwdEmpresa.isEmpty());
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(apodos(), esperados());
}

// A "]" in the new or the current password is refused before anything
// changes: the file keeps its password.
TEST_F(ClaveEmpresa, UnCorcheteDeCierreSeRechaza) {
    const QString conCorchete = QStringLiteral("Sa]l");
    respuestas().limpiar();
    EXPECT_FALSE(EstablecerClave({}, conCorchete, conCorchete));
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("La contraseña no puede contener el carácter")));
    EXPECT_TRUE(cabeceraSQLite(ruta));
    EXPECT_TRUE(glbPwdEmpresa.isEmpty());
    EXPECT_FALSE(glbModificado);
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Ajo"), QStringLiteral("Ajo")));
    EXPECT_FALSE(EstablecerClave(QStringLiteral("Ajo"), conCorchete, conCorchete));
    EXPECT_EQ(glbPwdEmpresa, QStringLiteral("Ajo"));
    EXPECT_EQ(apodosDe(ruta, QStringLiteral("Ajo")), esperados());
}

// After a password change the saved version kept the old key (or none): the
// close with No asked for the old password, Cancel kept the refused changes,
// and a plain copy of the encrypted company stayed on disk.
TEST_F(ClaveEmpresa, LaVersionGuardadaTomaLaNuevaClaveYConservaLoGuardado) {
    GuardarMDB(); // Ana, Luis
    const QString guardada = RutaVersionGuardada(ruta);
    empleado(QStringLiteral("Eva")); // not saved
    glbModificado = true;

    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Pimienta"), QStringLiteral("Pimienta")));
    EXPECT_FALSE(cabeceraSQLite(guardada));
    EXPECT_TRUE(rechaza(guardada, {}));
    EXPECT_EQ(apodosDe(guardada, QStringLiteral("Pimienta")), esperados());

    // No at the save question: back to what was saved, with the new key, and
    // no password asked.
    DesconectarEmpresa();
    respuestas().limpiar();
    EXPECT_TRUE(Menus::ReponerRespaldo(ruta));
    EXPECT_TRUE(respuestas().pedidas().isEmpty());
    EXPECT_EQ(apodosDe(ruta, QStringLiteral("Pimienta")), esperados());
    EXPECT_TRUE(VersionGuardadaPropia(ruta));

    // With nothing unsaved, a change of key leaves the saved version equal
    // to the company under the new key; removing the key leaves it plain.
    abrir(ruta);
    glbModificado = false;
    ASSERT_TRUE(EstablecerClave(QStringLiteral("Pimienta"), QStringLiteral("Sal"),
                                QStringLiteral("Sal")));
    EXPECT_EQ(apodosDe(guardada, QStringLiteral("Sal")), esperados());
    ASSERT_TRUE(EstablecerClave(QStringLiteral("Sal"), {}, {}));
    EXPECT_TRUE(cabeceraSQLite(guardada));
    EXPECT_EQ(apodosDe(guardada), esperados());
    EXPECT_TRUE(archivosTrabajo().isEmpty());
}

// The saved version's new copy failed its check after the company itself
// was given its password: the saved version was deleted and only logged, and
// No at the exit then found nothing to bring back.
TEST_F(ClaveEmpresa, UnaVersionGuardadaQueNoPasaLaComprobacionSeConservaYSeAvisa) {
    GuardarMDB(); // Ana, Luis
    const QString guardada = RutaVersionGuardada(ruta);
    const QByteArray antes = huella(guardada);
    ASSERT_FALSE(antes.isEmpty());
    empleado(QStringLiteral("Eva")); // not saved
    glbModificado = true;
    // The company's new file passes; the saved version's does not.
    int reemplazos = 0;
    ponerInterruptor([&](const QString& e) {
        if (e == QStringLiteral("reemplazo") && ++reemplazos == 2)
            throw DbError(DbCodigo::FormatoNoReconocido, 11,
                          QStringLiteral("El archivo no ha superado la comprobación de integridad."));
    });

    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Pimienta"), QStringLiteral("Pimienta")));
    EXPECT_EQ(reemplazos, 2);
    EXPECT_TRUE(respuestas().contiene(
        QStringLiteral("No ha podido ponerse la nueva contraseña a la versión guardada")));
    EXPECT_FALSE(respuestas().contiene(QStringLiteral("Pimienta")));
    EXPECT_EQ(huella(guardada), antes);
    EXPECT_TRUE(VersionGuardadaPropia(ruta));
    EXPECT_TRUE(rechaza(ruta, {}));
    EXPECT_EQ(apodosDe(ruta, QStringLiteral("Pimienta")),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Eva"), QStringLiteral("Luis")}));

    // No at the save question: back to what was saved.
    ponerInterruptor({});
    DesconectarEmpresa();
    respuestas().limpiar();
    EXPECT_TRUE(Menus::ReponerRespaldo(ruta));
    EXPECT_FALSE(respuestas().contiene(QStringLiteral("No se ha encontrado el archivo de respaldo")));
    EXPECT_TRUE(cabeceraSQLite(ruta));
    EXPECT_EQ(apodosDe(ruta), esperados());
    EXPECT_TRUE(archivosTrabajo().isEmpty());
}

// The company the password window encrypts is the engine's own format: the
// engine's command-line client reads it with the key alone, whole, and a
// file that client encrypts opens in the program with that key.
TEST_F(ClaveEmpresa, LaEmpresaCifradaLaLeeElClienteDelMotorYAlReves) {
    const QString cliente = QStringLiteral("sqlcipher");
    if (QStandardPaths::findExecutable(cliente).isEmpty()) GTEST_SKIP() << "sin sqlcipher";
    // Rows enough for a file of several hundred pages: written and read back
    // in many blocks.
    glbConexion.exec("BEGIN");
    for (int i = 0; i < 2000; ++i)
        glbConexion.prepare("INSERT INTO Empleados (Apodo, Observaciones) VALUES (?, ?)")
            .bind(1, QStringLiteral("E%1").arg(i))
            .bind(2, QString(300, QChar(u'a' + i % 26)))
            .exec();
    glbConexion.exec("COMMIT");
    {
        frmPWDEstablecer dlg;
        const QList<QLineEdit*> cajas = dlg.findChildren<QLineEdit*>();
        ASSERT_EQ(cajas.size(), 3);
        cajas[1]->setText(QStringLiteral("Ajo-7"));
        cajas[2]->setText(QStringLiteral("Ajo-7"));
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Aceptar")) b->click();
    }
    ASSERT_EQ(glbPwdEmpresa, QStringLiteral("Ajo-7"));
    EXPECT_TRUE(CifradoRapido::instalado());
    ASSERT_FALSE(cabeceraSQLite(ruta));
    const QString consulta = QStringLiteral(
        "PRAGMA key = 'Ajo-7'; PRAGMA integrity_check; SELECT count(*) FROM Empleados;");
    EXPECT_EQ(LectoresExternos::ejecutar(cliente, {ruta, consulta}), QStringLiteral("ok\n2002\n"));
    EXPECT_TRUE(LectoresExternos::ejecutar(cliente, {ruta, QStringLiteral("PRAGMA key = 'Ajo-8'; "
                                                                          "SELECT count(*) FROM Empleados;")})
                    .isEmpty());

    // The client's own export, opened by the program with its key.
    const QString suya = carpeta + QStringLiteral("/Cliente.kvn");
    ManejoFicheros::DesconectarEmpresa();
    LectoresExternos::ejecutar(
        cliente, {ruta, QStringLiteral("PRAGMA key = 'Ajo-7'; ATTACH DATABASE '%1' AS otra KEY "
                                       "'Cebolla'; SELECT sqlcipher_export('otra');")
                            .arg(suya)});
    ASSERT_TRUE(QFileInfo::exists(suya));
    EXPECT_FALSE(cabeceraSQLite(suya));
    EXPECT_EQ(apodosDe(suya, QStringLiteral("Cebolla")).size(), 2002);
    EXPECT_NO_THROW(ComprobarArchivo(suya, ClaveSegura(QStringLiteral("Cebolla")).bytes(),
                                     Comprobacion::Completa));
}

// The encrypted file holds the company exactly: the engine's client reads from
// it the same schema text, every row with its id, the sequences, the
// statistics and the file's version as from the plain file.
TEST_F(ClaveEmpresa, ElClienteDelMotorLeeLaMismaEmpresaDelArchivoCifrado) {
    const QString cliente = QStringLiteral("sqlcipher");
    if (QStandardPaths::findExecutable(cliente).isEmpty()) GTEST_SKIP() << "sin sqlcipher";
    glbConexion.exec("BEGIN");
    glbConexion.exec("INSERT INTO TiposDia (TipoDia, Nombre, Color) VALUES ('M', 'Mañana', 255)");
    glbConexion.exec("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (1, 480, 900)");
    for (int i = 0; i < 3000; ++i) {
        glbConexion.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, 1)")
            .bind(1, 1 + i % 2)
            .bind(2, 45000 + (i * 7919) % 3000)
            .exec();
        glbConexion.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                            "VALUES (?, 1, ?)")
            .bind(1, glbConexion.lastInsertId())
            .bind(2, QStringLiteral("Dpto %1").arg((i * 31) % 17))
            .exec();
    }
    glbConexion.exec("COMMIT");
    glbConexion.exec("DELETE FROM Turnos WHERE Dia % 5 = 0"); // gaps in the ids
    glbConexion.exec("DELETE FROM Empleados WHERE Apodo = 'Luis'"); // its id stays used
    glbConexion.exec("ANALYZE");
    glbConexion.exec("PRAGMA user_version = 3");
    // The schema and every row as the client lists them, one per line, in an
    // order that does not depend on where each object sits in the schema.
    const auto leer = [&](const QStringList& previos) {
        QStringList lineas =
            LectoresExternos::ejecutar(
                cliente, QStringList{ruta} + previos +
                             QStringList{QStringLiteral("PRAGMA user_version; PRAGMA integrity_check;"),
                                         QStringLiteral(".dump")})
                .split(QLatin1Char('\n'));
        lineas.sort();
        return lineas;
    };
    const QStringList antes = leer({});
    ASSERT_EQ(antes.filter(QStringLiteral("INSERT INTO \"DtosTrabajados\" VALUES(")).size(), 3000);
    ASSERT_TRUE(antes.contains(QStringLiteral("INSERT INTO \"sqlite_sequence\" VALUES('Empleados',2);")));
    ASSERT_TRUE(antes.contains(QStringLiteral("3")));
    ASSERT_FALSE(antes.filter(QStringLiteral("CREATE VIEW")).isEmpty());
    ASSERT_FALSE(antes.filter(QStringLiteral("sqlite_stat1")).isEmpty());

    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Ajo-7"), QStringLiteral("Ajo-7")));
    ManejoFicheros::DesconectarEmpresa();
    ASSERT_FALSE(cabeceraSQLite(ruta));
    EXPECT_EQ(leer({QStringLiteral("PRAGMA key = 'Ajo-7';")}), antes);
}

// A page of an encrypted file changed on the disk fails the check that comes
// before any file takes the company's place.
TEST_F(ClaveEmpresa, UnaPaginaCifradaAlteradaNoPasaLaComprobacion) {
    for (int i = 0; i < 40; ++i) empleado(QStringLiteral("E%1").arg(i));
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Ajo"), QStringLiteral("Ajo")));
    ManejoFicheros::DesconectarEmpresa();
    const QByteArray clave = ClaveSegura(QStringLiteral("Ajo")).bytes();
    EXPECT_NO_THROW(ComprobarArchivo(ruta, clave, Comprobacion::Rapida));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 4 * 1024);
    // One byte of the last page's encrypted content.
    ASSERT_TRUE(f.seek(f.size() - 1024 + 100));
    char c = 0;
    ASSERT_TRUE(f.getChar(&c));
    ASSERT_TRUE(f.seek(f.size() - 1024 + 100));
    ASSERT_TRUE(f.putChar(char(c ^ 0x5a)));
    f.close();
    EXPECT_THROW(ComprobarArchivo(ruta, clave, Comprobacion::Rapida), KvError);
}

// The new file is attached by a file: URI: a company whose name holds what
// a URI escapes is written beside it all the same.
TEST_F(ClaveEmpresa, UnNombreConSignosDeURISeCifraIgual) {
    const QString otra = abrirNueva(QStringLiteral("Año 50% #1 ?x=y"));
    empleado(QStringLiteral("Eva"));
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("Ajo"), QStringLiteral("Ajo")));
    EXPECT_FALSE(cabeceraSQLite(otra));
    EXPECT_EQ(apodosDe(otra, QStringLiteral("Ajo")), QStringList{QStringLiteral("Eva")});
    EXPECT_TRUE(archivosTrabajo().isEmpty());
}
