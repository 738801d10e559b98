#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>

namespace abx::GraphFormLogica {

// True when the word may not appear in a function: not empty, not a number
// and none of sen mod sin cos tan exp ln log atn sqr abs rnd int X.
bool NoValido(const QString& palabra);

// The input check of a function box. The rewritten text (sen→sin, ln→log,
// ","→"."; function 1 also trimmed) stays in the box whatever the outcome.
struct Comprobacion {
    QString texto;
    bool aceptada = true;
    QString mensaje;
    int selInicio = -1; // the refused word, to select in the box
    int selLargo = 0;
};
Comprobacion ComprobarFuncion(const QString& texto, bool recortar);

// An interval end: the first separator that is not the user's becomes the user's.
QString NormalizarIntervalo(const QString& texto);

// One plot onto an image. `modo` 1 or 2 draws that function (and, with
// `area`, the area under it and its integral), 3 both functions.
struct Peticion {
    int modo = 1;
    QString funcion1, funcion2;
    QString desde, hasta; // the interval boxes as typed
    bool area = false;
};
struct Resultado {
    bool ok = false;
    QString mensaje; // the failure message, both lines
    bool dibujado = false; // the image was cleared and drawing began
    double a = 0, b = 0, maximo = 0, minimo = 0;
    double integral = 0;
    QString titulo; // the window caption after a plot (or the one reached at a failure)
};
// Progress of the drawing pass: (value, maximum); value -1 when it ends.
using Progreso = std::function<void(int, int)>;
Resultado Dibujar(QImage& lienzo, const Peticion& p, const Progreso& progreso = {},
                  const std::function<void(const QString&)>& titulo = {});

// The six axis labels after a plot: X left, middle, right; Y top, middle, bottom.
struct Etiquetas {
    QString xIzquierda, xCentro, xDerecha, yArriba, yCentro, yAbajo;
};
Etiquetas EtiquetasEjes(double a, double b, double maximo, double minimo);

inline const QColor kColorFuncion1{0, 0, 255};
inline const QColor kColorFuncion2{255, 0, 0};
inline const QColor kAreaFuncion1{180, 200, 200};
inline const QColor kAreaFuncion2{220, 200, 200};
inline const QColor kFondo{255, 255, 192};

} // namespace abx::GraphFormLogica
