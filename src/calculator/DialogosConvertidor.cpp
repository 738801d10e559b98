/*
 * Asks for the texts of a new category or a new unit in two modal dialogs. Callers use the static
 * pedir() functions, which run a dialog and hand back its texts only when it was accepted; what is
 * done with them is left to the caller. The factor box is checked while it is typed in: each
 * change goes through the shared EdicionConvertidor::FiltroFactor, which returns the text and
 * cursor to show and is also told where the user moves the cursor.
 */
#include "calculator/DialogosConvertidor.h"

#include "calculator/EdicionConvertidor.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace abx {

namespace {
// Gives both dialogs the same pair of buttons, wired to accept and reject. Enter presses the
// default one. The caller still has to put the box in its layout.
QDialogButtonBox* botones(QDialog* d) {
    auto* caja = new QDialogButtonBox(d);
    QPushButton* aceptar = caja->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    aceptar->setDefault(true);
    caja->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancelar"));
    QObject::connect(caja, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(caja, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return caja;
}
} // namespace

AddCategoria::AddCategoria(QWidget* propietaria)
    : QDialog(propietaria), Unidad(new QLineEdit(this)), UdReferencia(new QLineEdit(this)) {
    setObjectName(QStringLiteral("AddCategoria"));
    setWindowTitle(QStringLiteral("Añadir Categoría"));
    Unidad->setObjectName(QStringLiteral("Unidad"));
    Unidad->setToolTip(QStringLiteral("Nombre de la nueva categoría"));
    UdReferencia->setObjectName(QStringLiteral("UdReferencia"));
    UdReferencia->setToolTip(QStringLiteral(
        "Toda categoría tiene una unidad de referencia. Por ejemplo, la categoría Longitud tiene como unidad de referencia el metro"));
    auto* etiquetaRef = new QLabel(QStringLiteral("Nombre de la unidad de referencia en esta categoría:"), this);
    etiquetaRef->setToolTip(QStringLiteral(
        "Toda categoría tiene una unidad de referencia. Por ejemplo, la categoría Tiempo tiene como unidad de referencia el segundo"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Nombre de la categoría:"), this));
    l->addWidget(Unidad);
    l->addWidget(etiquetaRef);
    l->addWidget(UdReferencia);
    l->addWidget(botones(this));
    // Escape also ends in rejected, so leaving the dialog in either way empties the boxes.
    connect(this, &QDialog::rejected, this, [this] {
        Unidad->clear();
        UdReferencia->clear();
    });
}

// On refusal the caller's strings stay untouched. The dialog lives on the stack, so its texts are
// copied out before it goes.
bool AddCategoria::pedir(QWidget* propietaria, QString& nombre, QString& udReferencia) {
    AddCategoria d(propietaria);
    if (d.exec() != QDialog::Accepted) return false;
    nombre = d.Unidad->text();
    udReferencia = d.UdReferencia->text();
    return true;
}

// The window flags name a title bar but no close button, which leaves the two buttons and the
// keyboard to end the dialog. The grid's second row reads as an equation, for example 1 "pulgada"
// = "0,0254" metro (s), so the factor is the new unit's value in reference units.
AddUnidad::AddUnidad(QWidget* propietaria, const QString& categoria, const QString& referencia)
    : QDialog(propietaria, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Unidad(new QLineEdit(this)),
      Valor(new QLineEdit(this)), Label1(new QLabel(referencia + QStringLiteral(" (s)"), this)) {
    setObjectName(QStringLiteral("AddUnidad"));
    setWindowTitle(QStringLiteral("Añadir unidad en ") + categoria);
    Unidad->setObjectName(QStringLiteral("Unidad"));
    Unidad->setToolTip(QStringLiteral("El nombre de la nueva unidad"));
    Unidad->setMinimumWidth(200);
    Valor->setObjectName(QStringLiteral("Valor"));
    Valor->setToolTip(QStringLiteral("Factor respecto a la unidad de referencia en esta categoría"));
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* igual = new QLabel(QStringLiteral("="), this);
    QFont f = igual->font();
    f.setPointSize(12);
    f.setBold(true);
    igual->setFont(f);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nombre unidad"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Factor"), this), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("1"), this), 1, 0);
    g->addWidget(Unidad, 1, 1);
    g->addWidget(igual, 1, 2);
    g->addWidget(Valor, 1, 3);
    g->addWidget(Label1, 1, 4);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(botones(this));

    // The factor box starts empty; its check keeps what it last accepted.
    cambiando_ = true;
    Valor->clear();
    cambiando_ = false;
    // Connected after the box is cleared, so the clearing never reaches the filter.
    connect(Valor, &QLineEdit::textChanged, this, &AddUnidad::cambioValor);
    // Cursor moves made without changing the text emit no textChanged, so they are watched as
    // events.
    Valor->installEventFilter(this);
}

// Lets the filter judge each change and puts its answer in the box.
void AddUnidad::cambioValor(const QString& texto) {
    if (cambiando_) return;
    const auto r = EdicionConvertidor::FiltroFactor::instancia().cambio(texto, Valor->cursorPosition());
    if (r.texto != texto) {
        // Keeps the rewrite from being judged as if it had been typed.
        cambiando_ = true;
        Valor->setText(r.texto);
        cambiando_ = false;
    }
    // Set even when the text was accepted as typed, and after setText(), which would otherwise
    // leave the cursor at the end.
    Valor->setCursorPosition(r.cursor);
}

// Reports the cursor to the filter after a key or during mouse use. The event is not consumed, so
// the box goes on to handle it as usual.
bool AddUnidad::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Valor && (evento->type() == QEvent::KeyRelease || evento->type() == QEvent::MouseButtonPress ||
                            evento->type() == QEvent::MouseMove))
        EdicionConvertidor::FiltroFactor::instancia().posicionCursor(Valor->cursorPosition());
    return QDialog::eventFilter(objeto, evento);
}

bool AddUnidad::pedir(QWidget* propietaria, const QString& categoria, const QString& referencia, QString& nombre,
                      QString& valor) {
    AddUnidad d(propietaria, categoria, referencia);
    // The texts are returned as typed; an empty name or factor is not refused here.
    if (d.exec() != QDialog::Accepted) return false;
    nombre = d.Unidad->text();
    valor = d.Valor->text();
    return true;
}

} // namespace abx
