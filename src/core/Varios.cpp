/*
 * Runs the program's start sequence and the housekeeping that goes with it. Main checks the
 * utility library, reads the start counter, prepares the personal folder, loads the settings,
 * deletes old files, shows the main window and finally stores the new counter. Most steps run
 * inside intentar, so a failed one does not stop the start; a failed library check or a finished
 * program does, with false as the result. Code from other layers comes in as functions, through
 * Arranque or the setters, which must be called before Main.
 */
#include "core/Varios.h"

#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/UtilidadesLanzar.h"
#include "core/UtilidadesRegistro.h"
#include "core/VersionPrograma.h"
#include "core/clsErrores.h"
#include "core/modHTMLHelp.h"
#include "outside/KVUtils7.h"
#include "platform/DiaNumero.h"
#include "platform/Disco.h"
#include "platform/Mensajes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

const char* const Fuente = "Varios";
constexpr int DiasBackUpPorDefecto = 10;

std::function<void()>& pruebaUtilidades() {
    static std::function<void()> p;
    return p;
}

struct CargaAjustes {
    std::function<void()> settings;
    std::function<void()> opciones;
};

CargaAjustes& cargaAjustes() {
    static CargaAjustes c;
    return c;
}

// Marked noreturn so that the compiler knows no path continues after it; the errors raised here
// share Fuente as their source.
[[noreturn]] void fallo(int numero, const QString& descripcion) {
    throw KvError(numero, QString::fromLatin1(Fuente), descripcion);
}

bool terminaEn(const QString& nombre, const char* fin) {
    return nombre.endsWith(QLatin1String(fin), Qt::CaseInsensitive);
}

void borrar(const QFileInfo& archivo) {
    QFile f(archivo.filePath());
    // The message joins the system's reason and the path, so the log tells which file could not be
    // deleted.
    if (!f.remove()) fallo(75, f.errorString() + QStringLiteral(": ") + archivo.filePath());
}

} // namespace

