/*
 * Copies a block of the monthly grid into a buffer and pastes it over another block of the same
 * size. BufferSeleccion::copiar() takes the texts from the grid in memory and, in shift mode, the
 * types and departments from the database. PegarSel() checks mode and fit, runs the overlap tests
 * of sinSolapesBordes(), and then lets pegarTurnos() or pegarValores() clear the target and insert
 * the buffer's content inside one transaction. Buffer row i always goes with bloque.empleados[i],
 * and column j with the first target day plus j.
 */
#include "grids/monthly/SeleccionHorarios.h"

#include "core/Globales.h"
#include "core/InfoSistema.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/BaseDatosSolapes.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <QDate>
#include <QLocale>
#include <unordered_map>

namespace Horario {

namespace {

// The limit itself does not count: 300 cells leave glbCompactar alone, while 10 rows of 31 days,
// 310 cells, set it.
constexpr int kCeldasCompactar = 300;

// Day numbers count from 30 December 1899, so day 1 is 31 December 1899.
QString fechaCorta(int dia) {
    return QLocale().toString(QDate(1899, 12, 30).addDays(dia), InfoSistema::FormatoFechaCorta());
}

// The first range of a type that runs into the next day; nullptr when none.
const TramoTipo* tramoNocturno(const TipoTurnoCargado* t) {
    if (!t) return nullptr;
    for (const TramoTipo& r : t->tramos)
        if (r.pasaMedianoche()) return &r;
    return nullptr;
}

// Moves the progress once per cell, telling only whole changes.
class Avance {
public:
    // Holds a reference to the callback, which must outlive this object. A total of at least 1
    // avoids a division by zero.
    Avance(const Progreso& p, int total) : p_(p), total_(total > 0 ? total : 1) {}
    void celda() {
        if (!p_) return;
        // Counts the cells finished before this one, so three cells report 0, 33 and 67. ultimo_
        // starts at -1 so that the first 0 is told.
        const int pct = int(qRound64(double(n_++) * 100.0 / total_));
        if (pct != ultimo_) p_(ultimo_ = pct);
    }

private:
    const Progreso& p_;
    int total_;
    int n_ = 0;
    int ultimo_ = -1;
};

// The edge tests of a shift-mode paste of the monthly grid, row by row.
bool sinSolapes(Database& db, const Datos& datos, int fila, int dia, const BufferSeleccion& b) {
    // Only the first and last columns are tested, since the days between them have pasted
    // neighbours. For a block one day wide both edges are the same cell. The caller must have
    // checked that the block fits, because the rows and days are indexed directly.
    std::vector<FilaPegada> filas;
    const int diaIzq = datos.dias[std::size_t(dia)].dia;
    const int diaDcha = datos.dias[std::size_t(dia + b.dias() - 1)].dia;
    for (int i = 0; i < b.filas(); ++i) {
        const Fila& f = datos.filas[std::size_t(fila + i)];
        filas.push_back({f.idEmpleado, f.nombre, diaIzq, b.tipo(i, 0), diaDcha, b.tipo(i, b.dias() - 1)});
    }
    return sinSolapesBordes(db, filas);
}

// Replaces the shifts of the whole target block and relies on the caller's transaction to undo the
// deletions if an insert fails.
void pegarTurnos(Database& db, const BloqueDatos& bloque, int dia0, const BufferSeleccion& b,
                 const Progreso& progreso) {
    const CatalogoTipos catalogo = CatalogoTipos::cargar(db);
    {
        // The department rows go first: they are found through Turnos, and once the shifts were
        // deleted the subquery would match nothing.
        Statement s = db.prepare(QStringLiteral(
            "DELETE FROM DtosTrabajados WHERE IdTurno IN (SELECT IdTurno FROM Turnos"
            " WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?)").arg(bloque.marcadores()));
        // ligar() binds the employee ids from the given position and returns the next one, where
        // the two dates go.
        const int n = bloque.ligar(s, 1);
        s.bind(n, bloque.desde).bind(n + 1, bloque.hasta).exec();
        Statement t = db.prepare(QStringLiteral("DELETE FROM Turnos WHERE IdEmpleado IN (%1)"
                                                " AND Dia BETWEEN ? AND ?").arg(bloque.marcadores()));
        const int m = bloque.ligar(t, 1);
        t.bind(m, bloque.desde).bind(m + 1, bloque.hasta).exec();
    }
    // The employees' own departments, for the shifts that do not carry theirs.
    std::unordered_map<int, QString> dptoPropio;
    if (!glbOpciones.CopyDptos) {
        Statement s = db.prepare(QStringLiteral("SELECT IdEmpleado, Dpto FROM Empleados WHERE IdEmpleado IN (%1)")
                                     .arg(bloque.marcadores()));
        bloque.ligar(s, 1);
        while (s.step()) dptoPropio[s.getInt(0)] = s.getText(1).trimmed();
    }
    Statement turno = db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
    Statement dpto = db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)");
    Avance avance(progreso, b.celdas());
    for (int i = 0; i < b.filas(); ++i) {
        const int emp = bloque.empleados[std::size_t(i)];
        for (int j = 0; j < b.dias(); ++j) {
            avance.celda();
            const TipoTurnoCargado* tipo = catalogo.buscar(b.tipo(i, j));
            if (!tipo) continue; // no shift, or a type deleted since the copy: the day stays empty
            turno.reset();
            turno.bindAll(emp, dia0 + j, tipo->id).exec();
            // Read straight after the shift's insert, because the department inserts below would
            // change the last id.
            const int idTurno = int(db.lastInsertId());
            const auto escribir = [&](int idTramo, const QString& d) {
                dpto.reset();
                dpto.bindAll(idTurno, idTramo, d).exec();
            };
            if (glbOpciones.CopyDptos) {
                // Departments are matched by range id, not by position. If the copy holds ranges 7
                // and 8 and the type now has only 7, the department of 8 is dropped.
                for (const auto& c : b.dptos(i, j)) {
                    if (c.departamento.trimmed().isEmpty()) continue;
                    // Only the ranges the type still has.
                    for (const TramoTipo& r : tipo->tramos)
                        if (r.idTramo == c.idTramo) escribir(c.idTramo, c.departamento);
                }
            } else {
                // An employee without a department gets the shift alone, with no rows in
                // DtosTrabajados.
                const QString& propio = dptoPropio[emp];
                if (!propio.isEmpty())
                    for (const TramoTipo& r : tipo->tramos) escribir(r.idTramo, propio);
            }
        }
    }
}

// Replaces the values of one incidence type only. Other incidences, notes and colours of the same
// days stay, which is why existing DiaEmple records are reused instead of being deleted first.
void pegarValores(Database& db, const BloqueDatos& bloque, int dia0, const BufferSeleccion& b, int modo,
                  const Progreso& progreso) {
    {
        Statement s = db.prepare(QStringLiteral(
            "DELETE FROM Incidencias WHERE IdIncidencia = ? AND IdDiaEmple IN (SELECT IdDiaEmple"
            " FROM DiaEmple WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?)").arg(bloque.marcadores()));
        // modo takes the first placeholder, so the employee ids start at position 2.
        s.bind(1, modo);
        const int n = bloque.ligar(s, 2);
        s.bind(n, bloque.desde).bind(n + 1, bloque.hasta).exec();
    }
    Statement busca = db.prepare("SELECT IdDiaEmple FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ?"
                                 " ORDER BY IdDiaEmple LIMIT 1");
    Statement nuevoDia = db.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia) VALUES (?, ?)");
    Statement valor = db.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, ?)");
    Avance avance(progreso, b.celdas());
    for (int i = 0; i < b.filas(); ++i) {
        const int emp = bloque.empleados[std::size_t(i)];
        for (int j = 0; j < b.dias(); ++j) {
            avance.celda();
            // An empty cell becomes 0 and is dropped by the test for positive values below, so
            // pasting it just clears the day's value.
            const QString texto = b.texto(i, j).isEmpty() ? QStringLiteral("0") : b.texto(i, j);
            if (!Utilidades::CheckNumeric(texto, true)) continue; // shown, never stored
            // Reads the text with the user's locale, the one textoValor() wrote it with, and at
            // the same single precision.
            const double v = double(QLocale().toFloat(texto));
            // Written as a negation so that a NaN is skipped along with zero and negative values.
            if (!(v > 0)) continue;
            busca.reset();
            busca.bindAll(emp, dia0 + j);
            int idDia = 0;
            // Uses the record with the lowest id if the day has several, and creates one only when
            // there is none.
            if (busca.step()) {
                idDia = busca.getInt(0);
            } else {
                nuevoDia.reset();
                nuevoDia.bindAll(emp, dia0 + j).exec();
                idDia = int(db.lastInsertId());
            }
            busca.reset();
            valor.reset();
            valor.bindAll(idDia, modo, v).exec();
        }
    }
    // Day records the deletion left with nothing in them.
    Statement s = db.prepare(QStringLiteral(
        "DELETE FROM DiaEmple WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?"
        " AND (Notas IS NULL OR Notas = '') AND (Color IS NULL OR Color = 0)"
        " AND NOT EXISTS (SELECT 1 FROM Incidencias WHERE Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple)")
                                 .arg(bloque.marcadores()));
    // Runs after the inserts, so a record that has just received a value again is kept along with
    // its id.
    const int n = bloque.ligar(s, 1);
    s.bind(n, bloque.desde).bind(n + 1, bloque.hasta).exec();
}

} // namespace

