/*
 * Holds the settings of a generation and controls its single current run. Iniciar copies the
 * settings into plain data and hands them to an EjecucionGen, which works on its own thread; the
 * remaining methods forward to that run or give a default when there is none. Generar is the
 * blocking form: start, then wait.
 */
#include "outside/autogen/GeneradorTurnos.h"

#include "outside/autogen/EjecucionGen.h"
#include "outside/autogen/ErroresGen.h"

GeneradorTurnos::GeneradorTurnos(QObject* parent) : QObject(parent) {}

GeneradorTurnos::~GeneradorTurnos() = default;

namespace {
template <typename F>
void cambiar(int& campo, int valor, F aviso) {
    // Setting the value already held emits nothing. The field is written before the signal, so a
    // slot reads the new value.
    if (campo == valor) return;
    campo = valor;
    aviso();
}
} // namespace

void GeneradorTurnos::setTipoGen(int valor) {
    cambiar(tipoGen_, valor, [this] { emit CambiadoTipoGen(); });
}
void GeneradorTurnos::setOmitFest(int valor) {
    cambiar(omitFest_, valor, [this] { emit cambiadoOmitFest(); });
}
void GeneradorTurnos::setModoVacs(int valor) {
    cambiar(modoVacs_, valor, [this] { emit CambiadoModoVacs(); });
}
void GeneradorTurnos::setRecuperar(int valor) {
    cambiar(recuperar_, valor, [this] { emit CambiadoModoRecuperar(); });
}
void GeneradorTurnos::setRotarTiposTurno(int valor) {
    cambiar(rotarTiposTurno_, valor, [this] { emit CambiadoRotarTipos(); });
}
void GeneradorTurnos::setOffset(int valor) {
    cambiar(offset_, valor, [this] { emit CambiadoOffset(); });
}
void GeneradorTurnos::setFinDeSaltar(int valor) {
    cambiar(finDeSaltar_, valor, [this] { emit CambiadoModoFinesDe(); });
}
void GeneradorTurnos::setFinDeNum(int valor) {
    cambiar(finDeNum_, valor, [this] { emit CambiadoModoFinesDe(); });
}
void GeneradorTurnos::setFinDeTot(int valor) {
    cambiar(finDeTot_, valor, [this] { emit CambiadoModoFinesDe(); });
}

void GeneradorTurnos::setTiposTurno(std::shared_ptr<TiposTurnoGen> tipos) {
    // A null pointer is replaced by an empty collection.
    tiposTurno_ = tipos ? std::move(tipos) : std::make_shared<TiposTurnoGen>();
}

ResultadoGen GeneradorTurnos::Generar() {
    Iniciar();
    return Resultado();
}

void GeneradorTurnos::Iniciar() {
    // Cancels any earlier run and waits for its thread. If reading the data then throws, no run is
    // left.
    ejecucion_.reset();
    DatosGen datos = LeerDatosGen(*this);
    // Both signals are emitted from the worker thread.
    ejecucion_ = std::make_unique<EjecucionGen>(
        std::move(datos), CopiarEntrada(*this), [this](int p) { emit Progreso(p); }, [this] { emit Terminado(); });
}

bool GeneradorTurnos::EnCurso() const {
    return ejecucion_ && ejecucion_->enCurso();
}

void GeneradorTurnos::Cancelar() {
    if (ejecucion_) ejecucion_->cancelar();
}

ResultadoGen GeneradorTurnos::Resultado() {
    if (!ejecucion_) ErrorSinHorarioGen(QStringLiteral("No se ha iniciado ninguna generación."));
    // Blocks until the run ends, and raises its error if it failed; informe_ then keeps its
    // earlier content.
    return ejecucion_->esperar(informe_);
}

int GeneradorTurnos::Porcentaje() const {
    return ejecucion_ ? ejecucion_->porcentaje() : 0;
}
