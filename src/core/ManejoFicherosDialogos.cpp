#include "core/ManejoFicherosDialogos.h"

#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "platform/Dialogos.h"

namespace ManejoFicheros {

QString BrowseForFolder(QWidget* propietario, const QString& titulo,
                        const QString& carpetaInicial) {
    ErrorScope pila("ManejoFicheros \\ BrowseForFolder");
    try {
        Dialogos::Solicitud s;
        s.tipo = Dialogos::Tipo::Carpeta;
        s.titulo = titulo;
        s.carpeta = carpetaInicial;
        s.propietario = propietario;
        const Dialogos::Respuesta r = Dialogos::mostrar(s);
        return r.aceptada ? r.ruta.trimmed() : QString();
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace ManejoFicheros

namespace Utilidades {

int Abrir_CommonDialog_Color(int colorInicial, QWidget* propietario) {
    ErrorScope pila("Utilidades \\ Abrir_CommonDialog_Color");
    try {
        Dialogos::Solicitud s;
        s.tipo = Dialogos::Tipo::Color;
        s.color = Varios::ColorAQColor(colorInicial);
        s.propietario = propietario;
        const Dialogos::Respuesta r = Dialogos::mostrar(s);
        if (!r.aceptada || !r.color.isValid()) return -1;
        return Varios::QColorAColor(r.color);
    } catch (...) {
        manejarYSeguir();
        return -1;
    }
}

} // namespace Utilidades
