#pragma once

#include "platform/KvError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Database;
class LecturaOtra;

// What one merge did, for its report.
struct InformeFusion {
    int empleadosOtra = 0;         // employees of the other company
    int empleadosAnyadidos = 0;    // of them, added as new employees
    int empleadosSoloPrioritaria = 0;
    int turnosFundidos = 0;        // coinciding shifts joined or absorbed
    // "other,merged" for every shift type whose code changed.
    QStringList abrevCambiadas;
    // A shift of the other company left out: its employee, day and why.
    struct Rechazo {
        QString apodo;
        int dia = 0;
        QString motivo;
    };
    std::vector<Rechazo> rechazados;
    // Rounding step of each company and of the merged one, in minutes.
    int redondeoPrioritaria = 0;
    int redondeoOtra = 0;
    int redondeoCombinada = 0;
};

// Carries a second company into the merged company (a working copy of the
// company with priority). Everything is matched in memory and written with
// reused statements in one transaction on the merged company; the other
// company is only read.
class MotorFusion {
public:
    MotorFusion(Database& destino, Database& otra, bool prohibDiaSig);
    ~MotorFusion();
    // Percent of the whole run, 0 to 100.
    void ponerProgreso(std::function<void(int)> f) { progreso_ = std::move(f); }
    // The other company's key (none: a plain file), for reading it in bulk
    // from the merged company's connection.
    void ponerClaveOtra(const QByteArray& clave) { claveOtra_ = QByteArray(clave.constData(), clave.size()); }
    // The reading of the other company, started by the caller before it made
    // the merged company; else ejecutar() starts it (with the key above).
    void ponerLectura(std::unique_ptr<LecturaOtra> l);
    InformeFusion ejecutar();

    // Neither company has a shift: the merge gives nothing (raised by the driver).
    static constexpr int ErrSinTurnos = kvObjectError + 605;
    static constexpr const char* SinTurnos = "La empresa destino no tiene turnos.";

    static constexpr const char* MotivoSolape = "los tramos se solapan o pasan de 24 horas";
    static constexpr const char* MotivoAusencias = "dos ausencias distintas";
    static constexpr const char* MotivoVecino = "choca con el turno del día anterior o siguiente";
    static constexpr const char* MotivoSinTramos = "su tipo de turno no tiene tramos";
    // Two different rounding steps give this one.
    static constexpr int RedondeoComun = 5;

private:
    Database& dst_;
    Database& otra_;
    bool prohibDiaSig_;
    std::function<void(int)> progreso_;
    QByteArray claveOtra_;
    std::unique_ptr<LecturaOtra> lectura_;
};
