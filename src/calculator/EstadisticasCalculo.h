#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The statistics of a series and the text import, without the windows.
namespace abx::EstadisticasCalculo {

// Mean, standard deviation of the whole population (divided by n), minimum,
// maximum and count. The deviation is taken from the distances to the mean,
// so large values with a small spread keep their precision.
std::array<double, 5> ArrayStats(const std::vector<double>& valores);

// A list entry as a number in the user's format; 0 when it cannot be read.
double ANumero(const QString& entrada);
std::vector<double> Valores(const QStringList& entradas);

// The five result texts of the list, or none for an empty list.
QStringList Resultados(const QStringList& entradas);

// A typed entry as the add command appends it: empty becomes "0", the other
// decimal separator becomes the user's. nullopt when the number test refuses it.
std::optional<QString> EntradaTecleada(const QString& texto);

// The text import's separator from the separator box: "salto de linea" stands
// for a line end, "espacio" for a blank, any other text of at most one
// character for itself. `largo` is set for a text of two or more characters,
// which gives no separator.
struct Separador {
    QString texto;
    bool lineas = false;
    bool largo = false;
};
Separador SeparadorDe(const QString& combo);

// The pieces of the text that read as numbers, unchanged, in order; `omitidos`
// when some piece with characters in it was not a number. Empty pieces (as
// after a final line end) are no values and are passed over.
struct Troceo {
    QStringList numeros;
    bool omitidos = false;
};
Troceo Trocear(const QString& texto, const Separador& sep);

// The whole text of a file: a byte-order mark, then UTF-8, else Windows-1252.
// nullopt when it cannot be read, with the reason in `error`.
std::optional<QString> LeerArchivoTexto(const QString& ruta, QString* error);

} // namespace abx::EstadisticasCalculo