// Collects one proposal per edge that needs testing and checks them in a single call. pruebas runs
// parallel to propuestas and tells which row and side each answer belongs to. All left edges come
// before all right ones, so a conflict with the day before is reported ahead of one with the day
// after, even if it is in a lower row.
bool sinSolapesBordes(Database& db, const std::vector<FilaPegada>& filas) {
    const CatalogoTipos catalogo = CatalogoTipos::cargar(db);
    struct Prueba {
        std::size_t fila;
        bool izquierda;
    };
    std::vector<BaseDatos::TurnoPropuesto> propuestas;
    std::vector<Prueba> pruebas;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaPegada& f = filas[i];
        // Types numbered 4 or below are not tested on the left edge; the right edge has no such
        // limit.
        const TipoTurnoCargado* tipo = f.tipoIzq > 4 ? catalogo.buscar(f.tipoIzq) : nullptr;
        if (f.diaIzq <= 0 || !tipo || tipo->tramos.empty()) continue;
        BaseDatos::TurnoPropuesto p;
        p.idEmpleado = f.idEmpleado;
        p.dia = f.diaIzq;
        // front() needs a type with at least one range, which the test above ensures.
        p.inicio = tipo->tramos.front().desde;
        p.lado = BaseDatos::LadoSolape::Anterior;
        propuestas.push_back(p);
        pruebas.push_back({i, true});
    }
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaPegada& f = filas[i];
        // Only a range that passes midnight can reach the following day, so a block whose last
        // shifts end before it adds nothing here.
        const TramoTipo* r = f.diaDcha > 0 ? tramoNocturno(catalogo.buscar(f.tipoDcha)) : nullptr;
        if (!r) continue;
        BaseDatos::TurnoPropuesto p;
        p.idEmpleado = f.idEmpleado;
        p.dia = f.diaDcha;
        p.fin = r->hasta;
        p.diaSiguiente = true;
        p.lado = BaseDatos::LadoSolape::Posterior;
        propuestas.push_back(p);
        pruebas.push_back({i, false});
    }
    if (propuestas.empty()) return true;
    const std::vector<int> r = BaseDatos::BuscaSolapesVarios(propuestas);
    for (std::size_t k = 0; k < r.size(); ++k) {
        // Stops at the first overlap found; any further ones are not told.
        if (r[k] == BaseDatos::SinSolape) continue;
        const Prueba& p = pruebas[k];
        const FilaPegada& f = filas[p.fila];
        Utilidades::MBSolape(QStringLiteral("Hay un solape de horarios respecto al día ") +
                             (p.izquierda ? QStringLiteral("anterior al ") : QStringLiteral("posterior al ")) +
                             fechaCorta(p.izquierda ? f.diaIzq : f.diaDcha) + QStringLiteral(" en el empleado ") +
                             f.nombre + QStringLiteral(".\r\nNo ha sido posible pegar el rango."));
        return false;
    }
    return true;
}

