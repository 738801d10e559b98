/*
 * Reads, rewrites and clears the comment of one DiaEmple row. Both writes go through guardar() and
 * differ only in the value bound: a text, or an invalid QVariant for Null.
 */
#include "comments/ComentariosDia.h"

#include "core/Globales.h"
#include "mainwindow/VentanasRefresco.h"

namespace {

bool guardar(int idDiaEmple, const QVariant& notas, const IVista* origen) {
    // Read before the update: a row that no longer exists returns false with nothing marked
    // modified, and the refresh below needs the row's employee and day.
    const auto c = ComentariosDia::leer(idDiaEmple);
    if (!c) return false;
    glbConexion.prepare("UPDATE DiaEmple SET Notas = ? WHERE IdDiaEmple = ?")
        .bindAll(notas, idDiaEmple)
        .exec();
    glbModificado = true;
    // The grids show comment marks in every mode.
    Ventanas::RellenaFormsSeleccion(QString::number(c->idEmpleado), c->dia, c->dia, origen, -1);
    return true;
}

} // namespace

namespace ComentariosDia {

std::optional<Comentario> leer(int idDiaEmple) {
    Statement s = glbConexion.prepare(
        "SELECT IdDiaEmple, IdEmpleado, Dia, Notas FROM DiaEmple WHERE IdDiaEmple = ?");
    s.bindAll(idDiaEmple);
    if (!s.step()) return std::nullopt;
    return Comentario{s.getInt(0), s.getInt(1), s.getInt(2), s.getText(3)};
}

bool escribir(int idDiaEmple, const QString& texto, const IVista* origen) {
    return guardar(idDiaEmple, texto, origen);
}

bool eliminar(int idDiaEmple, const IVista* origen) {
    return guardar(idDiaEmple, QVariant(), origen);
}

} // namespace ComentariosDia
