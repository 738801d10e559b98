#pragma once

#include "outside/ConjuntoDias.h"
#include "outside/autogen/EmpleadosGen.h"
#include "outside/autogen/PeriodoGen.h"
#include "outside/autogen/TiposTurnoGen.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// A generated schedule: [day of the period from 0][employee position from 0].
// A value v > 0 is the shift type at position v of TiposTurno; v <= 0 is no
// shift.
using ResultadoGen = std::vector<std::vector<qint16>>;

// What a run did, for the planner's progress line and for the benchmark.
struct InformeGen {
    double segundosPrimerHorario = 0; // until the first complete schedule
    double segundosTotal = 0;
    int puestosPedidos = 0;           // posts asked for on the days generated
    int puestosCubiertos = 0;         // posts the schedule fills
    int cotaPuestos = 0;              // most posts any schedule could fill, day by day
    qint64 coste = 0;                 // the goals' cost of the schedule (lower is better)
    qint64 costeInicial = 0;          // the same for the fast construction
    int mejoras = 0;                  // improvements the solver found
    int rondas = 0;                   // the solver's rounds (parts of the schedule it tried)
    qint64 nodos = 0;                 // their branch-and-bound nodes
    qint64 iteraciones = 0;           // their simplex iterations
    bool cancelado = false;
    bool tiempoAgotado = false;
    QString resolutor;                // the solver that improved the schedule
    bool reglasComprobadas = false;   // the checker found every hard rule kept
    bool resolutorDescartado = false; // the solver's schedule failed the check; the construction was kept
};

class EjecucionGen;

// The automatic generator. The caller gives it the shift types, the
// employees in priority order, the calendar, the period and the settings,
// then runs it. A run works on a copy of those, on a worker thread, within a
// time limit; it can be cancelled, and then returns the best schedule found
// so far. The same inputs and seed give the same schedule.
//
// Errors: ErrorGenEntrada (base + 2090) for invalid input or settings,
// ErrorGenSinHorario (base + 2100) when no schedule can be made. Fewer
// employees than posts is not an error: the posts stay partly uncovered.
class GeneradorTurnos : public QObject {
    Q_OBJECT
public:
    explicit GeneradorTurnos(QObject* parent = nullptr);
    ~GeneradorTurnos() override;

    // Settings; each change raises its notification (only when the value
    // actually changes). Values are checked when a run starts.
    // 0 Incremental, 1 Rotativa, 2 Por Series, 3 Aleatoria.
    int TipoGen() const { return tipoGen_; }
    void setTipoGen(int valor);
    // Days left untouched: 0 none, 1 holidays and rest days, 2 the other
    // days, 3 the weekly rest days, 4 the other weekdays.
    int OmitFest() const { return omitFest_; }
    void setOmitFest(int valor);
    // On an absence day: 1 another employee fills the post, 2 the post stays
    // empty, 3 the absence is ignored.
    int ModoVacs() const { return modoVacs_; }
    void setModoVacs(int valor);
    // Making up for shifts lost to restrictions: 0 no, 1 in days, 2 in hours.
    int Recuperar() const { return recuperar_; }
    void setRecuperar(int valor);
    // How long an employee keeps one type: 0 no rotation, 1 a week,
    // 2 ten days, 3 a fortnight, 4 a month, 5 a quarter.
    int RotarTiposTurno() const { return rotarTiposTurno_; }
    void setRotarTiposTurno(int valor);
    // Incremental: the step per day (1-2); Rotativa: the distance between
    // employees; Por Series: the length of a series (1-15).
    int Offset() const { return offset_; }
    void setOffset(int valor);
    // Free weekends: 0 none, 1 the two weekly rest days, 2 Saturday-Sunday;
    // FinDeNum free weekends out of every FinDeTot.
    int FinDeSaltar() const { return finDeSaltar_; }
    void setFinDeSaltar(int valor);
    int FinDeNum() const { return finDeNum_; }
    void setFinDeNum(int valor);
    int FinDeTot() const { return finDeTot_; }
    void setFinDeTot(int valor);

