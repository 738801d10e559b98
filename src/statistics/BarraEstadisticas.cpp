/*
 * Builds the tool bar shared by the statistics windows and shows their failure message. Crear
 * makes three icon buttons through one local helper and ties each to the callback it was given.
 * AvisarFallo is meant for a catch block, where it records the current error and then reports it
 * to the user.
 */
#include "statistics/BarraEstadisticas.h"

#include "core/Imagenes.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

namespace BarraEstadisticas {

QToolBar* Crear(QWidget* ventana, std::function<void()> imprimir, std::function<void()> exportar,
                std::function<void()> excel) {
    auto* barra = new QToolBar(ventana);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    // Picture buttons without captions.
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra->setIconSize(QSize(16, 16));
    const auto boton = [&](const char* imagen, const char* texto, const char* clave, const char* tip,
                           std::function<void()> accion) {
        QAction* a = barra->addAction(QIcon(Imagenes::Cargar(QString::fromLatin1(imagen))), QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(clave));
        a->setToolTip(QString::fromUtf8(tip));
        // With ventana as the context object, Qt drops the connection when the window is
        // destroyed, so a callback that captures the window cannot run after it.
        QObject::connect(a, &QAction::triggered, ventana, std::move(accion));
        return a;
    };
    QAction* imp = boton("Imprimir", "Imprimir", "Imprimir",
                         "Imprime la estadistica actual", std::move(imprimir));
    boton("ExportarTexto", "Exportar", "Exportar", "Exporta en formato texto", std::move(exportar));
    boton("ExportarExcel", "Excel", "ExpExcel", "Exportar a Excel", std::move(excel));
    Utilidades::SigueImpresion(imp);
    return barra;
}

void AvisarFallo() {
    // ManejoError goes first, since the number and description in the message are read from
    // glbErrores after it.
    glbErrores.ManejoError();
    MsgBox(QStringLiteral("Excepción: ") + QString::number(glbErrores.ErrorNumber()) + QLatin1Char('\n') +
               glbErrores.ErrorDescription() + QStringLiteral("\n\n") +
               QStringLiteral("No ha sido posible completar la operación correctamente."),
           Msg::Information);
}

} // namespace BarraEstadisticas
