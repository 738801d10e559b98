#include "companyfiles/EsperaLarga.h"

#include "companyfiles/ManejoFicherosCopias.h"
#include "core/clsErrores.h"
#include "platform/Database.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace BaseDatos {

namespace {
VentanaEspera& ventana() {
    static VentanaEspera v;
    return v;
}
} // namespace

void ponerVentanaEspera(VentanaEspera v) {
    ventana() = std::move(v);
}

const VentanaEspera& ventanaEspera() {
    return ventana();
}

} // namespace BaseDatos

namespace ManejoFicheros {

namespace {

// Work run on a thread of its own with the caller's error stack; what it
// raised is raised again once it has ended.
class Aparte {
public:
    explicit Aparte(const std::function<void()>& trabajo)
        : hilo_([this, &trabajo, pila = glbErrores.PilaActual()] {
              glbErrores.heredarPila(pila);
              try {
                  trabajo();
              } catch (...) {
                  error_ = std::current_exception();
              }
              hecho_ = true;
          }) {}
    ~Aparte() {
        if (hilo_.joinable()) hilo_.join();
    }
    Aparte(const Aparte&) = delete;
    Aparte& operator=(const Aparte&) = delete;

    bool hecho() const { return hecho_; }
    // Waits for the thread's end; what the work raised, if anything.
    std::exception_ptr unir() {
        hilo_.join();
        return error_;
    }

private:
    std::exception_ptr error_;
    std::atomic<bool> hecho_{false};
    std::thread hilo_; // last: it starts once the rest exists
};

constexpr qint64 kTamanoVisible = 32 * 1024 * 1024;
constexpr int kIntervaloMs = 100;
constexpr int kPasosMotor = 4000; // engine steps between two looks at the clock
constexpr const char* kBarraPropia = "kvBarraPropia";

qint64& tamano() {
    static qint64 t = kTamanoVisible;
    return t;
}

// The window that is up (shared by nested steps) and its text label.
QPointer<QProgressBar>& barraActual() {
    static QPointer<QProgressBar> b;
    return b;
}

// The label of the window's title ("LblEspere"), or of its detail line
// ("Label2") for a step inside another one; a window without those names
// uses its first label.
QLabel* etiquetaDe(QProgressBar* barra, bool detalle) {
    if (!barra || !barra->window()) return nullptr;
    QWidget* ventana = barra->window();
    if (auto* l = ventana->findChild<QLabel*>(
            detalle ? QStringLiteral("Label2") : QStringLiteral("LblEspere")))
        return l;
    const auto etiquetas = ventana->findChildren<QLabel*>();
    return etiquetas.isEmpty() ? nullptr : etiquetas.first();
}

// The wait window grows to hold the whole of a text that got longer (its
// width stays); it never shrinks under the planner's eyes.
void crecerConTexto(QLabel* etiqueta) {
    QWidget* ventana = etiqueta->window();
    QLayout* disposicion = ventana ? ventana->layout() : nullptr;
    if (!disposicion || ventana == etiqueta) return;
    disposicion->invalidate();
    disposicion->activate();
    const int alto = disposicion->hasHeightForWidth()
                         ? disposicion->totalHeightForWidth(ventana->width())
                         : disposicion->totalSizeHint().height();
    if (alto > ventana->height()) ventana->resize(ventana->width(), alto);
}

bool esEntrada(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// While the planner may press "Detener", the input of every other window
// (menus, shortcuts, closing) waits: the step below it is still running.
class SoloVentanaEspera : public QObject {
public:
    explicit SoloVentanaEspera(QWidget* ventana) : ventana_(ventana) { qApp->installEventFilter(this); }
    ~SoloVentanaEspera() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!esEntrada(e->type())) return false;
        if (!ventana_) return true;
        if (auto* w = qobject_cast<QWidget*>(o)) {
            // A widget closed by the program itself is not the planner's input.
            if (e->type() == QEvent::Close && !e->spontaneous()) return false;
            return w != ventana_ && !ventana_->isAncestorOf(w);
        }
        if (auto* v = qobject_cast<QWindow*>(o)) return v != ventana_->windowHandle();
        return true; // an action's shortcut, and the like
    }

private:
    QPointer<QWidget> ventana_;
};

} // namespace

Detenido::Detenido() : std::runtime_error(Texto) {}

