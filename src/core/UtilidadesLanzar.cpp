#include "core/UtilidadesLanzar.h"

#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
// The product's web site.
const char* const PaginaInicio = "https://www.kavrelo.com/";
const char* const PaginaTutoriales = "https://www.kavrelo.com/documentos/";
const char* const ProgramaCalculadora = "abacorvinex";
} // namespace

namespace Utilidades {

QString DireccionWeb(int pagina) {
    switch (pagina) {
    case 1:
        return QString::fromLatin1(PaginaInicio);
    case 3:
        return QString::fromLatin1(PaginaTutoriales);
    default:
        return QString();
    }
}

void AbrirCalculadora() {
    try {
        // Started directly, never through a shell; no arguments.
        QProcess::startDetached(TrayectoriaApp() + QLatin1Char('/') +
                                    QLatin1String(ProgramaCalculadora),
                                QStringList());
    } catch (...) {
    }
}

void IrWeb(int pagina) {
    ErrorScope scope("Utilidades \\ IrWeb");
    try {
        const QString direccion = DireccionWeb(pagina);
        if (!direccion.isEmpty()) QDesktopServices::openUrl(QUrl(direccion));
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Utilidades
