#include "statistics/BarraEstadisticas.h"

#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>

namespace BarraEstadisticas {

QToolBar* Crear(QWidget* ventana, std::function<void()> imprimir, std::function<void()> exportar,
                std::function<void()> excel) {
    auto* barra = new QToolBar(ventana);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto boton = [&](QStyle::StandardPixmap icono, const char* texto, const char* clave,
                           const char* tip, std::function<void()> accion) {
        QAction* a = barra->addAction(ventana->style()->standardIcon(icono), QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(clave));
        a->setToolTip(QString::fromUtf8(tip));
        QObject::connect(a, &QAction::triggered, ventana, std::move(accion));
        return a;
    };
    QAction* imp = boton(QStyle::SP_FileDialogDetailedView, "Imprimir", "Imprimir",
                         "Imprime la estadistica actual", std::move(imprimir));
    boton(QStyle::SP_FileIcon, "Exportar", "Exportar", "Exporta en formato texto", std::move(exportar));
    boton(QStyle::SP_DialogSaveButton, "Excel", "ExpExcel", "Exportar a Excel", std::move(excel));
    Utilidades::SigueImpresion(imp);
    return barra;
}

void AvisarFallo() {
    glbErrores.ManejoError();
    MsgBox(QStringLiteral("Excepción: ") + QString::number(glbErrores.ErrorNumber()) + QLatin1Char('\n') +
               glbErrores.ErrorDescription() + QStringLiteral("\n\n") +
               QStringLiteral("No ha sido posible completar la operación correctamente."),
           Msg::Information);
}

} // namespace BarraEstadisticas
