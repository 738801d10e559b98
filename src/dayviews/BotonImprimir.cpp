#include "dayviews/BotonImprimir.h"

#include "core/UtilidadesVentanas.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"

#include <QAction>
#include <QStyle>
#include <QToolButton>

namespace BotonImprimir {

QToolButton* Crear(QWidget* ventana, const char* nombre) {
    auto* boton = new QToolButton(ventana);
    boton->setObjectName(QString::fromLatin1(nombre));
    auto* accion = new QAction(ventana->style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                               QStringLiteral("Imprimir"), boton);
    QObject::connect(accion, &QAction::triggered, ventana,
                     [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); });
    boton->setDefaultAction(accion);
    boton->setAutoRaise(true);
    Utilidades::SigueImpresion(accion);
    return boton;
}

} // namespace BotonImprimir
