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
#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"
#include "database/LimpiezaEmpresa.h"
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
#include <memory>
#include <optional>

namespace {

constexpr int ErrGuardar = kvObjectError + 600;

qint64 contarTurnos(Database& db) { return db.valor("SELECT count(*) FROM Turnos").toLongLong(); }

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
    // The merged company in progress: a work copy of the company with
    // priority in the local data folder, gone with this object.
    std::optional<ManejoFicheros::ArchivoTrabajo> trabajo;
    QByteArray claveTrabajo;
    struct Borrar {
        QByteArray& c;
        ~Borrar() { c.fill('\0'); }
    } borrarClaveTrabajo{claveTrabajo};
    try {
        ManejoFicheros::EsperaLarga espera(QStringLiteral("Por favor, espere mientras se combinan las dos Empresas."),
                                           QFileInfo(rutaAbierta).size() + QFileInfo(rutaOtra).size());
        // Only the merge's own steps move the bar.
        espera.reservarBarra();
        espera.ofrecerDetener();
        espera.enSegundoPlano([&] {
            // Both companies are cleaned in place, each in one transaction
            // (a stop or a kill leaves it as it was), the open one first; their
            // shifts are counted then.
            const auto limpiarYContar = [&espera](const QString& ruta, const ClaveSegura& clave) {
                Database db(ruta, Database::LecturaEscritura,
                            ManejoFicheros::claveParaArchivo(ruta, clave.bytes()));
                db.ponerCorte(espera.senalDetener());
                BaseDatos::LimpiarEmpresa(db);
                espera.comprobarDetener();
                return contarTurnos(db);
            };
            const qint64 turnos1 = limpiarYContar(rutaAbierta, claveAbierta);
            const qint64 turnos2 = limpiarYContar(rutaOtra, claveOtra);
            // The company with more shifts has priority: with none in it,
            // there is nothing to merge.
            if (turnos1 == 0 && turnos2 == 0)
                throw KvError(MotorFusion::ErrSinTurnos, QStringLiteral("Kavrelo/Fusion/CombinarTurnos"),
                              QString::fromUtf8(MotorFusion::SinTurnos));
            const bool abiertaPrioritaria = turnos1 >= turnos2;
            const QString& rutaPrioritaria = abiertaPrioritaria ? rutaAbierta : rutaOtra;
            const QString& rutaSegunda = abiertaPrioritaria ? rutaOtra : rutaAbierta;
            const QByteArray& clavePrioritaria = (abiertaPrioritaria ? claveAbierta : claveOtra).bytes();
            const QByteArray& claveSegunda = (abiertaPrioritaria ? claveOtra : claveAbierta).bytes();
            datos.rutaPrioritaria = rutaPrioritaria;
            datos.turnosPrioritaria = abiertaPrioritaria ? turnos1 : turnos2;
            datos.rutaOtra = rutaSegunda;
            datos.turnosOtra = abiertaPrioritaria ? turnos2 : turnos1;
            // The other company is read on a thread of its own while the work copy is made.
            auto lectura = std::make_unique<LecturaOtra>(
                rutaSegunda, ManejoFicheros::claveParaArchivo(rutaSegunda, claveSegunda));
            claveTrabajo = ManejoFicheros::claveParaArchivo(rutaPrioritaria, clavePrioritaria);
            try {
                Database prioritaria(rutaPrioritaria, Database::LecturaEscritura, claveTrabajo);
                prioritaria.ponerCorte(espera.senalDetener());
                trabajo.emplace(Utilidades::DirLocalData() + QLatin1Char('/') +
                                    ManejoFicheros::NombreSinExtension(rutaPrioritaria),
                                QStringLiteral("fusion"));
                // The copy fills the bar by the part written; the merge's own
                // steps take it again after it.
                espera.avance(0);
                espera.reservarBarra(false);
                struct Reservar {
                    ManejoFicheros::EsperaLarga& e;
                    ~Reservar() { e.reservarBarra(true); }
                } reservar{espera};
                ManejoFicheros::CopiarEmpresaEn(prioritaria, trabajo->ruta(), clavePrioritaria);
            } catch (const ManejoFicheros::Detenido&) {
                throw;
            } catch (const std::exception&) {
                glbErrores.ManejoError();
                throw KvError(606, QStringLiteral("Kavrelo/Fusion/CopiarDestino"),
                              QStringLiteral("No se pudo copiar la empresa temporal"));
            }
            Database segunda(rutaSegunda, Database::SoloLectura,
                             ManejoFicheros::claveParaArchivo(rutaSegunda, claveSegunda));
            Database dst(trabajo->ruta(), Database::LecturaEscritura, claveTrabajo);
            segunda.ponerCorte(espera.senalDetener());
            dst.ponerCorte(espera.senalDetener());
            // A work copy: the saved file is checked and synced apart; its
            // indexes stay in memory. Its rollback journal too: a stop rolls
            // back in memory, and a work copy left by a dead process is
            // deleted whole, never replayed.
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
            datos.turnosCombinada = contarTurnos(dst);
            datos.empleadosCombinada = dst.valor("SELECT count(*) FROM Empleados").toInt();
            datos.tiposCombinada = dst.valor("SELECT count(*) FROM TiposDia").toInt();
        });
    } catch (const ManejoFicheros::Detenido& e) {
        fallo(QString::fromUtf8(e.what())); // the planner's choice, not a fault to log
        return {};
    } catch (const std::exception& e) {
        glbErrores.ManejoError();
        fallo(QString::fromUtf8(e.what()));
        return {};
    }

