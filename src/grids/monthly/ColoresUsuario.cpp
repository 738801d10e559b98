/*
 * Sets or clears the user colour of a block of day records. ColoreaSel and ColorAutoSel hand their
 * SQL work to colorear, which runs it through enTransaccion, so a failure undoes the whole block.
 * Painting may have to create day records and clearing may delete them, because a record can exist
 * for its colour alone. The caller asks preguntaColorear beforehand and moves the cell with
 * CeldaTrasColorear afterwards; nothing here calls either.
 */
#include "grids/monthly/ColoresUsuario.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

namespace Horario {

namespace {

// A colouring in one transaction; past the question's threshold a colouring
// that wrote marks the company for compaction.
Borrado colorear(Database& db, const char* nombre, const BloqueDatos& b, int celdas,
                 const std::function<void()>& escribir) {
    const Borrado r = enTransaccion(
        db, nombre, b, QStringLiteral("No se han podido guardar los colores; no se ha modificado nada.\r\n"), escribir);
    // A colouring of exactly 300 cells does not mark the company, and neither does a bigger one
    // that changed no row or was rolled back.
    if (r.escrito && celdas > kCeldasPreguntaColor) glbCompactar = true;
    return r;
}

} // namespace

QString preguntaColorear(int celdas) {
    return QStringLiteral("Está intentando colorear %1 celdas.\r\n\r\n"
                          "Colorear celdas ocupa memoria durante el proceso y no debería utilizarse \r\n"
                          "por simples motivos estéticos pues podría afectar ligeramente al rendimiento.\r\n\r\n"
                          "¿Está seguro de querer colorear estas celdas?")
        .arg(celdas);
}

void pintarDias(Database& db, const BloqueDatos& b, int color) {
    {
        // Records that already have the colour are left out, so repainting a block in its own
        // colour changes no row and escrito stays false. The IS NULL test is needed because NULL
        // <> ? is not true in SQL.
        Statement s = db.prepare(QStringLiteral("UPDATE DiaEmple SET Color = ? WHERE IdEmpleado IN (%1)"
                                                " AND Dia BETWEEN ? AND ? AND (Color IS NULL OR Color <> ?)")
                                     .arg(b.marcadores()));
        s.bind(1, color);
        // The colour takes parameter 1 and the employees start at 2; ligar returns the first index
        // after them, where the dates go.
        const int n = b.ligar(s, 2);
        s.bind(n, b.desde).bind(n + 1, b.hasta).bind(n + 2, color).exec();
    }
    // One statement per employee for the days without a record.
    Statement s = db.prepare(
        "WITH RECURSIVE dias(d) AS (SELECT ?3 UNION ALL SELECT d + 1 FROM dias WHERE d < ?4)"
        " INSERT INTO DiaEmple (IdEmpleado, Dia, Color) SELECT ?1, d, ?2 FROM dias"
        " WHERE NOT EXISTS (SELECT 1 FROM DiaEmple WHERE IdEmpleado = ?1 AND Dia = d)");
    for (int emp : b.empleados) {
        // The statement is prepared once and has to be reset before it can be bound again for the
        // next employee.
        s.reset();
        s.bindAll(emp, color, b.desde, b.hasta).exec();
    }
}

void despintarDias(Database& db, const BloqueDatos& b) {
    const auto sobreBloque = [&](const char* sql) {
        Statement s = db.prepare(QString::fromUtf8(sql).arg(b.marcadores()));
        const int n = b.ligar(s, 1);
        s.bind(n, b.desde).bind(n + 1, b.hasta).exec();
    };
    // The deletion has to come first: it finds its records by their colour, and after the UPDATE
    // below none in the block would have one, so the empty records would stay behind.
    sobreBloque("DELETE FROM DiaEmple WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?"
                " AND Color IS NOT NULL AND length(trim(coalesce(Notas, ''))) = 0"
                " AND NOT EXISTS (SELECT 1 FROM Incidencias WHERE Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple)");
    sobreBloque("UPDATE DiaEmple SET Color = NULL WHERE IdEmpleado IN (%1) AND Dia BETWEEN ? AND ?"
                " AND Color IS NOT NULL");
}

Borrado ColoreaSel(Database& db, const BloqueDatos& b, int color, int celdas) {
    // An empty block counts as done with nothing written, and no transaction is opened.
    if (b.vacio()) return {true, false};
    return colorear(db, "ColoreaSel", b, celdas, [&] { pintarDias(db, b, color); });
}

Borrado ColorAutoSel(Database& db, const BloqueDatos& b, int celdas) {
    if (b.vacio()) return {true, false};
    return colorear(db, "ColorAutoSel", b, celdas, [&] { despintarDias(db, b); });
}

Posicion CeldaTrasColorear(int fila2, int dia2, int numFilas, int numDias) {
    if (dia2 < numDias - 1) return {fila2, dia2 + 1};
    // With 31 days and 10 rows, a corner at row 4, day 30 leads to row 5, day 30; at row 9 it
    // stays on the corner itself.
    return {fila2 < numFilas - 1 ? fila2 + 1 : numFilas - 1, numDias - 1};
}

} // namespace Horario
