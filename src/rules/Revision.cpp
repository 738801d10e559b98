#include "rules/Revision.h"

#include "rules/DatosRevision.h"
#include "rules/clsRegla.h"

#include "core/clsErrores.h"
#include "platform/KvError.h"

#include <QElapsedTimer>
#include <algorithm>
#include <optional>

namespace Varios {

ResultadoRevision Revision(Database& db, const std::vector<Regla>& reglas, int inicio, int fin,
                           bool tramosContiguos, const std::function<bool(int)>& progreso,
                           std::size_t filasGuardadas) {
    ErrorScope scope("Varios \\ Revision");
    ResultadoRevision r;
    if (reglas.empty()) return r;
    // A failure, whether reading the company or checking a rule, ends the
    // review: logged here unless the check logged it already, the rules
    // after it are not run, and nothing found is kept.
    auto fallo = [&r](const QString& nombre) {
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        manejarYSeguir();
        r.errores << nombre + QStringLiteral(": ") + e.descripcion();
        r.numeroError = e.numero();
        r.descripcionError = e.descripcion();
        r.filas.clear();
        r.total = 0;
        r.demasiados = false;
    };
    std::optional<DatosRevision> datos;
    try {
        datos.emplace(DatosRevision::cargar(db, inicio, fin));
    } catch (...) {
        fallo(QStringLiteral("Varios"));
        return r;
    }
    // A rule whose limit a rules file left empty takes the limit of the rule
    // before it (0 for the first).
    int valorAnterior = 0;
    for (std::size_t i = 0; i < reglas.size(); ++i) {
        Regla regla = reglas[i];
        if (regla.sinValor) regla.valor = valorAnterior;
        valorAnterior = regla.valor;
        QElapsedTimer reloj;
        reloj.start();
        // A fresh check object per rule: nothing of one rule reaches the next.
        clsRegla c(*datos, db);
        c.guardarComoMucho(filasGuardadas - std::min(filasGuardadas, r.filas.size()));
        c.demasiados = [&r] { r.demasiados = true; };
        if (progreso)
            c.progreso = [&, i](int p) {
                const int total = int((i * 100 + std::size_t(p)) / reglas.size());
                if (!progreso(total)) throw RevisionDetenida{};
            };
        try {
            const QString error = regla.errorRevision();
            if (!error.isEmpty()) throw KvError(13, QStringLiteral("clsRegla"), error);
            c.periodo(inicio, fin);
            Resultados filas = c.revisa(regla, tramosContiguos);
            r.total += c.halladas();
            r.filas.insert(r.filas.end(), std::make_move_iterator(filas.begin()),
                           std::make_move_iterator(filas.end()));
        } catch (const RevisionDetenida&) {
            r.detenida = true;
            r.milisegundos.push_back(reloj.elapsed());
            break;
        } catch (...) {
            fallo(Reglas::CadenaFijaRegla(regla.tipo, regla.xDias));
            r.milisegundos.push_back(reloj.elapsed());
            break;
        }
        r.milisegundos.push_back(reloj.elapsed());
    }
    return r;
}

} // namespace Varios
