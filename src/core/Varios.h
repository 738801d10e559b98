#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The program's start-up and sounds.
namespace Varios {

// What start-up needs of the windows, handed in by main() so that the core does
// not depend on the window classes.
struct Arranque {
    // The command-line arguments after the program's own name.
    QStringList argumentos;
    // Shows the main window (not modal); returns when its load, which opens a
    // company, has finished.
    std::function<void()> mostrarPrincipal;
    // Asked after the main window: true when its load ended the program
    // (another copy runs). The start then stops at once, without counting it.
    std::function<bool()> terminado;
    // First run: shows the tip window modally with this welcome text in place
    // of a tip (next-tip button hidden, window enlarged for the longer text).
    std::function<void(const QString& textoBienvenida)> mostrarBienvenida;
    // Later runs with the option MostrarTips: shows the tip of the day modally.
    std::function<void()> mostrarSugerencia;
};

// The program's entry procedure: tests the utility library, keeps the command
// line, counts the start, creates the personal folder, sets up the sample
// company on the first run, loads settings and options, clears old backup and
// work files, shows the main window and then the welcome or the tip of the
// day. Returns false when the utility library fails (after telling the user)
// or the main window's load ended the program: the program must then end at
// once. Any other failing step is logged
// and the start goes on.
bool Main(const Arranque& arranque);

// True when the utility library KVUtils7 cannot be used (the failure is logged).
bool NoKVutils();

// Plays a sound of the program folder and returns when it has finished: 0
// plop.wav, 1 Rellenado.wav, 2 Problemas.wav. A missing file or an unknown
// number plays the system's default sound; without an audio device nothing
// is heard, and the call still takes the sound's length.
void Sonido(int numero);

// Pieces of the start-up, usable on their own.

// The command line as the open sequence reads it: each argument between
// double quotes, separated by blanks; empty without arguments.
QString LineaComandos(const QStringList& argumentos);
// The welcome text of the first run.
QString TextoBienvenida();
// Creates the personal folder and its BackUp subfolder when the personal
// folder is missing (an existing personal folder is left as it is).
void PrepararCarpetaPersonal(const QString& personal);
// First run: copies Ejemplo.kvn of the program folder into the personal folder
// unless it is there, and points General/Empresa at that copy when empty.
void PrimeraEjecucion(const QString& personal);
// True for a name whose last three characters, in any case, are kva, lvn,
// old, tmp or bak: the copies the start-up may delete from BackUp.
bool EsCopiaCaducable(const QString& nombreArchivo);
// Deletes from the folder the copies (EsCopiaCaducable) last changed more than
// `dias` whole days before `hoy`; `dias` of 0 or less counts as 10. Returns the
// number deleted. A file that cannot be deleted is logged and skipped.
int LimpiarBackUp(const QString& carpeta, int dias, const QDate& hoy = QDate::currentDate());
// Deletes every file of the folder whose name ends in tmp (any case). Returns
// the number deleted.
int LimpiarDatosLocales(const QString& carpeta);

// The loading of the user's settings and of the program options that the
// start runs after the personal folder is ready. They live in a higher layer,
// which hands them in at start (registrarArchivosEmpresa); unset, they are
// skipped.
void ponerCargaAjustes(std::function<void()> cargarSettings, std::function<void()> cargarOpciones);

// Test seams. An empty function restores the real behaviour.
// The call that proves the utility library works (it throws on failure).
void ponerPruebaUtilidades(std::function<void()> prueba);
// What plays a sound file (an empty path: the default sound).
void ponerReproductor(std::function<void(const QString& ruta)> reproductor);

} // namespace Varios
