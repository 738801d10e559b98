#include "platform/Mensajes.h"
#include "platform/MensajesRespondidos.h"
#include "platform/Colocacion.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>

namespace {

RespondedorMensaje& respondedorMensajes() {
    static RespondedorMensaje r;
    return r;
}
RespondedorEntrada& respondedorEntradas() {
    static RespondedorEntrada r;
    return r;
}
RespondedorEntrada& dialogoClave() {
    static RespondedorEntrada d;
    return d;
}
std::function<void(int)>& abridorAyuda() {
    static std::function<void(int)> a;
    return a;
}
QPointer<QWidget>& propietaria() {
    static QPointer<QWidget> w;
    return w;
}

// While a message or a prompt is up the focus leaves the window that raised
// it, and on its way back Qt may hand it to another window of the frame (the
// first one opened). This puts it back where it was: the frame's window that
// was active, the widget that had the focus (or the grid that held the
// closed cell editor) and that grid's current cell.
class GuardaFoco {
public:
    GuardaFoco() : foco_(QApplication::focusWidget()), ventana_(QApplication::activeWindow()) {
        for (QWidget* w = foco_; w; w = w->parentWidget()) {
            if (!vista_)
                if (auto* v = qobject_cast<QAbstractItemView*>(w)) vista_ = v;
            if (auto* s = qobject_cast<QMdiSubWindow*>(w)) {
                sub_ = s;
                break;
            }
        }
        if (!sub_ && propietaria())
            if (auto* area = propietaria()->findChild<QMdiArea*>())
                if (QMdiSubWindow* a = area->activeSubWindow(); a && !a->isMinimized()) sub_ = a;
        if (vista_) celda_ = vista_->currentIndex();
    }
    ~GuardaFoco() {
        if (sub_ && sub_->mdiArea() && sub_->mdiArea()->activeSubWindow() != sub_ && sub_->isVisible() &&
            !sub_->isMinimized())
            sub_->mdiArea()->setActiveSubWindow(sub_);
        if (ventana_ && ventana_->isVisible() && QApplication::activeWindow() != ventana_)
            ventana_->activateWindow();
        if (vista_ && celda_.isValid() && vista_->model() == celda_.model() &&
            vista_->currentIndex() != QModelIndex(celda_) && vista_->selectionModel())
            vista_->selectionModel()->setCurrentIndex(celda_, QItemSelectionModel::ClearAndSelect);
        if (foco_ && foco_->isVisible())
            foco_->setFocus(Qt::OtherFocusReason);
        else if (vista_ && vista_->isVisible())
            vista_->setFocus(Qt::OtherFocusReason);
    }
    GuardaFoco(const GuardaFoco&) = delete;
    GuardaFoco& operator=(const GuardaFoco&) = delete;

private:
    QPointer<QWidget> foco_;
    QPointer<QWidget> ventana_;
    QPointer<QAbstractItemView> vista_;
    QPointer<QMdiSubWindow> sub_;
    QPersistentModelIndex celda_;
};

QString tituloPorDefecto(const QString& titulo) {
    return titulo.isEmpty() ? QStringLiteral("Kavrelo") : titulo;
}

struct BotonDef {
    QMessageBox::StandardButton boton;
    int respuesta;
};

std::vector<BotonDef> botones(int tipo) {
    using B = QMessageBox;
    switch (tipo) {
    case Msg::OKCancel:
        return {{B::Ok, Msg::OK}, {B::Cancel, Msg::Cancel}};
    case Msg::AbortRetryIgnore:
        return {{B::Abort, Msg::Abort}, {B::Retry, Msg::Retry}, {B::Ignore, Msg::Ignore}};
    case Msg::YesNoCancel:
        return {{B::Yes, Msg::Yes}, {B::No, Msg::No}, {B::Cancel, Msg::Cancel}};
    case Msg::YesNo:
        return {{B::Yes, Msg::Yes}, {B::No, Msg::No}};
    case Msg::RetryCancel:
        return {{B::Retry, Msg::Retry}, {B::Cancel, Msg::Cancel}};
    default:
        return {{B::Ok, Msg::OK}};
    }
}

} // namespace

int respuestaPorDefecto(int estilo) {
    const auto b = botones(estilo & 7);
    std::size_t i = 0;
    if (estilo & Msg::DefaultButton3)
        i = 2;
    else if (estilo & Msg::DefaultButton2)
        i = 1;
    return b[std::min(i, b.size() - 1)].respuesta;
}

bool mensajesRespondidos() { return static_cast<bool>(respondedorMensajes()); }

