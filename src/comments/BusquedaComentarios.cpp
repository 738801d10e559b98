#include "comments/BusquedaComentarios.h"

#include "core/Globales.h"
#include "core/clsErrores.h"

namespace {

// One element of a word pattern.
struct Pieza {
    enum Tipo { Literal, Uno, Serie, Digito, Lista } tipo = Literal;
    QChar c;
    QString lista;   // characters and ranges "a-z" kept as three characters
    bool negada = false;
};

std::optional<std::vector<Pieza>> compilar(const QString& patron) {
    std::vector<Pieza> r;
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const QChar c = patron.at(i);
        Pieza p;
        if (c == QLatin1Char('?')) {
            p.tipo = Pieza::Uno;
        } else if (c == QLatin1Char('*')) {
            p.tipo = Pieza::Serie;
        } else if (c == QLatin1Char('#')) {
            p.tipo = Pieza::Digito;
        } else if (c == QLatin1Char('[')) {
            const qsizetype fin = patron.indexOf(QLatin1Char(']'), i + 1);
            if (fin < 0) return std::nullopt;
            QString dentro = patron.mid(i + 1, fin - i - 1);
            p.tipo = Pieza::Lista;
            if (dentro.startsWith(QLatin1Char('!'))) {
                p.negada = true;
                dentro.remove(0, 1);
            }
            p.lista = dentro;
            i = fin;
        } else {
            p.c = c;
        }
        r.push_back(p);
    }
    return r;
}

// A LIKE pattern of the database: "%" any run, "_" any one character, the
// rest as it is.
std::vector<Pieza> compilarLike(const QString& patron) {
    std::vector<Pieza> r;
    for (const QChar c : patron) {
        Pieza p;
        if (c == QLatin1Char('%')) p.tipo = Pieza::Serie;
        else if (c == QLatin1Char('_')) p.tipo = Pieza::Uno;
        else p.c = c;
        r.push_back(p);
    }
    return r;
}

bool enLista(const Pieza& p, QChar c) {
    bool dentro = false;
    const QString& l = p.lista;
    for (qsizetype i = 0; i < l.size() && !dentro; ++i) {
        if (i + 2 < l.size() && l.at(i + 1) == QLatin1Char('-')) {
            dentro = c >= l.at(i) && c <= l.at(i + 2);
            i += 2;
        } else {
            dentro = c == l.at(i);
        }
    }
    return dentro != p.negada;
}

bool casa(const Pieza& p, QChar c) {
    switch (p.tipo) {
    case Pieza::Literal: return p.c == c;
    case Pieza::Uno: return true;
    case Pieza::Digito: return c.isDigit();
    case Pieza::Lista: return enLista(p, c);
    case Pieza::Serie: break;
    }
    return false;
}

// The whole text against the pattern, "*" taking any run (backtracking on
// the last one, linear in practice).
bool casaTodo(const std::vector<Pieza>& patron, const QString& texto) {
    std::size_t p = 0;
    qsizetype t = 0;
    std::size_t estrella = std::size_t(-1);
    qsizetype marca = 0;
    while (t < texto.size()) {
        if (p < patron.size() && patron[p].tipo == Pieza::Serie) {
            estrella = p++;
            marca = t;
        } else if (p < patron.size() && casa(patron[p], texto.at(t))) {
            ++p;
            ++t;
        } else if (estrella != std::size_t(-1)) {
            p = estrella + 1;
            t = ++marca;
        } else {
            return false;
        }
    }
    while (p < patron.size() && patron[p].tipo == Pieza::Serie)
        ++p;
    return p == patron.size();
}

QString entreComillas(const QString& t) {
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

namespace BusquedaComentarios {

QString plegar(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'ñ' || u == u'Ñ') {
            r.append(QChar(u'ñ'));
            continue;
        }
        QChar base = c;
        if (u >= 0xC0) {
            const QString d = QString(c).normalized(QString::NormalizationForm_D);
            if (!d.isEmpty()) base = d.at(0);
        }
        r.append(base.toLower());
    }
    return r;
}

