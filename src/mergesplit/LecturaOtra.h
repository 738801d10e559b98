#pragma once

#include "mergesplit/DtosPorTurno.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <future>
#include <vector>

// The shifts and departments worked of the company a merge carries into the
// other, read on helper threads with read-only connections of their own, so
// that the reading goes on while the merged company is copied and cleaned.
// Nothing else of the program is touched from those threads.
class LecturaOtra {
public:
    struct Turno {
        qint64 turno = 0;
        qint64 emple = 0; // the other company's own id
        qint64 dia = 0;
        qint64 tipo = 0;
        size_t dtos = 0; // its first row in Datos::dtos.filas; its rows follow while they name it
    };
    struct Datos {
        std::vector<Turno> turnos; // by employee, day, type and id
        DtosPorTurno dtos;
    };

    LecturaOtra(const QString& ruta, const QByteArray& clave);
    // A read still running is cut at the engine's next progress call.
    ~LecturaOtra();
    LecturaOtra(const LecturaOtra&) = delete;
    LecturaOtra& operator=(const LecturaOtra&) = delete;

    // Waits for the read; raises its error. Once only. `mirar` runs about
    // fifty times a second meanwhile (what it raises ends the wait).
    Datos tomar(const std::function<void()>& mirar = {});

private:
    std::atomic<bool> parar_{false};
    std::future<Datos> futuro_;
};
