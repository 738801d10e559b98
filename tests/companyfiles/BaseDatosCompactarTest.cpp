/*
 * Exercises cleaning, compaction and repair of a company file, and judges them by what they leave
 * on disk. The fixture opens a new company on the shared connection, gives it removable rows and
 * free pages, and sets glbCompactar. Each test then runs BaseDatos on an open connection and
 * checks the rows, the messages shown, the leftover work files and, where nothing may change, the
 * file's hash. An accepted repair is tried on a separate sample company with two pages
 * overwritten.
 */
#include "companyfiles/BaseDatosCompactar.h"
#include "ArchivosEmpresaPrueba.h"
#include "platform/Backup.h"
#include "platform/Transaction.h"

#include <sys/stat.h>

using namespace ManejoFicheros;

class Compactar : public ArchivosEmpresa {
protected:
    QString ruta;
    void SetUp() override {
        ArchivosEmpresa::SetUp();
        ruta = abrirNueva();
        {
            // One transaction for the 400 inserts; otherwise SQLite would commit each row on its
            // own, which is far slower.
            Transaction t(glbConexion);
            for (int i = 0; i < 400; ++i)
                empleado(QStringLiteral("Empleado %1").arg(i));
            t.commit();
        }
        // Rows the cleaning removes: a worked type nobody uses, an empty day.
        glbConexion.exec("INSERT INTO TiposDia (TipoDia, Nombre) VALUES ('ZZ', 'Suelto')");
        glbConexion.exec(
            "INSERT INTO DiaEmple (IdEmpleado, Dia, Notas, Color) VALUES (1, 45000, '', 0)");
        // Leaves 200 of the 400 employees and frees their pages, which is the space the size check
        // in the first test expects back. Employee 1 stays, so the empty day above is not an
        // orphan row.
        glbConexion.exec("DELETE FROM Empleados WHERE IdEmpleado > 200");
        // A finished compaction clears this flag and a failed or skipped one leaves it set, so the
        // tests start from true to tell the two apart.
        glbCompactar = true;
    }
    // Covers the backup folder only; archivosTrabajo() looks beside the company file.
    QStringList trabajoEnBackUp() const {
        return QDir(CarpetaBackUp())
            .entryList({QStringLiteral("*.bak"), QStringLiteral("*.tmp")}, QDir::Files);
    }
};

TEST_F(Compactar, UnArchivoSanoQuedaLimpioSinArchivosDeTrabajoYConLaConexionAbierta) {
    const qint64 antes = QFileInfo(ruta).size();
    EXPECT_TRUE(BaseDatos::CompactaDB(glbConexion, false));

    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.ruta(), ruta);
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM TiposDia WHERE TipoDia = 'ZZ'").toInt(), 0);
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM DiaEmple").toInt(), 0);
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Empleados").toInt(), 200);
    EXPECT_LT(QFileInfo(ruta).size(), antes);
    EXPECT_TRUE(trabajoEnBackUp().isEmpty());
    EXPECT_TRUE(archivosTrabajo().isEmpty());
    EXPECT_FALSE(glbCompactar);
    EXPECT_TRUE(respuestas().mostrados().isEmpty());
}

// A file with hardly any free page was only cleaned in place: every
// compaction now puts the cleaned compacted copy in the file's place.
TEST_F(Compactar, UnArchivoYaCompactoTambienSeReemplazaPorLaCopiaLimpia) {
    // The first pass drops the free pages, so the second starts from a file with nothing to gain
    // in size.
    ASSERT_TRUE(BaseDatos::CompactaDB(glbConexion, false));
    ASSERT_EQ(glbConexion.valor("PRAGMA freelist_count").toInt(), 0);
    glbConexion.exec("INSERT INTO TiposDia (TipoDia, Nombre) VALUES ('ZY', 'Suelto')");
    struct stat antes {};
    // The inode identifies the file itself: cleaning in place would keep it, while a copy moved
    // over the same path brings its own.
    ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &antes), 0);
    glbCompactar = true;

    EXPECT_TRUE(BaseDatos::CompactaDB(glbConexion, false));

    struct stat despues {};
    ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &despues), 0);
    EXPECT_NE(despues.st_ino, antes.st_ino); // a new file took its place
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM TiposDia WHERE TipoDia = 'ZY'").toInt(), 0);
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Empleados").toInt(), 200);
    EXPECT_TRUE(trabajoEnBackUp().isEmpty());
    EXPECT_TRUE(archivosTrabajo().isEmpty());
    EXPECT_FALSE(glbCompactar);
}

TEST_F(Compactar, UnArchivoCifradoSeCompactaConSuClave) {
    ManejoFicheros::EstablecerClave({}, QStringLiteral("clave"), QStringLiteral("clave"));
    EXPECT_TRUE(BaseDatos::CompactaDB(glbConexion, true));
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Empleados").toInt(), 200);
    // A plain SQLite file starts with a fixed 16-byte text, so its absence shows that the
    // compacted copy was not written unencrypted.
    EXPECT_FALSE(cabeceraSQLite(ruta));
}

