/*
 * Vets and opens another company file as the source of an import, and holds the callback that
 * imports a text file. OrigenAceptable turns down an empty path or the open company before
 * anything is opened; AbrirOtraEmpresa then gives a read-only connection, prompting with
 * TextoClave's wording when a password is needed. A refused path has already had its closing step,
 * so a caller that gets false can just return.
 */
#include "companyfiles/ImportarOrigen.h"

#include "companyfiles/EnlacesPrincipal.h"

#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusEstados.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"

#include <QFileInfo>

namespace {
constexpr int LargoMaximoNombreEnPrompt = 15;

void borrar(QString& clave) {
    clave.fill(QChar(u'\0'));
    clave.clear();
}
} // namespace

namespace Importar {

namespace {
// A function-local static is built on first use, so registering works even while other static
// objects are still being set up. It starts as an empty function.
ImportadorTexto& importador() {
    static ImportadorTexto f;
    return f;
}
} // namespace

void ponerImportadorTexto(ImportadorTexto f) {
    importador() = std::move(f);
}
const ImportadorTexto& importadorTexto() {
    return importador();
}

QString TextoClave(const QString& ruta) {
    const QString nombre = ManejoFicheros::NombreFichero(ruta);
    // A name of 15 characters still appears in the prompt; one of 16 gets the general text.
    return nombre.size() <= LargoMaximoNombreEnPrompt
               ? QStringLiteral("Introduzca la contraseña de ") + nombre
               : QStringLiteral("Introduzca la contraseña:");
}

std::optional<Database> AbrirOtraEmpresa(const QString& ruta) {
    ErrorScope scope("Importar \\ AbrirOtraEmpresa");
    const QFileInfo fi(ruta);
    if (!fi.isFile() || !fi.isReadable()) return std::nullopt;
    // A file that can be neither a plain nor an encrypted company is not
    // asked for a password.
    if (!BaseDatos::EsArchivoSQLite(ruta) && !BaseDatos::PuedeSerEmpresaCifrada(ruta))
        return std::nullopt;
    QString clave;
    // Each round tries to open at most once. With an encrypted file the first round skips the
    // attempt because clave is empty, goes to the prompt, and the next round opens with the
    // answer.
    for (;;) {
        try {
            // A file without the plain header needs a key before anything is read.
            if (!clave.isEmpty() || BaseDatos::EsArchivoSQLite(ruta)) {
                Database db;
                {
                    const ClaveSegura k(clave);
                    borrar(clave);
                    db.abrir(ruta, Database::SoloLectura, k.bytes());
                }
                if (!BaseDatos::EsquemaEmpresaValido(db)) return std::nullopt;
                return db;
            }
        } catch (const DbError& e) {
            glbErrores.ManejoError(e);
            // Only a wrong key leads on to the prompt; any other database error ends the loop.
            if (e.numero() != DbCodigo::ClaveIncorrecta) return std::nullopt;
        } catch (...) {
            manejarYSeguir();
            return std::nullopt;
        }
        std::optional<QString> respuesta = InputBox(TextoClave(ruta) + QLatin1Char('\n') + ruta,
                                                    QStringLiteral("Kavrelo"), {}, true);
        if (!respuesta || respuesta->isEmpty()) return std::nullopt;
        clave = *respuesta;
        borrar(*respuesta);
    }
}

void CierreImportacion() {
    if (!Menus::HayEmpleados()) {
        Menus::MenuSoloEmpleados();
        return;
    }
    Menus::HabilitaMenus();
    EnlacesPrincipal::abreFrmInicio();
}

bool OrigenAceptable(const QString& ruta) {
    if (ruta.isEmpty()) {
        CierreImportacion();
        return false;
    }
    // The open company's own file, by whatever path that reaches it.
    if (ManejoFicheros::MismoArchivo(ruta, glbRutaEmpresa)) {
        MsgBox(QStringLiteral("La empresa seleccionada ya está abierta"), Msg::Information);
        CierreImportacion();
        return false;
    }
    return true;
}

} // namespace Importar
