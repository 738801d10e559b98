/*
 * Runs one generation on a worker thread: it builds a first schedule, lets a solver improve it,
 * checks the outcome against the rules and falls back to the first one if the check fails. The
 * worker writes the schedule, the figures and any error to plain members, and esperar reads them
 * after joining the thread. What other threads may touch during the run, the cancel flag, the end
 * flag and the percentage, is atomic.
 */
#include "outside/autogen/EjecucionGen.h"

#include "outside/autogen/ConstruccionGen.h"
#include "outside/autogen/CosteGen.h"
#include "outside/autogen/ErroresGen.h"
#include "outside/autogen/PatronGen.h"
#include "outside/autogen/ResolutorGen.h"

#include <chrono>

namespace {
using Reloj = std::chrono::steady_clock;

double segundosDesde(Reloj::time_point inicio) {
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// Turns the layout round, from employee then day to day then employee, and adds 1 so that 0 means
// no shift and type index 0 becomes 1.
ResultadoGen comoResultado(const HorarioGen& h) {
    ResultadoGen r(std::size_t(h.numDias), std::vector<qint16>(std::size_t(h.numEmpleados), 0));
    for (int d = 0; d < h.numDias; ++d)
        for (int e = 0; e < h.numEmpleados; ++e) r[std::size_t(d)][std::size_t(e)] = qint16(h.en(e, d) + 1);
    return r;
}
} // namespace

EjecucionGen::EjecucionGen(DatosGen datos, EntradaComprobador entrada, std::function<void(int)> avance,
                           std::function<void()> fin)
    : datos_(std::move(datos)), entrada_(std::move(entrada)), avance_(std::move(avance)), fin_(std::move(fin)) {
    // Started in the body, once all members are built, because the thread uses them at once.
    hilo_ = std::thread([this] { trabajar(); });
}

EjecucionGen::~EjecucionGen() {
    // Cancelling first spares a wait for the whole time limit. The join is required: destroying a
    // std::thread that is still joinable ends the program.
    cancelar();
    if (hilo_.joinable()) hilo_.join();
}

void EjecucionGen::avanzar(int porcentaje) {
    // Repeated percentages are not passed on. The callback runs on the worker thread.
    if (porcentaje == porcentaje_.load()) return;
    porcentaje_ = porcentaje;
    if (avance_) avance_(porcentaje);
}

void EjecucionGen::trabajar() {
    try {
        const Reloj::time_point inicio = Reloj::now();
        const Reloj::time_point limite =
            inicio + std::chrono::duration_cast<Reloj::duration>(std::chrono::duration<double>(datos_.limiteSegundos));
        PatronGen patron = CrearPatron(datos_);
        const MetasGen metas = CalcularMetas(datos_);
        informe_.puestosPedidos = PuestosPedidos(datos_);
        if (informe_.puestosPedidos == 0)
            ErrorSinHorarioGen(QStringLiteral("No hay ningún puesto que cubrir en el período: todos sus días se "
                                              "omiten o ningún tipo de turno se admite en ellos."));
        HorarioGen horario = ConstruirHorario(datos_, patron, metas);
        informe_.segundosPrimerHorario = segundosDesde(inicio);
        // The bound on the posts is for the report: it comes after the
        // first schedule, which does not need it.
        informe_.cotaPuestos = CotaPuestos(datos_);
        if (informe_.cotaPuestos == 0)
            ErrorSinHorarioGen(QStringLiteral("No es posible generar un cuadrante: ningún empleado puede hacer "
                                              "ningún turno del período con las restricciones indicadas."));
        double coste = CosteHorario(datos_, patron, metas, horario);
        informe_.costeInicial = qint64(coste);
        avanzar(5);
        // Kept with its cost, as the schedule to return to if the improved one fails the check.
        const HorarioGen construido = horario;
        const double costeConstruido = coste;
        // Maps the solver's 0-100 onto the remaining 5-100: 50 gives 5 + 47 = 52 in whole numbers.
        const ControlGen control(cancelado_, limite, [this](int p) { avanzar(5 + p * 95 / 100); });
        // After a cancel or a spent time limit the solver is skipped and the constructed schedule
        // goes straight to the check.
        if (control.seguir()) {
            std::unique_ptr<ResolutorGen> resolutor = CrearResolutor();
            informe_.resolutor = resolutor->nombre();
            TrabajoGen trabajo;
            informe_.mejoras = resolutor->mejorar(datos_, patron, metas, horario, coste, control, trabajo);
            informe_.rondas = trabajo.rondas;
            informe_.nodos = trabajo.nodos;
            informe_.iteraciones = trabajo.iteraciones;
        }
        // Whatever the solver returns is checked against the rules as the
        // caller gave them; a schedule that fails falls back to the
        // construction, which must pass.
        resultado_ = comoResultado(horario);
        if (!ComprobarHorario(entrada_, resultado_).isEmpty()) {
            informe_.resolutorDescartado = true;
            horario = construido;
            coste = costeConstruido;
            resultado_ = comoResultado(horario);
            const QStringList fallos = ComprobarHorario(entrada_, resultado_);
            if (!fallos.isEmpty())
                ErrorSinHorarioGen(QStringLiteral("No se ha podido generar un cuadrante que cumpla todas las "
                                                  "restricciones (%1).")
                                       .arg(fallos.first()));
        }
        informe_.reglasComprobadas = true;
        informe_.cancelado = cancelado_.load();
        informe_.tiempoAgotado = !informe_.cancelado && Reloj::now() >= limite;
        informe_.coste = qint64(coste);
        informe_.puestosCubiertos = PuestosCubiertos(datos_, horario);
        informe_.segundosTotal = segundosDesde(inicio);
    } catch (...) {
        // An exception that left the thread function would end the program, so it is stored for
        // esperar to raise again.
        error_ = std::current_exception();
    }
    avanzar(100);
    // Set before the callback, so that enCurso is already false when the callback runs. Both steps
    // also happen after an error. The callback must not call esperar itself, as the thread would
    // then try to join itself.
    terminado_ = true;
    if (fin_) fin_();
}

ResultadoGen EjecucionGen::esperar(InformeGen& informe) {
    // A second call finds nothing to join and gives the same schedule or error again.
    if (hilo_.joinable()) hilo_.join();
    if (error_) std::rethrow_exception(error_);
    informe = informe_;
    return resultado_;
}
