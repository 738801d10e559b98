#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace ManejoFicheros {

class ArchivoTrabajo;

// The saved version written when a company opens. Its copy is made during the
// open, into a work file beside the saved version; the quick check of that
// copy, its flush and its rename over the saved version run on a thread of
// their own once the open is over, so that the titled window is not kept
// waiting. The saved version is replaced only by a copy that passed: a
// company already damaged when it was opened keeps the saved version it had,
// the planner is told and its repair offered.
//
// Whatever needs the saved version settled (closing the company, a save, a
// password, bringing the saved version back) calls terminar() first.
class VersionGuardadaApertura {
public:
    // Takes over the work file `trabajo` (its copy written with `clave`) to
    // put it in the place of `guardada`; `alPonerla` runs on this thread once
    // it is in place.
    static void empezar(std::unique_ptr<ArchivoTrabajo> trabajo, const QString& guardada,
                        const QByteArray& clave, std::function<void()> alPonerla);
    // Waits for a check under way (the wait window drawn meanwhile) and
    // settles its result; nothing when none is pending. Without `avisar` (the
    // company is being closed, or a copy of its own follows that tells what
    // fails) a copy that failed goes without its message; its damage is
    // handed to the check of damage either way.
    static void terminar(bool avisar = true);
    // True while a copy waits for its check.
    static bool pendiente();
};

} // namespace ManejoFicheros
