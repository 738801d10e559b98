/*
 * Builds the export dialog in code, turns its widgets into a CalendarioICal::Opciones and passes
 * that to the exporter. The constructor lays out the widgets and ends by applying the defaults,
 * which also fills the left-hand description list. From then on each item sits in exactly one of
 * the two lists, and mover carries it across for the arrow buttons and for double clicks alike.
 * The right-hand list, read from top to bottom, gives the order of the description. Nothing is
 * written until btnOK_Click, which reads the widgets at that moment.
 */
#include "exchange/frmExportICal.h"

#include "core/ContextosAyuda.h"
#include "core/Varios.h"
#include "core/Degradado.h"
#include "core/Imagenes.h"
#include "core/modHTMLHelp.h"
#include "platform/SinBusqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Packs a colour with red in the lowest byte and blue in the third: 209, 216, 220 gives 0xDCD8D1.
// This is the reverse of the order QRgb uses, so the two must not be mixed.
constexpr int RojoVerdeAzul(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// The white strip across the top: a gradient at 180 degrees, from grey at
// the right to white at the left.
class CabeceraICal : public QWidget {
public:
    // The attribute tells Qt not to erase the background first, so paintEvent has to cover the
    // whole rectangle or stale pixels would remain.
    explicit CabeceraICal(QWidget* padre) : QWidget(padre) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Degradado d;
        d.setAngulo(180);
        d.setColorInicial(RojoVerdeAzul(209, 216, 220));
        d.setColorFinal(RojoVerdeAzul(255, 255, 255));
        d.Pintar(p, rect());
    }
};

// Fills a combo in the order given. opciones() hands over the row index and not the text, so
// reordering or inserting a row changes what the exporter receives.
QComboBox* lista(QWidget* padre, std::initializer_list<const char*> filas) {
    auto* c = new QComboBox(padre);
    for (const char* f : filas) c->addItem(QString::fromUtf8(f));
    return c;
}

} // namespace

