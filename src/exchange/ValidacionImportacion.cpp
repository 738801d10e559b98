/*
 * Makes two passes over the column choices and returns at the first problem found. The first pass
 * looks for a field chosen twice and, in the nickname column, for repeated values; the second
 * measures the values of every chosen column. A long value is therefore reported only when no
 * column failed the first pass.
 */
#include "exchange/ValidacionImportacion.h"

#include "platform/Collation.h"

#include <QSet>

namespace {

// Omitir and Combinar are both negative, so the sign alone excludes them, and several columns may
// share either without counting as repeated.
bool elegida(const ValidacionImportacion::Columna& c) {
    return c.codigo >= 0;
}

bool apodoRepetido(const TablaImportacion::Filas& filas, int col) {
    QSet<QString> vistos;
    for (const TablaImportacion::Fila& f : filas) {
        const QString& v = f[std::size_t(col)];
        // Rows without a nickname are passed over; otherwise two blank ones would count as a
        // repetition.
        if (v.isEmpty()) continue;
        const QString k = Collation::clave(v);
        if (vistos.contains(k)) return true;
        vistos.insert(k);
    }
    return false;
}

} // namespace

namespace ValidacionImportacion {

Problema validar(const TablaImportacion::Filas& filas, const QList<Columna>& columnas, int ayudaApodo) {
    constexpr int CampoApodo = 4;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        const Columna& c = columnas[i];
        if (!elegida(c)) continue;
        for (qsizetype j = i + 1; j < columnas.size(); ++j)
            if (columnas[j].codigo == c.codigo)
                return {QStringLiteral("El campo '") + c.titulo + QStringLiteral("' está repetido."), 0};
        if (c.codigo == CampoApodo && apodoRepetido(filas, int(i)))
            return {QStringLiteral("No puede haber dos empleados con el mismo apodo."), ayudaApodo};
    }
    // Columns from NumColumnas onwards are not measured, however long columnas is. A value of
    // exactly 50 passes and one of 51 stops the check.
    for (qsizetype i = 0; i < columnas.size() && i < TablaImportacion::NumColumnas; ++i) {
        if (!elegida(columnas[i])) continue;
        for (const TablaImportacion::Fila& f : filas)
            if (f[std::size_t(i)].size() > LargoMaximo)
                return {QStringLiteral("Hay filas con el campo '") + columnas[i].titulo +
                            QStringLiteral("' demasiado extenso.\r\n(máximo 50 caracteres)"),
                        0};
    }
    return {};
}

} // namespace ValidacionImportacion
