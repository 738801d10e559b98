/*
 * Copies the open company to a work file on construction and, on Devolver, puts that copy in place
 * of the company file. Both steps go through the shared glbConexion, and failures end up in the
 * log and in hecha() or the returned bool.
 */
#include "companyfiles/CopiaPrevia.h"

#include "companyfiles/ManejoFicherosClave.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/RevisionDano.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Database.h"

namespace ManejoFicheros {

namespace {

QByteArray claveConexion() {
    return claveParaArchivo(glbConexion.ruta(), ClaveSegura(glbPwdEmpresa).bytes());
}

} // namespace

CopiaPrevia::CopiaPrevia() {
    ErrorScope scope("ManejoFicheros \\ CopiaPrevia");
    try {
        QByteArray clave = claveConexion();
        trabajo_ = CopiarEmpresaATrabajo(glbConexion, glbConexion.ruta(), clave);
        clave.fill('\0');
    } catch (...) {
        trabajo_.reset();
        glbErrores.ManejoError();
    }
}

CopiaPrevia::~CopiaPrevia() = default;

bool CopiaPrevia::Devolver() {
    ErrorScope scope("ManejoFicheros \\ CopiaPrevia::Devolver");
    if (!trabajo_) return false;
    const BaseDatos::RevisionEnCurso revision; // the views read nothing meanwhile
    const QString ruta = glbConexion.ruta();
    QByteArray clave = claveConexion();
    bool puesta = false;
    try {
        // The connection lets go of the file before it is replaced; if closing raises, the
        // replacement is skipped.
        glbConexion.cerrar();
        // A page-by-page copy the engine made from the sound connection: it
        // need only open to be put in place.
        ReemplazarArchivo(trabajo_->ruta(), ruta, clave, Comprobacion::Apertura);
        puesta = true;
    } catch (...) {
        glbErrores.ManejoError();
    }
    // Reopening is tried whether or not the replacement worked. A failure here is logged but does
    // not change the result, so true does not promise an open connection.
    try {
        glbConexion.abrir(ruta, Database::LecturaEscritura, clave);
    } catch (...) {
        glbErrores.ManejoError();
    }
    clave.fill('\0');
    return puesta;
}

} // namespace ManejoFicheros
