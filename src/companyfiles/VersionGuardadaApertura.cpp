#include "companyfiles/VersionGuardadaApertura.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/RevisionDano.h"
#include "core/clsErrores.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <atomic>
#include <exception>
#include <thread>

namespace ManejoFicheros {

namespace {

struct Pendiente {
    std::unique_ptr<ArchivoTrabajo> trabajo;
    QString guardada;
    QByteArray clave;
    std::function<void()> alPonerla;
    std::thread hilo;
    std::atomic<bool> hecho{false};
    // Set by the thread before `hecho`.
    bool puesta = false;
    bool danada = false;
    std::exception_ptr error;
    quint64 numero = 0; // tells this copy from a later one

    // The check, the flush and the rename: on the thread, or on this one
    // when terminar() comes before the thread was started.
    void trabajar() {
        try {
            ComprobarYVolcar(trabajo->ruta(), clave, Comprobacion::Rapida);
            PonerEnSuLugar(trabajo->ruta(), guardada);
            puesta = true;
        } catch (const DbError& e) {
            danada = BaseDatos::esDano(e);
            error = std::current_exception();
        } catch (...) {
            error = std::current_exception();
        }
        hecho = true;
    }

    ~Pendiente() {
        // At the program's end: the thread is waited for, an unfinished
        // copy goes with its work file.
        if (hilo.joinable()) hilo.join();
        clave.fill('\0');
    }
};

std::unique_ptr<Pendiente>& actual() {
    static std::unique_ptr<Pendiente> p;
    return p;
}

// Runs on this thread once the check is over (or from terminar()).
void asentar(bool avisar = true) {
    std::unique_ptr<Pendiente> p = std::move(actual());
    if (!p) return;
    if (p->hilo.joinable()) p->hilo.join();
    p->trabajo.reset();
    if (p->puesta) {
        if (p->alPonerla) intentar([&] { p->alPonerla(); }, SiFalla::Callar);
        return;
    }
    // The saved version stays as it was.
    if (p->error) intentar([&] { std::rethrow_exception(p->error); });
    if (avisar)
        MsgBox(QStringLiteral("No ha podido copiarse el respaldo de la base de datos."),
               Msg::Exclamation);
    // The company's damage (the copy holds what its file holds) goes to the
    // check of damage all the same, which offers the repair.
    if (p->danada) BaseDatos::RevisarDanoEmpresa();
}

// The copy numbered `numero`, while it is still the pending one.
Pendiente* buscar(quint64 numero) {
    Pendiente* p = actual().get();
    return p && p->numero == numero ? p : nullptr;
}

void arrancar(quint64 numero) {
    Pendiente* p = buscar(numero);
    if (!p || p->hilo.joinable() || p->hecho) return;
    p->hilo = std::thread([p, numero] {
        p->trabajar();
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [numero] {
                    if (buscar(numero)) asentar();
                },
                Qt::QueuedConnection);
    });
}

} // namespace

void VersionGuardadaApertura::empezar(std::unique_ptr<ArchivoTrabajo> trabajo,
                                      const QString& guardada, const QByteArray& clave,
                                      std::function<void()> alPonerla) {
    terminar(false);
    auto p = std::make_unique<Pendiente>();
    p->trabajo = std::move(trabajo);
    p->guardada = guardada;
    p->clave = clave;
    p->alPonerla = std::move(alPonerla);
    static quint64 copias = 0;
    const quint64 numero = p->numero = ++copias;
    actual() = std::move(p);
    // Started once the event loop is free again: after the open has shown
    // its window.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [numero] { arrancar(numero); }, Qt::QueuedConnection);
}

void VersionGuardadaApertura::terminar(bool avisar) {
    Pendiente* p = actual().get();
    if (!p) return;
    if (!p->hilo.joinable() && !p->hecho) {
        EsperaLarga espera(QStringLiteral("Comprobando el archivo ..."),
                           QFileInfo(p->trabajo->ruta()).size());
        espera.ejecutar([p] { p->trabajar(); });
    } else if (!p->hecho) {
        EsperaLarga espera(QStringLiteral("Comprobando el archivo ..."),
                           QFileInfo(p->trabajo->ruta()).size());
        espera.ejecutar([p] { p->hilo.join(); });
    }
    asentar(avisar);
}

bool VersionGuardadaApertura::pendiente() {
    return actual() != nullptr;
}

} // namespace ManejoFicheros
