#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The search of the day comments of employees (DiaEmple.Notas): a text, a
// match mode, a period and optionally one employee.
//
// Modes: 0 the comment contains the text; 1 it contains every word; 2 it
// contains at least one word; 3 it is exactly the text. Letter case and
// accents do not count (ñ stays apart from n). In modes 0 and 3 the text is
// plain text: "%", "_" and the other characters stand for themselves. In
// modes 1 and 2 a word is a pattern: "?" any one character, "*" any run, "#"
// any digit, "[abc]", "[a-z]" and "[!abc]" one character of (or not of) the
// list; words are cut at every single blank, so two blanks give an empty
// word, which every comment contains (mode 1) and which is skipped (mode 2).
namespace BusquedaComentarios {

enum Modo { Contiene = 0, Todas = 1, Alguna = 2, Exacto = 3 };

struct Parametros {
    int dat1 = 0;     // first day, included (day number)
    int dat2 = 0;     // last day, included
    int optTexto = 0; // the mode
    QString Cadena;   // the text as typed
    int idEmpleado = 0; // 0: every employee
};

struct Fila {
    int idDiaEmple = 0;
    int idEmpleado = 0;
    int dia = 0;
    QString notas;
};

struct Resultado {
    std::vector<Fila> filas;
    QString descripcion; // "(contienen ...)"
    QString estado;      // the status text of the results window
    bool fallo = false;  // the query failed (logged)
};

// Letters without case or accents, ñ kept apart.
QString plegar(const QString& texto);
// The words of a text, cut at every single blank.
QStringList palabras(const QString& texto);
// Whether a folded text contains a word pattern anywhere; nullopt when the
// pattern is not valid (a "[" without its "]").
std::optional<bool> contienePatron(const QString& textoPlegado, const QString& palabra);
// Whether one comment matches.
bool coincide(int modo, const QString& cadena, const QString& comentario);
// The description of a search, by mode.
QString descripcion(int modo, const QString& cadena);
// "0 registros coincidentes", or the count and the description on a second line.
QString estado(int n, const QString& descripcion);

// Runs the search on the open company: one query for the period (and the
// employee), the match tested in the program. Rows come by day. A failing
// query is logged and gives no row.
Resultado buscar(const Parametros& p);

} // namespace BusquedaComentarios