BloqueDatos bloqueDe(const Datos& datos, const Seleccion& s) {
    BloqueDatos b;
    if (!s.valida()) return b;
    // Follows the row order of the grid, which is what lets a paste match buffer rows to employees
    // by index. The selection must lie inside datos.
    for (int f = s.fila1; f <= s.fila2; ++f) b.empleados.push_back(datos.filas[std::size_t(f)].idEmpleado);
    b.desde = datos.dias[std::size_t(s.dia1)].dia;
    b.hasta = datos.dias[std::size_t(s.dia2)].dia;
    return b;
}

BufferSeleccion BufferSeleccion::copiar(Database& db, const Datos& datos, const Seleccion& s, int modo) {
    ErrorScope pila("Horarios \\ CopiarSel");
    BufferSeleccion b;
    // A selection that is empty or runs past the grid gives an empty buffer, which PegarSel()
    // answers with its message that there is nothing to paste.
    if (!s.valida() || s.fila2 >= datos.numFilas() || s.dia2 >= kDias) return b;
    b.filas_ = s.filas();
    b.dias_ = s.dias();
    b.deTurnos_ = modo == 0;
    b.textos_.reserve(std::size_t(b.celdas()));
    for (int f = s.fila1; f <= s.fila2; ++f)
        for (int d = s.dia1; d <= s.dia2; ++d) b.textos_.push_back(datos.celda(f, d).texto);
    // Outside shift mode tipos_ and dptos_ stay empty, so dptos() may be called only on a buffer
    // of shifts.
    if (!b.deTurnos_) return b;
    b.tipos_.assign(std::size_t(b.celdas()), 0);
    b.dptos_.assign(std::size_t(b.celdas()), {});
    try {
        const BloqueDatos bloque = bloqueDe(datos, s);
        FiltroEmpleados filtro;
        filtro.ids = bloque.empleados;
        // The grid holds no departments, so the shifts are read again here with them.
        const TurnosPeriodo turnos = TurnosPeriodo::cargar(db, bloque.desde, bloque.hasta, filtro);
        for (int i = 0; i < b.filas_; ++i)
            for (int j = 0; j < b.dias_; ++j) {
                const TurnoCargado* t = turnos.turno(bloque.empleados[std::size_t(i)], bloque.desde + j);
                if (!t) continue;
                b.tipos_[b.indice(i, j)] = t->tipo->id;
                // departamento(k) goes with the k-th range of the type; the range id is stored
                // beside it so that a paste does not depend on the position.
                for (std::size_t k = 0; k < t->tipo->tramos.size(); ++k)
                    if (!t->departamento(k).isEmpty())
                        b.dptos_[b.indice(i, j)].push_back({t->tipo->tramos[k].idTramo, t->departamento(k)});
            }
    } catch (...) {
        manejarYSeguir(); // the texts are kept; the paste writes what was read
    }
    return b;
}

