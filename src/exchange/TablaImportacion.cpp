#include "exchange/TablaImportacion.h"

#include "core/UtilidadesTexto.h"

#include <algorithm>

namespace {

struct Delim {
    const char* nombre;
    char16_t caracter;
};
constexpr Delim kDelimitadores[] = {
    {"tabulación", u'\t'}, {"espacio", u' '}, {"coma", u','},  {"dos puntos", u':'},
    {"punto y coma", u';'}, {"guión", u'-'},  {"barra", u'/'},
};

// The fields of one line: the text between delimiters, as it stands (a
// quote is an ordinary character).
void cortar(const QString& linea, const QString& delim, TablaImportacion::Fila& fila) {
    if (delim.isEmpty()) {
        fila[0] = linea;
        return;
    }
    int col = 0;
    qsizetype i = 0;
    for (;;) {
        const qsizetype fin = linea.indexOf(delim, i);
        if (col < TablaImportacion::NumColumnas) fila[std::size_t(col)] = linea.mid(i, fin < 0 ? -1 : fin - i);
        ++col;
        if (fin < 0 || col >= TablaImportacion::NumColumnas) break;
        i = fin + delim.size(); // a field follows, empty at the end of the line
    }
}

// Characters left when the blanks (spaces only) at both ends are taken away.
qsizetype sinBlancosExtremos(QStringView v) {
    qsizetype a = 0, b = v.size();
    while (a < b && v[a] == u' ') ++a;
    while (b > a && v[b - 1] == u' ') --b;
    return b - a;
}

} // namespace

namespace TablaImportacion {

QStringList nombresDelimitadores() {
    QStringList r;
    for (const Delim& d : kDelimitadores) r << QString::fromUtf8(d.nombre);
    return r;
}

QString delimitador(const QString& nombre) {
    for (const Delim& d : kDelimitadores)
        if (nombre == QString::fromUtf8(d.nombre)) return QString(QChar(d.caracter));
    return {};
}

Filas delimitadas(const QStringList& lineas, const QString& delim, int primeraFila) {
    Filas r;
    int noVacia = 0;
    for (const QString& linea : lineas) {
        if (linea.isEmpty()) continue;
        if (++noVacia < primeraFila) continue;
        Fila f;
        cortar(linea, delim, f);
        r.push_back(std::move(f));
    }
    return r;
}

Filas anchoFijo(const QStringList& lineas, const QList<int>& s, int primeraFila) {
    Filas r;
    if (s.isEmpty()) return r;
    for (qsizetype l = std::max(0, primeraFila - 1); l < lineas.size(); ++l) {
        const QString& linea = lineas[l];
        Fila f;
        f[0] = linea.left(s[0] - 1);
        for (int j = 1; j < NumColumnas && j < s.size(); ++j)
            if (s[j - 1] < s[j])
                f[std::size_t(j)] = Utilidades::QuitaEspaciosSeguidos(linea.mid(s[j - 1], s[j] - s[j - 1] - 1));
        r.push_back(std::move(f));
    }
    return r;
}

QList<int> detectarColumnas(const QStringList& lineas, int primeraFila) {
    QList<int> ends;
    QStringList p;
    qsizetype largo = 0;
    for (qsizetype l = std::max(0, primeraFila - 1); l < lineas.size(); ++l) {
        p << lineas[l];
        largo = std::max(largo, lineas[l].size());
    }
    qsizetype total = 0;
    for (const QString& l : lineas) total += l.size() + 1;
    if (total - 1 <= 2 || p.isEmpty()) return ends;
    for (QString& l : p) l += QString(largo - l.size() + 1, QLatin1Char(' '));
    // Positions are 1-based, as the column ends are kept.
    qsizetype s = 1, prev = 1, c = 0;
    for (;;) {
        bool alguna = false;
        for (const QString& l : p) {
            const qsizetype b = l.indexOf(QLatin1Char(' '), s - 1);
            if (b >= 0) {
                alguna = true;
                c = std::max(c, b + 1);
            }
        }
        if (!alguna) break;
        bool falla = false;
        qsizetype texto = 0;
        for (const QString& l : p) {
            if (l[c - 1] != QLatin1Char(' ')) {
                falla = true;
                break;
            }
            texto += sinBlancosExtremos(QStringView(l).mid(prev, c - prev));
        }
        s = c + 1;
        if (texto > 0 && !falla && c > prev + 1) {
            ends << int(c);
            prev = c;
        }
    }
    return ends;
}

bool combinar(QList<int>& separadores, int k) {
    if (k < 1 || k >= separadores.size()) return false;
    separadores[k - 1] = separadores[k];
    return true;
}

} // namespace TablaImportacion
