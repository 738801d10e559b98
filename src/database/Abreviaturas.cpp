/*
 * Finds a free shift-type code by marking the codes in use, one length at a time, and taking the
 * lowest unmarked one. AbrevANum and NumAAbrev convert between code and number, so each block
 * works with offsets from its first number. The change dialog is a hook set from outside; without
 * it ModificarTipos does nothing.
 */
#include "database/Abreviaturas.h"

#include "core/clsErrores.h"
#include "outside/KVUtils7.h"
#include "platform/Database.h"

#include <vector>

namespace Abreviaturas {

namespace {

// A function-local static is built on first use, so the hook can be registered even during static
// initialisation.
std::function<void()>& dialogoModificar() {
    static std::function<void()> d;
    return d;
}

bool contieneDigitoOEnie(const QString& codigo) {
    for (const QChar c : codigo)
        if ((c >= u'0' && c <= u'9') || c == u'Ñ' || c == u'ñ') return true;
    return false;
}

} // namespace

QString AsignarAbrev(Database& db) {
    ErrorScope ambito("Abreviaturas \\ AsignarAbrev");
    try {
        // One block per length: its first code's number and its size.
        struct Bloque {
            int longitud, primero, codigos;
        };
        constexpr Bloque bloques[] = {{1, 0, 26}, {2, 26, 26 * 26}, {3, 26 + 26 * 26, 26 * 26 * 26}};
        Statement s = db.prepare("SELECT TipoDia FROM TiposDia WHERE length(TipoDia) = ?");
        for (const Bloque& b : bloques) {
            // Every row of this length without a digit or Ñ counts, so a code held by two
            // types fills two places of the block.
            std::vector<bool> ocupado(std::size_t(b.codigos), false);
            int filas = 0;
            // One prepared statement serves the three lengths, so it is reset before the next
            // length is bound.
            s.reset();
            s.bind(1, b.longitud);
            while (s.step()) {
                const QString codigo = s.getText(0);
                if (contieneDigitoOEnie(codigo)) continue;
                ++filas;
                // AC is number 28, so in the two-letter block it marks place 2.
                const int n = KVUtils7::AbrevANum(codigo) - b.primero;
                if (n >= 0 && n < b.codigos) ocupado[std::size_t(n)] = true;
            }
            if (filas >= b.codigos) continue;
            // Fewer rows than places leaves at least one place unmarked, so this loop always
            // returns.
            for (int n = 0; n < b.codigos; ++n)
                if (!ocupado[std::size_t(n)]) return KVUtils7::NumAAbrev(b.primero + n);
        }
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
