#include "grids/annual/BufferAnual.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/CargaPeriodo.h"
#include "grids/monthly/ColoresUsuario.h"
#include "grids/monthly/SeleccionHorarios.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <QLocale>
#include <cmath>

namespace Anual {

namespace {

// Runs a bulk write in one transaction; a failure rolls it back, is logged
// and told. glbModificado is set when it ran.
bool enTransaccionAnual(Database& db, const QString& aviso, const std::function<void()>& escribir) {
    try {
        Transaction tr(db);
        escribir();
        tr.commit();
        glbModificado = true;
        return true;
    } catch (...) {
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        manejarYSeguir();
        MsgBox(aviso + QStringLiteral(": %1\r\nNo se ha cambiado nada.").arg(e.descripcion()),
               Msg::Exclamation);
        return false;
    }
}

void borrarTurno(Database& db, int emp, int dia) {
    Statement d = db.prepare("DELETE FROM DtosTrabajados WHERE IdTurno IN"
                             " (SELECT IdTurno FROM Turnos WHERE IdEmpleado = ? AND Dia = ?)");
    d.bindAll(emp, dia).exec();
    Statement t = db.prepare("DELETE FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
    t.bindAll(emp, dia).exec();
}

void borrarValor(Database& db, int emp, int dia, int modo) {
    Statement s = db.prepare("DELETE FROM Incidencias WHERE IdIncidencia = ? AND IdDiaEmple IN"
                             " (SELECT IdDiaEmple FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ?)");
    s.bindAll(modo, emp, dia).exec();
}

// The copied departments go on the ranges of the same start.
void escribirTurno(Database& db, int emp, int dia, const CeldaCopiada& c, const CatalogoTipos& cat) {
    borrarTurno(db, emp, dia);
    const TipoTurnoCargado* tipo = cat.buscar(c.idTipo);
    if (!tipo) return;
    Statement t = db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
    t.bindAll(emp, dia, tipo->id).exec();
    const int idTurno = int(db.lastInsertId());
    Statement d = db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)");
    for (const TramoTipo& r : tipo->tramos) {
        QString dpto;
        for (const auto& [desde, nombre] : c.dptos)
            if (desde == r.desde) dpto = nombre;
        if (dpto.isEmpty()) continue;
        d.reset();
        d.bindAll(idTurno, r.idTramo, dpto).exec();
    }
}

void escribirValor(Database& db, int emp, int dia, int modo, const QString& texto) {
    borrarValor(db, emp, dia, modo);
    bool ok = false;
    const double v = QLocale().toDouble(texto, &ok);
    if (!ok || !(v > 0)) return;
    Statement busca = db.prepare("SELECT IdDiaEmple FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ?"
                                 " ORDER BY IdDiaEmple LIMIT 1");
    busca.bindAll(emp, dia);
    int idDia = 0;
    if (busca.step()) {
        idDia = busca.getInt(0);
    } else {
        Statement n = db.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia) VALUES (?, ?)");
        n.bindAll(emp, dia).exec();
        idDia = int(db.lastInsertId());
    }
    Statement s = db.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, ?)");
    s.bindAll(idDia, modo, v).exec();
}

// Runs a colour write over each month row of the block: the row's existing
// days make one range of days.
void porMeses(Database& db, const Parametros& p, const Bloque& b,
              const std::function<void(const Horario::BloqueDatos&)>& escribir) {
    Horario::BloqueDatos filas;
    filas.empleados = {p.empleado};
    filas.preparar(db);
    for (int m = b.mes1; m <= b.mes2; ++m) {
        int ultimo = b.dia2;
        while (ultimo >= b.dia1 && diaDe(p.anyo, m, ultimo) == 0) --ultimo;
        if (ultimo < b.dia1) continue; // 30 and 31 February alone
        filas.desde = diaDe(p.anyo, m, b.dia1);
        filas.hasta = diaDe(p.anyo, m, ultimo);
        escribir(filas);
    }
}

} // namespace

