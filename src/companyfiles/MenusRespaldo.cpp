/*
 * Restores a company file from its saved version and stores the first day in the open company.
 * ReponerRespaldo first confirms that the saved version belongs to this file, then releases the
 * shared connection if it holds the file, and opens the saved version read-only as a test before
 * copying it. Both ways of returning false tell the user through avisar.
 */
#include "companyfiles/MenusRespaldo.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/VersionGuardadaApertura.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QFileInfo>

namespace Menus {

namespace {

void avisar(const QString& mensaje, const QString& ruta, const QString& estado) {
    MsgBox(mensaje + QStringLiteral("\r\n") + ruta + QStringLiteral("  "), Msg::Exclamation);
    EnlacesPrincipal::textoEstado(estado);
    EnlacesPrincipal::mostrar();
}

} // namespace

bool ReponerRespaldo(const QString& ruta) {
    return ReponerRespaldo(ruta, glbPwdEmpresa);
}

bool ReponerRespaldo(const QString& ruta, const QString& clave) {
    ErrorScope scope("Menus \\ ReponerRespaldo");
    // A saved version the open is still checking is settled first.
    ManejoFicheros::VersionGuardadaApertura::terminar();
    // Worked out before the try because the failure message after the catch also shows it.
    const QString guardada = ManejoFicheros::RutaVersionGuardada(ruta);
    try {
        // One made from another file of the same name is not this company's.
        if (!ManejoFicheros::VersionGuardadaPropia(ruta)) {
            avisar(QStringLiteral("No se ha encontrado el archivo de respaldo:"), guardada,
                   QStringLiteral("No se ha encontrado el archivo de respaldo."));
            return false;
        }
        // The file is replaced: the shared connection must not hold it.
        if (glbConexion.abierta() &&
            QFileInfo(glbConexion.ruta()).absoluteFilePath() == QFileInfo(ruta).absoluteFilePath())
            glbConexion.cerrar();
        // Opening proves that the saved version can be read with a password before the company
        // file is touched. Nothing here reopens the shared connection closed above, whether the
        // copy works or not.
        ManejoFicheros::ArchivoEmpresa copia =
            ManejoFicheros::AbrirArchivoEmpresa(guardada, Database::SoloLectura, clave);
        if (copia.estado == ManejoFicheros::ArchivoEmpresa::Abierto) {
            // The copy below works on closed files, so this handle must go first. The password
            // used is the one that opened the saved version, which can differ from `clave` when
            // the user was asked; `k` has to live until the copy ends.
            copia.db.cerrar();
            const ClaveSegura k(copia.clave);
            ManejoFicheros::CopiarArchivoCerrado(guardada, ruta, k.bytes());
            return true;
        }
    } catch (...) {
        manejarYSeguir();
    }
    // Reached when the saved version did not open and also after an error handled above.
    avisar(QStringLiteral("No ha podido copiarse el archivo de respaldo:"), guardada,
           QStringLiteral("No ha podido copiarse el archivo de respaldo."));
    return false;
}

void EscribePrimerDia() {
    ErrorScope scope("Menus \\ EscribePrimerDia");
    try {
        if (!glbConexion.abierta()) return;
        // The number is bound as text, so day 3 is stored as "3". UPDATE adds no row when option 1
        // is missing.
        glbConexion.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 1")
            .bind(1, QString::number(glbPrimerDia))
            .exec();
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Menus