QStringList palabras(const QString& texto) {
    return texto.split(QLatin1Char(' '));
}

std::optional<bool> contienePatron(const QString& textoPlegado, const QString& palabra) {
    const auto patron = compilar(QLatin1Char('*') + plegar(palabra) + QLatin1Char('*'));
    if (!patron) return std::nullopt;
    return casaTodo(*patron, textoPlegado);
}

bool coincide(int modo, const QString& cadena, const QString& comentario) {
    const QString texto = plegar(comentario);
    switch (modo) {
    case Contiene: // the database's LIKE '%text%': its wildcards keep their meaning
        return casaTodo(compilarLike(QLatin1Char('%') + plegar(cadena) + QLatin1Char('%')), texto);
    case Exacto: return texto == plegar(cadena);
    case Todas:
        for (const QString& w : palabras(cadena))
            if (!contienePatron(texto, w).value_or(false)) return false;
        return true;
    case Alguna:
        if (cadena.isEmpty()) return true;
        for (const QString& w : palabras(cadena))
            if (!w.isEmpty() && contienePatron(texto, w).value_or(true)) return true;
        return false;
    default: return false;
    }
}

QString descripcion(int modo, const QString& cadena) {
    const QStringList w = palabras(cadena);
    const QString unidas = entreComillas(w.join(QStringLiteral(" / ")));
    switch (modo) {
    case Contiene: return QStringLiteral("(contienen ") + entreComillas(cadena) + QLatin1Char(')');
    case Exacto:
        return QStringLiteral("(con la frase exacta: ") + entreComillas(cadena) + QLatin1Char(')');
    case Todas:
        return (w.size() > 1 ? QStringLiteral("(contienen las palabras: ")
                             : QStringLiteral("(contienen la palabra: ")) +
               unidas + QLatin1Char(')');
    case Alguna:
        return (w.size() > 1 ? QStringLiteral("(contienen alguna de las palabras: ")
                             : QStringLiteral("(contienen la palabra: ")) +
               unidas + QLatin1Char(')');
    default: return QString();
    }
}

QString estado(int n, const QString& desc) {
    if (n == 0) return QStringLiteral("0 registros coincidentes");
    return QString::number(n) + QStringLiteral("  registros coincidentes  \r\n") + desc;
}

Resultado buscar(const Parametros& p) {
    ErrorScope scope("frmResComentarios \\ RellenarComents");
    Resultado r;
    r.descripcion = descripcion(p.optTexto, p.Cadena);
    try {
        QString sql = QStringLiteral("SELECT IdDiaEmple, IdEmpleado, Dia, Notas FROM DiaEmple "
                                     "WHERE length(Notas) > 0 AND Dia BETWEEN ? AND ?");
        if (p.idEmpleado > 0) sql += QStringLiteral(" AND IdEmpleado = ?");
        sql += QStringLiteral(" ORDER BY Dia, IdDiaEmple");
        Statement consulta = glbConexion.prepare(sql);
        consulta.bindAll(p.dat1, p.dat2);
        if (p.idEmpleado > 0) consulta.bind(3, p.idEmpleado);
        // A word that is no valid pattern is reported once per search.
        bool patronInvalido = false;
        if (p.optTexto == Todas || p.optTexto == Alguna)
            for (const QString& w : palabras(p.Cadena))
                if (!contienePatron(QString(), w).has_value()) patronInvalido = true;
        while (consulta.step()) {
            Fila f{consulta.getInt(0), consulta.getInt(1), consulta.getInt(2), consulta.getText(3)};
            if (coincide(p.optTexto, p.Cadena, f.notas)) r.filas.push_back(std::move(f));
        }
        if (patronInvalido)
            throw KvError(93, QStringLiteral("frmResComentarios"),
                          QStringLiteral("Cadena de modelo no válida"));
    } catch (...) {
        manejarYSeguir();
        r.fallo = r.filas.empty();
    }
    r.estado = estado(int(r.filas.size()), r.descripcion);
    return r;
}

} // namespace BusquedaComentarios