TEST_F(Compactar, UnArchivoDanadoSeInformaYNoSeReemplaza) {
    glbConexion.cerrar();
    Database danada(ruta);
    // Damage the pages of the file's second half, keeping its header.
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Counts blocks of 1024 bytes, not real pages. Pages of 1024 bytes or more start on a
        // multiple of 1024, so each one in the second half loses its first bytes. A file of 102400
        // bytes gives 100 blocks, and blocks 50 to 99 are hit, from offset 51200 on.
        const qint64 paginas = f.size() / 1024;
        for (qint64 p = paginas / 2; p < paginas; ++p) {
            f.seek(p * 1024);
            f.write(QByteArray(64, '\x5a'));
        }
    }
    // Taken after the damage: the damaged bytes themselves are what must survive.
    const QByteArray antes = huella(ruta);

    EXPECT_FALSE(BaseDatos::CompactaDB(danada, false));

    EXPECT_TRUE(
        respuestas().contiene(QStringLiteral("Se ha detectado que la base de datos está dañada.")));
    EXPECT_EQ(huella(ruta), antes);
    EXPECT_TRUE(archivosTrabajo().isEmpty());
    // The copy taken before stays beside the damaged file's other backups.
    EXPECT_TRUE(QFile::exists(RutaBackUp(QStringLiteral("Taller"), QStringLiteral("bak"))));

    // With true as second argument the same damage is found without any message, and the .bak that
    // the first run left is gone afterwards.
    respuestas().limpiar();
    EXPECT_FALSE(BaseDatos::CompactaDB(danada, true));
    EXPECT_TRUE(respuestas().mostrados().isEmpty());
    EXPECT_EQ(huella(ruta), antes);
    EXPECT_TRUE(trabajoEnBackUp().isEmpty());
}

TEST_F(Compactar, UnFalloAMitadDejaElArchivoComoEstaba) {
    for (const char* etapa : {"compactacion", "reemplazo"}) {
        // Closed before hashing, so that the hash is of a file at rest; conectar() then takes the
        // lock and opens it again.
        glbConexion.cerrar();
        const QByteArray antes = huella(ruta);
        ASSERT_TRUE(conectar(ruta));
        respuestas().limpiar();
        fallarEn(QString::fromLatin1(etapa));

        BaseDatos::CompactaDB(glbConexion, false);

        EXPECT_TRUE(respuestas().contiene(QStringLiteral("Error al compactar la base de datos:")))
            << etapa;
        ASSERT_TRUE(glbConexion.abierta()) << etapa;
        glbConexion.cerrar();
        // The removable rows from SetUp are still in these bytes, so a failed run leaves no trace
        // of the cleaning either.
        EXPECT_EQ(huella(ruta), antes) << etapa;
        EXPECT_TRUE(archivosTrabajo().isEmpty()) << etapa;
        EXPECT_TRUE(glbCompactar) << etapa;
        ASSERT_TRUE(conectar(ruta));
    }
}

TEST_F(Compactar, OtroProgramaConElArchivoLaSalta) {
    // Our lock has to go first or `otro` could not take it. The shared connection stays open, and
    // counts as one of the two connections expected below.
    bloqueoEmpresa().soltar();
    BloqueoEmpresa otro;
    ASSERT_TRUE(otro.tomar(ruta));
    const QByteArray antes = huella(ruta);

    EXPECT_EQ(BaseDatos::NumConexiones(glbConexion), 2);
    EXPECT_FALSE(BaseDatos::CompactaDB(glbConexion, false));
    EXPECT_TRUE(respuestas().mostrados().isEmpty());
    EXPECT_EQ(huella(ruta), antes);
    // Still set, so the skipped compaction remains pending.
    EXPECT_TRUE(glbCompactar);
}

TEST_F(Compactar, ActualizarLimpiaYMarcaLaEmpresa) {
    // SetUp leaves glbCompactar true; without this reset the checks below would pass even if
    // Actualizar set nothing.
    glbModificado = glbCompactar = false;
    int refrescos = 0;
    EnlacesPrincipal::enlaces().rellenaFormularios = [&] { ++refrescos; };
    BaseDatos::Actualizar();
    EXPECT_TRUE(glbModificado);
    EXPECT_TRUE(glbCompactar);
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM DiaEmple").toInt(), 0);
}

TEST_F(Compactar, UnFalloMuestraUnSoloMensaje) {
    respuestas().limpiar();
    fallarEn(QStringLiteral("reemplazo"));
    // True comes back although the replacement failed, so the result alone does not tell that the
    // file was compacted.
    EXPECT_TRUE(BaseDatos::CompactaDB(glbConexion, false));
    EXPECT_EQ(respuestas().mostrados().size(), 1);
    EXPECT_TRUE(glbConexion.abierta());
}

