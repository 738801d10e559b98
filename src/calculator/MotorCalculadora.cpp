#include "calculator/MotorCalculadora.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/Mensajes.h"
#include "calculator/Numeros.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"

#include <cmath>

namespace abx {

namespace {
// The angle factors use pi to 14 decimals, as the calculator always has.
constexpr double Pi14 = 3.14159265358979;
constexpr double DosPi14 = 6.28318530717958;
} // namespace

MotorCalculadora::MotorCalculadora() : etiqueta_(FuncionesAPI::DireccionWeb()) {}

MotorCalculadora& MotorCalculadora::instancia() {
    static MotorCalculadora m;
    return m;
}

void MotorCalculadora::restablecerMensaje() {
    etiqueta_ = FuncionesAPI::DireccionWeb();
    bolMensaje = false;
    color_ = Color::Negro;
}

void MotorCalculadora::quitarMensaje() {
    bolMensaje = false;
    color_ = Color::Negro;
}

void MotorCalculadora::alCargar() {
    etiqueta_ = FuncionesAPI::DireccionWeb();
    color_ = Color::Negro;
    display.clear();
}

void MotorCalculadora::mostrarMensaje(const QString& texto) {
    etiqueta_ = texto;
    FuncionesAPI::Sonido();
    bolMensaje = true;
}

void MotorCalculadora::colorEnlace(bool encima) {
    if (bolMensaje) return;
    color_ = encima ? Color::Azul : Color::Negro;
}

QString MotorCalculadora::pantalla() const { return Varios::TextoNumero(dblValor); }

void MotorCalculadora::parpadeo() {
    if (bolMensaje) color_ = color_ == Color::Negro ? Color::Rojo : Color::Negro;
}

void MotorCalculadora::digito(int d) {
    bolOperador = false;
    restablecerMensaje();
    if (bolNuevoNumero) {
        dblValor = 0;
        display.clear();
        bolNuevoNumero = false;
    }
    display += QString::number(d);
    Varios::LeeNumero(display, dblValor);
    focoAIgual_ = true;
}

void MotorCalculadora::puntoDecimal() {
    focoAIgual_ = false;
    if (bolNuevoNumero) {
        display.clear();
        restablecerMensaje();
        bolNuevoNumero = false;
    }
    const QString sep = ConfigPuntoDecimal::SeparadorDecimal();
    if (display.contains(sep)) return;
    display += sep;
}

bool MotorCalculadora::operacionPendiente(Fallo& fallo) {
    fallo = Fallo::Ninguno;
    if (strOperacion == QLatin1String("+")) dblValor = dblAcumulado + dblOperando;
    else if (strOperacion == QLatin1String("-")) dblValor = dblAcumulado - dblOperando;
    else if (strOperacion == QLatin1String("*")) dblValor = dblAcumulado * dblOperando;
    else if (strOperacion == QLatin1String("/")) {
        if (dblOperando == 0) {
            mostrarMensaje(QStringLiteral("No es posible hacer una división entre cero."));
            display.clear();
            bolNuevoNumero = true;
            strOperacion.clear();
            dblAcumulado = 0;
            return false;
        }
        dblValor = dblAcumulado / dblOperando;
    } else if (strOperacion == QLatin1String("Potencia")) {
        const double b = dblAcumulado, e = dblOperando;
        if (b < 0 && e != std::floor(e)) fallo = Fallo::ArgumentoNoValido;
        else if (b == 0 && e < 0) fallo = Fallo::DivisionPorCero;
        else {
            const double r = std::pow(b, e);
            if (std::isfinite(r)) dblValor = r;
            else fallo = Fallo::Desbordamiento;
        }
        return true;
    } else {
        return true;
    }
    if (!std::isfinite(dblValor)) fallo = Fallo::Desbordamiento;
    return true;
}

void MotorCalculadora::operador(QChar signo) {
    focoAIgual_ = true;
    if (bolOperador) {
        mostrarMensaje(QStringLiteral("Has pulsado 2 operadores seguidos. Empieza de nuevo"));
        display.clear();
        dblValor = 0;
        dblAcumulado = 0;
        return;
    }
    bolOperador = true;
    dblOperando = dblValor;
    Fallo fallo;
    // An overflow or a failed power goes on without a message here.
    if (!operacionPendiente(fallo)) return;
    dblAcumulado = dblValor;
    strOperacion = QString(signo);
    display.clear();
    restablecerMensaje();
}

void MotorCalculadora::resultado() {
    focoAIgual_ = true;
    etiqueta_ = FuncionesAPI::DireccionWeb();
    dblOperando = dblValor;
    Fallo fallo;
    if (!operacionPendiente(fallo)) return;
    if (fallo != Fallo::Ninguno) {
        QString descripcion;
        switch (fallo) {
        case Fallo::Desbordamiento: descripcion = QStringLiteral("Desbordamiento"); break;
        case Fallo::ArgumentoNoValido: descripcion = QStringLiteral("Argumento o llamada a procedimiento no válida"); break;
        case Fallo::DivisionPorCero: descripcion = QStringLiteral("División por cero"); break;
        case Fallo::Ninguno: break;
        }
        FuncionesAPI::Sonido();
        MsgBox(QStringLiteral("Apareció el siguiente error: \r\n") + descripcion, Msg::OKOnly);
        bolNuevoNumero = true;
        return;
    }
    display = Varios::TextoNumero(dblValor);
    bolMensaje = false;
    color_ = Color::Negro;
    bolNuevoNumero = true;
    strOperacion.clear();
    dblAcumulado = 0;
}

void MotorCalculadora::borrar() {
    display.clear();
    restablecerMensaje();
    focoAIgual_ = true;
    dblValor = 0;
    dblAcumulado = 0;
    strOperacion.clear();
}

void MotorCalculadora::masMenos() {
    dblValor = -dblValor;
    restablecerMensaje();
    display = Varios::TextoNumero(dblValor);
    strOperacion.clear();
    focoAIgual_ = true;
}

void MotorCalculadora::inverso() {
    restablecerMensaje();
    if (dblValor != 0) dblValor = 1 / dblValor;
    else mostrarMensaje(QStringLiteral("Error: No se puede dividir entre cero"));
    display = Varios::TextoNumero(dblValor);
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::retroceso() {
    QString t = Varios::TextoNumero(dblValor);
    t.chop(1);
    Varios::LeeNumero(t, dblValor);
    display = Varios::TextoNumero(dblValor);
    focoAIgual_ = true;
}

void MotorCalculadora::euros() {
    dblValor = dblValor / Peseta;
    restablecerMensaje();
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::pts() {
    const double r = dblValor * Peseta;
    if (std::isfinite(r)) dblValor = r;
    restablecerMensaje();
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::factorial() {
    restablecerMensaje();
    const double n = Numeros::RedondeaPar(dblValor);
    focoAIgual_ = false;
    if (n < 0) {
        mostrarMensaje(QStringLiteral("Error : No existe el factorial de un número menor que cero"));
        bolNuevoNumero = true;
        return;
    }
    if (n >= 171) {
        mostrarMensaje(QStringLiteral("Error de desbordamiento: número demasiado grande"));
        return;
    }
    double r = 1;
    for (int k = int(n); k >= 1; --k) r *= k;
    dblValor = r;
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::exponencial() {
    restablecerMensaje();
    const double r = std::exp(dblValor);
    if (std::isfinite(r)) dblValor = r;
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::logNatural() {
    restablecerMensaje();
    if (dblValor > 0) dblValor = std::log(dblValor);
    else mostrarMensaje(QStringLiteral("Error: no es posible hallar el logaritmo de un número menor o igual a cero"));
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::logDecimal() {
    restablecerMensaje();
    if (dblValor > 0) dblValor = std::log(dblValor) / std::log(10.0);
    else mostrarMensaje(QStringLiteral("Error: no es posible hallar el logaritmo de un número menor o igual a cero"));
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::seno() {
    restablecerMensaje();
    if (dblValor == 0 || dblValor == 180 || dblValor == 360) dblValor = 0;
    else dblValor = std::sin(dblValor * 2 * Pi14 / 360);
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::coseno() {
    restablecerMensaje();
    if (dblValor == 90 || dblValor == 270) dblValor = 0;
    else dblValor = std::cos(dblValor * 2 * Pi14 / 360);
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::grados() {
    restablecerMensaje();
    dblValor = dblValor * 360 / DosPi14;
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::radianes() {
    restablecerMensaje();
    dblValor = dblValor * 2 * Pi14 / 360;
    bolNuevoNumero = true;
    focoAIgual_ = true;
}

void MotorCalculadora::potencias() {
    dblAcumulado = dblValor;
    strOperacion = QStringLiteral("Potencia");
    display.clear();
    etiqueta_ = QStringLiteral("... esperando el exponente ...");
    bolMensaje = true;
    focoAIgual_ = false;
}

QString MotorCalculadora::abrirEdicion() const { return bolOperador ? QString() : Varios::TextoNumero(dblValor); }

MotorCalculadora::CambioEdicion MotorCalculadora::cambioEdicion(const QString& texto, int cursor) {
    if (Varios::EsNumero(texto, true)) {
        QString t = texto;
        if (ConfigPuntoDecimal::CambiaSeparador(t) >= 0) cursor = intPosCursor + 1;
        strUltimaEntrada = t;
        intPosCursor = cursor;
        bolOperador = false;
        return {Edicion::Aceptado, t, cursor, {}};
    }
    if (!texto.isEmpty()) {
        const QChar ultimo = texto.back();
        for (const QChar signo : {QLatin1Char('+'), QLatin1Char('*'), QLatin1Char('-'), QLatin1Char('/')}) {
            if (ultimo != signo) continue;
            Varios::LeeNumero(texto.left(texto.size() - 1), dblValor);
            return {Edicion::Operador, texto, cursor, signo};
        }
    }
    FuncionesAPI::Sonido();
    return {Edicion::Rechazado, strUltimaEntrada, intPosCursor, {}};
}

void MotorCalculadora::enterEdicion(const QString& texto) {
    Varios::LeeNumero(texto, dblValor);
    bolCierreEnter = true;
    resultado();
}

void MotorCalculadora::cierreEdicion(const QString& texto) {
    if (bolCierreEnter) {
        bolCierreEnter = false;
        return;
    }
    Varios::LeeNumero(texto, dblValor);
}

} // namespace abx