namespace Varios {

void ponerCargaAjustes(std::function<void()> cargarSettings, std::function<void()> cargarOpciones) {
    cargaAjustes() = {std::move(cargarSettings), std::move(cargarOpciones)};
}

void ponerPruebaUtilidades(std::function<void()> prueba) {
    pruebaUtilidades() = std::move(prueba);
}

// The result is inverted: true means the library failed. The date text is thrown away, as only
// whether the call raises an error matters; a test function, when set, takes its place.
bool NoKVutils() {
    ErrorScope scope("Varios \\ NoKVutils");
    try {
        if (pruebaUtilidades())
            pruebaUtilidades()();
        else
            KVUtils7::FechaSQL(DiaNumero::hoy());
        return false;
    } catch (...) {
        manejarYSeguir();
        return true;
    }
}

QString LineaComandos(const QStringList& argumentos) {
    QStringList citados;
    // Each argument gets its own quotes, so one with spaces stays whole: a and b c give "a" "b c".
    // No arguments give an empty text.
    for (const QString& a : argumentos)
        citados << QLatin1Char('"') + a + QLatin1Char('"');
    return citados.join(QLatin1Char(' '));
}

QString TextoBienvenida() {
    const QString parrafo = QStringLiteral("\n\n");
    return QStringLiteral("      Bienvenido a la aplicación Kavrelo ") +
           QString::number(VersionPrograma::Mayor) + QLatin1Char('.') +
           QString::number(VersionPrograma::Menor) + QLatin1Char('.') +
           QString::number(VersionPrograma::Revision) + parrafo +
           QStringLiteral(
               "A continuación se abrirá una empresa de ejemplo para practicar con el programa.") +
           parrafo +
           QStringLiteral("Si quiere trabajar con sus propios datos abra una nueva empresa desde "
                          "el menú Archivo.") +
           parrafo +
           QStringLiteral("En cualquier momento puede pulsar F1 para que se muestre la ayuda "
                          "relativa a la ventana que esté usando.");
}

void PrepararCarpetaPersonal(const QString& personal) {
    // A folder that already exists ends the work here, so BackUp is created only together with a
    // new personal folder.
    if (QFileInfo(personal).isDir()) return;
    if (!Disco::crearCarpeta(personal)) fallo(75, QStringLiteral("No se puede crear ") + personal);
    if (!Disco::crearCarpeta(personal + QStringLiteral("/BackUp")))
        fallo(75, QStringLiteral("No se puede crear ") + personal + QStringLiteral("/BackUp"));
}

void PrimeraEjecucion(const QString& personal) {
    const QString copia = personal + QStringLiteral("/Ejemplo.kvn");
    // An existing copy is kept, so whatever the user did in the example company is not
    // overwritten.
    if (!QFileInfo(copia).isFile()) {
        // The result is not examined: the open sequence reports a missing file.
        Disco::copiar(Utilidades::TrayectoriaApp() + QStringLiteral("/Ejemplo.kvn"), copia);
    }
    // A company already recorded is respected; the example is set only when there is none.
    if (Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa")).isEmpty())
        Utilidades::EscribirRutaRegistro(QStringLiteral("General"), QStringLiteral("Empresa"),
                                         copia);
}

bool EsCopiaCaducable(const QString& nombreArchivo) {
    // Only the last letters of the name count, in either case and with no dot required:
    // "Datos.BAK" matches, "Datos.kvn" does not.
    for (const char* fin : {"kva", "lvn", "old", "tmp", "bak"})
        if (terminaEn(nombreArchivo, fin)) return true;
    return false;
}

int LimpiarBackUp(const QString& carpeta, int dias, const QDate& hoy) {
    ErrorScope scope("Varios \\ LimpiarBackUp");
    if (dias <= 0) dias = DiasBackUpPorDefecto;
    int borrados = 0;
    const QFileInfoList archivos = QDir(carpeta).entryInfoList(QDir::Files);
    for (const QFileInfo& archivo : archivos) {
        if (!EsCopiaCaducable(archivo.fileName())) continue;
        // The limit itself is still kept: with 10 days, a file changed 10 days ago stays and one
        // of 11 days goes. A date in the future gives a negative age and stays too.
        if (archivo.lastModified().date().daysTo(hoy) <= dias) continue;
        if (intentar([&] { borrar(archivo); })) ++borrados;
    }
    return borrados;
}

int LimpiarDatosLocales(const QString& carpeta) {
    ErrorScope scope("Varios \\ LimpiarDatosLocales");
    int borrados = 0;
    const QFileInfoList archivos = QDir(carpeta).entryInfoList(QDir::Files);
    // Temporary files go whatever their age, unlike in LimpiarBackUp, and only those directly in
    // the folder. A file that cannot be deleted is not counted and the loop goes on.
    for (const QFileInfo& archivo : archivos)
        if (terminaEn(archivo.fileName(), "tmp") && intentar([&] { borrar(archivo); })) ++borrados;
    return borrados;
}

bool Main(const Arranque& arranque) {
    ErrorScope scope("Varios \\ Main");

    if (NoKVutils()) {
        MsgBox(QStringLiteral("No se ha podido cargar la biblioteca KVUtils7.dll.") +
                   QStringLiteral("\n\n") +
                   QStringLiteral("Póngase en contacto con el autor del programa en ") +
                   Utilidades::DireccionWeb(1),
               Msg::Critical | Msg::OKOnly, QStringLiteral("Kavrelo"));
        return false;
    }
    modHTMLHelp::RegistrarAyudaMensajes();

    glbLineaComandos = LineaComandos(arranque.argumentos);

    qint32 contExe = 0;
    intentar(
        [&] { contExe = Utilidades::LeerLngRegistro(QString(), QStringLiteral("contExe"), 0); });
    // Decided once, before the counter is written at the end, since both the example company and
    // the welcome depend on it. An absent or unreadable counter reads as 0 and so counts as a
    // first start.
    const bool primeraVez = contExe == 0;

    // Without a personal folder the steps that work in it are skipped, so
    // nothing is written beside the current folder instead.
    QString personal;
    intentar([&] {
        personal = Utilidades::DirPersonal();
        PrepararCarpetaPersonal(personal);
    });
    if (primeraVez && !personal.isEmpty()) intentar([&] { PrimeraEjecucion(personal); });

    // Loaded after PrimeraEjecucion, so that the company it records is already stored, and before
    // LimpiarBackUp, which needs DiasEliminarBackUp from the options.
    intentar(cargaAjustes().settings);
    intentar(cargaAjustes().opciones);

    if (!personal.isEmpty())
        intentar([&] {
            LimpiarBackUp(personal + QStringLiteral("/BackUp"), glbOpciones.DiasEliminarBackUp);
        });
    intentar([] { LimpiarDatosLocales(Utilidades::DirLocalData()); });

    if (arranque.mostrarPrincipal) intentar(arranque.mostrarPrincipal);
    // Leaving here skips the counter, so a first start that ends while the main window is being
    // shown is a first start again next time.
    if (arranque.terminado && arranque.terminado()) return false;

    if (primeraVez) {
        // Both steps share one intentar: if the welcome fails, the help topic is not opened
        // either.
        intentar([&] {
            if (arranque.mostrarBienvenida) arranque.mostrarBienvenida(TextoBienvenida());
            modHTMLHelp::MuestraAyuda(modHTMLHelp::TemaPrimerosPasos);
        });
    } else if (glbOpciones.MostrarTips && arranque.mostrarSugerencia) {
        intentar(arranque.mostrarSugerencia);
    }

    if (!personal.isEmpty())
        intentar([&] {
            if (!QDir::setCurrent(personal))
                fallo(76, QStringLiteral("No se encuentra ") + personal);
        });

    intentar([&] {
        // The counter stops at the largest qint32 instead of overflowing; from 0 it goes to 1,
        // which ends the first-start treatment.
        const qint32 siguiente =
            contExe < std::numeric_limits<qint32>::max() ? contExe + 1 : contExe;
        Utilidades::EscribirLngRegistro(QString(), QStringLiteral("contExe"), siguiente);
    });
    return true;
}

} // namespace Varios