// Every shift, column by column, in key order.
constexpr const char* kFilasTurnos =
    "SELECT group_concat(IdTurno || ',' || IdEmpleado || ',' || Dia || ',' || "
    "ifnull(IdTipoDia, '-'), ';') FROM (SELECT * FROM Turnos ORDER BY IdTurno)";

// A damaged company: the repair keeps every row that still reads, with its
// key, and the damaged file beside it.
TEST_F(Compactar, LaReparacionConservaLoQueSePuedeLeer) {
    // The sample company lies in the template's folder, so its path is the template's with the
    // file name swapped.
    const QString danada = carpeta + QStringLiteral("/Ejemplo.kvn");
    ASSERT_TRUE(QFile::copy(RutaPlantilla().replace(QStringLiteral("Plantilla.bdm"),
                                                    QStringLiteral("Ejemplo.kvn")),
                            danada));
    // QFile::copy carries the permissions over, and a read-only sample would give a copy that
    // cannot be damaged or repaired.
    QFile::setPermissions(danada, QFile::ReadOwner | QFile::WriteOwner);
    qint64 turnos = 0, maxTurno = 0, empleados = 0, dptos = 0;
    QString filasTurnos;
    {
        Database db(danada, Database::SoloLectura);
        turnos = db.valor("SELECT count(*) FROM Turnos").toLongLong();
        dptos = db.valor("SELECT count(*) FROM DtosTrabajados").toLongLong();
        filasTurnos = db.valor(kFilasTurnos).toString();
        maxTurno = db.valor("SELECT max(IdTurno) FROM Turnos").toLongLong();
        empleados = db.valor("SELECT count(*) FROM Empleados").toLongLong();
        // The offsets used for the damage below assume this page size.
        ASSERT_EQ(db.valor("PRAGMA page_size").toInt(), 4096);
    }
    ASSERT_GT(turnos, 3000);
    // Two leaf pages of the shifts in the middle of the table.
    {
        QFile f(danada);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so page 38 starts at 37 * 4096 = 151552 and page 39 at
        // 155648. The numbers fit the present layout of the sample file; if that file is rebuilt,
        // they must be chosen again.
        for (int pagina : {38, 39}) {
            f.seek(qint64(pagina - 1) * 4096);
            f.write(QByteArray(4096, '\x5a'));
        }
    }
    ManejoFicheros::DesconectarEmpresa();
    Database db(danada);
    respuestas().limpiar();
    respuestas().encolar(Msg::Yes); // repair it

    // False even though the repair succeeds; the outcome is read from the second message, which
    // follows the question answered above.
    EXPECT_FALSE(BaseDatos::CompactaDB(db, false));

    ASSERT_EQ(respuestas().mostrados().size(), 2) << respuestas().textos().join(u'|').toStdString();
    const QString informe = respuestas().mostrados()[1].texto;
    EXPECT_TRUE(informe.contains(QStringLiteral("Se ha reparado la empresa"))) << informe.toStdString();
    // The shifts on the lost pages come back whole from the period indexes,
    // so their department rows, on intact pages, stay too: nothing is lost.
    EXPECT_TRUE(informe.contains(QStringLiteral("No se ha perdido ningún registro")))
        << informe.toStdString();
    const QStringList danadas =
        QDir(carpeta).entryList({QStringLiteral("Ejemplo (dañada *).kvn")}, QDir::Files);
    ASSERT_EQ(danadas.size(), 1);

    // The caller's own connection has to end up open on the repaired file.
    ASSERT_TRUE(db.abierta());
    EXPECT_TRUE(Backup::integro(db));
    EXPECT_EQ(db.valor("SELECT count(*) FROM Empleados").toLongLong(), empleados);
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos").toLongLong(), turnos);
    // Compares values as well as the count. Shift 7 of employee 2 on day 45000 without a type
    // reads "7,2,45000,-"; without ifnull the joined text would be NULL and group_concat would
    // leave that shift out.
    EXPECT_EQ(db.valor(kFilasTurnos).toString(), filasTurnos);
    EXPECT_EQ(db.valor("SELECT count(*) FROM DtosTrabajados").toLongLong(), dptos);
    EXPECT_EQ(db.valor("SELECT max(IdTurno) FROM Turnos").toLongLong(), maxTurno);
    // The key counter must not fall behind the highest key, or the record of keys already given
    // would be lost. It may be higher, since deleted shifts also used keys.
    EXPECT_GE(db.valor("SELECT seq FROM sqlite_sequence WHERE name = 'Turnos'").toLongLong(),
              maxTurno);
    EXPECT_EQ(db.valor("SELECT count(*) FROM DtosTrabajados WHERE IdTurno NOT IN (SELECT IdTurno "
                       "FROM Turnos)")
                  .toInt(),
              0);
    EXPECT_EQ(db.valor("SELECT count(*) FROM TiposDia WHERE IdTipoDia <= 4").toInt(), 4);
    EXPECT_TRUE(archivosTrabajo().isEmpty());
}