frmExportICal::frmExportICal(const QString& strLngEmples, int datInicio, int datFin, QWidget* parent)
    : QDialog(parent), empleados_(strLngEmples), desde_(datInicio), hasta_(datFin) {
    setWindowTitle(QStringLiteral("Exportar a ICalendar"));
    setObjectName(QStringLiteral("frmExportICal"));
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(229, 236, 242));
    setPalette(fondo);
    setAutoFillBackground(true);
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ExportarICal);
    auto* raiz = new QVBoxLayout(this);

    // The header: 975 twips high (15 twips to the pixel), its picture, the
    // instruction and the link that puts the defaults back.
    auto* cabecera = new CabeceraICal(this);
    cabecera->setObjectName(QStringLiteral("Picture2"));
    // 975 / 15 gives a strip of 65 pixels.
    cabecera->setFixedHeight(975 / 15);
    auto* fila = new QHBoxLayout(cabecera);
    auto* image1 = new QLabel(cabecera);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(Imagenes::Cargar(QStringLiteral("Calendario")));
    fila->addWidget(image1);
    auto* capas = new QVBoxLayout;
    fila->addLayout(capas, 1);
    auto* label4 = new QLabel(QStringLiteral("Elija los elementos que aparecerán en cada campo."), cabecera);
    QFont negrita = label4->font();
    negrita.setBold(true);
    label4->setFont(negrita);
    // The href only makes the label treat its text as a link; activating it emits linkActivated,
    // which runs Label3_Click and opens nothing.
    auto* label3 = new QLabel(QStringLiteral("<a href=\"#\">Ajustes por defecto</a>"), cabecera);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setCursor(Qt::PointingHandCursor);
    // Pressed, the link sinks 10 twips right and down; released, it comes back.
    label3->setContentsMargins(0, 0, 1, 1);
    label3->installEventFilter(this);
    label3_ = label3;
    connect(label3, &QLabel::linkActivated, this, &frmExportICal::Label3_Click);
    capas->addWidget(label4);
    capas->addWidget(label3);
    raiz->addWidget(cabecera);

    auto* campos = new QFormLayout;
    cmbAsunto_ = lista(this, {"Apodo", "Nombre + Apellidos", "Dpto. trabajado", "Abreviatura tipo de turno",
                              "Nombre tipo de turno", "Nombre de empresa", "Kavrelo"});
    cmbUbicacion_ = lista(this, {"Ninguna", "Dpto.trabajado", "Nombre de la empresa", "Kavrelo"});
    cmbCategoria_ = lista(this, {"Ninguna", "Apodo", "Nombre + Apellidos", "Dpto. trabajado",
                                 "Abreviatura tipo de turno", "Nombre tipo de turno", "Nombre de empresa",
                                 "Kavrelo"});
    campos->addRow(QStringLiteral("&Asunto (Summary)"), cmbAsunto_);
    campos->addRow(QStringLiteral("&Ubicación (Location)"), cmbUbicacion_);
    campos->addRow(QStringLiteral("Categ&oría (Category)"), cmbCategoria_);
    raiz->addLayout(campos);

    auto* lblDescripcion = new QLabel(QStringLiteral("&Descripción (Description)"), this);
    lblDescripcion->setAlignment(Qt::AlignCenter);
    raiz->addWidget(lblDescripcion);
    auto* descripcion = new QHBoxLayout;
    lst1_ = new SinBusqueda<QListWidget>(this);
    lst2_ = new SinBusqueda<QListWidget>(this);
    // The mnemonic of the caption needs a buddy to send the focus to, here the list of items still
    // available.
    lblDescripcion->setBuddy(lst1_);
    auto* flechas = new QVBoxLayout;
    // The triangles of the arrow buttons.
    auto* cmdAdd = new QToolButton(this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setText(QStringLiteral("\u25B6"));
    cmdAdd->setToolTip(QStringLiteral("Añadir"));
    auto* cmdDel = new QToolButton(this);
    cmdDel->setObjectName(QStringLiteral("cmdDel"));
    cmdDel->setText(QStringLiteral("\u25C0"));
    cmdDel->setToolTip(QStringLiteral("Quitar"));
    flechas->addStretch();
    flechas->addWidget(cmdAdd);
    flechas->addWidget(cmdDel);
    flechas->addStretch();
    descripcion->addWidget(lst1_);
    descripcion->addLayout(flechas);
    descripcion->addWidget(lst2_);
    raiz->addLayout(descripcion);
    connect(cmdAdd, &QToolButton::clicked, this, &frmExportICal::cmdAdd_Click);
    connect(cmdDel, &QToolButton::clicked, this, &frmExportICal::cmdDel_Click);
    // A double click anywhere in a list, on a row or below the last, moves
    // as its arrow button does.
    lst1_->viewport()->installEventFilter(this);
    // A list receives its mouse events on the viewport, so a filter on the list itself would miss
    // the double clicks.
    lst2_->viewport()->installEventFilter(this);

    chkLibres_ = new QCheckBox(QStringLiteral("I&ncluir Tipos de Turno Vacíos (vacaciones, etc)"), this);
    raiz->addWidget(chkLibres_);
    auto* aviso = new QHBoxLayout;
    chkAvisar_ = new QCheckBox(QStringLiteral("A&visar"), this);
    cmbAvisar_ = new QComboBox(this);
    // The hours travel as item data, so these rows, unlike those of the other combos, can be
    // reordered without changing the result.
    const std::pair<const char*, int> plazos[] = {
        {"1 día antes", 24}, {"1 hora antes", 1}, {"6 hs. antes", 6}, {"12 hs. antes", 12}, {"18 hs. antes", 18}};
    for (const auto& [texto, horas] : plazos) cmbAvisar_->addItem(QString::fromUtf8(texto), horas);
    // Starts hidden to match the unticked box, because toggled is emitted only on a change.
    // Unticking later hides the combo but keeps its choice.
    cmbAvisar_->setVisible(false);
    connect(chkAvisar_, &QCheckBox::toggled, cmbAvisar_, &QWidget::setVisible);
    aviso->addWidget(chkAvisar_);
    aviso->addWidget(cmbAvisar_);
    aviso->addStretch();
    raiz->addLayout(aviso);

    auto* botones = new QHBoxLayout;
    auto* btnOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto* btnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    botones->addWidget(btnOK);
    botones->addStretch();
    botones->addWidget(btnCancel);
    raiz->addLayout(botones);
    connect(btnOK, &QPushButton::clicked, this, &frmExportICal::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The notice period is set only here; Label3_Click leaves it alone, so the defaults link
    // unticks the notice without resetting its hours.
    cmbAvisar_->setCurrentIndex(0);
    // Has to come after all the widgets exist, since it touches the combos, both check boxes and
    // both lists.
    Label3_Click();
    // 5685 x 7410 twips, larger only where a text would not fit.
    const QSize hint = sizeHint();
    // The designed size comes to 379 x 494 pixels; each side grows on its own when the layout asks
    // for more.
    resize(std::max(5685 / 15, hint.width()), std::max(7410 / 15, hint.height()));
}

bool frmExportICal::eventFilter(QObject* objeto, QEvent* e) {
    // Press and release only shift the label and then fall through to the base class, so the label
    // still gets the event and can activate its link.
    if (objeto == label3_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        const bool hundido = e->type() == QEvent::MouseButtonPress;
        // Left plus right and top plus bottom add up to 1 in both states, so the text moves one
        // pixel while the size of the label stays the same and the layout does not jump.
        label3_->setContentsMargins(hundido ? 1 : 0, hundido ? 1 : 0, hundido ? 0 : 1, hundido ? 0 : 1);
    }
    if (e->type() == QEvent::MouseButtonDblClick && (objeto == lst1_->viewport() || objeto == lst2_->viewport())) {
        e->accept();
        objeto == lst1_->viewport() ? cmdAdd_Click() : cmdDel_Click();
        // Returning true keeps the double click from the list, which would otherwise go on to
        // handle it after its row has moved.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

// Enter presses a button only while the button has the keyboard (the button
// takes the key itself); elsewhere it presses nothing.
void frmExportICal::keyPressEvent(QKeyEvent* e) {
    // QDialog would answer Enter by clicking its default button, and here that could start the
    // export from a combo or a list. The keypad key is covered as well.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Puts every item back in the left list, in code order, and empties the right one. clear() deletes
// the old items, so no pointer to one may be kept across this call.
void frmExportICal::llenarItems() {
    lst1_->clear();
    lst2_->clear();
    for (int c = 0; c < CalendarioICal::NumItemsDescripcion; ++c) {
        auto* it = new QListWidgetItem(CalendarioICal::tituloItem(c), lst1_);
        // The code is stored with the item because its row stops matching the code as soon as
        // items move between the lists.
        it->setData(Qt::UserRole, c);
    }
}

void frmExportICal::Label3_Click() {
    cmbAsunto_->setCurrentIndex(0);
    cmbUbicacion_->setCurrentIndex(0);
    // Row 6 of this combo is "Nombre de empresa", counting "Ninguna" as 0; it has to follow any
    // change to the rows in the constructor.
    cmbCategoria_->setCurrentIndex(6);
    chkLibres_->setChecked(false);
    chkAvisar_->setChecked(false);
    llenarItems();
}

// Moves one row to the end of the other list. With no current row it takes the first one, so three
// presses of the add button on a fresh dialog move codes 0, 1 and 2 in that order.
void frmExportICal::mover(QListWidget* de, QListWidget* a) {
    // With nothing to move it only makes the sound; past this point row 0 is sure to exist.
    if (de->count() == 0) {
        Varios::Sonido(0);
        return;
    }
    const int fila = de->currentRow() >= 0 ? de->currentRow() : 0;
    // takeItem hands ownership of the item to the caller and addItem passes it to the other list,
    // so nothing may return between the two.
    QListWidgetItem* it = de->takeItem(fila);
    a->addItem(it);
    // Removing a row can make a neighbour current. Clearing both lists means the next press
    // without a pick again starts from the top.
    de->setCurrentRow(-1);
    a->setCurrentRow(-1);
    de->clearSelection();
    a->clearSelection();
}

void frmExportICal::cmdAdd_Click() {
    mover(lst1_, lst2_);
}

void frmExportICal::cmdDel_Click() {
    mover(lst2_, lst1_);
}

CalendarioICal::Opciones frmExportICal::opciones() const {
    CalendarioICal::Opciones o;
    o.asunto = cmbAsunto_->currentIndex();
    o.ubicacion = cmbUbicacion_->currentIndex();
    o.categoria = cmbCategoria_->currentIndex();
    // Reads the stored codes and not the rows: if items 4 and 1 were added in that order, the
    // description is 4, 1. It is empty when nothing was added.
    for (int i = 0; i < lst2_->count(); ++i) o.descripcion << lst2_->item(i)->data(Qt::UserRole).toInt();
    o.libres = chkLibres_->isChecked();
    o.avisar = chkAvisar_->isChecked();
    // Filled in even when the notice is off, so a reader has to look at avisar first.
    o.horasAviso = cmbAvisar_->currentData().toInt();
    return o;
}

void frmExportICal::btnOK_Click() {
    CalendarioICal::exportar(empleados_, desde_, hasta_, opciones());
    accept();
}
