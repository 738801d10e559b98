#include "mergesplit/Fusion.h"

#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosClave.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/RegistroDestinos.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "mergesplit/InformeTexto.h"
#include "mergesplit/LecturaOtra.h"
#include "mergesplit/MotorFusion.h"
#include "mergesplit/frmFinCombinar.h"
#include "mergesplit/frmInformeFusion.h"
#include "platform/Mensajes.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int ErrGuardar = kvObjectError + 600;

qint64 contarTurnos(Database& db) { return db.valor("SELECT count(*) FROM Turnos").toLongLong(); }

// The shifts of a company file counted on a helper thread, through a
// read-only connection of its own; `cortar` set cuts the count short (the
// merge given up or stopped need not wait for it).
std::future<qint64> contarAparte(const QString& ruta, const QString& clave,
                                 std::shared_ptr<std::atomic<bool>> cortar) {
    return std::async(std::launch::async, [ruta, cortar,
                                           clave = ManejoFicheros::claveParaArchivo(
                                               ruta, ClaveSegura(clave).bytes())]() mutable {
        struct Borrar {
            QByteArray& c;
            ~Borrar() { c.fill('\0'); }
        } borrar{clave};
        Database db(ruta, Database::SoloLectura, clave);
        sqlite3* h = db.handle();
        db.ponerProgreso([h, cortar] {
            if (cortar->load(std::memory_order_relaxed)) sqlite3_interrupt(h);
        }, 2000);
        return contarTurnos(db);
    });
}

// Sets the flag when the merge ends, however it ends.
struct AlAcabar {
    std::shared_ptr<std::atomic<bool>> marca;
    ~AlAcabar() { *marca = true; }
};

// Ends a merge that could not be made: the end window with the reason alone.
void fallo(const QString& porQue) {
    frmFinCombinar::Mostrar(QStringLiteral("No fue posible combinar las empresas.\n\n") + porQue, false);
}

// The password of the merged company, chosen by the planner (typed twice);
// empty for none. When a source is protected and none is chosen, the planner
// confirms it; nullopt when the merge is given up.
std::optional<QString> claveResultado(bool fuentesCifradas) {
    const QString titulo = QStringLiteral("Contraseña de la empresa combinada");
    QString clave;
    for (;;) {
        clave = InputBox(QStringLiteral("Contraseña de la empresa combinada\n"
                                        "(déjela en blanco para guardarla sin contraseña):"),
                         titulo, {}, true)
                    .value_or(QString());
        if (clave.isEmpty()) break;
        QString repetida = InputBox(QStringLiteral("Repita la contraseña de la empresa combinada:"), titulo, {}, true)
                               .value_or(QString());
        const bool iguales = repetida == clave;
        borrarTexto(repetida);
        if (iguales) return clave;
        borrarTexto(clave);
        MsgBox(QStringLiteral("Las contraseñas no coinciden."), Msg::Exclamation);
    }
    if (fuentesCifradas &&
        MsgBox(QStringLiteral("Alguna de las empresas que se combinan tiene contraseña.\n\n"
                              "¿Desea guardar la empresa combinada sin contraseña?"),
               Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2) != Msg::Yes)
        return std::nullopt;
    return QString();
}

// Where the merged company goes: asked until it is not one of the two
// companies merged; empty when the planner cancels.
QString rutaResultado(const QString& ruta2) {
    for (;;) {
        const QString destino = ManejoFicheros::DialogoArchivo(
            true, QStringLiteral("Guardar la NUEVA Empresa combinada"), QStringLiteral("Empresas (*.kvn)"),
            QStringLiteral("*.kvn"), QStringLiteral("kvn"));
        if (destino.isEmpty() || (!ManejoFicheros::MismoArchivo(destino, glbRutaEmpresa) &&
                                  !ManejoFicheros::MismoArchivo(destino, ruta2)))
            return destino;
        MsgBox(QStringLiteral("No es posible sobreescribir la nueva empresa combinada guardándola en el \n"
                              "mismo sitio y con el mismo nombre que las empresas originales."),
               Msg::Information);
    }
}

