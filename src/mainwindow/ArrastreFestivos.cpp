#include "mainwindow/ArrastreFestivos.h"

#include "core/VariosFestivos.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"

#include <QDropEvent>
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

// Takes the holiday drags a view is offered, and hands their drops on.
class SoltarFestivos : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const auto t = e->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop) return QObject::eventFilter(o, e);
        auto* d = static_cast<QDropEvent*>(e);
        const QString control = ArrastreFestivos::controlDe(d->mimeData());
        if (control.isEmpty()) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        if (t == QEvent::Drop) Varios::DropFestivos(control);
        return true;
    }
};

} // namespace

namespace ArrastreFestivos {

void admitirEn(QWidget* vista) {
    vista->setAcceptDrops(true);
    vista->installEventFilter(new SoltarFestivos(vista));
}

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
