#include "grids/weekly/RellenoSemanal.h"

#include "core/FechasFestivos.h"
#include "core/FechasTexto.h"
#include "core/VariosColecciones.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "grids/monthly/RellenoHorarios.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <cmath>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace Semanal {

namespace {

template <typename F> void pasoSemanal(Datos& d, const char* nombre, F&& f) {
    try {
        f();
    } catch (...) {
        manejarYSeguir();
        // What went wrong, as the error log has it.
        const QString causa = glbErrores.ErrorDescription();
        d.fallos << (causa.isEmpty() ? QString::fromLatin1(nombre) : causa);
    }
}

struct Empleado {
    int id = 0;
    QString nombre;     // as shown in the range rows
    QString valorOrden; // the total row's name column
};

bool campoTexto(int campo) {
    return campo != kvIdEmpleado && !Varios::EsCampoFecha(campo);
}

// The active employees of the week in the grid's order. Ties of the sort
// field are broken by nickname, ascending or in the chosen direction.
std::vector<Empleado> leerEmpleados(Database& db, const Parametros& p, bool desempateAsc) {
    const int campo = p.campoOrden;
    // Only a fixed column name from the offered list reaches the query text.
    const QString columna = Varios::KVCampoEmpleToString(campo);
    const QString dir = p.ordenAsc ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const QString cot = campoTexto(campo) ? QStringLiteral(" COLLATE ES") : QString();
    QString orden;
    if (campo == kvNombre)
        orden = QStringLiteral("Nombre COLLATE ES %1, Apodo COLLATE ES %1").arg(dir);
    else if (campo == kCampoApodo)
        orden = QStringLiteral("Apodo COLLATE ES %1").arg(dir);
    else
        orden = QStringLiteral("%1%2 %3, Apodo COLLATE ES %4")
                    .arg(columna, cot, dir, desempateAsc ? QStringLiteral("ASC") : dir);
    QString sql = QStringLiteral(
        "SELECT IdEmpleado, Apodo, Nombre, Apellidos, %1 FROM Empleados"
        " WHERE (Cese IS NULL OR Cese >= ?1) AND (FechaAntig IS NULL OR FechaAntig <= ?2)")
                      .arg(columna);
    if (!p.filtroDpto.isEmpty()) sql += QStringLiteral(" AND Dpto = ?3 COLLATE ES");
    if (p.soloEmpleado > 0) sql += QStringLiteral(" AND IdEmpleado = ?4");
    sql += QStringLiteral(" ORDER BY ") + orden + QStringLiteral(", IdEmpleado");
    Statement s = db.prepare(sql);
    s.bind(1, p.lunes).bind(2, p.lunes + 6);
    if (!p.filtroDpto.isEmpty()) s.bind(3, p.filtroDpto);
    if (p.soloEmpleado > 0) s.bind(4, p.soloEmpleado);
    std::vector<Empleado> r;
    while (s.step()) {
        Empleado e;
        e.id = s.getInt(0);
        const QString apodo = s.getText(1);
        const QString nombre = s.getText(2);
        const QString apellidos = s.getText(3);
        const QString completo = BaseDatos::NombreApellidos(nombre, apellidos, apodo);
        e.nombre = p.nombreCompleto ? completo : apodo;
        if (campo == kvNombre)
            e.valorOrden = completo;
        else if (!s.isNull(4))
            e.valorOrden = Varios::EsCampoFecha(campo)
                               ? DiaNumero::aFecha(s.getInt(4)).toString(QStringLiteral("dd/MM/yyyy"))
                               : s.getText(4);
        if (e.valorOrden.trimmed().isEmpty()) e.valorOrden = e.nombre;
        r.push_back(std::move(e));
    }
    return r;
}

QHash<QString, int> coloresDepartamentos(Database& db) {
    QHash<QString, int> r;
    Statement s = db.prepare("SELECT Departamento, Color FROM Departamentos");
    while (s.step())
        if (!s.isNull(0) && !r.contains(s.getText(0))) r.insert(s.getText(0), s.getInt(1));
    return r;
}

// The grid's own backgrounds and the colours of a colour mode stay told
// apart by where they come from: a mode's colour may equal one of the grid's.
void ponerFondo(Celda& c, int color) {
    c.color = color;
    c.fondoPropio = color != 0;
}

void ponerColor(Celda& c, int color) {
    c.color = color;
    c.fondoPropio = false;
}

int sinBlanco(int color) {
    return color == 0xFFFFFF || color < 0 ? 0 : color;
}

QString horaDe(int minutos) {
    const int m = ((minutos % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

class Escritor {
public:
    Escritor(Datos& d, const QHash<QString, int>& dptos) : d_(d), dptos_(dptos) {}

    // One block of an employee with shifts (ids of the week's shifts, by day).
    void bloque(const Empleado& e, const std::array<const TurnoCargado*, 7>& semana) {
        int rangos = 1;
        for (const TurnoCargado* t : semana)
            if (t) rangos = std::max(rangos, int(t->tipo->tramos.size()));
        const int base = nuevasFilas(e.id, rangos + 1);
        for (int r = 0; r < rangos; ++r) {
            Celda& c = d_.celda(base + r, 0);
            c.texto = e.nombre;
            c.negrita = true;
        }
        const int total = base + rangos;
        int semanal = 0;
        for (int dia = 0; dia < 7; ++dia) {
            const TurnoCargado* t = semana[std::size_t(dia)];
            const int h = colHoras(dia);
            if (t) {
                const TipoTurnoCargado& tipo = *t->tipo;
                if (tipo.tramos.empty()) {
                    if (tipo.esAusencia()) {
                        d_.celda(base, h).texto = QString(tipo.id, QLatin1Char(' '));
                        Celda& c = d_.celda(total, h);
                        c.texto = tipo.abrev;
                        c.negrita = true;
                        ponerFondo(c, kGris);
                    }
                } else {
                    int minutos = 0;
                    // From the last range to the first: a whole-day range sets the total.
                    for (std::size_t i = tipo.tramos.size(); i-- > 0;) {
                        const TramoTipo& tr = tipo.tramos[i];
                        const int fila = base + int(i);
                        d_.celda(fila, h - 2).texto = horaDe(tr.desde);
                        d_.celda(fila, h - 1).texto = horaDe(tr.hasta);
                        int dur = tr.hasta - tr.desde;
                        if (dur == 0) {
                            d_.celda(fila, h).texto = QStringLiteral("24:00");
                            minutos = 1440;
                        } else {
                            if (dur < 0) dur += 1440;
                            d_.celda(fila, h).texto = horaDe(dur);
                            minutos += dur;
                        }
                        if (d_.parametros.colorModo == 1) {
                            const int color = sinBlanco(dptos_.value(t->departamento(i), 0));
                            if (color)
                                for (int k = h - 2; k <= h; ++k) ponerColor(d_.celda(fila, k), color);
                        }
                    }
                    if (minutos > 0) {
                        Celda& c = d_.celda(total, h);
                        c.texto = textoHoras(minutos);
                        c.negrita = true;
                        ponerFondo(c, kGris);
                        semanal += minutos;
                    }
                }
            }
            colorDia(e.id, dia, base, total);
            marcaComentario(e.id, dia, total);
        }
        cerrar(e, total, textoHoras(semanal));
    }

    // A name row and a total row for an employee without shifts.
    void sinTurnos(const Empleado& e) {
        const int base = nuevasFilas(e.id, 2);
        Celda& c = d_.celda(base, 0);
        c.texto = e.nombre;
        c.negrita = true;
        for (int dia = 0; dia < 7; ++dia) {
            colorDia(e.id, dia, base, base + 1);
            marcaComentario(e.id, dia, base + 1);
        }
        cerrar(e, base + 1, QStringLiteral("00:00"));
    }

private:
    int nuevasFilas(int id, int n) {
        const int base = d_.numFilas();
        for (int i = 0; i < n; ++i) {
            Fila f;
            f.idEmpleado = id;
            f.tipo = i == n - 1 ? TipoFila::Total : TipoFila::Tramo;
            f.primera = i == 0;
            d_.filas.push_back(f);
        }
        d_.filas.push_back(Fila{}); // the separator
        d_.celdas.resize(d_.filas.size() * kColumnas);
        return base;
    }

    // Colour modes 2 and 3: the employee-day colour over the day's three cells
    // of the block; a day total keeps its grey.
    void colorDia(int id, int dia, int base, int total) {
        const int modo = d_.parametros.colorModo;
        if (modo != 2 && modo != 3) return;
        int color = 0;
        if (modo == 2) {
            if (const ExtraDia* x = d_.extras ? d_.extras->extra(id, d_.dias[std::size_t(dia)]) : nullptr)
                color = x->color;
        } else if (const TurnoCargado* t = d_.turno(id, d_.dias[std::size_t(dia)])) {
            color = t->tipo->color;
        }
        color = sinBlanco(color);
        if (!color) return;
        const int h = colHoras(dia);
        for (int f = base; f <= total; ++f)
            for (int k = h - 2; k <= h; ++k) {
                Celda& c = d_.celda(f, k);
                if (f == total && k == h && c.fondoPropio) continue;
                ponerColor(c, color);
            }
    }

    void marcaComentario(int id, int dia, int total) {
        if (!d_.comentario(id, d_.dias[std::size_t(dia)]).isEmpty())
            d_.celda(total, colHoras(dia)).comentario = true;
    }

    void cerrar(const Empleado& e, int total, const QString& semanal) {
        d_.celda(total, 0).texto = e.valorOrden;
        d_.celda(total, kColTotal).texto = semanal;
        ++d_.numEmpleados;
    }

    Datos& d_;
    const QHash<QString, int>& dptos_;
};

// Colour mode 0: every other block on a pale yellow; the day totals stay grey.
void colorearAlterno(Datos& d) {
    int color = 0;
    int previo = 0;
    for (int f = 0; f < d.numFilas(); ++f) {
        const int id = d.filas[std::size_t(f)].idEmpleado;
        if (id <= 0) continue;
        if (id != previo) color = color == kAlterno ? 0 : kAlterno;
        previo = id;
        if (!color) continue;
        for (int c = 1; c < kColTotal; ++c) {
            if (c % 4 == 0) continue;
            Celda& celda = d.celda(f, c);
            if (!celda.fondoPropio) ponerFondo(celda, color);
        }
    }
}

} // namespace

int diaDeColumna(int col) {
    if (col < 1 || col > 28 || col % 4 == 0) return -1;
    return (col - 1) / 4;
}

int Datos::diaColumna(int col) const {
    // A day's separator column belongs to that day too.
    if (col < 1 || col > 28) return 0;
    return dias[std::size_t((col - 1) / 4)];
}

std::vector<int> Datos::empleados() const {
    std::vector<int> r;
    for (const Fila& f : filas)
        if (f.primera) r.push_back(f.idEmpleado);
    return r;
}

int Datos::filaDe(int idEmpleado) const {
    for (int f = 0; f < numFilas(); ++f)
        if (filas[std::size_t(f)].primera && filas[std::size_t(f)].idEmpleado == idEmpleado) return f;
    return -1;
}

const TurnoCargado* Datos::turno(int idEmpleado, int dia) const {
    if (const auto it = turnosDe.find(idEmpleado); it != turnosDe.end()) return it->second->turno(idEmpleado, dia);
    return turnos ? turnos->turno(idEmpleado, dia) : nullptr;
}

QString Datos::comentario(int idEmpleado, int dia) const {
    if (comentariosBorrados.count(CargaPeriodo::clave(idEmpleado, dia))) return QString();
    const auto it = extrasDe.find(idEmpleado);
    const ExtrasPeriodo* e = it != extrasDe.end() ? it->second.get() : extras.get();
    const ExtraDia* x = e ? e->extra(idEmpleado, dia) : nullptr;
    return x ? x->notas : QString();
}

QString textoFecha(int dia) {
    return Fechas::TextoFechaMedia(dia);
}

QString textoDiaSemana(int dia) {
    return QLocale().toString(DiaNumero::aFecha(dia), QStringLiteral("dddd"));
}

QString textoHoras(int minutos) {
    return QStringLiteral("%1:%2")
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

const std::vector<int>& camposOrden() {
    return Horario::camposOrden();
}

std::optional<BloqueNuevo> leerBloque(Database& db, const Datos& d, int idEmpleado) {
    ErrorScope pila("SemanalExcel \\ RefrescarEmpleado");
    const int f1 = d.filaDe(idEmpleado);
    if (f1 < 0) return std::nullopt;
    int fs = f1;
    while (fs < d.numFilas() && d.filas[std::size_t(fs)].tipo != TipoFila::Separador) ++fs;
    if (fs >= d.numFilas()) return std::nullopt;
    BloqueNuevo b;
    b.idEmpleado = idEmpleado;
    b.fila = f1;
    b.antes = fs - f1 + 1;
    b.azul = d.filaAzul == fs;
    Parametros p = d.parametros;
    p.soloEmpleado = idEmpleado;
    b.datos = rellenar(db, p);
    Datos& u = b.datos;
    if (!u.fallos.isEmpty() || u.numFilas() == 0) return std::nullopt;
    const bool conTurnosAntes = d.filaAzul >= 0 && f1 <= d.filaAzul;
    const bool conTurnosAhora = u.filaAzul >= 0;
    if (conTurnosAntes != conTurnosAhora) return std::nullopt;
    // The block keeps its place in the alternation and the blue line.
    if (p.colorModo == 0 && d.celda(f1, colDesde(0)).color == kAlterno)
        for (int f = 0; f < u.numFilas(); ++f)
            if (u.filas[std::size_t(f)].idEmpleado > 0)
                for (int c = 1; c < kColTotal; ++c)
                    if (c % 4 != 0 && !u.celda(f, c).fondoPropio) ponerFondo(u.celda(f, c), kAlterno);
    for (int c = 0; c < kColumnas; ++c) ponerFondo(u.celda(u.numFilas() - 1, c), b.azul ? kAzul : 0);
    return b;
}

void quitarBloque(Datos& d, const BloqueNuevo& b) {
    d.filas.erase(d.filas.begin() + b.fila, d.filas.begin() + b.fila + b.antes);
    const auto c1 = d.celdas.begin() + std::ptrdiff_t(b.fila) * kColumnas;
    d.celdas.erase(c1, c1 + std::ptrdiff_t(b.antes) * kColumnas);
    if (b.azul)
        d.filaAzul = -1;
    else if (d.filaAzul > b.fila)
        d.filaAzul -= b.antes;
}

void ponerBloque(Datos& d, const BloqueNuevo& b) {
    const Datos& u = b.datos;
    d.filas.insert(d.filas.begin() + b.fila, u.filas.begin(), u.filas.end());
    d.celdas.insert(d.celdas.begin() + std::ptrdiff_t(b.fila) * kColumnas, u.celdas.begin(), u.celdas.end());
    if (b.azul)
        d.filaAzul = b.fila + b.despues() - 1;
    else if (d.filaAzul >= b.fila)
        d.filaAzul += b.despues();
    if (u.turnos) d.turnosDe[b.idEmpleado] = u.turnos;
    if (u.extras) d.extrasDe[b.idEmpleado] = u.extras;
    for (int dia : d.dias) d.comentariosBorrados.erase(CargaPeriodo::clave(b.idEmpleado, dia));
}

bool refrescarEmpleado(Database& db, Datos& d, int idEmpleado) {
    const std::optional<BloqueNuevo> b = leerBloque(db, d, idEmpleado);
    if (!b) return false;
    quitarBloque(d, *b);
    ponerBloque(d, *b);
    return true;
}

int modoColorValido(int modo) {
    return modo >= 0 && modo <= 3 ? modo : 0;
}

int siguienteModoColor(int modo) {
    // A mode this grid does not know stays as it is.
    return modo >= 0 && modo <= 3 ? (modo + 1) % 4 : modo;
}

QString textoModoColor(int modo) {
    switch (modoColorValido(modo)) {
    case 1:
        return QStringLiteral("Colores Dpto. trabajado");
    case 2:
        return QStringLiteral("Colores de usuario");
    case 3:
        return QStringLiteral("Colorear Tipos de Turno");
    default:
        return QStringLiteral("Sin colores");
    }
}

Datos rellenar(Database& db, const Parametros& entrada, const std::function<void(int)>& progreso) {
    ErrorScope pila("SemanalExcel \\ Rellenar");
    Datos d;
    d.parametros = entrada;
    d.parametros.campoOrden = Horario::campoOrdenValido(entrada.campoOrden);
    d.parametros.colorModo = modoColorValido(entrada.colorModo);
    const Parametros& p = d.parametros;
    for (int i = 0; i < 7; ++i) d.dias[std::size_t(i)] = p.lunes + i;
    pasoSemanal(d, "festivos", [&] {
        for (int i = 0; i < 7; ++i) d.festivo[std::size_t(i)] = Fechas::EsFestivo(double(d.dias[std::size_t(i)]));
    });

    std::vector<Empleado> empleados;
    pasoSemanal(d, "empleados", [&] { empleados = leerEmpleados(db, p, true); });
    if (empleados.empty()) return d;

    FiltroEmpleados filtro;
    if (!p.filtroDpto.isEmpty() || p.soloEmpleado > 0)
        for (const Empleado& e : empleados) filtro.ids.push_back(e.id);
    pasoSemanal(d, "turnos", [&] {
        d.turnos = std::make_shared<TurnosPeriodo>(TurnosPeriodo::cargar(db, p.lunes, p.lunes + 6, filtro));
    });
    pasoSemanal(d, "extras", [&] {
        d.extras = std::make_shared<ExtrasPeriodo>(ExtrasPeriodo::cargar(db, p.lunes, p.lunes + 6, filtro));
    });
    QHash<QString, int> dptos;
    if (p.colorModo == 1) pasoSemanal(d, "departamentos", [&] { dptos = coloresDepartamentos(db); });

    // The week of each employee, by day.
    std::unordered_map<int, std::array<const TurnoCargado*, 7>> semanas;
    if (d.turnos)
        for (const TurnoCargado& t : d.turnos->turnos()) {
            const int i = t.dia - p.lunes;
            if (i >= 0 && i < 7) semanas[t.idEmpleado][std::size_t(i)] = &t;
        }

    d.filas.reserve(empleados.size() * 4 + (d.turnos ? d.turnos->turnos().size() : 0));
    d.celdas.reserve(d.filas.capacity() * kColumnas);
    Escritor escritor(d, dptos);
    // The progress counts every employee written, with or without shifts.
    const int numEmpleados = int(empleados.size());
    int escritos = 0;
    const auto avanzar = [&] {
        ++escritos;
        if (progreso && numEmpleados > 100) progreso(int(std::lround(100.0 * escritos / numEmpleados)));
    };
    for (const Empleado& e : empleados) {
        const auto it = semanas.find(e.id);
        if (it == semanas.end()) continue;
        escritor.bloque(e, it->second);
        avanzar();
    }
    if (d.numFilas() > 0) d.filaAzul = d.numFilas() - 1;
    if (p.mostrarTodos) {
        // Without shifts, ties of the sort field go in the chosen direction.
        const bool mismoOrden = p.ordenAsc || p.campoOrden == kvNombre || p.campoOrden == kCampoApodo;
        if (!mismoOrden) pasoSemanal(d, "sin turnos", [&] { empleados = leerEmpleados(db, p, false); });
        for (const Empleado& e : empleados)
            if (!semanas.count(e.id)) {
                escritor.sinTurnos(e);
                avanzar();
            }
    }
    if (p.soloEmpleado > 0) return d; // the caller places the block
    if (p.colorModo == 0) colorearAlterno(d);
    if (d.filaAzul >= 0)
        for (int c = 0; c < kColumnas; ++c) ponerFondo(d.celda(d.filaAzul, c), kAzul);
    return d;
}

} // namespace Semanal
