#include "printing/RegistroImpresion.h"

#include "mainwindow/DespachoImpresion.h"
#include "platform/Mensajes.h"
#include "printing/IImprimible.h"
#include "printing/IImprimibleHorario.h"
#include "printing/frmImpresora.h"
#include "printing/frmImprimirHor.h"

#include <map>

namespace RegistroImpresion {

namespace {
std::map<PresetImpresion::Dialogo, Dialogo>& dialogos() {
    static std::map<PresetImpresion::Dialogo, Dialogo> m{
        {PresetImpresion::Impresora, [](IVista&, IImprimible& f, const PresetImpresion& p) {
             frmImpresora::Opciones o;
             o.ocultarMostrar = p.ocultarMostrar;
             frmImpresora::Mostrar(f, o);
         }},
        {PresetImpresion::ImprimirHor, [](IVista&, IImprimible& f, const PresetImpresion& p) {
             // Only a schedule grid knows how to get ready for this dialog.
             if (auto* h = dynamic_cast<IImprimibleHorario*>(&f))
                 frmImprimirHor::Mostrar(*h, p);
             else
                 MsgBox(QString::fromUtf8(DespachoImpresion::NoImprimible), Msg::Information);
         }}};
    return m;
}
} // namespace

void ponerDialogo(PresetImpresion::Dialogo tipo, Dialogo dialogo) {
    dialogos()[tipo] = std::move(dialogo);
}

void abrirDialogo(IVista* vista, const PresetImpresion& preset) {
    auto* imprimible = dynamic_cast<IImprimible*>(vista);
    if (!vista || !imprimible) {
        MsgBox(QString::fromUtf8(DespachoImpresion::NoImprimible), Msg::Information);
        return;
    }
    const auto it = dialogos().find(preset.dialogo);
    if (it != dialogos().end() && it->second) it->second(*vista, *imprimible, preset);
}

} // namespace RegistroImpresion

void registrarImpresion() {
    DespachoImpresion::ponerAbridorDialogo(&RegistroImpresion::abrirDialogo);
}
