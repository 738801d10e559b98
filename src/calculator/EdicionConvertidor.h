#pragma once

#include "calculator/DatosConvertidor.h"

#include <QStringList>

namespace abx {

// The "&Personalizar" commands of the converter: adding and deleting user
// categories and units. Each asks and reports through MsgBox and rewrites the
// data files at once; memory follows only a successful write, and the two
// files change together, so they always agree. A data file that exists but
// cannot be read is told and never written over.
namespace EdicionConvertidor {

// What the window does after a command.
enum class Despues { Nada, Listas, Recargar };

// A new category with its reference unit. `pestanas` are the captions of all
// the tabs, built-in and user, in order (the new one goes after them).
Despues AnadirCategoria(DatosConvertidor& datos, const QStringList& pestanas, const QString& nombre,
                        const QString& udReferencia);
// Deletes the user category at `posicion` (from 26), after asking.
Despues EliminarCategoria(DatosConvertidor& datos, int posicion, const QString& titulo);
// The name of the reference unit of the category at `posicion`.
QString NombreReferencia(const DatosConvertidor& datos, int posicion);
// A new unit in the category at `posicion` with the factor typed.
Despues AnadirUnidad(DatosConvertidor& datos, int posicion, const QString& nombre, const QString& valor);
// Deletes the unit of `clave` (the number of the unit selected on the left;
// empty when none is), after asking.
Despues EliminarUnidad(DatosConvertidor& datos, const QString& clave, const QString& titulo);

// Names and factors cannot hold what separates fields and records.
bool NombreValido(const QString& nombre);

// The keystroke check of the new unit's factor box. It remembers the last
// accepted text and caret from one use of the dialog to the next.
class FiltroFactor {
public:
    struct Cambio {
        bool aceptado;
        QString texto;
        int cursor;
    };
    Cambio cambio(const QString& texto, int cursor);
    void posicionCursor(int cursor) { intPosCursor = cursor; }
    static FiltroFactor& instancia();

    QString strUltimoValor;
    int intPosCursor = 0;
};

} // namespace EdicionConvertidor
} // namespace abx
