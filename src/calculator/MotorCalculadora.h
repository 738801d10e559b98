#pragma once

#include <QString>

namespace abx {

// The calculation state of the calculator window and what each of its keys
// does to it. Operations chain from left to right without precedence. The
// window keeps one instance for the whole run (`instancia`), so a visit to
// another tool finds the entry value and a pending operation as it left them.
class MotorCalculadora {
public:
    MotorCalculadora();
    static MotorCalculadora& instancia();

    // Where the focus goes after a key: to "=" or left on the key pressed.
    bool focoAIgual() const { return focoAIgual_; }

    // Keys of the standard mode.
    void digito(int d);
    void puntoDecimal();
    void operador(QChar signo); // '+', '-', '*', '/'
    void resultado();
    void borrar();
    void masMenos();
    void inverso();
    void retroceso(); // Backspace: drops the last character of the screen's text

    // Currency keys (pesetas and euros at 166.386) and the scientific keys.
    void euros();
    void pts();
    void factorial();
    void exponencial();
    void potencias();
    void seno();
    void coseno();
    void grados();
    void radianes();
    void logNatural();
    void logDecimal();

    // The editing box over the screen.
    enum class Edicion { Aceptado, Operador, Rechazado };
    struct CambioEdicion {
        Edicion tipo;
        QString texto;   // the box's text after the check
        int cursor = 0;  // the caret after the check
        QChar signo;     // the operator typed, for Operador
    };
    // The text the box opens with: empty after an operator key, else the value.
    QString abrirEdicion() const;
    // Checks every change of the box's text (`cursor`: the caret after it).
    CambioEdicion cambioEdicion(const QString& texto, int cursor);
    void posicionCursor(int cursor) { intPosCursor = cursor; }
    // Enter in the box: takes its number and carries out "=".
    void enterEdicion(const QString& texto);
    // The box loses the focus (not after Enter): takes its number.
    void cierreEdicion(const QString& texto);

    // The screen's text, and one tick of the message line's flashing.
    QString pantalla() const;
    void parpadeo();
    // The message line: its text, whether it holds a message, its colour.
    enum class Color { Negro, Rojo, Azul };
    QString etiqueta() const { return etiqueta_; }
    bool hayMensaje() const { return bolMensaje; }
    Color colorEtiqueta() const { return color_; }
    void colorEnlace(bool encima); // the pointer over the link (blue) or off it
    // The message line back to the web address, in black.
    void restablecerMensaje();
    // Leaving through a menu: the message flag down and the colour black.
    void quitarMensaje();
    // A new window: the message line shows the web address and the entry
    // text is empty; the numbers, the pending operation and the flags stay.
    void alCargar();

    // The state, for tests and the window.
    double dblValor = 0;
    double dblAcumulado = 0;
    double dblOperando = 0;
    QString strOperacion;
    bool bolNuevoNumero = false;
    bool bolOperador = false;
    bool bolMensaje = false;
    QString display; // the entry text: the characters typed for the current entry
    QString strUltimaEntrada;
    int intPosCursor = 0;
    bool bolCierreEnter = false;

    static constexpr double Peseta = 166.386;

private:
    enum class Fallo { Ninguno, Desbordamiento, ArgumentoNoValido, DivisionPorCero };
    // Carries out the pending operation into dblValor. False when it stopped
    // at a division by zero (message shown, state cleared).
    bool operacionPendiente(Fallo& fallo);
    void mostrarMensaje(const QString& texto);

    QString etiqueta_;
    Color color_ = Color::Negro;
    bool focoAIgual_ = true;
};

} // namespace abx
