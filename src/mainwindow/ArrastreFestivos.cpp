#include "mainwindow/ArrastreFestivos.h"

#include "core/VariosFestivos.h"
#include "core/clsErrores.h"

#include <QMimeData>
#include <QWidget>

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
        if (!festivos || !activa || activa->objectName() != QLatin1String("DiasFestivos")) return;
        if (nombreControl == QLatin1String("TV"))
            festivos->DropDesdeTV();
        else if (nombreControl == QLatin1String("List1Fest"))
            festivos->DropDesdeListView();
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace ArrastreFestivos
