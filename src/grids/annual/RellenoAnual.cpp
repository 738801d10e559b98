/*
 * Fills the annual grid's data in layers: first which cells are real dates, then the holidays,
 * then the employee's shifts and incidences, so the later steps can rely on the day numbers
 * already set. rellenar() runs its reading steps through pasoAnual(), and fondo() merges the
 * layers into one colour per cell.
 */
#include "grids/annual/RellenoAnual.h"

#include "core/FechasFestivos.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "database/CargaPeriodo.h"
#include "grids/monthly/RellenoHorarios.h"
#include "platform/DiaNumero.h"

#include <QDate>
#include <memory>

namespace Anual {

namespace {

// Cells written before the throw keep their values, so a name in fallos can mean partial data, not
// an untouched grid.
template <typename F> void pasoAnual(Datos& d, const char* nombre, F&& f) {
    try {
        f();
    } catch (...) {
        d.fallos << QString::fromLatin1(nombre);
        manejarYSeguir();
    }
}

} // namespace

bool DiaErroneo(int anyo, int mes, int dia) {
    if (mes < 1 || mes > kMeses || dia < 1 || dia > kDias) return true;
    // 29 February 2023 gives 29 > 28, so true; in 2024 it gives 29 > 29, so false.
    return dia > QDate(anyo, mes, 1).daysInMonth();
}

int diaDe(int anyo, int mes, int dia) {
    return DiaErroneo(anyo, mes, dia) ? 0 : DiaNumero::deFecha(QDate(anyo, mes, dia));
}

int primerDia(int anyo) {
    return DiaNumero::deFecha(QDate(anyo, 1, 1));
}

int ultimoDia(int anyo) {
    return DiaNumero::deFecha(QDate(anyo, 12, 31));
}

int Datos::fondo(int mes, int dia) const {
    const Celda& c = celda(mes, dia);
    if (!c.existe) return kColorFalso;
    // The mode's colour replaces the holiday one; darkening comes last and acts on whichever won.
    const int color = c.colorModo ? c.colorModo : (c.festivo ? kColorFestivo : kColorBlanco);
    return c.oscura ? Varios::Oscurece(color) : color;
}

Datos rellenar(Database& db, const Parametros& p) {
    ErrorScope pila("FrmAnual \\ RellenarGrid");
    Datos d;
    d.parametros = p;
    const int anyo = p.anyo;
    for (int m = 1; m <= kMeses; ++m)
        for (int dia = 1; dia <= kDias; ++dia) {
            Celda& c = d.celda(m, dia);
            c.dia = diaDe(anyo, m, dia);
            c.existe = c.dia != 0;
        }
    pasoAnual(d, "festivos", [&] {
        for (Celda& c : d.celdas)
            if (c.existe) c.festivo = Fechas::EsFestivo(double(c.dia));
    });
    // Without an employee the result is the bare calendar with its holidays.
    if (p.empleado <= 0) return d;

    const int desde = primerDia(anyo);
    const int hasta = ultimoDia(anyo);
    const FiltroEmpleados uno = FiltroEmpleados::uno(p.empleado);
    // Only month and day pick the cell, so the loads must stay within desde and hasta: a day of
    // another year would land on the same date here.
    auto celdaDe = [&](int diaNumero) -> Celda& {
        const QDate f = DiaNumero::aFecha(diaNumero);
        return d.celda(f.month(), f.day());
    };

    if (p.modo == 0)
        pasoAnual(d, "turnos", [&] {
            auto catalogo = std::make_shared<CatalogoTipos>(CatalogoTipos::cargar(db));
            d.catalogo = catalogo;
            const TurnosPeriodo turnos = TurnosPeriodo::cargar(db, catalogo, desde, hasta, uno);
            for (const TurnoCargado& t : turnos.turnos()) {
                Celda& c = celdaDe(t.dia);
                c.texto = t.tipo->abrev;
                c.idTipo = t.tipo->id;
                if (p.colorModo == 3 && t.tipo->color > 0) c.colorModo = t.tipo->color;
            }
        });
    pasoAnual(d, "extras", [&] {
        const ExtrasPeriodo extras = ExtrasPeriodo::cargar(db, desde, hasta, uno);
        for (const ExtraDia& e : extras.extras()) {
            Celda& c = celdaDe(e.dia);
            if (p.colorModo == 2 && e.color > 0) c.colorModo = e.color;
            // With modo 5, a day holding types 5 and 8 shows the value of 5 and is darkened for 8.
            for (const auto& [id, valor] : e.incidencias) {
                if (id == p.modo) c.texto = Horario::textoValor(valor);
                else c.oscura = true;
            }
            c.notas = e.notas;
        }
    });
    return d;
}

} // namespace Anual
