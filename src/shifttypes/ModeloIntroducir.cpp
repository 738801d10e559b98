/*
 * Keeps a day's time ranges in minutes from midnight while they are drawn, loaded or deleted, and
 * turns them into the list to save. A drawing runs through pulsar(), mover() and soltar() in that
 * order, sharing ini_, fin_, dibujando_ and movido_. Time past midnight is kept apart in
 * continuacion_, which extends the range that ends at 1440, and siguiente_ tells which of the two
 * days is being edited. Ranges keep their unrounded minutes; rounding comes when they are shown,
 * added up or saved.
 */
#include "shifttypes/ModeloIntroducir.h"
#include "core/Fechas.h"

#include <algorithm>

namespace {
constexpr int kDia = 1440;
// A continuation starts within the first five minutes of the next day.
constexpr int kMargenSiguiente = 5;
} // namespace

int ModeloIntroducir::redondear(int minuto) const {
    // Rounds down within the hour, so the steps begin again at each full hour: with redondeo_ at
    // 15, 617 (10:17) gives 600 + 15 = 615. redondeo_ must not be 0.
    return minuto / 60 * 60 + (minuto % 60) / redondeo_ * redondeo_;
}

QString ModeloIntroducir::textoHora(int minuto) const {
    return Fechas::FormateaMinutos(redondear(minuto), 0);
}

bool ModeloIntroducir::llegaAMedianoche() const {
    return std::any_of(rangos_.begin(), rangos_.end(), [](const Rango& r) { return r.fin >= kDia; });
}

bool ModeloIntroducir::continua(const Rango& r) const {
    return continuacion_ && r.fin >= kDia;
}

QString ModeloIntroducir::textoFin(const Rango& r) const {
    return continua(r) ? textoHora(continuacion_->fin) : textoHora(r.fin);
}

void ModeloIntroducir::verDiaSiguiente() {
    if (llegaAMedianoche()) siguiente_ = true;
}
void ModeloIntroducir::verDia() { siguiente_ = false; }

std::optional<std::pair<int, int>> ModeloIntroducir::enDibujo() const {
    // movido_ stays set when the pointer goes back to the start, so the ends have to be compared
    // as well.
    if (!dibujando_ || !movido_ || fin_ <= ini_) return std::nullopt;
    return std::make_pair(ini_, fin_);
}

ModeloIntroducir::Pulsacion ModeloIntroducir::pulsar(int minuto) {
    dibujando_ = false;
    if (ausencia_ != 0) return Pulsacion::Nada;
    if (siguiente_) {
        if (continuacion_ && minuto >= continuacion_->inicio && minuto < continuacion_->fin) {
            quitarContinuacion();
            siguiente_ = false;
            modificado_ = true;
            return Pulsacion::Borrado;
        }
        // Up to minute 5 the start is moved to 0, so that the continuation joins midnight without
        // a gap; later starts are refused.
        if (minuto > kMargenSiguiente) return Pulsacion::AvisoSiguiente;
        minuto = 0;
    } else {
        for (const Rango& r : rangos_)
            if (minuto >= r.inicio && minuto < r.fin) {
                // Has to return at once, because the deletion changes the vector being walked.
                borrarRango(r.numero);
                return Pulsacion::Borrado;
            }
    }
    dibujando_ = true;
    movido_ = false;
    ini_ = fin_ = minuto;
    return Pulsacion::Dibujo;
}

void ModeloIntroducir::mover(int minuto) {
    if (!dibujando_) return;
    minuto = std::clamp(minuto, 0, kDia);
    fin_ = minuto;
    if (fin_ <= ini_) return;
    movido_ = true;
    modificado_ = true;
    // Running into a range deletes it.
    if (siguiente_) return;
    for (const Rango& r : rangos_)
        if (r.inicio > ini_ && r.inicio < fin_) {
            borrarRango(r.numero);
            break;
        }
}

