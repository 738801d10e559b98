// Build tool: creates a database file by running SQL files in order.
//   kvcrearbd OUT.db [--version N] [--app-id N] FILE.sql...
#include "platform/Database.h"
#include "platform/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: kvcrearbd SALIDA.db ARCHIVO.sql...\n");
        return 2;
    }
    const QString salida = args[1];
    const QString temporal = salida + QStringLiteral(".tmp");
    QFile::remove(temporal);
    try {
        {
            Database db(temporal, Database::Crear);
            db.exec("PRAGMA journal_mode = DELETE");
            Transaction t(db);
            for (int i = 2; i < args.size(); ++i) {
                QFile f(args[i]);
                if (!f.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "no se puede leer %s\n", qPrintable(args[i]));
                    return 1;
                }
                db.exec(QString::fromUtf8(f.readAll()));
            }
            t.commit();
            db.exec("VACUUM");
        }
        QFile::remove(salida);
        if (!QFile::rename(temporal, salida)) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        QFile::remove(temporal);
        return 1;
    }
    return 0;
}