Pegado PegarSel(Database& db, const Datos& datos, int fila, int dia, const BufferSeleccion& b, int modo,
                const Progreso& progreso) {
    ErrorScope pila("Horarios \\ PegarSel");
    Pegado r;
    // Only shifts against values is compared. The buffer does not keep its incidence type, so
    // values copied under one type can be pasted under another.
    if (b.vacio() || b.deTurnos() != (modo == 0)) {
        MsgBox(QStringLiteral("No hay ningún rango para pegar. Seleccione algún rango válido y cópielo "
                              "antes de pegar."),
               Msg::Information);
        return r;
    }
    // A big block marks the file for compaction even when it does not fit.
    if (b.celdas() > kCeldasCompactar) glbCompactar = true;
    // From day index 20 a block of 11 days just fits, 20 + 11 = 31, and one of 12 is refused.
    if (fila < 0 || dia < 0 || dia + b.dias() > kDias || fila + b.filas() > datos.numFilas()) {
        MsgBox(QStringLiteral("No es posible pegar el rango debido a que no cabe la selección copiada."),
               Msg::Information | Msg::HelpButton, {}, 1085);
        r.resultado = ResultadoPegado::NoCabe;
        return r;
    }
    r.bloque = bloqueDe(datos, {fila, fila + b.filas() - 1, dia, dia + b.dias() - 1});
    // Set before the edge tests: a refused overlap leaves it set. A failure
    // rolls the whole paste back and gives the flag its value again.
    const bool modificado = glbModificado;
    glbModificado = true;
    try {
        // Tested before the transaction opens, so a refusal has nothing to undo. Values of
        // incidences have no hours and skip the test.
        if (modo == 0 && !sinSolapes(db, datos, fila, dia, b)) {
            r.resultado = ResultadoPegado::Solape;
            return r;
        }
        r.bloque.preparar(db);
        const Cambios cambios(db);
        // Leaving the block by an exception before commit() undoes both the deletions and the
        // inserts.
        Transaction tr(db);
        if (modo == 0)
            pegarTurnos(db, r.bloque, r.bloque.desde, b, progreso);
        else
            pegarValores(db, r.bloque, r.bloque.desde, b, modo, progreso);
        tr.commit();
        // Asked after the commit, so escrito stays false when the paste fails.
        r.escrito = cambios.hubo();
        r.resultado = ResultadoPegado::Pegado;
    } catch (...) {
        // Taken inside the handler, while the exception is still current, to give the message its
        // number and description.
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        manejarYSeguir();
        glbModificado = modificado;
        MsgBox(QStringLiteral("Excepción nº: %1 al pegar la selección: %2\r\nNo se ha pegado nada.")
                   .arg(e.numero())
                   .arg(e.descripcion()),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
        r.resultado = ResultadoPegado::Fallo;
    }
    return r;
}

} // namespace Horario
