#include "mainwindow/ArrastreFestivos.h"

#include "core/VariosFestivos.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"

#include <QMdiSubWindow>
#include <QMimeData>
#include <QWidget>

namespace {

const QLatin1String VentanaFestivos("DiasFestivos");

// True when the child window shows the holidays window: the MDI wrapper is
// looked through to the window it holds, which is named after its class or
// known to the view registry.
bool esFestivos(const QWidget* activa) {
    const auto* marco = qobject_cast<const QMdiSubWindow*>(activa);
    const QWidget* ventana = marco ? marco->widget() : activa;
    if (!ventana) return false;
    if (ventana->objectName() == VentanaFestivos) return true;
    const IVista* vista = RegistroVistas::instancia().deWidget(ventana);
    return vista && vista->nombreClase().compare(VentanaFestivos, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace ArrastreFestivos {

QMimeData* datos(const QString& nombreControl) {
    auto* d = new QMimeData;
    d->setData(QLatin1String(TipoMime), nombreControl.toUtf8());
    return d;
}

QString controlDe(const QMimeData* datos) {
    if (!datos || !datos->hasFormat(QLatin1String(TipoMime))) return QString();
    return QString::fromUtf8(datos->data(QLatin1String(TipoMime)));
}

void MDIForm_DragDrop(const QWidget* activa, const QString& nombreControl) {
    ErrorScope scope("Principal \\ MDIForm_DragDrop");
    try {
        IDiasFestivos* festivos = DiasFestivos();
        if (!festivos || !esFestivos(activa)) return;
        if (nombreControl == QLatin1String("TV"))
            festivos->DropDesdeTV();
        else if (nombreControl == QLatin1String("List1Fest"))
            festivos->DropDesdeListView();
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace ArrastreFestivos