bool colorear(Database& db, const Parametros& p, const Bloque& b, int color) {
    ErrorScope pila("FrmAnual \\ ColoreaSel");
    if (p.empleado <= 0 || !b.valido() || color <= 0) return false;
    return enTransaccionAnual(db, QStringLiteral("No se han podido guardar los colores"), [&] {
        porMeses(db, p, b, [&](const Horario::BloqueDatos& f) { Horario::pintarDias(db, f, color); });
    });
}

bool quitarColor(Database& db, const Parametros& p, const Bloque& b) {
    ErrorScope pila("FrmAnual \\ ColorAutoSel");
    if (p.empleado <= 0 || !b.valido()) return false;
    return enTransaccionAnual(db, QStringLiteral("No se han podido quitar los colores"), [&] {
        porMeses(db, p, b, [&](const Horario::BloqueDatos& f) { Horario::despintarDias(db, f); });
    });
}

std::vector<int> diasDe(int anyo, const Bloque& b) {
    std::vector<int> r;
    if (!b.valido()) return r;
    for (int m = b.mes1; m <= b.mes2; ++m)
        for (int d = b.dia1; d <= b.dia2; ++d)
            if (const int n = diaDe(anyo, m, d)) r.push_back(n);
    return r;
}

BufferAnual BufferAnual::copiar(Database& db, const Datos& datos, const Bloque& b) {
    ErrorScope pila("FrmAnual \\ CopiarSel");
    BufferAnual r;
    if (!b.valido()) return r;
    r.meses_ = b.meses();
    r.dias_ = b.dias();
    r.modo_ = datos.parametros.modo;
    r.celdas_.resize(std::size_t(r.meses_ * r.dias_));
    std::unique_ptr<TurnosPeriodo> turnos;
    if (r.modo_ == 0 && datos.parametros.empleado > 0) {
        try {
            turnos = std::make_unique<TurnosPeriodo>(TurnosPeriodo::cargar(
                db, primerDia(datos.parametros.anyo), ultimoDia(datos.parametros.anyo),
                FiltroEmpleados::uno(datos.parametros.empleado)));
        } catch (...) {
            manejarYSeguir(); // the types of the fill are kept, without departments
        }
    }
    for (int i = 0; i < r.meses_; ++i)
        for (int j = 0; j < r.dias_; ++j) {
            const Celda& c = datos.celda(b.mes1 + i, b.dia1 + j);
            CeldaCopiada& k = r.celdas_[std::size_t(i * r.dias_ + j)];
            k.existe = c.existe;
            k.texto = c.texto;
            k.idTipo = c.idTipo;
            if (!turnos || !c.existe) continue;
            if (const TurnoCargado* t = turnos->turno(datos.parametros.empleado, c.dia))
                for (std::size_t n = 0; n < t->tipo->tramos.size(); ++n)
                    if (const QString dpto = t->departamento(n).trimmed(); !dpto.isEmpty())
                        k.dptos.emplace_back(t->tipo->tramos[n].desde, dpto);
        }
    return r;
}

