#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class Database;

// One new company of a split.
struct ObjetivoDivision {
    QString nombre;     // file name without folder and extension
    qint64 turnos = 0;  // shifts of the new company (absences included)
    qint64 tipos = 0;   // shift types of the new company (the four absences included)
};

// What one split did, for its end window and report.
struct InformeDivision {
    bool porDepartamentos = false;
    QString carpeta;
    // The reason the split did not start (nothing made); empty when it ran.
    QString parada;
    std::vector<ObjetivoDivision> objetivos; // in the order they were made
    QStringList fallos;                      // targets that could not be made, and why
    bool fallido() const { return !fallos.isEmpty(); }
};

// Splits a company into new company files, one per calendar year or one per
// department worked (plus "0" for the ranges without a department). The
// company is only read. Each new file is built as a work file beside its final
// name, in one transaction on its own connection (the company attached to it),
// and put in place with the checked replace; a target that fails leaves no
// file under its name and the others go on. The targets are built side by
// side on worker threads; the progress, the stop, the error log and the
// checked replace stay on the calling thread.
class MotorDivision {
public:
    struct Origen {
        Database* db = nullptr;   // the open company (read)
        QByteArray clave;         // its key (empty: plain file); the new files have none
        QString nombreEmpresa;    // names the new files
        int primerDia = 0;        // option 1 of the department targets (day number)
    };
    MotorDivision(Origen origen, QString carpeta, QString plantilla);
    // Percent of the whole run and what is being done.
    void ponerProgreso(std::function<void(int, const QString&)> f) { progreso_ = std::move(f); }
    // Raises once the planner stopped the split; looked at with the progress
    // and right before each target is put in place.
    void ponerParada(std::function<void()> f) { parada_ = std::move(f); }
    // Runs a step that cannot be undone (a target renamed into place) so that
    // the planner's stop is taken before it or after it, never during it; with
    // `ultimo`, the split ends with it and a later stop is not taken. Unset,
    // the step simply runs.
    using SinParada = std::function<void(const std::function<void()>& paso, bool ultimo)>;
    void ponerSinParada(SinParada f) { sinParada_ = std::move(f); }
    InformeDivision porAnyos();
    InformeDivision porDepartamentos();
    // The targets put in place so far, whole, even by a run that was stopped.
    const QStringList& colocados() const { return colocados_; }

    static constexpr const char* SinDepartamentos = "No hay tramos con departamentos trabajados.";
    static constexpr const char* SinTurnos = "No hay turnos válidos en la empresa.";
    static constexpr const char* UnAnyo =
        "Los datos introducidos sólo abarcan un año, por lo que no se procederá a la división por años.";

private:
    class Destino;
    class Anticipo;
    // One target of a run.
    struct Pieza {
        QString parte;            // names the file
        QString que;              // the progress text while it is made
        QString plantilla;        // the file it starts from
        bool indexado = false;    // that file is an indexed model (see Destino)
        QStringList aParte;       // its tables whose indexes are built at the end (see Destino)
        bool vacia = false;       // nothing of the company goes there: no file
        std::size_t peso = 0;     // rows of its own: the heaviest start first
        // Set: called on the worker first; it may wait for what the piece
        // starts from and settle `plantilla` and `aParte`.
        std::function<void(Pieza&)> antes;
        // Set: the target was begun beforehand (see Anticipo) and is taken
        // from there instead of being made from `plantilla`.
        std::function<std::unique_ptr<Destino>()> tomar;
        // Fills the target on a worker; reports its share done (0 to 1000)
        // through `avance`, which also gives up there once told to stop.
        std::function<void(Destino&, const std::function<void(int)>& avance)> llenar;
    };
    QString rutaDestino(const QString& parte);
    // The final path of a part before any other part is numbered.
    QString rutaPropia(const QString& parte) const;
    // Shows the progress and looks at the stop.
    void avanzar(int p, const QString& que);
    void mostrar(int p, const QString& que);
    void mirarParada();
    void sinParada(const std::function<void()>& paso, bool ultimo);
    // Makes the pieces, the progress going from `desde` to `hasta`.
    // What the bar shows while the targets are made: the share of them put in
    // place (by years), or how far the next one to put in place is (by
    // departments: its shifts, row by row).
    enum class Barra { PorObjetivos, DelObjetivo };
    void construir(InformeDivision& inf, std::vector<Pieza>& piezas, Barra barra);

    Origen origen_;
    QStringList colocados_;
    QString carpeta_;
    QString plantilla_;
    QStringList usadas_; // final paths of this run (folded), so two targets never share one
    std::function<void(int, const QString&)> progreso_;
    std::function<void()> parada_;
    SinParada sinParada_;
    std::atomic<bool> parado_{false}; // the stop was seen: the targets begun beforehand give up
};
