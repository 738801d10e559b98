#pragma once

#include <QString>
#include <QStringList>

// The folders outside its own that the program writes a company into (the
// target of "Guardar como ..." and its source, the target of a merge), kept in the settings so that
// the next start clears what a killed run left there even when it opens
// another company; and a Save as under way, so that a run killed once the
// new file was in place starts again on the new file.
namespace ManejoFicheros {

// Records `rutaDestino` as the last target of the operation `operacion`
// ("GuardarComo", "Combinar"); the settings reach the disk at once.
void AnotarDestino(const QString& operacion, const QString& rutaDestino);
// The folders of the recorded targets.
QStringList CarpetasDestino();

// A Save as of the company at `origen` onto `destino` begins: both folders
// are recorded (a run killed once the new file is in place starts again on
// it, away from the old one's folder), and the target with what stands there
// now (nothing, or another file it is about to replace).
void EmpezarGuardarComo(const QString& origen, const QString& destino);
// The new file is in place and the settings name it: nothing is pending.
void TerminarGuardarComo();
// At start: a Save as killed after its new file was put in place leaves the
// settings naming that file (a whole company holding all the work); one
// killed before leaves them as they were. Clears the record.
void RematarGuardarComo();

} // namespace ManejoFicheros