ResultadoPegado pegar(Database& db, const Parametros& p, int mes, int dia, const BufferAnual& b,
                      const QString& nombre, const std::function<void(int)>& avance) {
    ErrorScope pila("FrmAnual \\ PegarSel");
    if (b.vacio() || b.modo() != p.modo || p.empleado <= 0) {
        MsgBox(QStringLiteral("No hay ningún rango para pegar. Seleccione algún rango válido y cópielo "
                              "antes de pegar."),
               Msg::Information);
        return ResultadoPegado::Vacio;
    }
    if (mes >= 1 && mes <= kMeses && dia >= 1 && dia <= kDias && diaDe(p.anyo, mes, dia) == 0) {
        MsgBox(QStringLiteral("No es posible pegar el rango desde ese día."),
               Msg::Information | Msg::HelpButton, {}, 1085);
        return ResultadoPegado::DiaInexistente;
    }
    if (mes < 1 || dia < 1 || mes + b.meses() - 1 > kMeses || dia + b.dias() - 1 > kDias) {
        MsgBox(QStringLiteral("No es posible pegar el rango debido a que no cabe la selección copiada."),
               Msg::Information);
        return ResultadoPegado::NoCabe;
    }
    // The checks a typed shift gets, at the block's edges, before anything is written.
    if (p.modo == 0) {
        std::vector<Horario::FilaPegada> filas;
        for (int i = 0; i < b.meses(); ++i) {
            Horario::FilaPegada f;
            f.idEmpleado = p.empleado;
            f.nombre = nombre;
            f.diaIzq = diaDe(p.anyo, mes + i, dia);
            if (b.celda(i, 0).existe) f.tipoIzq = b.celda(i, 0).idTipo;
            for (int j = b.dias() - 1; j >= 0 && f.diaDcha == 0; --j)
                if ((f.diaDcha = diaDe(p.anyo, mes + i, dia + j)) != 0 && b.celda(i, j).existe)
                    f.tipoDcha = b.celda(i, j).idTipo;
            filas.push_back(f);
        }
        try {
            if (!Horario::sinSolapesBordes(db, filas)) return ResultadoPegado::Solape;
        } catch (...) {
            const KvError e = clsErrores::desdeExcepcion(std::current_exception());
            manejarYSeguir();
            MsgBox(QStringLiteral("Error al pegar la selección: %1\r\nNo se ha cambiado nada.").arg(e.descripcion()),
                   Msg::Exclamation);
            return ResultadoPegado::Fallo;
        }
    }
    const bool ok = enTransaccionAnual(db, QStringLiteral("Error al pegar la selección"), [&] {
        const CatalogoTipos cat = CatalogoTipos::cargar(db);
        const int total = b.meses() * b.dias();
        int hechas = 0;
        for (int i = 0; i < b.meses(); ++i)
            for (int j = 0; j < b.dias(); ++j) {
                const CeldaCopiada& c = b.celda(i, j);
                const int destino = diaDe(p.anyo, mes + i, dia + j);
                if (c.existe && destino != 0) { // 30 February and the like are skipped
                    if (p.modo == 0)
                        escribirTurno(db, p.empleado, destino, c, cat);
                    else
                        escribirValor(db, p.empleado, destino, p.modo, c.texto);
                }
                if (p.modo == 0 && avance) avance(int(std::lround(hechas * 100.0 / total)));
                ++hechas;
            }
    });
    return ok ? ResultadoPegado::Pegado : ResultadoPegado::Fallo;
}

bool eliminar(Database& db, const Parametros& p, const Bloque& b) {
    ErrorScope pila("FrmAnual \\ EliminarSelAnual");
    if (p.empleado <= 0 || !b.valido()) return false;
    return enTransaccionAnual(db, QStringLiteral("Error al eliminar"), [&] {
        for (const int dia : diasDe(p.anyo, b)) {
            if (p.modo == 0) borrarTurno(db, p.empleado, dia);
            else borrarValor(db, p.empleado, dia, p.modo);
        }
    });
}

bool eliminarComentarios(Database& db, const Parametros& p, const Bloque& b) {
    ErrorScope pila("FrmAnual \\ EliminarComentsAnual");
    if (p.empleado <= 0 || !b.valido()) return false;
    return enTransaccionAnual(db, QStringLiteral("Error al eliminar los comentarios"), [&] {
        Statement s = db.prepare("UPDATE DiaEmple SET Notas = NULL WHERE IdEmpleado = ? AND Dia = ?");
        for (const int dia : diasDe(p.anyo, b)) {
            s.reset();
            s.bindAll(p.empleado, dia).exec();
        }
    });
}

} // namespace Anual
