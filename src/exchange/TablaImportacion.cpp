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

// The fields of one line; false when a quoted field is not closed.
bool cortar(const QString& linea, const QString& delim, TablaImportacion::Fila& fila) {
    int col = 0;
    auto poner = [&](QString campo) {
        if (col < TablaImportacion::NumColumnas) fila[std::size_t(col)] = std::move(campo);
        ++col;
    };
    if (delim.isEmpty()) {
        poner(linea);
        return true;
    }
    const qsizetype n = linea.size();
    qsizetype i = 0;
    for (;;) {
        QString campo;
        if (i < n && linea[i] == u'"') {
            ++i;
            bool cerrado = false;
            while (i < n) {
                if (linea[i] == u'"') {
                    if (i + 1 < n && linea[i + 1] == u'"') {
                        campo += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    cerrado = true;
                    break;
                }
                campo += linea[i++];
            }
            if (!cerrado) return false;
            // What follows the closing quote up to the delimiter stays.
            const qsizetype fin = linea.indexOf(delim, i);
            campo += linea.mid(i, fin < 0 ? -1 : fin - i);
            i = fin < 0 ? n : fin;
        } else {
            const qsizetype fin = linea.indexOf(delim, i);
            campo = linea.mid(i, fin < 0 ? -1 : fin - i);
            i = fin < 0 ? n : fin;
        }
        poner(std::move(campo));
        if (i >= n) break;
        i += delim.size(); // past the delimiter: a field follows, empty at the end
        if (i >= n) {
            poner({});
            break;
        }
    }
    return true;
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

Resultado delimitadas(const QStringList& lineas, const QString& delim, int primeraFila) {
    Resultado r;
    int noVacia = 0;
    for (qsizetype l = 0; l < lineas.size(); ++l) {
        const QString& linea = lineas[l];
        if (linea.isEmpty()) continue;
        if (++noVacia < primeraFila) continue;
        Fila f;
        if (!cortar(linea, delim, f)) {
            r.filas.clear();
            r.lineaComillas = int(l) + 1;
            return r;
        }
        r.filas.push_back(std::move(f));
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
