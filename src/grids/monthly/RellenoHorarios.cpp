/*
 * Builds the monthly grid's content in memory and keeps it current after writes. rellenar() reads
 * the employees first, because their rows fix the size of the cell array and the filter for the
 * later loads; it then numbers the days and merges shifts and day extras into cells through
 * componerCelda(). refrescarBloque() sends a clipped range of days through the same composition,
 * so a refreshed cell follows the same rules as a filled one. A failed read leaves a gap and a
 * name in fallos during a fill, but reaches the caller as an exception during a refresh.
 */
#include "grids/monthly/RellenoHorarios.h"

#include "core/FechasFestivos.h"
#include "core/VariosColecciones.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QLocale>
#include <algorithm>

namespace Horario {

namespace {

// Runs one step of the fill; a failure is logged, remembered and skipped.
template <typename F> void paso(Datos& d, const char* nombre, F&& f) {
    // Whatever f put into d before it threw stays there, so the later steps must cope with partial
    // data, such as an employee list cut short.
    try {
        f();
    } catch (...) {
        d.fallos << QString::fromLatin1(nombre);
        manejarYSeguir();
    }
}

// Decides whether the ORDER BY gets COLLATE ES; the employee id and the date fields are sorted by
// their stored value instead.
bool esCampoTexto(int campo) {
    return campo != kvIdEmpleado && !Varios::EsCampoFecha(campo);
}

QString textoFecha(int dia) {
    return DiaNumero::aFecha(dia).toString(QStringLiteral("dd/MM/yyyy"));
}

// Keeps employees whose Cese is null or not before the first day and whose FechaAntig is null or
// not after the last. With primerDia 100, a Cese of 99 drops the employee and a Cese of 100 keeps
// the row.
void leerEmpleados(Database& db, Datos& d) {
    const Parametros& p = d.parametros;
    const int campo = p.campoOrden;
    // Only a fixed column name from the offered list reaches the query text.
    const QString columna = Varios::KVCampoEmpleToString(campo);
    QString sql = QStringLiteral(
        "SELECT IdEmpleado, Apodo, Nombre, Apellidos, %1 FROM Empleados"
        " WHERE (Cese IS NULL OR Cese >= ?1) AND (FechaAntig IS NULL OR FechaAntig <= ?2)")
                      .arg(columna);
    if (!p.filtroDpto.isEmpty()) sql += QStringLiteral(" AND Dpto = ?3 COLLATE ES");
    // IdEmpleado breaks ties, so rows with equal sort values keep a stable order from one fill to
    // the next.
    sql += QStringLiteral(" ORDER BY %1%2 %3, IdEmpleado")
               .arg(columna, esCampoTexto(campo) ? QStringLiteral(" COLLATE ES") : QString(),
                    p.ordenAsc ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    Statement s = db.prepare(sql);
    s.bind(1, p.primerDia).bind(2, p.primerDia + kDias - 1);
    // Bound under the same condition that added ?3 to the query; the two tests must stay alike.
    if (!p.filtroDpto.isEmpty()) s.bind(3, p.filtroDpto);
    while (s.step()) {
        Fila f;
        f.idEmpleado = s.getInt(0);
        const QString apodo = s.getText(1);
        const QString nombre = s.getText(2);
        const QString apellidos = s.getText(3);
        const QString completo = (nombre + QLatin1Char(' ') + apellidos).trimmed();
        // An employee with neither name nor surnames falls back to Apodo even when full names are
        // asked for.
        f.nombre = p.nombreCompleto && !completo.isEmpty() ? completo : apodo;
        // Column 4 is the sort field chosen above. valorOrden stays empty when that column is null
        // or when the order is by Apodo.
        if (campo == kvNombre)
            f.valorOrden = nombre + QLatin1Char(' ') + apellidos;
        else if (campo != kCampoApodo && !s.isNull(4))
            f.valorOrden = Varios::EsCampoFecha(campo) ? textoFecha(s.getInt(4)) : s.getText(4);
        // The size is taken before push_back, so it is the index the new row is about to get.
        d.filaDe.emplace(f.idEmpleado, int(d.filas.size()));
        d.filas.push_back(std::move(f));
    }
}

void ponerDias(Datos& d) {
    for (int i = 0; i < kDias; ++i) {
        Dia& dia = d.dias[std::size_t(i)];
        dia.dia = d.parametros.primerDia + i;
        dia.cabecera = cabeceraDia(dia.dia);
        // Only the first change of month counts: a window from 31 January of a common year meets 1
        // February at index 1 and 1 March at index 29, and colMes2 stays 1. Index 0 is no change,
        // since the window simply starts there.
        if (DiaNumero::aFecha(dia.dia).day() == 1 && i > 0 && !d.dosMeses) {
            d.dosMeses = true;
            d.colMes2 = i;
        }
    }
}

void ponerFestivos(Datos& d) {
    for (Dia& dia : d.dias) dia.festivo = Fechas::EsFestivo(double(dia.dia));
}

FiltroEmpleados filtroDe(const Datos& d) {
    if (d.parametros.filtroDpto.isEmpty()) return FiltroEmpleados::todos();
    FiltroEmpleados f;
    f.ids.reserve(d.filas.size());
    for (const Fila& fila : d.filas) f.ids.push_back(fila.idEmpleado);
    return f;
}

// The cell of one employee-day from what the loaders read.
void componerCelda(const Datos& d, Celda& c, const TurnoCargado* turno, const ExtraDia* extra) {
    const Parametros& p = d.parametros;
    // Starting from a blank cell keeps nothing of an earlier composition. With turno and extra
    // both null the cell ends up empty, which is how a refresh clears a deleted shift.
    c = Celda{};
    if (p.modo == 0) {
        if (turno) {
            c.texto = turno->tipo->abrev;
            c.idTipo = turno->tipo->id;
            if (p.colorModo == 3 && turno->tipo->color >= 1) c.colorModo = turno->tipo->color;
        }
    } else if (extra) {
        for (const auto& [id, valor] : extra->incidencias)
            if (id == p.modo) c.texto = textoValor(valor);
    }
    if (extra) {
        if (p.colorModo == 2 && extra->color > 0) c.colorModo = extra->color;
        // With modo 5 and a day holding incidences 5 and 7, the cell shows the value of 5 and is
        // darkened because of 7.
        for (const auto& inc : extra->incidencias)
            if (inc.first != p.modo) c.oscura = true;
        c.notas = extra->notas;
    }
}

// The grid shows the shift types only: the departments worked are not read.
constexpr auto sinDepartamentos = TurnosPeriodo::Departamentos::Omitir;

// The maximum only grows: a refresh that shortens the longest text of a day leaves the old length
// in place.
void anotarLargo(Datos& d, int indice, const QString& texto) {
    int& l = d.largoMax[std::size_t(indice)];
    l = std::max(l, int(texto.size()));
}

} // namespace

int Datos::fila(int idEmpleado) const {
    const auto it = filaDe.find(idEmpleado);
    return it == filaDe.end() ? -1 : it->second;
}

int Datos::fondo(int f, int d) const {
    const Celda& c = celda(f, d);
    int color = c.colorModo ? c.colorModo
                            : (dias[std::size_t(d)].festivo ? kColorFestivo : kColorBlanco);
    return c.oscura ? Varios::Oscurece(color) : color;
}

int Datos::indiceDia(int dia) const {
    const int i = dia - parametros.primerDia;
    return i >= 0 && i < kDias ? i : -1;
}

int Datos::comentariosEn(int fila1, int fila2, int d1, int d2) const {
    int n = 0;
    // Both ranges are clamped to the grid, so a block partly outside counts its inner part and a
    // reversed one gives 0.
    for (int f = std::max(0, fila1); f <= std::min(fila2, numFilas() - 1); ++f)
        for (int d = std::max(0, d1); d <= std::min(d2, kDias - 1); ++d)
            if (celda(f, d).comentario()) ++n;
    return n;
}

const std::vector<int>& camposOrden() {
    static const std::vector<int> c{4, 2, 3, 1, 5, 6, 7, 8, 9, 19, 10, 11, 14, 12, 17, 15};
    return c;
}

// Code 13, for example, is not in the list and becomes 4.
int campoOrdenValido(int campo) {
    const auto& c = camposOrden();
    return std::find(c.begin(), c.end(), campo) != c.end() ? campo : kCampoApodo;
}

QString cabeceraDia(int dia) {
    // Monday to Sunday; Wednesday is X so that it differs from Tuesday.
    static const char* letras[] = {"L", "M", "X", "J", "V", "S", "D"};
    const QDate f = DiaNumero::aFecha(dia);
    return QStringLiteral(" %1\r\n %2")
        .arg(QLatin1String(letras[f.dayOfWeek() - 1]))
        .arg(f.day());
}

QString textoValor(double valor) {
    // Going through float and seven digits hides the noise of single precision: 0.1 held as
    // 0.10000000149 is shown as 0.1.
    return QLocale().toString(double(float(valor)), 'g', 7);
}

Datos rellenar(Database& db, const Parametros& entrada) {
    ErrorScope pila("Horarios \\ RellenarFlxGrdHor");
    Datos d;
    d.parametros = entrada;
    // Must come before leerEmpleados(), which turns this code into a column name inside the query
    // text.
    d.parametros.campoOrden = campoOrdenValido(entrada.campoOrden);
    const int primero = d.parametros.primerDia;
    const int ultimo = primero + kDias - 1;

    paso(d, "empleados", [&] { leerEmpleados(db, d); });
    // Sized from the rows really read, so celda() has a place for each of them even if that step
    // stopped halfway.
    d.celdas.assign(d.filas.size() * kDias, Celda{});
    // Numbers the days that ponerFestivos() then looks up.
    ponerDias(d);
    paso(d, "festivos", [&] { ponerFestivos(d); });
    if (d.filas.empty()) return d;

    const FiltroEmpleados filtro = filtroDe(d);
    std::unique_ptr<TurnosPeriodo> turnos;
    paso(d, "tipos", [&] { d.catalogo = std::make_shared<CatalogoTipos>(CatalogoTipos::cargar(db)); });
    if (d.parametros.modo == 0 && d.catalogo)
        paso(d, "turnos", [&] {
            turnos = std::make_unique<TurnosPeriodo>(
                TurnosPeriodo::cargar(db, d.catalogo, primero, ultimo, filtro, sinDepartamentos));
        });
    std::unique_ptr<ExtrasPeriodo> extras;
    paso(d, "extras", [&] {
        extras = std::make_unique<ExtrasPeriodo>(ExtrasPeriodo::cargar(db, primero, ultimo, filtro));
    });

    if (turnos)
        for (const TurnoCargado& t : turnos->turnos()) {
            const int f = d.fila(t.idEmpleado);
            const int i = d.indiceDia(t.dia);
            if (f < 0 || i < 0) continue;
            componerCelda(d, d.celda(f, i), &t, extras ? extras->extra(t.idEmpleado, t.dia) : nullptr);
            anotarLargo(d, i, d.celda(f, i).texto);
        }
    if (extras)
        for (const ExtraDia& e : extras->extras()) {
            const int f = d.fila(e.idEmpleado);
            const int i = d.indiceDia(e.dia);
            if (f < 0 || i < 0) continue;
            // composing again without the shift would blank the cell. When turnos is null, by mode
            // or by failure, all the extras of shown rows are composed here.
            const TurnoCargado* t = turnos ? turnos->turno(e.idEmpleado, e.dia) : nullptr;
            if (t) continue; // already composed with its shift
            componerCelda(d, d.celda(f, i), nullptr, &e);
            anotarLargo(d, i, d.celda(f, i).texto);
        }
    return d;
}

std::vector<CeldaCambiada> refrescarBloque(Database& db, Datos& d, const std::vector<int>& empleados,
                                           int desde, int hasta) {
    ErrorScope pila("Horarios \\ RefrescarCelda");
    std::vector<CeldaCambiada> cambiadas;
    // Clips the days to the grid: with primerDia 100, a request for 95 to 140 becomes 100 to 130.
    const int primero = std::max(desde, d.parametros.primerDia);
    const int ultimo = std::min(hasta, d.parametros.primerDia + kDias - 1);
    FiltroEmpleados mostrados;
    for (int e : empleados)
        if (d.fila(e) >= 0) mostrados.ids.push_back(e);
    if (mostrados.ids.empty() || primero > ultimo) return cambiadas;
    // The catalogue is read again: the write may have made a new shift type.
    auto catalogo = std::make_shared<CatalogoTipos>(CatalogoTipos::cargar(db));
    std::unique_ptr<TurnosPeriodo> turnos;
    if (d.parametros.modo == 0)
        turnos = std::make_unique<TurnosPeriodo>(
            TurnosPeriodo::cargar(db, catalogo, primero, ultimo, mostrados, sinDepartamentos));
    const ExtrasPeriodo extras = ExtrasPeriodo::cargar(db, primero, ultimo, mostrados);
    // Replaced only after all the reads have succeeded, so an exception leaves both the cells and
    // the old catalogue as they were.
    d.catalogo = std::move(catalogo);
    for (int e : mostrados.ids) {
        const int f = d.fila(e);
        // Goes through the days, not the records read, so that days left without data are blanked
        // too. Each cell is reported whether or not its content changed.
        for (int dia = primero; dia <= ultimo; ++dia) {
            const int i = d.indiceDia(dia);
            componerCelda(d, d.celda(f, i), turnos ? turnos->turno(e, dia) : nullptr, extras.extra(e, dia));
            anotarLargo(d, i, d.celda(f, i).texto);
            cambiadas.push_back({f, i});
        }
    }
    return cambiadas;
}

bool refrescarDia(Database& db, Datos& d, int idEmpleado, int dia) {
    return !refrescarBloque(db, d, {idEmpleado}, dia, dia).empty();
}

} // namespace Horario
