#include "companyfiles/RevisionDano.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicheros.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/DbError.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>

namespace BaseDatos {

namespace {

int& revisiones() {
    static int n = 0;
    return n;
}

// The opening of the shared connection whose damage waits to be checked (0: none).
std::atomic<quint64>& pendiente() {
    static std::atomic<quint64> a{0};
    return a;
}

// The last opening the program was closed on: damage met after that is
// checked no more (the exit is not turned into a new open).
quint64& aperturaSalida() {
    static quint64 a = 0;
    return a;
}

void revisar() {
    const quint64 apertura = pendiente().exchange(0);
    if (apertura == 0 || apertura <= aperturaSalida() || !glbConexion.abierta() ||
        glbConexion.apertura() != apertura)
        return;
    // A modal window runs its own loop: the check waits until it closes.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        if (pendiente().exchange(apertura) == 0) QTimer::singleShot(200, qApp, [] { revisar(); });
        return;
    }
    ErrorScope scope("BaseDatos \\ RevisarDano");
    try {
        const bool modificado = glbModificado;
        if (!RepararSiDanada(glbConexion, glbPwdEmpresa, true)) return;
        // The repaired file is opened anew, as the open does after a repair;
        // the saved version is refreshed only when it held no unsaved change.
        EnlacesPrincipal::cerrarFormularios();
        ManejoFicheros::DesconectarEmpresa();
        glbRecuperando = modificado;
        EnlacesPrincipal::secuenciaApertura();
        glbRecuperando = false;
    } catch (...) {
        glbRecuperando = false;
        glbErrores.ManejoError();
    }
}

} // namespace

RevisionEnCurso::RevisionEnCurso() {
    ++revisiones();
}

RevisionEnCurso::~RevisionEnCurso() {
    --revisiones();
}

bool LecturaPosible() {
    return revisiones() == 0 && glbConexion.abierta();
}

void RevisarAntesDeSalir() {
    ErrorScope scope("BaseDatos \\ RevisarAntesDeSalir");
    const quint64 apertura = pendiente().exchange(0);
    if (apertura != 0 && apertura > aperturaSalida() && glbConexion.abierta() &&
        glbConexion.apertura() == apertura) {
        try {
            RepararSiDanada(glbConexion, glbPwdEmpresa, true);
        } catch (...) {
            glbErrores.ManejoError();
        }
    }
    aperturaSalida() = glbConexion.abierta() ? glbConexion.apertura() : apertura;
}

void RevisarDanoEmpresa() {
    if (!qApp || !glbConexion.abierta()) return;
    // The latest opening wins: a check already queued takes it.
    if (pendiente().exchange(glbConexion.apertura()) != 0) return;
    QMetaObject::invokeMethod(qApp, [] { revisar(); }, Qt::QueuedConnection);
}

void vigilarDanoEmpresa() {
    ponerAvisoDano([](sqlite3* db) {
        if (db == nullptr || db != glbConexion.handle()) return;
        RevisarDanoEmpresa();
    });
}

} // namespace BaseDatos
