/*
 * Holds a copy of the Festivos rows in memory and answers date lookups from it without querying
 * again. Writes go to the database through glbConexion and then call cargar(), so the next lookup
 * sees the result. Until the first cargar() the copy is empty.
 */
#include "holidays/FestivosTabla.h"

#include "core/Globales.h"
#include "platform/DiaNumero.h"
#include "platform/Transaction.h"

#include <QDate>

namespace {
// "G" in any case marks a yearly holiday, as the holiday tables read it.
bool esAnual(const QString& concepto) {
    return concepto.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0;
}
} // namespace

void FestivosTabla::cargar() {
    // Rows are collected in a local vector and swapped in at the end, so a query that throws
    // midway leaves the previous copy intact.
    std::vector<FilaFestivo> filas;
    Statement consulta =
        glbConexion.prepare("SELECT IdFestivo, Fecha, Concepto FROM Festivos ORDER BY Fecha, IdFestivo");
    while (consulta.step())
        filas.push_back({consulta.getInt(0), consulta.getInt(1), esAnual(consulta.getText(2))});
    filas_ = std::move(filas);
}

std::vector<FilaFestivo> FestivosTabla::filasDe(int fecha) const {
    std::vector<FilaFestivo> r;
    for (const FilaFestivo& f : filas_)
        if (f.fecha == fecha) r.push_back(f);
    return r;
}

std::vector<FilaFestivo> FestivosTabla::delDiaYMes(int fecha) const {
    const QDate d = DiaNumero::aFecha(fecha);
    std::vector<FilaFestivo> r;
    for (const FilaFestivo& f : filas_) {
        const QDate g = DiaNumero::aFecha(f.fecha);
        // The year is ignored, so 29 February matches only rows stored in leap years.
        if (g.month() == d.month() && g.day() == d.day()) r.push_back(f);
    }
    return r;
}

void FestivosTabla::insertar(int fecha, bool anual) {
    glbConexion.prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, ?)")
        .bindAll(fecha, anual ? QVariant(QStringLiteral("G")) : QVariant())
        .exec();
    cargar();
}

void FestivosTabla::hacerAnual(int id) {
    // Fecha is not touched, so the row keeps its year although only day and month count from now
    // on.
    glbConexion.prepare("UPDATE Festivos SET Concepto = 'G' WHERE IdFestivo = ?").bindAll(id).exec();
    cargar();
}

void FestivosTabla::eliminar(const std::vector<int>& ids) {
    if (ids.empty()) return;
    {
        // The commit comes after the last delete, so the rows go together or not at all. The block
        // closes the statement and savepoint before cargar() reads.
        Savepoint sp(glbConexion);
        Statement borrar = glbConexion.prepare("DELETE FROM Festivos WHERE IdFestivo = ?");
        for (int id : ids) {
            borrar.bindAll(id).exec();
            // Makes the prepared statement ready to be bound to the next id.
            borrar.reset();
        }
        sp.commit();
    }
    cargar();
}