// What a press of "Detener" left, shared by the button and the work. One
// word holds it all, so that a press and a step that cannot be undone never
// overlap: the press is taken before the step, after it, or not at all once
// the last step has begun.
struct EsperaLarga::Parada {
    enum : int { Pedida = 1, EnPaso = 2, Cerrada = 4 };
    std::atomic<int> estado{0};
    std::atomic<bool> senal{false}; // set with Pedida, for statements to cut themselves short
    QPushButton* boton = nullptr;    // lives as long as the work runs

    // On the window's thread: true when the press is taken.
    bool pulsar() {
        int e = estado.load();
        while (!(e & Cerrada)) {
            if (estado.compare_exchange_weak(e, e | Pedida)) {
                senal = true;
                return true;
            }
        }
        return false;
    }
};

// What the worker hands over to the window's thread. The worker never waits
// for that thread: it leaves what changed here and posts one call that shows
// it (further changes join the call already on its way).
struct EsperaLarga::Canal {
    std::mutex cerrojo;
    std::optional<QString> propio;  // the text of the object that runs the work
    std::optional<QString> detalle; // the detail line of the steps inside it
    std::optional<int> avance;
    QString detalleActual;          // the detail line as the worker left it
    std::optional<QString> propioActual; // the text as the worker left it
    std::optional<int> avanceActual;     // the bar as the worker left it
    bool enCamino = false;          // a call to show them is posted
    std::atomic<bool> reservada{false}; // the steps inside it leave the bar alone
    QObject* receptor = nullptr;    // lives on the window's thread
    EsperaLarga* duenyo = nullptr;  // the object that runs the work

    // Called with `cerrojo` held, after a change.
    bool pedirEnvio() {
        if (enCamino) return false;
        enCamino = true;
        return true;
    }
    void enviar() {
        QMetaObject::invokeMethod(receptor, [d = duenyo] { d->aplicar(); }, Qt::QueuedConnection);
    }
};

