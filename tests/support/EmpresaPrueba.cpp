/*
 * Builds company files for the tests. The schema and template scripts run once into a template
 * file, and the constructor copies that file, which is cheaper than running the SQL again for each
 * object. The row helpers reach the file through db(), which gives the object's own connection
 * until abrirComoConexion() moves the work to the global one, so the same helpers serve before and
 * after that switch. crearEjemplo() does not use the template: it runs its scripts anew at every
 * call.
 */
#include "EmpresaPrueba.h"

#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "platform/Transaction.h"

#include <QDir>
#include <QFile>

namespace {
QString leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("falta " + ruta.toStdString());
    return QString::fromUtf8(f.readAll());
}
} // namespace

QString EmpresaPrueba::rutaDatos() { return QStringLiteral(KAVRELO_DATA_DIR); }

namespace {
// The template is built once per test program and copied for every company.
const QString& plantillaCache() {
    // The lambda runs on the first call and its path is kept for later ones. If a script throws,
    // the static stays unset and the next call builds the file again from nothing.
    static const QString ruta = [] {
        const QString r = EntornoPrueba::raiz() + QStringLiteral("/plantilla-pruebas.kvn");
        QFile::remove(r);
        Database db(r, Database::Crear);
        // With a rollback journal the committed rows are all in the one file, so a plain file copy
        // takes the whole database; in WAL mode some could still sit in a side file.
        db.exec("PRAGMA journal_mode = DELETE");
        db.exec("PRAGMA synchronous = OFF");
        db.exec("BEGIN");
        db.exec(leer(EmpresaPrueba::rutaDatos() + QStringLiteral("/esquema.sql")));
        db.exec(leer(EmpresaPrueba::rutaDatos() + QStringLiteral("/plantilla.sql")));
        db.exec("COMMIT");
        return r;
    }();
    return ruta;
}
} // namespace

QString EmpresaPrueba::crearEjemplo(const QString& carpeta) {
    const QString ruta = (carpeta.isEmpty() ? EntornoPrueba::carpetaPrueba() : carpeta) +
                         QStringLiteral("/Ejemplo.kvn");
    QFile::remove(ruta);
    QStringList scripts = {rutaDatos() + QStringLiteral("/esquema.sql"),
                           rutaDatos() + QStringLiteral("/plantilla.sql")};
    const QDir ejemplo(rutaDatos() + QStringLiteral("/ejemplo"));
    for (const QString& n : ejemplo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << ejemplo.filePath(n);
    Database db(ruta, Database::Crear);
    // One transaction spares a commit per statement. A script with a BEGIN of its own would fail
    // here, as SQLite does not nest them.
    db.exec("BEGIN");
    for (const QString& s : scripts) db.exec(leer(s));
    db.exec("COMMIT");
    return ruta;
}

EmpresaPrueba::EmpresaPrueba() {
    static int n = 0;
    ruta_ = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Empresa%1.kvn").arg(++n);
    QFile::remove(ruta_);
    if (!QFile::copy(plantillaCache(), ruta_)) throw std::runtime_error("no se pudo copiar la plantilla");
    QFile::setPermissions(ruta_, QFile::ReadOwner | QFile::WriteOwner);
    propia_.abrir(ruta_);
}

EmpresaPrueba::~EmpresaPrueba() {
    // The global connection outlives this object, so it is closed, and its path cleared, only when
    // this object opened it.
    if (comoConexion_) {
        glbConexion.cerrar();
        glbRutaEmpresa.clear();
    }
}

Database& EmpresaPrueba::abrirComoConexion() {
    // The own connection is closed before the global one opens the same file. From here on db()
    // returns glbConexion.
    propia_.cerrar();
    glbConexion.abrir(ruta_);
    glbRutaEmpresa = ruta_;
    comoConexion_ = true;
    return glbConexion;
}

Database& EmpresaPrueba::db() { return comoConexion_ ? glbConexion : propia_; }

int EmpresaPrueba::empleado(const QString& apodo, const QString& dpto, int fechaAntig, int cese) {
    Statement s = db().prepare(
        "INSERT INTO Empleados (Apodo, Dpto, FechaAntig, Cese) VALUES (?, ?, ?, ?)");
    // A null department is stored as NULL, but an empty text that is not null stays an empty text.
    // The two numbers turn into NULL when negative, so 0 is stored as a real value.
    s.bind(1, apodo).bind(2, dpto.isNull() ? QVariant() : QVariant(dpto));
    s.bind(3, fechaAntig < 0 ? QVariant() : QVariant(fechaAntig));
    s.bind(4, cese < 0 ? QVariant() : QVariant(cese));
    s.exec();
    return int(db().lastInsertId());
}

int EmpresaPrueba::tipoTurno(const QString& abrev, std::initializer_list<std::pair<int, int>> tramos,
                             const QString& nombre) {
    Savepoint sp(db());
    db().prepare("INSERT INTO TiposDia (TipoDia, Nombre, Color) VALUES (?, ?, 0)")
        .bindAll(abrev, nombre.isNull() ? abrev : nombre)
        .exec();
    // Read before the ranges go in, because their inserts change the last inserted id.
    const int id = int(db().lastInsertId());
    // Times wrap at midnight: a range from 1320 to 1800 (22:00 to 30:00) is stored as 1320 and
    // 360, so an end below its start means the next day. An end of 1440 is stored as 0.
    for (const auto& [desde, hasta] : tramos)
        db().prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, ?, ?)")
            .bindAll(id, desde % 1440, hasta % 1440)
            .exec();
    sp.commit();
    return id;
}

int EmpresaPrueba::turno(int idEmpleado, int dia, int idTipoDia) {
    db().prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)")
        .bindAll(idEmpleado, dia, idTipoDia)
        .exec();
    return int(db().lastInsertId());
}
