#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// Backups of the company file ("&Copias de Seguridad ...") and their restore.
namespace Menus {

// The menu command: closes the views and the connection, shows the backup
// window, and reopens the company when it has closed.
void CopiasSeguridad();
// Test seam: what showing the backup window does (default: the window).
void ponerVentanaCopias(std::function<void()> mostrar);

} // namespace Menus

namespace CopiasSeguridad {

// True when every character of the name is allowed in a quick copy's name
// (digits, unaccented letters, ñ, Ñ, blank, '-', '_'); `rechazado` receives
// the first character refused.
bool CaracterValido(const QString& nombre, QChar* rechazado = nullptr);

// The quick copy: asks for a name (again while it has a refused character),
// compacts the company and copies it to the backup folder as name.kvg. True
// when the copy was made; every outcome is shown.
bool HacerCopiaRapida();
// The complete copy: asks for any file in the save dialog, compacts the
// company and copies it there.
bool HacerCopiaCompleta();

// Sets the modification time of a copy to now; raises 622 when the file is
// missing and 610 when the time could not be set.
void CambiaFecha(const QString& ruta);

// A copy of the backup folder that can be restored (kvg and kva files).
struct Copia {
    QString ruta;
    QString nombre;
    QDateTime fecha;
    bool automatica = false;
};
// The copies of the backup folder, newest first.
QList<Copia> ListarCopias();
// "Copia automática creada el ..." / "Copia manual creada el ...".
QString TextoFecha(const Copia& copia);

// The restore question for a copy; true on Yes.
bool PreguntarRestaurar(const QString& rutaCopia);

} // namespace CopiasSeguridad

namespace Varios {

enum class Restauracion {
    Hecha,     // the copy is now the company file
    NoAbierta, // the copy could not be opened: the caller stays for another choice
    Rechazada, // refused or failed; the company file is as it was
};

// Restores a copy over the company file (closed): opens the copy (asking for
// its password), checks that it is a company file and its format, keeps the
// company file as BackUp/name.old and puts the copy in its place. The copy is
// first taken into a work file beside the company, so choosing the kept copy
// itself restores it. On success glbPwdEmpresa holds the copy's password.
Restauracion RestaurarYa(const QString& rutaCopia);
// What both backup windows do with the copy the user chose: asks, restores,
// marks the company changed when restored. True when the window should close.
bool RestaurarElegida(const QString& rutaCopia);

} // namespace Varios