namespace {

// The hand-over of the work running on this thread, if any.
thread_local EsperaLarga::Canal* canalDelHilo = nullptr;

bool enHiloDeVentanas() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

bool EsperaLarga::porCanal() const {
    return canal_ && !enHiloDeVentanas();
}

qint64 EsperaLarga::tamanoVisible() {
    return tamano();
}

void EsperaLarga::ponerTamanoVisible(qint64 bytes) {
    tamano() = bytes;
}

EsperaLarga::EsperaLarga(SinVentana) {}

EsperaLarga::EsperaLarga(const QString& texto, qint64 tamanoArchivo) {
    if (tamanoArchivo < tamano()) return;
    if (!enHiloDeVentanas()) {
        // A step on a worker: it shares the window of the work that runs
        // there, through its hand-over; without one it shows nothing.
        if (!canalDelHilo) return;
        canal_ = canalDelHilo;
        enHilo_ = true;
        {
            const std::lock_guard<std::mutex> l(canal_->cerrojo);
            textoAnterior_ = canal_->detalleActual;
        }
        this->texto(texto);
        return;
    }
    if (barraActual()) {
        barra_ = barraActual();
        if (QLabel* l = etiquetaDe(barra_, true)) textoAnterior_ = l->text();
        this->texto(texto);
        return;
    }
    const auto& v = BaseDatos::ventanaEspera();
    if (!v.mostrar) return;
    try {
        mostrada_ = true;
        barra_ = v.mostrar(texto);
        barraActual() = barra_;
    } catch (...) {
        manejarYSeguir(); // the work goes on without it
    }
}

EsperaLarga::~EsperaLarga() {
    if (enHilo_) {
        if (!textoAnterior_.isEmpty()) texto(textoAnterior_);
        return;
    }
    if (!mostrada_) {
        if (barra_ && barraActual() == barra_ && !textoAnterior_.isEmpty())
            texto(textoAnterior_);
        return;
    }
    if (barra_) barra_->setProperty(kBarraPropia, QVariant());
    barraActual() = nullptr;
    barra_ = nullptr;
    try {
        if (BaseDatos::ventanaEspera().cerrar) BaseDatos::ventanaEspera().cerrar();
    } catch (...) {
    }
}

void EsperaLarga::reservarBarra(bool reservada) {
    if (porCanal()) {
        if (!enHilo_) canal_->reservada = reservada;
        return;
    }
    if (mostrada_ && barra_) barra_->setProperty(kBarraPropia, reservada ? QVariant(true) : QVariant());
}

void EsperaLarga::texto(const QString& t) {
    if (porCanal()) {
        bool enviar = false;
        {
            const std::lock_guard<std::mutex> l(canal_->cerrojo);
            if (enHilo_) {
                if (canal_->detalleActual == t) return;
                canal_->detalle = t;
                canal_->detalleActual = t;
            } else {
                if (canal_->propioActual == t) return;
                canal_->propio = t;
                canal_->propioActual = t;
            }
            enviar = canal_->pedirEnvio();
        }
        if (enviar) canal_->enviar();
        return;
    }
    if (QLabel* l = etiquetaDe(barra_, !mostrada_)) {
        l->setText(t);
        crecerConTexto(l);
    }
    refrescar();
}

void EsperaLarga::avance(int porcentaje) {
    if (porCanal()) {
        if (enHilo_ && canal_->reservada) return;
        bool enviar = false;
        {
            const std::lock_guard<std::mutex> l(canal_->cerrojo);
            if (canal_->avanceActual == porcentaje) return;
            canal_->avance = porcentaje;
            canal_->avanceActual = porcentaje;
            enviar = canal_->pedirEnvio();
        }
        if (enviar) canal_->enviar();
        return;
    }
    if (!barra_ || barraActual() != barra_) return;
    // A step inside another one moves the bar only when its owner lets it.
    if (!mostrada_ && barra_->property(kBarraPropia).toBool()) return;
    if (porcentaje < 0) {
        if (barra_->maximum() != 0) barra_->setRange(0, 0);
    } else {
        if (barra_->maximum() != 100) barra_->setRange(0, 100);
        barra_->setValue(std::min(porcentaje, 100));
    }
}

void EsperaLarga::refrescar() {
    if (!visible() || porCanal()) return;
    if (pedido_ && barra_ && barra_->window()) {
        SoloVentanaEspera filtro(barra_->window());
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void EsperaLarga::ofrecerDetener() {
    if (porCanal() || !barra_ || !barra_->window()) return;
    auto* boton = barra_->window()->findChild<QPushButton*>(QStringLiteral("CmdDetener"));
    if (!boton) return;
    pedido_ = std::make_shared<Parada>();
    pedido_->boton = boton;
    QObject::connect(boton, &QPushButton::clicked, boton, [pedido = pedido_, boton] {
        // Taken, the step stops at its next look; once the last step has
        // begun the press comes too late and is not taken.
        pedido->pulsar();
        boton->setEnabled(false);
    });
    boton->setEnabled(true);
    boton->show();
    if (QWidget* w = barra_->window()) w->adjustSize();
    refrescar();
}

const EsperaLarga::Parada* EsperaLarga::parada() const {
    if (pedido_) return pedido_.get();
    // A step inside the work that offers the stop reads that one's mark.
    if (canal_ && canal_->duenyo && canal_->duenyo != this) return canal_->duenyo->pedido_.get();
    return nullptr;
}

bool EsperaLarga::detenido() const {
    const Parada* p = parada();
    return p && (p->estado.load() & Parada::Pedida);
}

const std::atomic<bool>* EsperaLarga::senalDetener() const {
    const Parada* p = parada();
    return p ? &p->senal : nullptr;
}

void EsperaLarga::sinDetener(const std::function<void()>& paso, bool ultimo) {
    auto* p = const_cast<Parada*>(parada());
    if (!p) {
        paso();
        return;
    }
    int e = p->estado.load();
    do {
        if (e & Parada::Pedida) throw Detenido();
    } while (!p->estado.compare_exchange_weak(e, e | (ultimo ? Parada::Cerrada : Parada::EnPaso)));
    if (ultimo) {
        // Nothing can be stopped any more: the button says so.
        if (QPushButton* boton = p->boton) {
            if (enHiloDeVentanas()) boton->setEnabled(false);
            else QMetaObject::invokeMethod(boton, [boton] { boton->setEnabled(false); }, Qt::QueuedConnection);
        }
        paso();
        return;
    }
    struct Salir {
        Parada* p;
        bool hecho = false;
        ~Salir() {
            if (!hecho) p->estado.fetch_and(~int(Parada::EnPaso));
        }
    } salir{p};
    paso();
    salir.hecho = true;
    // A press during the step is taken now.
    if (p->estado.fetch_and(~int(Parada::EnPaso)) & Parada::Pedida) throw Detenido();
}

void EsperaLarga::comprobarDetener() {
    puntoInterrupcion(QStringLiteral("detener"));
    // On a worker the press was taken by the window's thread: only its mark
    // is read here, nothing waits for that thread.
    if (!porCanal()) refrescar();
    if (detenido()) throw Detenido();
}

void EsperaLarga::ejecutar(const std::function<void()>& trabajo,
                           const std::function<int()>& medida) {
    if (porCanal()) {
        // Already off the window's thread: the window keeps answering.
        avance(medida ? medida() : -1);
        if (!medida) {
            trabajo();
            return;
        }
        // The bar follows the measure while the work runs beside this thread.
        Aparte aparte(trabajo);
        while (!aparte.hecho()) {
            avance(medida());
            std::this_thread::sleep_for(std::chrono::milliseconds(kIntervaloMs / 2));
        }
        if (const auto error = aparte.unir()) std::rethrow_exception(error);
        return;
    }
    if (!visible() || !barra_ || barraActual() != barra_) {
        trabajo();
        return;
    }
    avance(-1);
    Aparte aparte(trabajo);
    while (!aparte.hecho()) {
        if (medida) avance(medida());
        refrescar();
        std::this_thread::sleep_for(std::chrono::milliseconds(kIntervaloMs / 2));
    }
    const auto error = aparte.unir();
    refrescar();
    if (error) std::rethrow_exception(error);
}

void EsperaLarga::enSegundoPlano(const std::function<void()>& trabajo) {
    if (porCanal() || !enHiloDeVentanas()) {
        trabajo();
        return;
    }
    Canal canal;
    canal.reservada = barra_ && barra_->property(kBarraPropia).toBool();
    if (QLabel* l = etiquetaDe(barra_, true)) canal.detalleActual = l->text();
    std::exception_ptr error;
    std::atomic<bool> hecho{false};
    QEventLoop bucle;
    canal.receptor = &bucle;
    canal.duenyo = this;
    canal_ = &canal;
    const QStringList pila = glbErrores.PilaActual();
    std::thread hilo([&] {
        glbErrores.heredarPila(pila);
        canalDelHilo = &canal;
        try {
            trabajo();
        } catch (...) {
            error = std::current_exception();
        }
        canalDelHilo = nullptr;
        hecho = true;
        QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    {
        // Only the wait window takes input while the work runs, and only to
        // stop it.
        SoloVentanaEspera filtro(pedido_ && barra_ ? barra_->window() : nullptr);
        if (!hecho) bucle.exec();
    }
    hilo.join();
    aplicar();
    canal_ = nullptr;
    if (!error) return;
    if (detenido()) {
        // Once the stop was taken, a statement it cut short fails: that is
        // the stop, not a fault.
        try {
            std::rethrow_exception(error);
        } catch (const Detenido&) {
            throw;
        } catch (...) {
            throw Detenido();
        }
    }
    std::rethrow_exception(error);
}

void EsperaLarga::aplicar() {
    if (!canal_) return;
    std::optional<QString> propio, detalle;
    std::optional<int> porcentaje;
    {
        const std::lock_guard<std::mutex> l(canal_->cerrojo);
        propio.swap(canal_->propio);
        detalle.swap(canal_->detalle);
        porcentaje.swap(canal_->avance);
        canal_->enCamino = false;
    }
    auto poner = [this](bool enDetalle, const QString& t) {
        if (QLabel* l = etiquetaDe(barra_, enDetalle)) {
            l->setText(t);
            crecerConTexto(l);
        }
    };
    if (propio) poner(!mostrada_, *propio);
    if (detalle) poner(true, *detalle);
    if (porcentaje) avance(*porcentaje);
}

EsperaLarga::Seguimiento::Seguimiento(EsperaLarga& espera, Database& db,
                                      std::function<int()> medida)
    : espera_(espera), db_(db), medida_(std::move(medida)) {
    reloj_.start();
    if ((espera_.visible() || espera_.senalDetener()) && db_.abierta())
        db_.ponerProgreso([this] { pulso(); }, kPasosMotor);
}

EsperaLarga::Seguimiento::~Seguimiento() {
    if (db_.abierta()) db_.ponerProgreso({});
}

void EsperaLarga::Seguimiento::pulso() {
    // A press of "Detener" cuts the statement short.
    if (const std::atomic<bool>* parar = espera_.senalDetener(); parar && parar->load(std::memory_order_relaxed))
        sqlite3_interrupt(db_.handle());
    if (!espera_.visible() || reloj_.elapsed() < kIntervaloMs) return;
    reloj_.restart();
    espera_.avance(medida_ ? medida_() : -1);
    espera_.refrescar();
}

int PorcentajeEscrito(const QString& destino, qint64 tamanoOrigen) {
    if (tamanoOrigen <= 0) return -1;
    const qint64 escrito = QFileInfo(destino).size();
    return int(std::min<qint64>(99, escrito * 100 / tamanoOrigen));
}

} // namespace ManejoFicheros
