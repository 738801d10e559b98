#include "grids/monthly/OperacionesRegistradas.h"

#include "core/BarraProgresoPrincipal.h"
#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "core/UtilidadesVentanas.h"
#include "grids/monthly/ColoresUsuario.h"
#include "grids/monthly/EliminarHorarios.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/MenusHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/RejillaHorarios.h"
#include "grids/monthly/SeleccionHorarios.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPointer>

namespace {

using namespace Horario;

// The buffer of each open window.
QHash<const Horarios*, BufferSeleccion>& buffers() {
    static QHash<const Horarios*, BufferSeleccion> b;
    return b;
}

struct RelojArena {
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
};

Seleccion seleccion(const Horarios& v) {
    const RejillaHorarios::Bloque b = v.rejilla()->bloque();
    if (!b.valido()) return {};
    return {b.fila1, b.fila2, b.dia1, b.dia2};
}

const Datos& datosDe(const Horarios& v) {
    return v.rejilla()->modelo()->datos();
}

void habilitarPegar(Horarios& v, bool si) {
    v.menus()->habilitar(QStringLiteral("mnuPegar"), si);
    v.menus()->habilitar(QStringLiteral("mnuPegarHorariosDcho"), si);
    if (auto* a = v.findChild<QAction*>(QStringLiteral("Pegar"))) a->setEnabled(si);
}

void refrescarOtras(Horarios& v, const BloqueDatos& b, int modo) {
    Ventanas::RellenaFormsSeleccion(b.lista(), b.desde, b.hasta, &v, modo);
}

void CopiarSel(Horarios& v) {
    const Seleccion s = seleccion(v);
    if (!s.valida()) return;
    RelojArena reloj;
    if (!buffers().contains(&v))
        QObject::connect(&v, &QObject::destroyed, [p = &v] { buffers().remove(p); });
    buffers()[&v] = BufferSeleccion::copiar(glbConexion, datosDe(v), s, v.lngModo());
    habilitarPegar(v, true);
}

void eliminaSel(Horarios& v) {
    const Seleccion s = seleccion(v);
    if (!s.valida()) return;
    RelojArena reloj;
    const BloqueDatos b = bloqueDe(datosDe(v), s);
    const Borrado r = Horario::eliminaSel(glbConexion, b, v.lngModo(), s.celdas());
    if (!r.escrito) return;
    v.refrescarCeldas(b.empleados, b.desde, b.hasta); // the block alone is read again
    refrescarOtras(v, b, v.lngModo());
}

void CortarSel(Horarios& v) {
    CopiarSel(v);
    eliminaSel(v);
}

void PegarSel(Horarios& v) {
    const BufferSeleccion& buf = buffers().value(&v);
    const RejillaHorarios::Bloque b = v.rejilla()->bloque();
    RelojArena reloj;
    BarraProgresoPrincipal barra;
    const Pegado r = Horario::PegarSel(glbConexion, datosDe(v), b.fila1, b.dia1, buf, v.lngModo(),
                                       [&barra](int pct) { barra.poner(pct); });
    // A pasted block is read again alone; after a failure the whole grid.
    if (r.resultado == ResultadoPegado::Pegado) {
        v.refrescarCeldas(r.bloque.empleados, r.bloque.desde, r.bloque.hasta);
        // The current cell (the block's first cell written) and the selection stay.
        v.rejilla()->seleccionarBloque(b);
    }
    else if (r.resultado == ResultadoPegado::Fallo)
        v.RellenarFlxGrdHor();
    if (r.escrito) refrescarOtras(v, r.bloque, v.lngModo());
}

void BorraTodo(Horarios& v) {
    const Datos& d = datosDe(v);
    if (d.numFilas() == 0) {
        v.RellenarFlxGrdHor();
        return;
    }
    RelojArena reloj;
    const BloqueDatos b = bloqueDe(d, {0, d.numFilas() - 1, 0, kDias - 1});
    const Borrado r = Horario::BorraTodo(glbConexion, b);
    v.RellenarFlxGrdHor();
    if (r.escrito) refrescarOtras(v, b, -1);
}

void EliminarComents(Horarios& v) {
    const Seleccion s = seleccion(v);
    if (!s.valida()) return;
    RelojArena reloj;
    const BloqueDatos b = bloqueDe(datosDe(v), s);
    const auto [r, quitados] = Horario::EliminarComents(glbConexion, b);
    v.RellenarFlxGrdHor();
    if (r.escrito) refrescarOtras(v, b, -1);
}

void despuesDeColorear(Horarios& v, const Seleccion& s, const BloqueDatos& b, const Borrado& r) {
    v.RellenarFlxGrdHor();
    if (r.escrito) refrescarOtras(v, b, -1);
    const Posicion p = CeldaTrasColorear(s.fila2, s.dia2, datosDe(v).numFilas(), kDias);
    if (p.fila < datosDe(v).numFilas()) v.rejilla()->situar(p.fila, p.dia);
}

void ColoreaSel(Horarios& v) {
    const Seleccion s = seleccion(v);
    if (!s.valida() || v.colorElegido() == 0) return;
    if (s.celdas() > kCeldasPreguntaColor &&
        MsgBox(preguntaColorear(s.celdas()), Msg::Question | Msg::YesNo) != Msg::Yes)
        return;
    RelojArena reloj;
    const BloqueDatos b = bloqueDe(datosDe(v), s);
    const Borrado r = Horario::ColoreaSel(glbConexion, b, v.colorElegido(), s.celdas());
    despuesDeColorear(v, s, b, r);
}

void ColorAutoSel(Horarios& v) {
    const Seleccion s = seleccion(v);
    if (!s.valida()) return;
    RelojArena reloj;
    const BloqueDatos b = bloqueDe(datosDe(v), s);
    const Borrado r = Horario::ColorAutoSel(glbConexion, b, s.celdas());
    despuesDeColorear(v, s, b, r);
}

} // namespace

void registrarOperacionesHorarios() {
    OperacionesHorarios::poner(QStringLiteral("CopiarSel"), static_cast<void (*)(Horarios&)>(CopiarSel));
    OperacionesHorarios::poner(QStringLiteral("CortarSel"), static_cast<void (*)(Horarios&)>(CortarSel));
    OperacionesHorarios::poner(QStringLiteral("PegarSel"), static_cast<void (*)(Horarios&)>(PegarSel));
    OperacionesHorarios::poner(QStringLiteral("eliminaSel"), static_cast<void (*)(Horarios&)>(eliminaSel));
    OperacionesHorarios::poner(QStringLiteral("BorraTodo"), static_cast<void (*)(Horarios&)>(BorraTodo));
    OperacionesHorarios::poner(QStringLiteral("EliminarComents"), static_cast<void (*)(Horarios&)>(EliminarComents));
    OperacionesHorarios::poner(QStringLiteral("ColoreaSel"), static_cast<void (*)(Horarios&)>(ColoreaSel));
    OperacionesHorarios::poner(QStringLiteral("ColorAutoSel"), static_cast<void (*)(Horarios&)>(ColorAutoSel));
    OperacionesHorarios::poner(QStringLiteral("VaciarRango"), [](Horarios& v) {
        if (buffers().contains(&v)) buffers()[&v].vaciar();
    });
}