bool ModeloIntroducir::soltar(int minuto) {
    if (!dibujando_) return false;
    mover(minuto);
    dibujando_ = false;
    if (!movido_ || fin_ <= ini_) return false;
    // Ends that round to the same minute leave no range: with a step of 15, 601 to 610 becomes 600
    // to 600.
    if (redondear(ini_) == redondear(fin_)) {
        modificado_ = true;
        return false;
    }
    modificado_ = true;
    Rango nuevo{numero_++, ini_, fin_, {}};
    if (siguiente_) {
        continuacion_ = nuevo;
        return true;
    }
    // mover() deletes at most one range per call, so a quick drag may have passed over others;
    // those wholly inside the new range go here.
    rangos_.erase(std::remove_if(rangos_.begin(), rangos_.end(),
                                 [&](const Rango& r) {
                                     const bool dentro = r.inicio > ini_ && r.fin < fin_;
                                     return dentro;
                                 }),
                  rangos_.end());
    rangos_.push_back(nuevo);
    return true;
}

void ModeloIntroducir::cargarTramo(int desde, int hasta, const QString& dpto) {
    Rango r{numero_++, desde, hasta == 0 ? kDia : hasta, dpto};
    // An end at or before the start lies on the next day: 1320 to 360 becomes a range from 1320 to
    // 1440 and a continuation from 0 to 360. An end of 0 is plain midnight and needs no
    // continuation.
    if (desde >= hasta && hasta != 0) {
        r.fin = kDia;
        continuacion_ = Rango{numero_++, 0, hasta, {}};
    }
    rangos_.push_back(r);
}

void ModeloIntroducir::ponerDpto(int numero, const QString& dpto) {
    for (Rango& r : rangos_)
        if (r.numero == numero && r.dpto != dpto) {
            r.dpto = dpto;
            modificado_ = true;
        }
}

void ModeloIntroducir::quitarContinuacion() { continuacion_.reset(); }

void ModeloIntroducir::borrarRango(int numero) {
    auto it = std::find_if(rangos_.begin(), rangos_.end(),
                           [&](const Rango& r) { return r.numero == numero; });
    if (it == rangos_.end()) return;
    // Without a range reaching midnight the continuation has nothing to extend, so it goes too and
    // editing returns to the first day.
    if (it->fin >= kDia) {
        quitarContinuacion();
        siguiente_ = false;
    }
    rangos_.erase(it);
    modificado_ = true;
}

void ModeloIntroducir::borrarTodo() {
    rangos_.clear();
    quitarContinuacion();
    siguiente_ = false;
    dibujando_ = false;
    ausencia_ = 0;
    modificado_ = true;
}

void ModeloIntroducir::ponerAusencia(int tipo) {
    rangos_.clear();
    quitarContinuacion();
    siguiente_ = false;
    dibujando_ = false;
    // 0 means no absence; with another value pulsar() answers Nada and no range can be drawn.
    ausencia_ = std::clamp(tipo, 0, 4);
    modificado_ = true;
}

int ModeloIntroducir::totalMinutos() const {
    int total = 0;
    // Each end is rounded before subtracting, so the total agrees with the hours shown: 1320 to
    // 1440 plus 0 to 360 gives 480.
    for (const Rango& r : rangos_) total += redondear(r.fin) - redondear(r.inicio);
    if (continuacion_) total += redondear(continuacion_->fin) - redondear(continuacion_->inicio);
    // The range being drawn counts as it grows.
    if (dibujando_ && movido_ && fin_ > ini_) total += std::max(0, redondear(fin_) - redondear(ini_));
    return total;
}

QString ModeloIntroducir::textoTotal() const {
    return Fechas::FormateaMinutos(totalMinutos(), 0);
}

std::vector<BaseDatos::TramoDpto> ModeloIntroducir::tramosAGuardar() const {
    std::vector<BaseDatos::TramoDpto> lista;
    for (const Rango& r : rangos_) {
        const int desde = redondear(r.inicio);
        const bool sigue = continua(r);
        int hasta = sigue ? redondear(continuacion_->fin) : redondear(r.fin);
        // With a continuation, equal ends mean a full 24 hours, so that entry is kept.
        if (!sigue && hasta == desde) continue; // nothing left after the rounding
        // Midnight is saved as 0, which cargarTramo() turns back into 1440.
        if (hasta >= kDia) hasta = 0;
        lista.push_back({{desde, hasta}, r.dpto.trimmed()});
    }
    std::sort(lista.begin(), lista.end(),
              [](const auto& a, const auto& b) { return a.tramo.desde < b.tramo.desde; });
    return lista;
}
