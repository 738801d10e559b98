#pragma once

#include "platform/KvError.h"

#include <QString>
#include <QStringList>
#include <type_traits>
#include <vector>

// The error stack and error log. Every procedure records its name on entry
// and removes it on exit (see ErrorScope); every error a procedure handles is
// written to Errores.log with the chain of procedures that led to it.
class clsErrores {
public:
    clsErrores();

    QString Destination() const;
    void setDestination(const QString& ruta) { destino_ = ruta; }
    int MaxProcStackItems() const { return max_; }
    void setMaxProcStackItems(int n);

    // Shortens the log to its last tenth once it has grown past 80,000 characters.
    void TruncaLog();
    // Captures the error being handled (the current exception, if any), logs
    // it, and restores the default mouse pointer. The captured error can then
    // be raised again with Relanzar().
    void ManejoError();
    void ManejoError(const KvError& error);
    void Push(const QString& nombre);
    void Pop();

    QString ErrorDescription() const { return descripcion_; }
    int ErrorLine() const { return linea_; }
    int ErrorNumber() const { return numero_; }
    QString ErrorSource() const { return fuente_; }
    QString Procedimiento() const { return procedimiento_; }
    int Nivel() const { return pila().nivel; }
    // The captured error as an exception.
    KvError ErrorActual() const { return KvError(numero_, fuente_, descripcion_, linea_); }
    // Raises the captured error again, marked as already written to the log:
    // the caller that handles it in turn does not write it a second time.
    [[noreturn]] void Relanzar() const;

    // The names on this thread's stack, outermost first. A worker thread
    // keeps a stack of its own; it starts from the names of the step that
    // runs it (heredarPila), so its errors are logged with the whole chain.
    QStringList PilaActual() const;
    void heredarPila(const QStringList& nombres);

    // Converts any exception into the program's error form.
    static KvError desdeExcepcion(std::exception_ptr e);

private:
    void capturar(const KvError& error, bool escribir);
    void EscribirLog();
    QString nombreEnNivel() const;
    struct Pila {
        std::vector<QString> nombres;
        int nivel = 0;
    };
    // The main thread's stack, or the calling worker's.
    Pila& pila();
    const Pila& pila() const;

    int max_ = 20;
    int numero_ = 0;
    QString fuente_;
    int linea_ = 0;
    QString descripcion_;
    QString procedimiento_;
    mutable QString destino_;
    Pila pila_;
};

// The one instance.
extern clsErrores glbErrores;

// Records a procedure's name for the life of the scope.
class ErrorScope {
public:
    explicit ErrorScope(const char* nombre) { glbErrores.Push(QString::fromUtf8(nombre)); }
    explicit ErrorScope(const QString& nombre) { glbErrores.Push(nombre); }
    ~ErrorScope() { glbErrores.Pop(); }
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;
};

// The three error exits of a procedure, to be called from a catch block:
//   try { ... } catch (...) { manejarYSeguir(); }          // log and go on
//   try { ... } catch (...) { manejarYRelanzar(); }        // log and raise again
inline void manejarYSeguir() { glbErrores.ManejoError(); }
[[noreturn]] inline void manejarYRelanzar() {
    glbErrores.ManejoError();
    glbErrores.Relanzar();
}

// Running one step of a longer task whose failure must not stop the task:
//   intentar(f)               runs f: true when it ran, false when it failed
//   intentar(f, porFallo)     f's value, or porFallo when it failed
// A failure is logged and the caller goes on; with SiFalla::Callar it is
// dropped without a log entry (for a step that logged its own error, or whose
// result the caller judges by its own tests). An empty function (an optional
// hook nobody set) does nothing and counts as run.
enum class SiFalla { Registrar, Callar };

namespace detalleErrores {
template <typename F> bool vacia(const F& f) {
    if constexpr (std::is_constructible_v<bool, const F&>)
        return !static_cast<bool>(f);
    else
        return false;
}
inline void alFallar(SiFalla siFalla) {
    if (siFalla == SiFalla::Registrar) manejarYSeguir();
}
} // namespace detalleErrores

template <typename F> bool intentar(F&& f, SiFalla siFalla = SiFalla::Registrar) {
    try {
        if (!detalleErrores::vacia(f)) f();
        return true;
    } catch (...) {
        detalleErrores::alFallar(siFalla);
        return false;
    }
}

template <typename F, typename R, typename = std::enable_if_t<!std::is_same_v<R, SiFalla>>>
R intentar(F&& f, R porFallo, SiFalla siFalla = SiFalla::Registrar) {
    try {
        if (!detalleErrores::vacia(f)) return f();
    } catch (...) {
        detalleErrores::alFallar(siFalla);
    }
    return porFallo;
}
