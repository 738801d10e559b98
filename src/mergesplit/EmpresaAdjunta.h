#pragma once

#include <QByteArray>
#include <QString>

class Database;

// Another company file attached to a connection under `alias` for the life
// of the object (read by statements of that connection). Attach and detach
// happen outside any transaction.
class EmpresaAdjunta {
public:
    EmpresaAdjunta(Database& db, const QString& ruta, const QByteArray& clave, const QString& alias);
    ~EmpresaAdjunta();
    EmpresaAdjunta(const EmpresaAdjunta&) = delete;
    EmpresaAdjunta& operator=(const EmpresaAdjunta&) = delete;

private:
    Database& db_;
    QString alias_;
};
