#pragma once

#include <QString>

// The conversion of the unit converter: the value typed, the factors of the
// two selected units and the selected category give the text of the result
// box. Linear categories convert through the factors; Tiempo has the
// hours-and-minutes unit (code 77); Temperatura and Números carry codes.
namespace abx::MotorConversion {

constexpr int CategoriaTiempo = 1;
constexpr int CategoriaLongitud = 2;
constexpr int CategoriaTemperatura = 16;
constexpr int CategoriaNumeros = 23;
constexpr double CodigoHorasMinutos = 77;
constexpr double CodigoRomanos = 17;

// A category is linear unless it is Temperatura or Números.
bool esLineal(int categoria);

struct Resultado {
    QString texto;
    bool rojo = false;     // a message, not a value
    bool sonido = false;   // the click sound goes with it
    bool cambia = true;    // false: the result box keeps what it showed
};

Resultado Convertir(const QString& entrada, double factorOrigen, double factorDestino, int categoria, bool lineal);

} // namespace abx::MotorConversion
