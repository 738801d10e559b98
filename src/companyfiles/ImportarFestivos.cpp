#include "companyfiles/ImportarFestivos.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ImportarOrigen.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusEstados.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "platform/Transaction.h"

#include <QWidget>

namespace {

constexpr int AyudaEscrituraFestivos = 1033;
const QChar Retorno(u'\r');

void avisoApertura() {
    MsgBox(QStringLiteral("Hubo un error al abrir los Festivos.") + Retorno + Retorno +
               QStringLiteral(" Es posible que el archivo abierto no sea compatible con Kavrelo."),
           Msg::Exclamation);
}

// Copies the rows; a row the company refuses is left out. True when the
// source had rows.
bool copiar(Statement& origen, Statement& insertar) {
    bool alguna = false;
    Savepoint transaccion(glbConexion);
    while (origen.step()) {
        alguna = true;
        try {
            insertar.bindAll(origen.getValue(0), origen.getValue(1)).exec();
        } catch (...) {
            // a refused holiday is simply missing
        }
        insertar.reset();
    }
    transaccion.commit();
    return alguna;
}

} // namespace

namespace Varios {

void ImportarFestivos() {
    const QString ruta = ManejoFicheros::DialogoArchivo(
        false, QStringLiteral("Importar Festivos de ..."), QStringLiteral("Empresas (*.kvn)"),
        QStringLiteral("*.kvn"), QStringLiteral("kvn"));
    ImportarFestivosDe(ruta);
}

void ImportarFestivosDe(const QString& ruta) {
    try {
        if (!Importar::OrigenAceptable(ruta)) return;
        glbModificado = true;
        // the holidays window applies what it holds when it closes
        if (QWidget* festivos = Utilidades::BuscaFormulario(QStringLiteral("DiasFestivos")))
            festivos->close();

        std::optional<Database> otra = Importar::AbrirOtraEmpresa(ruta);
        if (!otra) {
            avisoApertura();
            return;
        }
        Statement origen;
        try {
            origen = otra->prepare("SELECT Fecha, Concepto FROM Festivos ORDER BY Fecha");
        } catch (...) {
            glbErrores.ManejoError();
            avisoApertura();
            return;
        }
        Statement insertar;
        try {
            // Every holiday of the other file is added; those the open
            // company already has are not looked for.
            insertar = glbConexion.prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, ?)");
        } catch (...) {
            glbErrores.ManejoError();
            MsgBox(QStringLiteral("Error: ") + QString::number(glbErrores.ErrorNumber()) + Retorno +
                       glbErrores.ErrorDescription() + Retorno +
                       QStringLiteral("No se importarán festivos."),
                   Msg::Exclamation | Msg::HelpButton, {}, AyudaEscrituraFestivos);
            return;
        }
        bool alguna = false;
        {
            EnlacesPrincipal::RelojArena reloj;
            alguna = copiar(origen, insertar);
        }
        if (!alguna) {
            MsgBox(QStringLiteral("No hay festivos definidos en ") + Retorno + ruta, Msg::Information);
            return;
        }
        Fechas::FestivosAMatriz();
        MsgBox(QStringLiteral("Se han importado los festivos desde ") + Retorno + ruta,
               Msg::Information);
        Importar::CierreImportacion();
    } catch (...) {
        // the checks above decide what the user sees; a failure here is logged
        glbErrores.ManejoError();
    }
}

} // namespace Varios
