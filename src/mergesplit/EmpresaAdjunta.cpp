#include "mergesplit/EmpresaAdjunta.h"

#include "platform/Database.h"

void ligarClave(Statement& s, int indice, const QByteArray& clave) {
    if (clave.isEmpty())
        s.bind(indice, QString(QLatin1String("")));
    else
        s.bind(indice, clave);
}

EmpresaAdjunta::EmpresaAdjunta(Database& db, const QString& ruta, const QByteArray& clave, const QString& alias)
    : db_(db), alias_(alias) {
    Statement adjuntar = db_.prepare(QStringLiteral("ATTACH DATABASE ? AS \"%1\" KEY ?").arg(alias_));
    adjuntar.bind(1, ruta);
    ligarClave(adjuntar, 2, clave);
    adjuntar.exec();
}

EmpresaAdjunta::~EmpresaAdjunta() {
    try {
        db_.exec(QStringLiteral("DETACH DATABASE \"%1\"").arg(alias_));
    } catch (...) {
    }
}