// A failure writing the merged company's file, told with what the system said.
[[noreturn]] void falloGuardando(const std::exception& e) {
    const auto* kv = dynamic_cast<const KvError*>(&e);
    const int numero = kv ? kv->numero() : ErrGuardar;
    throw KvError(ErrGuardar, QStringLiteral("Kavrelo/Fusion/GuardarCombi"),
                  QStringLiteral("Hubo un problema al guardar el archivo con la empresa combinada. Revise que no "
                                 "estén protegidos los archivos o directorios implicados y que tenga suficientes "
                                 "privilegios para efectuar la operación\n"
                                 "La descripción interna de la excepción es la siguiente: \n"
                                 "Excepción nº: %1. %2")
                      .arg(numero)
                      .arg(QString::fromUtf8(e.what())));
}

template <class F>
void guardando(F&& paso) {
    try {
        paso();
    } catch (const ManejoFicheros::Detenido&) {
        throw;
    } catch (const std::exception& e) {
        falloGuardando(e); // logged by the merge's own handler
    }
}

} // namespace

namespace Fusion {

QString FusionaEmpresas() {
    if (!glbConexion.abierta()) {
        fallo(QStringLiteral("No hay una conexión establecida."));
        return {};
    }
    const QString ruta2 = ManejoFicheros::DialogoArchivo(false, QStringLiteral("Empresa para combinar con la actual"),
                                                         QStringLiteral("Empresas (*.kvn)"),
                                                         QStringLiteral("*.kvn"), QStringLiteral("kvn"));
    if (ruta2.isEmpty()) {
        fallo(QStringLiteral("Proceso cancelado por el usuario."));
        return {};
    }
    if (ManejoFicheros::MismoArchivo(ruta2, glbRutaEmpresa)) {
        fallo(QStringLiteral("La empresa seleccionada ya está abierta."));
        return {};
    }
    // The schema is checked before the file is handed over. A wrong password
    // is told and asked again, as when a company is opened.
    ManejoFicheros::ArchivoEmpresa otra = ManejoFicheros::AbrirArchivoEmpresa(
        ruta2, Database::LecturaEscritura, {}, QStringLiteral("No es una contraseña válida"));
    switch (otra.estado) {
    case ManejoFicheros::ArchivoEmpresa::Cancelado:
        fallo(QStringLiteral("Contraseña necesaria."));
        return {};
    case ManejoFicheros::ArchivoEmpresa::NoEsEmpresa:
        fallo(QStringLiteral("No fue posible abrir el archivo:\n") + ruta2);
        return {};
    case ManejoFicheros::ArchivoEmpresa::Fallido:
        fallo(QStringLiteral("No se puede abrir ") + ruta2 + QStringLiteral(": ") + otra.descripcion);
        return {};
    case ManejoFicheros::ArchivoEmpresa::Abierto:
        break;
    }
    // A file of an older format is converted in place when the planner agrees.
    bool actual = false;
    try {
        actual = BaseDatos::ComprobarVersion(otra.db, otra.clave);
    } catch (const std::exception& e) {
        fallo(QString::fromUtf8(e.what())); // logged by the check
        return {};
    }
    if (!actual) {
        fallo(QStringLiteral("No fue posible abrir el archivo:\n") + ruta2);
        return {};
    }
    // While the planner names the merged company, both companies' shifts are
    // counted and the other company is read (it is usually the second), on
    // connections of their own; a cancel throws it all away.
    auto cortarCuentas = std::make_shared<std::atomic<bool>>(false);
    std::future<qint64> cuenta1 = contarAparte(glbConexion.ruta(), glbPwdEmpresa, cortarCuentas);
    std::future<qint64> cuenta2 = contarAparte(otra.db.ruta(), otra.clave, cortarCuentas);
    const AlAcabar cortarAlAcabar{cortarCuentas}; // before the futures' own end, which waits for them
    auto lectura = std::make_unique<LecturaOtra>(
        otra.db.ruta(), ManejoFicheros::claveParaArchivo(otra.db.ruta(), ClaveSegura(otra.clave).bytes()));
    const QString destino = rutaResultado(ruta2);
    if (destino.isEmpty()) {
        fallo(QStringLiteral("Proceso cancelado por el usuario"));
        return {};
    }

    // The merged company is protected only when a source was and the planner
    // chooses so.
    const bool fuentesCifradas = !otra.clave.isEmpty() || !glbPwdEmpresa.isEmpty();
    std::optional<QString> clave = fuentesCifradas ? claveResultado(true) : std::optional<QString>(QString());
    if (!clave) return {};
    const ClaveSegura claveNueva(*clave);
    borrarTexto(*clave);

    DatosInformeFusion datos;
    datos.inicio = QDateTime::currentMSecsSinceEpoch();
    QElapsedTimer reloj;
    reloj.start();
    // What the work needs of both companies, taken here: it runs on a worker
    // thread with connections of its own while this thread keeps the wait
    // window and "Detener" answering.
    const QString rutaAbierta = glbConexion.ruta();
    const QString rutaOtra = otra.db.ruta();
    const ClaveSegura claveAbierta(glbPwdEmpresa), claveOtra(otra.clave);
    const bool prohibDiaSig = glbOpciones.prohibDiaSig;
    try {
        // A run killed here leaves its work in that folder: the next start clears it.
        ManejoFicheros::AnotarDestino(QStringLiteral("Combinar"), destino);
        std::optional<ManejoFicheros::ArchivoTrabajo> trabajo;
        ManejoFicheros::EsperaLarga espera(QStringLiteral("Por favor, espere mientras se combinan las dos Empresas."),
                                           QFileInfo(rutaAbierta).size() + QFileInfo(rutaOtra).size());
        // Only the merge's own steps move the bar.
        espera.reservarBarra();
        espera.ofrecerDetener();
        espera.enSegundoPlano([&] {
            // The counts may still run: "Detener" is looked at meanwhile.
            for (std::future<qint64>* c : {&cuenta1, &cuenta2})
                while (c->wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
                    espera.comprobarDetener();
            const qint64 turnos1 = cuenta1.get();
            const qint64 turnos2 = cuenta2.get();
            // The company with more shifts has priority.
            const bool abiertaPrioritaria = turnos1 >= turnos2;
            const QString& rutaPrioritaria = abiertaPrioritaria ? rutaAbierta : rutaOtra;
            const QString& rutaSegunda = abiertaPrioritaria ? rutaOtra : rutaAbierta;
            const QByteArray& clavePrioritaria = (abiertaPrioritaria ? claveAbierta : claveOtra).bytes();
            const QByteArray& claveSegunda = (abiertaPrioritaria ? claveOtra : claveAbierta).bytes();
            datos.rutaPrioritaria = rutaPrioritaria;
            datos.turnosPrioritaria = abiertaPrioritaria ? turnos1 : turnos2;
            datos.rutaOtra = rutaSegunda;
            datos.turnosOtra = abiertaPrioritaria ? turnos2 : turnos1;
            datos.resultado = destino;
            // The open company is the second one: read it instead.
            if (!abiertaPrioritaria)
                lectura = std::make_unique<LecturaOtra>(
                    rutaSegunda, ManejoFicheros::claveParaArchivo(rutaSegunda, claveSegunda));
            // The merged company is made beside its file and put in place at
            // the end: a failure of either is one saving it.
            guardando([&] {
                Database prioritaria(rutaPrioritaria, Database::LecturaEscritura,
                                     ManejoFicheros::claveParaArchivo(rutaPrioritaria, clavePrioritaria));
                // Every statement of the work gives up at a press of "Detener".
                prioritaria.ponerCorte(espera.senalDetener());
                trabajo.emplace(destino, QStringLiteral("fusion"));
                // The copy of the priority company fills the bar by the part
                // written; the merge's own steps take it again after it.
                espera.avance(0);
                espera.reservarBarra(false);
                struct Reservar {
                    ManejoFicheros::EsperaLarga& e;
                    ~Reservar() { e.reservarBarra(true); }
                } reservar{espera};
                if (clavePrioritaria == claveNueva.bytes())
                    // The same key: a page copy is enough, neither checked nor
                    // synced here (the merged company's checked replace does both).
                    ManejoFicheros::CopiarEmpresaEn(prioritaria, trabajo->ruta(), claveNueva.bytes());
                else
                    ManejoFicheros::ExportarEmpresa(prioritaria, trabajo->ruta(), claveNueva.bytes());
            });
            {
                Database segunda(rutaSegunda, Database::SoloLectura,
                                 ManejoFicheros::claveParaArchivo(rutaSegunda, claveSegunda));
                Database dst(trabajo->ruta(), Database::LecturaEscritura, claveNueva.bytes());
                segunda.ponerCorte(espera.senalDetener());
                dst.ponerCorte(espera.senalDetener());
                // A work copy: the checked replace syncs it; its indexes stay in
                // memory. Its rollback journal too: a stop rolls back in memory, and
                // a work copy left by a dead process is deleted whole, never replayed.
                dst.exec("PRAGMA synchronous = OFF");
                dst.exec("PRAGMA cache_size = -262144");
                dst.exec("PRAGMA journal_mode = MEMORY");
                MotorFusion motor(dst, segunda, prohibDiaSig);
                motor.ponerClaveOtra(claveSegunda);
                motor.ponerLectura(std::move(lectura));
                motor.ponerProgreso([&espera](int p) {
                    espera.avance(p);
                    espera.comprobarDetener();
                });
                datos.informe = motor.ejecutar();
                if (dst.valor("SELECT EXISTS (SELECT 1 FROM Turnos)").toInt() == 0)
                    throw KvError(MotorFusion::ErrSinTurnos, QStringLiteral("Kavrelo/Fusion/CombinaTurnos"),
                                  QString::fromUtf8(MotorFusion::SinTurnos));
                datos.turnosCombinada = contarTurnos(dst);
                datos.empleadosCombinada = dst.valor("SELECT count(*) FROM Empleados").toInt();
                datos.tiposCombinada = dst.valor("SELECT count(*) FROM TiposDia").toInt();
            }
            espera.comprobarDetener();
            // The merged company is checked and flushed while a press of
            // "Detener" still stops the merge; then it is put in place, and
            // from then on a press is not taken.
            guardando([&] {
                ManejoFicheros::puntoInterrupcion(QStringLiteral("fusion"));
                {
                    ManejoFicheros::EsperaLarga comprobando(QStringLiteral("Comprobando el archivo ..."),
                                                            QFileInfo(trabajo->ruta()).size());
                    ManejoFicheros::ComprobarYVolcar(trabajo->ruta(), claveNueva.bytes(),
                                                     ManejoFicheros::Comprobacion::Rapida, espera.senalDetener());
                }
                ManejoFicheros::puntoInterrupcion(QStringLiteral("reemplazo"));
                espera.sinDetener([&] { ManejoFicheros::PonerEnSuLugar(trabajo->ruta(), destino); }, true);
            });
        });
    } catch (const ManejoFicheros::Detenido& e) {
        fallo(QString::fromUtf8(e.what())); // the planner's choice, not a fault to log
        return {};
    } catch (const std::exception& e) {
        glbErrores.ManejoError();
        fallo(QString::fromUtf8(e.what()));
        return {};
    }
    datos.duracion = reloj.elapsed();
    const bool ver = frmFinCombinar::Mostrar(
        QStringLiteral("La combinación de Empresas ha finalizado. Se ha creado una nueva empresa con la unión de "
                       "los datos en:\n%1\n\nPulse el botón inferior si quiere ver el informe de la operación "
                       "realizada.")
            .arg(QDir::toNativeSeparators(destino)),
        true);
    if (ver) frmInformeFusion::Mostrar(frmInformeFusion::Modo::Fusion, informeFusion(datos));
    return destino;
}

} // namespace Fusion
