#include "mainwindow/MarcoVista.h"

#include "mainwindow/IVista.h"
#include "mainwindow/OrdenActivacion.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/BotonesVentana.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>

MarcoVista::MarcoVista(IVista* vista) : vista_(vista) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(vista->widget());
    BotonesVentana::AplicarMarco(this, vista->widget());
    // The window area shows a window activated after a maximised one
    // maximised too. A view without a maximise button keeps its own size and
    // its frame, above the maximised one, which stays as it is. (Connected
    // before the area's own handling of the activation, so it runs first.)
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
        QMdiArea* area = mdiArea();
        if (!area || !(BotonesVentana::Quitados(widget()) & BotonesVentana::Maximizar) ||
            area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation))
            return;
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        QPointer<QMdiArea> a(area);
        QMetaObject::invokeMethod(
            area, [a] { if (a) a->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false); },
            Qt::QueuedConnection);
    });
}

void MarcoVista::closeEvent(QCloseEvent* e) {
    cerrando_ = true;
    QMdiSubWindow::closeEvent(e); // the view first: it may refuse
    cerrando_ = false;
    if (e->isAccepted()) RegistroVistas::instancia().quitar(vista_);
}

bool MarcoVista::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == widget()) {
        // The view hides because it closes (a minimised frame hides it too):
        // the window the planner came from takes the keyboard before it
        // leaves the view.
        if (e->type() == QEvent::Close)
            vistaCerrando_ = true;
        else if (e->type() == QEvent::Show)
            vistaCerrando_ = false;
        else if (e->type() == QEvent::Hide && vistaCerrando_ && !isMinimized()) {
            vistaCerrando_ = false;
            if (OrdenActivacion* orden = OrdenActivacion::de(mdiArea())) orden->cerrando(this);
        }
    }
    if (e->type() == QEvent::Close && objeto == widget() && !cerrando_) {
        if (vistaCerrada_) {
            e->accept();
            return true;
        }
        // The view closes itself: once it has (it may refuse), the frame goes.
        QMetaObject::invokeMethod(this, [this] { seguirALaVista(); }, Qt::QueuedConnection);
    }
    return QMdiSubWindow::eventFilter(objeto, e);
}

void MarcoVista::seguirALaVista() {
    QWidget* w = widget();
    // Still there: it refused (a minimised frame hides it: no sign either way).
    if (w && (!w->isHidden() || isMinimized())) return;
    vistaCerrada_ = true;
    close();
}
