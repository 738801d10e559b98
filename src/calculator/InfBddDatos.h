#pragma once

#include "calculator/InfBddSqlite.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace abx {

// What the database viewer reads of a database file, without the window:
// the opening (with the key of an encrypted file), the user tables, the
// columns of a table and the import of one column with an optional filter.
// The file is only read; every value of the filter is bound.
class InfBddDatos {
public:
    enum class Apertura { Abierta, NoAbre, ClaveErronea, Cancelada };
    // Asks for the key of an encrypted file; nullopt when the user cancels.
    using PedirClave = std::function<std::optional<QString>()>;
    Apertura abrir(const QString& ruta, const PedirClave& pedirClave);
    void cerrar();

    // The user tables, sorted; no system tables, views or virtual tables.
    QStringList tablas() const;

    enum class Tipo { Numero, Texto, Fecha, SiNo, Binario, Otro };
    struct Columna {
        QString nombre;
        QString tipoDeclarado;
        Tipo tipo = Tipo::Otro;
    };
    // The columns of a table in table order.
    QList<Columna> columnas(const QString& tabla) const;

    // The criteria by index: less than, greater than, between, equal to, contains.
    enum Criterio { Menor = 0, Mayor = 1, Entre = 2, Igual = 3, Contiene = 4 };
    struct Filtro {
        bool activo = false;
        QString campo;
        int criterio = Contiene;
        QString valor;    // of the chosen criterion; the lower bound for Entre
        QString superior; // the upper bound of Entre
    };
    struct Importacion {
        bool ok = false;
        QString mensaje;    // the reason when not ok
        QStringList valores; // the texts to append to the statistics list
        bool omitidos = false; // some value was no number
    };
    Importacion importar(const QString& tabla, const QString& columna, const Filtro& filtro) const;

    // The check of a value box when it is left (boxes 0..5, 5 the upper bound
    // of Entre); the message of a refusal or "".
    static QString ComprobarValor(int caja, const QString& texto, const QString& inferior, const QString& superior);

    // A text as a number or a date of the user's formats.
    static std::optional<double> LeerNumero(const QString& t);
    static std::optional<QDate> LeerFecha(const QString& t);
    static Tipo TipoDe(const QString& tipoDeclarado);

private:
    InfBddSqlite::Base base_;
};

} // namespace abx