    // The shift types (the caller's collection itself, not a copy).
    const std::shared_ptr<TiposTurnoGen>& TiposTurno() const { return tiposTurno_; }
    void setTiposTurno(std::shared_ptr<TiposTurnoGen> tipos);

    // True: no shift on the day after a shift that passes midnight.
    bool prohibDiaSig() const { return prohibDiaSig_; }
    void setProhibDiaSig(bool valor) { prohibDiaSig_ = valor; }

    // Dated and yearly holidays inside the period (the weekly rest days
    // come through FestivosSemanales).
    const QList<QDate>& Festivos() const { return festivos_; }
    void setFestivos(const QList<QDate>& fechas) { festivos_ = fechas; }

    // ",id,id," lists of company employees: those whose shift on the day
    // before the period passes midnight, and those who work on the day after
    // it. Ids may repeat; ids of employees not generated are ignored.
    const QString& EmplesEspecialDiaAnt() const { return emplesEspecialDiaAnt_; }
    void setEmplesEspecialDiaAnt(const QString& ids) { emplesEspecialDiaAnt_ = ids; }
    const QString& EmplesTrabajanDiaSig() const { return emplesTrabajanDiaSig_; }
    void setEmplesTrabajanDiaSig(const QString& ids) { emplesTrabajanDiaSig_ = ids; }

    // The weekly rest days (element 0 Monday ... 6 Sunday; True = rest day).
    ConjuntoDias& FestivosSemanales() { return festivosSemanales_; }
    const ConjuntoDias& FestivosSemanales() const { return festivosSemanales_; }
    EmpleadosGen& Empleados() { return empleados_; }
    const EmpleadosGen& Empleados() const { return empleados_; }
    PeriodoGen& Periodo() { return periodo_; }
    const PeriodoGen& Periodo() const { return periodo_; }

    // The seed of the run's random choices (Aleatoria and tie-breaks).
    quint32 Semilla() const { return semilla_; }
    void setSemilla(quint32 semilla) { semilla_ = semilla; }
    // The solver's time limit in seconds; the fast construction always runs.
    double LimiteSegundos() const { return limiteSegundos_; }
    void setLimiteSegundos(double segundos) { limiteSegundos_ = segundos; }

    // Runs the generation and waits for it.
    ResultadoGen Generar();

    // Starts a run in the background. Invalid input raises ErrorGenEntrada
    // here, before any thread starts; a run already going is cancelled first.
    void Iniciar();
    bool EnCurso() const;
    // Asks the run to stop; it ends soon with the best schedule so far.
    void Cancelar();
    // Waits for the run started by Iniciar and gives its schedule, or raises
    // its error.
    ResultadoGen Resultado();
    // How far the run is, 0-100 (readable from any thread).
    int Porcentaje() const;
    // The figures of the last finished run.
    const InformeGen& Informe() const { return informe_; }

signals:
    void CambiadoTipoGen();
    void cambiadoOmitFest();
    void CambiadoModoVacs();
    void CambiadoModoRecuperar();
    void CambiadoRotarTipos();
    void CambiadoOffset();
    void CambiadoModoFinesDe();
    // Raised from the worker thread while a run goes on, and once at its
    // end; receivers in the window thread get them queued.
    void Progreso(int porcentaje);
    void Terminado();

private:
    int tipoGen_ = 0;
    int omitFest_ = 0;
    int modoVacs_ = 1;
    int recuperar_ = 1;
    int rotarTiposTurno_ = 0;
    int offset_ = 1;
    int finDeSaltar_ = 0;
    int finDeNum_ = 1;
    int finDeTot_ = 4;
    std::shared_ptr<TiposTurnoGen> tiposTurno_ = std::make_shared<TiposTurnoGen>();
    bool prohibDiaSig_ = false;
    QList<QDate> festivos_;
    QString emplesEspecialDiaAnt_;
    QString emplesTrabajanDiaSig_;
    ConjuntoDias festivosSemanales_;
    EmpleadosGen empleados_;
    PeriodoGen periodo_;
    quint32 semilla_ = 1;
    double limiteSegundos_ = 60;
    std::unique_ptr<EjecucionGen> ejecucion_;
    InformeGen informe_;
};
