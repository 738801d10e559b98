#pragma once

#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

class Database;
class QProgressBar;

namespace BaseDatos {

// The wait window of long steps, supplied by the main window: `mostrar`
// shows it modeless with the given text and returns its progress bar (0 to
// 100, may be null), `cerrar` unloads it. Unset, no window is shown.
struct VentanaEspera {
    std::function<QProgressBar*(const QString& texto)> mostrar;
    std::function<void()> cerrar;
};
void ponerVentanaEspera(VentanaEspera ventana);
const VentanaEspera& ventanaEspera();

} // namespace BaseDatos

namespace ManejoFicheros {

// Raised by EsperaLarga::comprobarDetener() once the planner pressed
// "Detener": the step gives up, undoing what it wrote.
class Detenido : public std::runtime_error {
public:
    Detenido();
    static constexpr const char* Texto = "Operación detenida por el usuario.";
};

// The wait window over one long step on a company file, for the life of the
// object. It is shown only for a file of at least tamanoVisible() bytes (a
// small one is done in an instant and would only flash it). A step inside
// another one shares the window that is up and gives its text back at the
// end.
class EsperaLarga {
public:
    EsperaLarga(const QString& texto, qint64 tamanoArchivo);
    // A step that shows no wait window (its caller shows its progress in
    // its own place) and runs its work with enSegundoPlano.
    struct SinVentana {};
    explicit EsperaLarga(SinVentana);
    ~EsperaLarga();
    EsperaLarga(const EsperaLarga&) = delete;
    EsperaLarga& operator=(const EsperaLarga&) = delete;

    // Shown: its own window, the one up, or, on a worker, the one of the work it is part of.
    bool visible() const { return barra_ != nullptr || mostrada_ || canal_ != nullptr; }
    void texto(const QString& texto);
    // 0 to 100; -1: working, amount unknown (the bar runs to and fro).
    void avance(int porcentaje);
    // The window this object showed keeps its bar to itself: the steps
    // inside it change the text only (false: they move it again).
    void reservarBarra(bool reservada = true);
    // Handles pending paint events now (between two steps); with a stop
    // offered, also the planner's input to the wait window (and only to it).
    void refrescar();
    // Shows the window's "Detener" button (a window without one offers no
    // stop). The step polls it with comprobarDetener() between batches.
    void ofrecerDetener();
    // Raises Detenido once "Detener" was pressed. On the window's thread it
    // first handles the pending events; on a worker it only reads the mark
    // the press left. A step inside the one that offers the stop reads that
    // one's mark.
    void comprobarDetener();
    // True once a press of "Detener" was taken.
    bool detenido() const;
    // Set once a press was taken (null: no stop offered): for a long statement
    // or copy to cut itself short.
    const std::atomic<bool>* senalDetener() const;
    // Runs `paso`, a step that cannot be undone (a file renamed into place),
    // so that a press of "Detener" is either taken before it, and then it does
    // not run (Detenido is raised), or taken once it has ended (and Detenido is
    // raised then); never during it. With `ultimo`, the work ends with it: the
    // button greys and a later press is not taken at all.
    void sinDetener(const std::function<void()>& paso, bool ultimo);
    // Runs one long step that gives no progress of its own (a check, a copy,
    // a flush to disk). With the window up it runs on a worker thread while
    // this one keeps the window drawn, the bar running to and fro; its error
    // is raised here. Without the window it simply runs.
    // With `medida`, the bar takes its percentage (or -1) as it goes.
    void ejecutar(const std::function<void()>& trabajo, const std::function<int()>& medida = {});
    // Runs `trabajo` on a worker thread while this thread turns its event loop:
    // the window is drawn, the window manager's pings are answered and
    // "Detener" is taken at once; the input of every other window waits.
    // On the worker, this object's texto() and avance(), and those of the
    // steps inside it, are handed over and shown by this thread when it comes
    // to them (the worker never waits for it; a change made before the last
    // one was shown joins it); comprobarDetener() reads what the press on
    // this thread left. The work must use connections of its own. Its error is raised here (once a
    // press of "Detener" was taken, as Detenido: what the stop cut short). With no window up it
    // runs on the worker all the same.
    void enSegundoPlano(const std::function<void()>& trabajo);

    // While alive, the long statements of `db` keep the window drawn: about
    // ten times a second the bar takes medida() (a percentage, or -1) and
    // the pending paint events are handled.
    class Seguimiento {
    public:
        Seguimiento(EsperaLarga& espera, Database& db, std::function<int()> medida = {});
        ~Seguimiento();
        Seguimiento(const Seguimiento&) = delete;
        Seguimiento& operator=(const Seguimiento&) = delete;
        // Called from the engine's progress handler, and by steps of our own.
        void pulso();

    private:
        EsperaLarga& espera_;
        Database& db_;
        std::function<int()> medida_;
        QElapsedTimer reloj_;
    };

    // The size from which the window shows (32 MB); tests lower it.
    static qint64 tamanoVisible();
    static void ponerTamanoVisible(qint64 bytes);

    struct Canal;

private:
    // On the window's thread: shows what the worker handed over.
    void aplicar();
    // Off the window's thread: this object reaches the window through canal_.
    bool porCanal() const;
    QProgressBar* barra_ = nullptr;
    bool mostrada_ = false; // this object showed the window
    QString textoAnterior_;
    struct Parada;
    const Parada* parada() const;
    std::shared_ptr<Parada> pedido_; // what "Detener" left; null: no stop offered
    Canal* canal_ = nullptr;       // the hand-over while the work runs on a worker
    bool enHilo_ = false;          // made on the worker: a step inside the one that runs it
};

// The percentage of `destino` written so far, when it grows to about the
// size of `origen` (a copy or an export); at most 99.
int PorcentajeEscrito(const QString& destino, qint64 tamanoOrigen);

} // namespace ManejoFicheros
