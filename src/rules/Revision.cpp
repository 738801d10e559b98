#include "rules/Revision.h"

#include "rules/DatosRevision.h"
#include "rules/clsRegla.h"

#include "platform/KvError.h"

#include <QElapsedTimer>
#include <algorithm>
#include <exception>

namespace {
struct Detenida {};
} // namespace

namespace Varios {

ResultadoRevision Revision(Database& db, const std::vector<Regla>& reglas, int inicio, int fin,
                           bool tramosContiguos, const std::function<bool(int)>& progreso,
                           std::size_t filasGuardadas) {
    ResultadoRevision r;
    if (reglas.empty()) return r;
    const DatosRevision datos = DatosRevision::cargar(db, inicio, fin);
    for (std::size_t i = 0; i < reglas.size(); ++i) {
        const Regla& regla = reglas[i];
        QElapsedTimer reloj;
        reloj.start();
        // A fresh check object per rule: nothing of one rule reaches the next.
        clsRegla c(datos, db);
        c.guardarComoMucho(filasGuardadas - std::min(filasGuardadas, r.filas.size()));
        c.demasiados = [&r] { r.demasiados = true; };
        if (progreso)
            c.progreso = [&, i](int p) {
                const int total = int((i * 100 + std::size_t(p)) / reglas.size());
                if (!progreso(total)) throw Detenida{};
            };
        const QString nombre = Reglas::CadenaFijaRegla(regla.tipo, regla.xDias);
        try {
            const QString error = regla.error();
            if (!error.isEmpty()) throw KvError(5, QStringLiteral("clsRegla"), error);
            c.periodo(inicio, fin);
            Resultados filas = c.revisa(regla, tramosContiguos);
            r.total += c.halladas();
            r.filas.insert(r.filas.end(), std::make_move_iterator(filas.begin()),
                           std::make_move_iterator(filas.end()));
        } catch (const Detenida&) {
            r.detenida = true;
            r.milisegundos.push_back(reloj.elapsed());
            break;
        } catch (const KvError& e) {
            r.errores << nombre + QStringLiteral(": ") + e.descripcion();
        } catch (const std::exception& e) {
            r.errores << nombre + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
        }
        r.milisegundos.push_back(reloj.elapsed());
    }
    return r;
}

} // namespace Varios
