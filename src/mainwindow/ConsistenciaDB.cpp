#include "mainwindow/ConsistenciaDB.h"

#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"

namespace {

const QString CR = QStringLiteral("\n");

QStringList apodos(Database& db, const char* condicion) {
    Statement st = db.prepare(QStringLiteral("SELECT Empleados.Apodo FROM Empleados INNER JOIN "
                                             "Turnos ON Empleados.IdEmpleado = Turnos.IdEmpleado "
                                             "WHERE ") +
                              QLatin1String(condicion) +
                              QStringLiteral(" GROUP BY Empleados.Apodo COLLATE ES"));
    QStringList r;
    while (st.step())
        r << st.getText(0);
    return r;
}

QString lista(const QStringList& apodos) {
    QString t;
    for (const QString& a : apodos)
        t += a.toUpper() + CR;
    return t;
}

QString cabecera() {
    return QStringLiteral("Al abrir la aplicación se ha detectado alguna inconsistencia en la "
                          "base de datos.") +
           CR + CR;
}

} // namespace

namespace ConsistenciaDB {

QStringList TrasCese(Database& db) {
    return apodos(db, "Empleados.Cese < Turnos.Dia");
}
QStringList AntesAntiguedad(Database& db) {
    return apodos(db, "Empleados.FechaAntig > Turnos.Dia");
}

QString TextoTrasCese(const QStringList& a) {
    return cabecera() +
           QStringLiteral(
               "Los siguientes empleados tienen turnos posteriores a su fecha de cese:") +
           CR + CR + lista(a) + CR +
           QStringLiteral(" Debería cambiar la fecha de cese o eliminar los turnos incorrectos "
                          "desde el formulario Anual.") +
           CR;
}

QString TextoAntesAntiguedad(const QStringList& a) {
    return cabecera() +
           QStringLiteral("Los siguientes empleados tienen turnos anteriores a su fecha de "
                          "antigüedad:") +
           CR + CR + lista(a) + CR + CR +
           QStringLiteral(" Debería cambiar la fecha de antigüedad o eliminar los turnos "
                          "incorrectos desde el formulario Anual.") +
           CR;
}

namespace {

constexpr int kSqliteCorrupto = 11; // SQLITE_CORRUPT
constexpr int kSqliteNoEsBase = 26; // SQLITE_NOTADB

void avisoInconsistencias() {
    MsgBox(QStringLiteral("Existen inconsistencias en la base de datos.\n\nSi el problema se "
                          "repite contacte con el fabricante."),
           Msg::Critical);
}

} // namespace

void ConsistenciaDB(Database& db) {
    ErrorScope scope("Principal \\ ConsistenciaDB");
    try {
        const QStringList cese = TrasCese(db);
        if (!cese.isEmpty())
            MsgBox(TextoTrasCese(cese), Msg::Information | Msg::HelpButton, {}, 1063);
        const QStringList antig = AntesAntiguedad(db);
        if (!antig.isEmpty())
            MsgBox(TextoAntesAntiguedad(antig), Msg::Information | Msg::HelpButton, {}, 1063);
    } catch (const DbError& e) {
        // A damaged page: the open offers the repair next, which says it all.
        const int base = e.codigoSqlite() & 0xff;
        if (base != kSqliteCorrupto && base != kSqliteNoEsBase) avisoInconsistencias();
        manejarYRelanzar();
    } catch (...) {
        avisoInconsistencias();
        manejarYRelanzar();
    }
}

} // namespace ConsistenciaDB