    // The merged company is done: where it goes, and its password.
    const QString destino = rutaResultado(ruta2);
    if (destino.isEmpty()) {
        fallo(QStringLiteral("Proceso cancelado por el usuario"));
        return {};
    }
    datos.resultado = destino;
    const bool fuentesCifradas = !otra.clave.isEmpty() || !glbPwdEmpresa.isEmpty();
    std::optional<QString> clave = fuentesCifradas ? claveResultado(true) : std::optional<QString>(QString());
    if (!clave) return {};
    const ClaveSegura claveNueva(*clave);
    borrarTexto(*clave);
    try {
        // A run killed here leaves its work in that folder: the next start clears it.
        ManejoFicheros::AnotarDestino(QStringLiteral("Combinar"), destino);
        ManejoFicheros::EsperaLarga espera(QStringLiteral("Por favor, espere mientras se combinan las dos Empresas."),
                                           QFileInfo(trabajo->ruta()).size());
        espera.ofrecerDetener();
        espera.enSegundoPlano([&] {
            // The merged company is written beside its file with its own
            // password, checked and flushed while a press of "Detener" still
            // stops the merge; then it is put in place, and from then on a
            // press is not taken.
            guardando([&] {
                ManejoFicheros::ArchivoTrabajo guardado(destino, QStringLiteral("fusion"));
                {
                    Database hecha(trabajo->ruta(), Database::SoloLectura, claveTrabajo);
                    hecha.ponerCorte(espera.senalDetener());
                    if (claveTrabajo == claveNueva.bytes())
                        ManejoFicheros::CopiarEmpresaEn(hecha, guardado.ruta(), claveNueva.bytes());
                    else
                        ManejoFicheros::ExportarEmpresa(hecha, guardado.ruta(), claveNueva.bytes());
                }
                ManejoFicheros::puntoInterrupcion(QStringLiteral("fusion"));
                {
                    ManejoFicheros::EsperaLarga comprobando(QStringLiteral("Comprobando el archivo ..."),
                                                            QFileInfo(guardado.ruta()).size());
                    ManejoFicheros::ComprobarYVolcar(guardado.ruta(), claveNueva.bytes(),
                                                     ManejoFicheros::Comprobacion::Rapida, espera.senalDetener());
                }
                ManejoFicheros::puntoInterrupcion(QStringLiteral("reemplazo"));
                espera.sinDetener([&] { ManejoFicheros::PonerEnSuLugar(guardado.ruta(), destino); }, true);
            });
        });
    } catch (const ManejoFicheros::Detenido& e) {
        fallo(QString::fromUtf8(e.what()));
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
