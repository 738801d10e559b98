#pragma once

#include "platform/KvError.h"
#include "platform/Mensajes.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// The environment every test runs in: HOME, the settings, documents and data
// folders point into a fresh temporary folder per test program, the Qt
// platform is offscreen, and message boxes are answered by Respuestas.
namespace EntornoPrueba {
QString raiz();          // the temporary home folder
QString carpetaPrueba(); // a fresh empty folder for the running test
} // namespace EntornoPrueba

// Scripted answers to message boxes and input prompts. Unscripted messages get
// the default button; unscripted prompts are cancelled. Everything shown is
// recorded.
class Respuestas {
public:
    static Respuestas& instancia();
    void limpiar();
    void encolar(int respuesta) { mensajes_.push_back(respuesta); }
    void encolarEntrada(std::optional<QString> texto) { entradas_.push_back(std::move(texto)); }
    // What happens to the windows while each message is up (a real box takes
    // the focus, and Qt may give it back elsewhere); cleared by limpiar().
    void alMostrar(std::function<void()> efecto) { alMostrar_ = std::move(efecto); }
    const QList<MensajeSolicitud>& mostrados() const { return mostrados_; }
    const QList<EntradaSolicitud>& pedidas() const { return pedidas_; }
    QStringList textos() const;
    bool contiene(const QString& fragmento) const;

    int responder(const MensajeSolicitud& m);
    std::optional<QString> responderEntrada(const EntradaSolicitud& e);

private:
    std::deque<int> mensajes_;
    std::deque<std::optional<QString>> entradas_;
    std::function<void()> alMostrar_;
    QList<MensajeSolicitud> mostrados_;
    QList<EntradaSolicitud> pedidas_;
};

// The error number `f` fails with, or 0 when it succeeds.
template <typename F> int numeroDeError(F&& f) {
    try {
        f();
    } catch (const KvError& e) {
        return e.numero();
    }
    return 0;
}
