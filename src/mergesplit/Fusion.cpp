#include "mergesplit/Fusion.h"

#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosClave.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesVentanas.h"
#include "mergesplit/InformeTexto.h"
#include "mergesplit/MotorFusion.h"
#include "mergesplit/frmInformeFusion.h"
#include "platform/Mensajes.h"

#include <QFileInfo>

namespace {

bool mismoArchivo(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath().compare(fb.absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

qint64 contarTurnos(Database& db) { return db.valor("SELECT count(*) FROM Turnos").toLongLong(); }

} // namespace

namespace Fusion {

QString FusionaEmpresas() {
    if (!glbConexion.abierta()) {
        MsgBox(QStringLiteral("No hay una conexión establecida."), Msg::Exclamation);
        return {};
    }
    const QString ruta2 = ManejoFicheros::DialogoArchivo(false, QStringLiteral("Empresa para combinar con la actual"),
                                                         QStringLiteral("Empresas (*.kvn)"),
                                                         QStringLiteral("*.kvn"), QStringLiteral("kvn"));
    if (ruta2.isEmpty()) return {};
    if (mismoArchivo(ruta2, glbRutaEmpresa)) {
        MsgBox(QStringLiteral("La empresa seleccionada ya está abierta."), Msg::Exclamation);
        return {};
    }
    // The schema is checked before the file is handed over.
    ManejoFicheros::ArchivoEmpresa otra = ManejoFicheros::AbrirArchivoEmpresa(ruta2, Database::LecturaEscritura);
    switch (otra.estado) {
    case ManejoFicheros::ArchivoEmpresa::Cancelado:
        return {};
    case ManejoFicheros::ArchivoEmpresa::NoEsEmpresa:
        MsgBox(ruta2 + QStringLiteral(" no es un archivo de empresa."), Msg::Exclamation);
        return {};
    case ManejoFicheros::ArchivoEmpresa::Fallido:
        MsgBox(QStringLiteral("No se puede abrir ") + ruta2 + QStringLiteral(": ") + otra.descripcion,
               Msg::Exclamation);
        return {};
    case ManejoFicheros::ArchivoEmpresa::Abierto:
        break;
    }
    if (BaseDatos::VersionEmpresa(otra.db) != BaseDatos::VersionActual) {
        MsgBox(ruta2 + QStringLiteral(" es de otra versión del programa: ábrala antes con Kavrelo para convertirla."),
               Msg::Exclamation);
        return {};
    }
    const QString destino = ManejoFicheros::DialogoArchivo(true, QStringLiteral("Guardar la empresa combinada"),
                                                           QStringLiteral("Empresas (*.kvn)"),
                                                           QStringLiteral("*.kvn"), QStringLiteral("kvn"));
    if (destino.isEmpty()) return {};
    if (mismoArchivo(destino, glbRutaEmpresa) || mismoArchivo(destino, ruta2)) {
        MsgBox(QStringLiteral("La empresa combinada no puede guardarse sobre una de las empresas que se combinan."),
               Msg::Exclamation);
        return {};
    }

    DatosInformeFusion datos;
    const qint64 turnos1 = contarTurnos(glbConexion);
    const qint64 turnos2 = contarTurnos(otra.db);
    // The company with more shifts has priority.
    const bool abiertaPrioritaria = turnos1 >= turnos2;
    Database& prioritaria = abiertaPrioritaria ? glbConexion : otra.db;
    Database& segunda = abiertaPrioritaria ? otra.db : glbConexion;
    datos.prioritaria = QFileInfo(prioritaria.ruta()).fileName();
    datos.turnosPrioritaria = abiertaPrioritaria ? turnos1 : turnos2;
    datos.otra = QFileInfo(segunda.ruta()).fileName();
    datos.turnosOtra = abiertaPrioritaria ? turnos2 : turnos1;
    datos.resultado = destino;
    try {
        ManejoFicheros::ArchivoTrabajo trabajo(destino, QStringLiteral("fusion"));
        ManejoFicheros::ExportarEmpresa(prioritaria, trabajo.ruta(), {});
        {
            Database dst(trabajo.ruta());
            ManejoFicheros::EsperaLarga espera(QStringLiteral("Combinando las empresas ..."),
                                               QFileInfo(prioritaria.ruta()).size() +
                                                   QFileInfo(segunda.ruta()).size());
            MotorFusion motor(dst, segunda, glbOpciones.prohibDiaSig);
            motor.ponerProgreso([&espera](int p) {
                espera.avance(p);
                espera.refrescar();
            });
            datos.informe = motor.ejecutar();
        }
        ManejoFicheros::ReemplazarArchivo(trabajo.ruta(), destino, {},
                                          ManejoFicheros::Comprobacion::Rapida);
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("No se han podido combinar las empresas: ") + QString::fromUtf8(e.what()),
               Msg::Critical);
        return {};
    }
    if (MsgBox(QStringLiteral("Las empresas se han combinado en %1.\n\n¿Desea ver el informe?").arg(destino),
               Msg::YesNo | Msg::Question) == Msg::Yes) {
        frmInformeFusion informe(QStringLiteral("Informe de la combinación"), textoInformeFusion(datos),
                                 ContextosAyuda::CombinarEmpresas, ventanaPropietaria());
        informe.exec();
    }
    return destino;
}

} // namespace Fusion