int MsgBox(const QString& texto, int estilo, const QString& titulo, int contextoAyuda) {
    const MensajeSolicitud sol{texto, tituloPorDefecto(titulo), estilo, contextoAyuda};
    const GuardaFoco foco;
    if (respondedorMensajes()) return respondedorMensajes()(sol);

    // The box belongs to the window that raised it: it stands above that
    // window, and that window stays above the main window while it is up.
    const QPointer<QMessageBox> caja = new QMessageBox(ventanaActual());
    // It opens centred on that window.
    Colocacion::centrarAlMostrar(caja, caja->parentWidget());
    // F1 on the box opens the message's own help page, as its Help button
    // does: the box names it as every window names its help page.
    if (contextoAyuda > 0) caja->setProperty("contextoAyuda", contextoAyuda);
    caja->setWindowTitle(sol.titulo);
    caja->setText(texto);
    switch (estilo & 0x70) {
    case Msg::Critical:
        caja->setIcon(QMessageBox::Critical);
        break;
    case Msg::Question:
        caja->setIcon(QMessageBox::Question);
        break;
    case Msg::Exclamation:
        caja->setIcon(QMessageBox::Warning);
        break;
    case Msg::Information:
        caja->setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    const auto defs = botones(estilo & 7);
    QMessageBox::StandardButtons conjunto;
    for (const auto& d : defs) conjunto |= d.boton;
    if (estilo & Msg::HelpButton) conjunto |= QMessageBox::Help;
    caja->setStandardButtons(conjunto);
    const int defecto = respuestaPorDefecto(estilo);
    for (const auto& d : defs)
        if (d.respuesta == defecto) caja->setDefaultButton(d.boton);
    // A box with one answer closes with Escape, its Help button beside it too.
    if (defs.size() == 1) caja->setEscapeButton(defs.front().boton);
    // The Help button does what F1 does: the help opens over the box, which
    // stays as it is, waiting for its answer.
    if (QAbstractButton* ayuda = caja->button(QMessageBox::Help)) {
        // Focused by its own press, it must not become the button Enter
        // presses: Enter stays with the box's default answer.
        if (auto* boton = qobject_cast<QPushButton*>(ayuda)) boton->setAutoDefault(false);
        if (auto* botonera = caja->findChild<QDialogButtonBox*>())
            QObject::disconnect(ayuda, &QAbstractButton::clicked, botonera, nullptr);
        QObject::connect(ayuda, &QAbstractButton::clicked, caja, [contextoAyuda] {
            if (abridorAyuda()) abridorAyuda()(contextoAyuda);
        });
    }
    const int r = caja->exec();
    // The window the box belonged to went while it was up.
    if (!caja) return respuestaPorDefecto(estilo);
    delete caja.data();
    for (const auto& d : defs)
        if (d.boton == r) return d.respuesta;
    // Closed with Escape or the title bar: Cancel where there is one.
    for (const auto& d : defs)
        if (d.respuesta == Msg::Cancel || d.respuesta == Msg::No) return d.respuesta;
    return defs.front().respuesta;
}

std::optional<QString> InputBox(const QString& texto, const QString& titulo,
                                const QString& porDefecto, bool oculta) {
    const EntradaSolicitud sol{texto, tituloPorDefecto(titulo), porDefecto, oculta};
    const GuardaFoco foco;
    if (respondedorEntradas()) return respondedorEntradas()(sol);
    if (oculta && dialogoClave()) return dialogoClave()(sol);
    const QPointer<QInputDialog> dialogo = new QInputDialog(ventanaActual());
    Colocacion::centrarAlMostrar(dialogo, dialogo->parentWidget());
    dialogo->setWindowTitle(sol.titulo);
    dialogo->setLabelText(texto);
    dialogo->setTextEchoMode(oculta ? QLineEdit::Password : QLineEdit::Normal);
    dialogo->setTextValue(porDefecto);
    const bool ok = dialogo->exec() == QDialog::Accepted;
    // The window the prompt belonged to went while it was up.
    if (!dialogo) return std::nullopt;
    const QString r = dialogo->textValue();
    delete dialogo.data();
    if (!ok) return std::nullopt;
    return r;
}

void ponerRespondedorMensajes(RespondedorMensaje r) { respondedorMensajes() = std::move(r); }
void ponerRespondedorEntradas(RespondedorEntrada r) { respondedorEntradas() = std::move(r); }
void ponerDialogoClave(RespondedorEntrada d) { dialogoClave() = std::move(d); }
void ponerAbridorAyuda(std::function<void(int)> a) { abridorAyuda() = std::move(a); }
void ponerVentanaPropietaria(QWidget* w) { propietaria() = w; }
QWidget* ventanaPropietaria() { return propietaria(); }

QWidget* ventanaActual() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* activa = QApplication::activeWindow()) return activa;
    return propietaria();
}
