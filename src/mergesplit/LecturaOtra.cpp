#include "mergesplit/LecturaOtra.h"

#include "platform/Database.h"

#include <algorithm>
#include <chrono>

namespace {

// A read-only connection whose statements stop once `parar` is set.
Database abrir(const QString& ruta, const QByteArray& clave, const std::atomic<bool>& parar) {
    Database db(ruta, Database::SoloLectura, clave);
    db.ponerCorte(&parar);
    return db;
}

// The shifts by employee, day, type and id: the order of the index by
// employee and day, read without a sort.
std::vector<LecturaOtra::Turno> leerTurnos(Database& db) {
    std::vector<LecturaOtra::Turno> r;
    r.reserve(static_cast<size_t>(db.valor("SELECT count(*) FROM Turnos").toLongLong()));
    Statement s = db.prepare("SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos "
                             "ORDER BY IdEmpleado, Dia, IdTipoDia, IdTurno");
    while (s.step()) r.push_back({s.getInt64(0), s.getInt64(1), s.getInt64(2), s.getInt64(3), 0});
    return r;
}

// Where each shift's department rows start among `filas` (in order of shift);
// past the end when it has none.
class PrimeraFila {
public:
    explicit PrimeraFila(const std::vector<DtosPorTurno::Fila>& filas) : filas_(filas) {
        if (filas.empty() || filas.size() >= kNinguna) return;
        base_ = filas.front().turno;
        const quint64 ancho = distancia(filas.back().turno) + 1;
        // Ids close together, as the engine gives them: a table by id.
        if (ancho == 0 || ancho > filas.size() * 4 + 1024) return;
        tabla_.assign(static_cast<size_t>(ancho), kNinguna);
        for (size_t k = filas.size(); k-- > 0;) tabla_[static_cast<size_t>(distancia(filas[k].turno))] = static_cast<quint32>(k);
    }
    size_t de(qint64 turno) const {
        if (tabla_.empty())
            return static_cast<size_t>(std::lower_bound(filas_.begin(), filas_.end(), turno,
                                                        [](const DtosPorTurno::Fila& f, qint64 t) { return f.turno < t; }) -
                                       filas_.begin());
        if (turno < base_ || distancia(turno) >= tabla_.size()) return filas_.size();
        const quint32 k = tabla_[static_cast<size_t>(distancia(turno))];
        return k == kNinguna ? filas_.size() : k;
    }

private:
    static constexpr quint32 kNinguna = 0xffffffffu;
    // From the first id to `turno` (not before it), without overflow.
    quint64 distancia(qint64 turno) const { return static_cast<quint64>(turno) - static_cast<quint64>(base_); }
    const std::vector<DtosPorTurno::Fila>& filas_;
    qint64 base_ = 0;
    std::vector<quint32> tabla_;
};

} // namespace

LecturaOtra::LecturaOtra(const QString& ruta, const QByteArray& clave) {
    futuro_ = std::async(std::launch::async, [this, ruta, clave = QByteArray(clave.constData(), clave.size())]() mutable {
        struct Borrar {
            QByteArray& c;
            ~Borrar() { c.fill('\0'); }
        } borrar{clave};
        // The department rows on a thread of their own, beside the shifts.
        auto dtos = std::async(std::launch::async, [this, &ruta, &clave] {
            Database db = abrir(ruta, clave, parar_);
            return DtosPorTurno::leer(db);
        });
        Datos d;
        {
            Database db = abrir(ruta, clave, parar_);
            d.turnos = leerTurnos(db);
        }
        d.dtos = dtos.get();
        // Each shift's rows, the two halves of the shifts side by side.
        const PrimeraFila primera(d.dtos.filas);
        const auto medio = d.turnos.begin() + static_cast<std::ptrdiff_t>(d.turnos.size() / 2);
        auto otraMitad = std::async(std::launch::async, [&primera, medio, &d] {
            for (auto t = medio; t != d.turnos.end(); ++t) t->dtos = primera.de(t->turno);
        });
        for (auto t = d.turnos.begin(); t != medio; ++t) t->dtos = primera.de(t->turno);
        otraMitad.get();
        return d;
    });
}

LecturaOtra::~LecturaOtra() {
    parar_ = true;
    if (futuro_.valid()) futuro_.wait();
}

LecturaOtra::Datos LecturaOtra::tomar(const std::function<void()>& mirar) {
    if (mirar)
        while (futuro_.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) mirar();
    return futuro_.get();
}
