#include "database/Abreviaturas.h"

#include "core/clsErrores.h"
#include "outside/KVUtils7.h"
#include "platform/Database.h"

#include <vector>

namespace Abreviaturas {

namespace {

std::function<void()>& dialogoModificar() {
    static std::function<void()> d;
    return d;
}

} // namespace

QString AsignarAbrev(Database& db) {
    ErrorScope ambito("Abreviaturas \\ AsignarAbrev");
    try {
        std::vector<bool> ocupado(NumCodigos, false);
        Statement s =
            db.prepare("SELECT TipoDia FROM TiposDia WHERE length(TipoDia) BETWEEN 1 AND 3");
        while (s.step()) {
            // Codes with a digit or Ñ give -1 and are not counted.
            const int n = KVUtils7::AbrevANum(s.getText(0));
            if (n >= 0 && n < NumCodigos) ocupado[std::size_t(n)] = true;
        }
        for (int n = 0; n < NumCodigos; ++n)
            if (!ocupado[std::size_t(n)]) return KVUtils7::NumAAbrev(n);
        throw KvError(ErrSinAbreviatura, QStringLiteral("Abreviaturas/AsignarAbrev"),
                      QStringLiteral("No se ha encontrado una abreviatura vacante."));
    } catch (...) {
        manejarYRelanzar();
    }
}

void ModificarTipos() {
    ErrorScope ambito("Abreviaturas \\ ModificarTipos");
    try {
        if (dialogoModificar()) dialogoModificar()();
    } catch (...) {
        manejarYRelanzar();
    }
}

void ponerDialogoModificarTipos(std::function<void()> mostrar) {
    dialogoModificar() = std::move(mostrar);
}

} // namespace Abreviaturas
