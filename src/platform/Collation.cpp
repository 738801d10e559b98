/*
 * Gives SQLite a text order and a substring test that ignore case and accents but keep ñ apart
 * from n. Both rest on one weight per character: comparar ranks by it, while clave and plegado
 * turn it back into text. registrarCollation hands SQLite two callbacks that decode their UTF-8
 * arguments and call the same functions C++ code can call, so queries and program agree.
 */
#include "platform/Collation.h"

#include <QChar>
#include <sqlcipher/sqlite3.h>

namespace {

// Weight of one character: accents and case folded; ñ sits between n and o.
uint peso(QChar c) {
    const char16_t u = c.unicode();
    // The low bit is left free for ñ: n weighs 220, ñ 221 and o 222. This test must come before
    // the decomposition below, which would split ñ into n and a tilde and keep only the n.
    if (u == u'ñ' || u == u'Ñ') return (uint(u'n') << 1) | 1u;
    QChar base = c;
    if (u >= 0xC0) {
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        if (!d.isEmpty()) base = d.at(0);
    }
    return uint(base.toLower().unicode()) << 1;
}

int compararUtf8(void*, int la, const void* a, int lb, const void* b) {
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lb);
    return Collation::comparar(sa, sb);
}

// One folded character per character: ñ stays apart from n.
QString plegado(QStringView texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const uint p = peso(c);
        // Unlike in clave, ñ stays one character: clave turns "caña" into "can~a", where a search
        // for "can" would succeed.
        r.append((p & 1u) ? QChar(u'ñ') : QChar(char16_t(p >> 1)));
    }
    return r;
}

void funcionContiene(sqlite3_context* ctx, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto texto = [](sqlite3_value* v) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                 sqlite3_value_bytes(v));
    };
    sqlite3_result_int(ctx, Collation::contiene(texto(args[0]), texto(args[1])) ? 1 : 0);
}

} // namespace

namespace Collation {

bool contiene(QStringView texto, QStringView parte) {
    return plegado(texto).contains(plegado(parte));
}


int comparar(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ca = a[i], cb = b[i];
        if (ca == cb) continue;
        const uint pa = peso(ca), pb = peso(cb);
        if (pa != pb) return pa < pb ? -1 : 1;
    }
    // No weight differed over the shared length, so the shorter text sorts first; "Ana" and "ána"
    // get here and give 0.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

QString clave(QStringView texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const uint p = peso(c);
        r.append(QChar(char16_t(p >> 1)));
        if (p & 1u) r.append(QChar(u'~'));
    }
    return r;
}

} // namespace Collation

void registrarCollation(sqlite3* db) {
    sqlite3_create_collation_v2(db, Collation::Nombre, SQLITE_UTF8, nullptr, compararUtf8, nullptr);
    sqlite3_create_function_v2(db, Collation::FuncionContiene, 2,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcionContiene,
                               nullptr, nullptr, nullptr);
}
