/*
 * Builds the tool bar shared by the chart windows and writes a chart picture to disk. Crear wires
 * "Imprimir" to the main window's print command and "Imagen" to the callback its caller supplies;
 * in the two chart windows that callback goes to their chart widget. GuardarImagen keeps no state
 * and reports a failed write to the user itself.
 */
#include "charts/BarraGrafico.h"

#include "core/ManejoFicherosDialogos.h"
#include "core/VentanaPrincipal.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>

namespace BarraGrafico {

QToolBar* Crear(QWidget* ventana, std::function<void()> imagen) {
    auto* barra = new QToolBar(ventana);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* imp = barra->addAction(ventana->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                    QStringLiteral("Imprimir"));
    imp->setObjectName(QStringLiteral("Imprimir"));
    imp->setToolTip(QStringLiteral("Imprime el gráfico"));
    // The window is the context object of the connection, so Qt drops it when the window is
    // destroyed. The same holds for the picture callback below, which captures the window.
    QObject::connect(imp, &QAction::triggered, ventana,
                     [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); });
    QAction* img = barra->addAction(ventana->style()->standardIcon(QStyle::SP_DialogSaveButton),
                                    QStringLiteral("Imagen"));
    img->setObjectName(QStringLiteral("Imagen"));
    img->setToolTip(QStringLiteral("Guarda el gráfico como imagen"));
    QObject::connect(img, &QAction::triggered, ventana, std::move(imagen));
    // The enabled state of mnuImprimir is copied once, when the bar is made. If the main window or
    // that action isn't found, the button stays enabled.
    if (IVentanaPrincipal* p = VentanaPrincipal())
        if (QWidget* marco = p->ventana())
            if (auto* mnu = marco->findChild<QAction*>(QStringLiteral("mnuImprimir")))
                imp->setEnabled(mnu->isEnabled());
    return barra;
}

bool GuardarImagen(const QImage& imagen) {
    const QString ruta = ManejoFicheros::DialogoArchivo(true, QStringLiteral("Guardar imagen"),
                                                        QStringLiteral("Imagen PNG (*.png)"),
                                                        QStringLiteral("*.png"), QStringLiteral("png"));
    if (ruta.isEmpty()) return false;
    if (imagen.save(ruta, "PNG")) return true;
    MsgBox(QStringLiteral("No ha sido posible guardar la imagen en ") + ruta, Msg::Information);
    return false;
}

} // namespace BarraGrafico
