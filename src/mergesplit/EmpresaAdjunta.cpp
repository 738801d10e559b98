/*
 * Attaches a second database file when constructed, with path and key bound as parameters, and
 * detaches it when destroyed.
 */
#include "mergesplit/EmpresaAdjunta.h"

#include "platform/Database.h"

EmpresaAdjunta::EmpresaAdjunta(Database& db, const QString& ruta, const QByteArray& clave, const QString& alias)
    : db_(db), alias_(alias) {
    Statement adjuntar = db_.prepare(QStringLiteral("ATTACH DATABASE ? AS \"%1\" KEY ?").arg(alias_));
    adjuntar.bind(1, ruta);
    adjuntar.bindClave(2, clave);
    adjuntar.exec();
}

EmpresaAdjunta::~EmpresaAdjunta() {
    // An exception leaving a destructor would end the program, so a failed detach is dropped.
    try {
        db_.exec(QStringLiteral("DETACH DATABASE \"%1\"").arg(alias_));
    } catch (...) {
    }
}
