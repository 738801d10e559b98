#include "mainwindow/ArrastreFestivos.h"

#include "core/VariosFestivos.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"

#include <QAbstractScrollArea>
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

// Takes the holiday drags of the control it watches.
class ReceptorFestivos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* e) override {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const QString control = ArrastreFestivos::controlDe(d->mimeData());
            if (control.isEmpty()) return QObject::eventFilter(objeto, e);
            d->acceptProposedAction();
            if (e->type() == QEvent::Drop) Varios::DropFestivos(control);
            return true;
        }
        default: return QObject::eventFilter(objeto, e);
        }
    }
};

// Holds the holiday drags over the control it watches: they go no further,
// and nothing is dropped there.
class RechazoFestivos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* e) override {
        const bool arrastre = e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove ||
                              e->type() == QEvent::Drop;
        if (!arrastre || ArrastreFestivos::controlDe(static_cast<QDropEvent*>(e)->mimeData()).isEmpty())
            return QObject::eventFilter(objeto, e);
        if (e->type() == QEvent::DragEnter)
            e->accept(); // the control is the target: the window behind never sees it
        else
            e->ignore();
        return true;
    }
};

} // namespace

namespace ArrastreFestivos {

void RecibirEn(QWidget* destino) {
    if (!destino) return;
    auto* area = qobject_cast<QAbstractScrollArea*>(destino);
    QWidget* w = area ? area->viewport() : destino;
    w->setAcceptDrops(true);
    w->installEventFilter(new ReceptorFestivos(w));
}

void RechazarEn(QWidget* control) {
    if (!control) return;
    control->setAcceptDrops(true);
    control->installEventFilter(new RechazoFestivos(control));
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
