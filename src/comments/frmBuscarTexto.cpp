#include "comments/frmBuscarTexto.h"

#include "comments/CampoFecha.h"
#include "comments/frmResComentarios.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/clsErrores.h"
#include "core/modHTMLHelp.h"
#include "mainwindow/VentanasColocacion.h"
#include "outside/CalendarioMes.h"
#include "platform/Colocacion.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int AyudaExcepcion = 1033;
constexpr int AyudaPeriodo = 1043;
const QColor FondoBuscar(229, 236, 242);

const char* const Meses[] = {"enero",      "febrero", "marzo",     "abril",
                             "mayo",       "junio",   "julio",     "agosto",
                             "septiembre", "octubre", "noviembre", "diciembre"};

// The match modes: the closed box shows the short name of the chosen one, its
// list the whole captions with their access keys underlined.
class ListaModos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each item carries two texts: the display role holds the short name and Qt::UserRole the
    // caption. The style first draws the item with its text emptied, which gives the background
    // and the selection, and the caption is then drawn over it.
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        QStyleOptionViewItem o(opcion);
        initStyleOption(&o, i);
        const QString titulo = i.data(Qt::UserRole).toString();
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const QRect r = estilo->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
        // The same inner margin Qt's common style leaves beside an item's text; without it the
        // caption would touch the edge.
        const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const bool elegida = o.state & QStyle::State_Selected;
        // Qt::TextShowMnemonic turns the "&" of the caption into an underline; without the flag
        // the "&" would be drawn as it stands.
        estilo->drawItemText(p, r.adjusted(margen, 0, -margen, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, o.palette,
                             o.state & QStyle::State_Enabled, titulo,
                             elegida ? QPalette::HighlightedText : QPalette::Text);
    }
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        QStyleOptionViewItem o(opcion);
        initStyleOption(&o, i);
        // Measured without the "&", which is not drawn: "Co&ntiene el texto" needs the width of
        // "Contiene el texto". The short name of the display role would give too narrow a list.
        o.text = QString(i.data(Qt::UserRole).toString()).remove(QLatin1Char('&'));
        const QWidget* w = o.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        return estilo->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), w);
    }
};

// The list of the modes opens as wide as its captions, and a caption's
// access key chooses its mode while it is open. `abierta` hears it open and
// close.
class ComboModos : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called with true before the list shows and with false after it hides; it may be left empty.
    std::function<void(bool)> abierta;

    void showPopup() override {
        if (abierta) abierta(true);
        // The base class creates, fills and places the list first; the widths read below are those
        // of the list it has just shown.
        QComboBox::showPopup();
        QAbstractItemView* lista = view();
        int ancho = 0;
        for (int i = 0; i < count(); ++i)
            ancho = std::max(ancho, lista->sizeHintForIndex(model()->index(i, 0)).width());
        QWidget* marco = lista->window();
        marco->setObjectName(QStringLiteral("Picture2"));
        // What the list's window needs besides the items, such as borders. With a window of 110, a
        // viewport of 106 and a widest caption of 150, extra is 4 and the window grows to 154. It
        // is never made narrower.
        const int extra = marco->width() - lista->viewport()->width();
        if (ancho + extra > marco->width()) marco->resize(ancho + extra, marco->height());
        // The list opens just under the box that shows the chosen mode.
        marco->move(mapToGlobal(QPoint(0, height())));
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (abierta) abierta(false);
    }
    // The mode whose caption has `tecla` as its access key; -1 for none.
    int modoDeTecla(int tecla) const {
        // Qt numbers the keys A to Z in a row, so the distance from Key_A gives the letter. Key_N
        // becomes 'n', which follows the "&" in "Co&ntiene el texto", and the result is index 0.
        // Other keys give -1 and are left to the list.
        if (tecla < Qt::Key_A || tecla > Qt::Key_Z) return -1;
        const QChar letra(u'a' + (tecla - Qt::Key_A));
        for (int i = 0; i < count(); ++i) {
            const QString t = itemData(i).toString();
            const auto amp = t.indexOf(QLatin1Char('&'));
            // The second test keeps t[amp + 1] inside the text when the "&" is its last character.
            if (amp >= 0 && amp + 1 < t.size() && t[amp + 1].toLower() == letra) return i;
        }
        return -1;
    }
};

} // namespace

namespace BuscarTexto {

// Returns nullptr when the view cannot be had as a frmResComentarios. The four fields must be set
// before elegirEmpleado(0), because that call runs the search with them.
frmResComentarios* entregar(const Peticion& p) {
    auto* v = dynamic_cast<frmResComentarios*>(Ventanas::AbrirVista(QStringLiteral("frmResComentarios")));
    if (!v) return nullptr;
    v->dat1 = p.desde;
    v->dat2 = p.hasta;
    v->optTexto = p.modo;
    v->Cadena = p.texto;
    v->elegirEmpleado(0);
    return v;
}

} // namespace BuscarTexto

frmBuscarTexto::frmBuscarTexto(QWidget* parent, const QDate& hoy) : QDialog(parent), hoy_(hoy) {
    Ventanas::CentrarAlCargar(this);
    setObjectName(QStringLiteral("frmBuscarTexto"));
    setWindowTitle(QStringLiteral("Buscar texto en comentarios"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::BuscarComentarios);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FondoBuscar);
    setPalette(pal);

    auto* label3 = new QLabel(QStringLiteral("Introdu&zca el texto a buscar"), this);
    label3->setAlignment(Qt::AlignCenter);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    QFont grande = text1_->font();
    grande.setPointSizeF(9.75);
    text1_->setFont(grande);
    text1_->installEventFilter(this);
    label3->setBuddy(text1_);
    // modos_ is declared as a plain QComboBox, but the casts in the constructor and in
    // eventFilter() rely on it being a ComboModos.
    modos_ = new ComboModos(this);
    modos_->setObjectName(QStringLiteral("Option2"));
    // The position in this list is the mode number handed to the search: 0 "Contiene", 1 "Todas",
    // 2 "Alguna", 3 "Exacto". Reordering the entries would change what a search does.
    const std::pair<const char*, const char*> modos[] = {{"Contiene", "Co&ntiene el texto"},
                                                         {"Todas", "To&das las palabras"},
                                                         {"Alguna", "Alg&una de las palabras"},
                                                         {"Exacto", "Coincidencia e&xacta"}};
    for (const auto& [corto, largo] : modos) modos_->addItem(QString::fromUtf8(corto), QString::fromUtf8(largo));
    modos_->setItemDelegate(new ListaModos(modos_));
    // While the list is open the key presses go to its view, not to the box, so the filter has to
    // sit on the view.
    modos_->view()->installEventFilter(this);
    modos_->setToolTip(QStringLiteral("Contiene / Todas / Alguna / Exacto"));
    // The help picture: bordered under the pointer, raised while pressed.
    auto* ayuda = new QToolButton(this);
    ayuda->setObjectName(QStringLiteral("Image1"));
    ayuda->setIcon(QIcon(Imagenes::Cargar(QStringLiteral("AyudaBuscar"))));
    ayuda->setIconSize(QSize(16, 16));
    ayuda->setAutoRaise(true);
    connect(ayuda, &QToolButton::clicked, this,
            [] { modHTMLHelp::MuestraContexto(ContextosAyuda::BuscarComentarios); });

    auto* label5 = new QLabel(QStringLiteral("&Periodo de búsqueda:"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setAlignment(Qt::AlignCenter);
    auto* marco = new QFrame(this);
    label5_ = label5;
    marco_ = marco;
    // The open list of modes hides the period; the dialog keeps its size.
    for (QWidget* w : {static_cast<QWidget*>(label5), static_cast<QWidget*>(marco)}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    // Opening the list passes true and hides the period; closing it passes false and shows it
    // again.
    static_cast<ComboModos*>(modos_)->abierta = [this](bool si) { MostrarIntervalo(!si); };
    marco->setObjectName(QStringLiteral("Picture1"));
    marco->setFrameShape(QFrame::StyledPanel);
    marco->setAutoFillBackground(true);
    QPalette blanco = marco->palette();
    // The frame would otherwise take the dialog's FondoBuscar as its window colour; this gives it
    // the background of an input field.
    blanco.setColor(QPalette::Window, palette().color(QPalette::Base));
    marco->setPalette(blanco);

    // The kinds, in the order they are laid out; each keeps its index.
    auto* grupo = new QButtonGroup(this);
    const std::pair<PeriodoBusqueda::Tipo, const char*> tipos[] = {
        {PeriodoBusqueda::Todo, "&Todo"},
        {PeriodoBusqueda::MesActual, "&Mes actual"},
        {PeriodoBusqueda::Intervalo, "&Intervalo"},
        {PeriodoBusqueda::MesAnyo, "Mes/&Año"},
    };
    auto* filaTipos = new QHBoxLayout;
    for (const auto& [t, texto] : tipos) {
        auto* r = new QRadioButton(QString::fromUtf8(texto), marco);
        grupo->addButton(r, t);
        filaTipos->addWidget(r);
        option1_[std::size_t(t)] = r;
    }
    connect(grupo, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        // A change of kind emits the signal twice, for the button that loses the mark and for the
        // one that gets it. Acting on the second alone runs tipoCambiado() once per change.
        if (marcado) tipoCambiado();
    });
    label5->setBuddy(option1_[PeriodoBusqueda::Todo]);

    intervalo_ = new QWidget(marco);
    desde_ = new CampoFecha(intervalo_);
    hasta_ = new CampoFecha(intervalo_);
    desde_->focoEnBotonTrasElegir(true);
    hasta_->focoEnBotonTrasElegir(true);
    // The calendars open inside the period frame, which is tall enough for
    // them in the interval's layout; a click on the frame's background closes
    // them.
    desde_->alojarCalendario(marco);
    hasta_->alojarCalendario(marco);
    marco->installEventFilter(this);
    auto* filaIntervalo = new QHBoxLayout(intervalo_);
    filaIntervalo->setContentsMargins(0, 0, 0, 0);
    filaIntervalo->addWidget(desde_);
    filaIntervalo->addWidget(new QLabel(QStringLiteral("al"), intervalo_));
    filaIntervalo->addWidget(hasta_);

    mesAnyo_ = new QWidget(marco);
    comboMes_ = new QComboBox(mesAnyo_);
    comboMes_->setObjectName(QStringLiteral("ComboMes"));
    // The item data is the month number from 1 to 12 that QDate expects, so "enero" at index 0
    // carries 1. cmdBuscar_Click() reads the data, not the index.
    for (int m = 0; m < 12; ++m)
        comboMes_->addItem(QString::fromUtf8(Meses[m]), m + 1);
    comboAnyo_ = new QComboBox(mesAnyo_);
    comboAnyo_->setObjectName(QStringLiteral("ComboAnyo"));
    auto* filaMes = new QHBoxLayout(mesAnyo_);
    filaMes->setContentsMargins(0, 0, 0, 0);
    filaMes->addWidget(comboMes_);
    filaMes->addWidget(comboAnyo_);
    filaMes->addStretch();

    auto* capasMarco = new QVBoxLayout(marco);
    // Tight at the top, so that a calendar under the boxes fits in the frame.
    capasMarco->setContentsMargins(6, 4, 6, 4);
    capasMarco->setSpacing(4);
    capasMarco->addLayout(filaTipos);
    capasMarco->addWidget(intervalo_);
    capasMarco->addWidget(mesAnyo_);
    capasMarco->addStretch();

    auto* buscar = new QPushButton(QStringLiteral("&Buscar"), this);
    buscar->setObjectName(QStringLiteral("cmdBuscar"));
    buscar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancel"));
    connect(buscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* capas = new QVBoxLayout(this);
    // The dialog's height is the period kind's, never the one its contents
    // would give it.
    capas->setSizeConstraint(QLayout::SetNoConstraint);
    // Tight, as the heights by period kind leave no room to spare.
    capas->setContentsMargins(8, 4, 8, 6);
    capas->setSpacing(3);
    auto* filaTitulo = new QHBoxLayout;
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(Imagenes::Cargar(QStringLiteral("BuscarComentario")));
    filaTitulo->addWidget(image2);
    filaTitulo->addWidget(label3, 1);
    capas->addLayout(filaTitulo);
    auto* filaTexto = new QHBoxLayout;
    filaTexto->addWidget(text1_, 1);
    filaTexto->addWidget(modos_);
    filaTexto->addWidget(ayuda);
    capas->addLayout(filaTexto);
    capas->addWidget(label5);
    capas->addWidget(marco);
    capas->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(buscar);
    botones->addStretch();
    botones->addWidget(cancelar);
    capas->addLayout(botones);
    text1_->setMinimumWidth(230);
    // The width is fixed here, before tipoCambiado() hides any of the period controls; from now on
    // a change of kind alters the height alone.
    setFixedWidth(sizeHint().width());

    // Opening: the commented days, the years, the month of the grids.
    ErrorScope scope("frmBuscarTexto \\ Form_Load");
    // An error in here does not stop the dialog from opening. extremos_ then keeps its zeros if
    // they were not read yet, and cmdBuscar_Click() treats that as a company without comments.
    intentar([&] {
        extremos_ = PeriodoBusqueda::ExtremosFechas();
        for (int a : PeriodoBusqueda::anyos(extremos_, hoy_))
            comboAnyo_->addItem(QString::number(a), a);
        // The interval starts as the whole month of glbPrimerDia, or the month of hoy_ when no
        // first day is set. With a first day of 10 April, the boxes show 1 April and 30 April.
        const QDate base = glbPrimerDia > 0 ? DiaNumero::aFecha(glbPrimerDia) : hoy_;
        const QDate primero(base.year(), base.month(), 1);
        desde_->ponerFecha(DiaNumero::deFecha(primero));
        hasta_->ponerFecha(DiaNumero::deFecha(primero.addMonths(1).addDays(-1)));
    });
    // Marking the button already reaches tipoCambiado() through the group, so the frame, the
    // combos and the date boxes must all exist by now.
    option1_[PeriodoBusqueda::Todo]->setChecked(true);
    tipoCambiado();
    text1_->setFocus();
}

PeriodoBusqueda::Tipo frmBuscarTexto::tipo() const {
    for (int t = 0; t < 4; ++t)
        if (option1_[std::size_t(t)]->isChecked()) return PeriodoBusqueda::Tipo(t);
    return PeriodoBusqueda::Todo;
}

void frmBuscarTexto::elegirTipo(PeriodoBusqueda::Tipo t) {
    // Goes through the same signal as a click. Choosing the kind that is already marked emits
    // nothing, so the month and year combos are not reset.
    option1_[std::size_t(t)]->setChecked(true);
}

void frmBuscarTexto::MostrarIntervalo(bool mostrar) {
    label5_->setVisible(mostrar);
    marco_->setVisible(mostrar);
}

// The heights of the period frame and of the dialog (title bar included) by
// period kind, in twips.
void frmBuscarTexto::ponerAltura() {
    const PeriodoBusqueda::Tipo t = tipo();
    // At 15 twips to a pixel, the interval's frame is 3210 / 15 = 214 pixels high, that of
    // "Mes/Año" 1300 / 15 = 87 after rounding, and that of the other two kinds 44.
    const int marco = t == PeriodoBusqueda::Intervalo ? 3210 : t == PeriodoBusqueda::MesAnyo ? 1300 : 660;
    const int alto = t == PeriodoBusqueda::Intervalo ? 5700 : t == PeriodoBusqueda::MesAnyo ? 4000 : 3360;
    marco_->setFixedHeight(qRound(marco / 15.0));
    // The title bar and the borders the window manager gives it, also before
    // it has mapped the dialog.
    const QMargins m = Colocacion::MarcoPrevisto(this, parentWidget());
    const int borde = m.top() + m.bottom();
    // The height in twips includes the window's frame, while setFixedHeight() counts the contents
    // only. For the interval, 5700 / 15 = 380; with a title bar and borders of 31 pixels together,
    // the contents get 349.
    setFixedHeight(qRound(alto / 15.0) - borde);
}

void frmBuscarTexto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Set again at each showing, since the height set in the constructor rested on the frame
    // margins known at that moment.
    ponerAltura();
}

void frmBuscarTexto::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Once mapped the dialog knows its own frame, which may differ from the
    // one foreseen.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) ponerAltura();
}

// Runs once at opening and again at each change of kind. The height depends on tipo() alone, so it
// can be set before the controls are swapped.
void frmBuscarTexto::tipoCambiado() {
    const PeriodoBusqueda::Tipo t = tipo();
    ponerAltura();
    intervalo_->setVisible(t == PeriodoBusqueda::Intervalo);
    mesAnyo_->setVisible(t == PeriodoBusqueda::MesAnyo);
    if (t == PeriodoBusqueda::MesAnyo) {
        // Choosing "Mes/Año" starts over at January and the earliest year offered; an earlier
        // choice in the two combos is not kept.
        if (comboMes_->count()) comboMes_->setCurrentIndex(0);
        if (comboAnyo_->count()) comboAnyo_->setCurrentIndex(0);
    }
    // The calendars are housed in the period frame, not in intervalo_, so hiding intervalo_ would
    // leave an open one on screen.
    if (t != PeriodoBusqueda::Intervalo) cerrarCalendarios();
}

// Two cases end without a search, both with a message, reject() and false: no comments in the
// database, and a first date after the last. Any other path, including one through the catch,
// closes the dialog with accept() and returns true.
bool frmBuscarTexto::cmdBuscar_Click() {
    ErrorScope scope("frmBuscarTexto \\ cmdBuscar_Click");
    if (!extremos_.hayComentarios()) {
        MsgBox(QStringLiteral("No hay comentarios introducidos en la base de datos."),
               Msg::Information);
        reject();
        return false;
    }
    BuscarTexto::Peticion p;
    // The values are stored one after another, so an exception leaves in p what was set before it.
    // If periodo() throws, the days stay 0, the mode 0 and the text empty, and the search goes on
    // with those after the message.
    try {
        const PeriodoBusqueda::Tipo t = tipo();
        if (t == PeriodoBusqueda::Intervalo) cerrarCalendarios();
        std::tie(p.desde, p.hasta) = PeriodoBusqueda::periodo(
            t, extremos_, desde_->fecha(), hasta_->fecha(), comboAnyo_->currentData().toInt(),
            comboMes_->currentData().toInt(), hoy_);
        // A combo without a current item gives -1, which becomes mode 0, "Contiene".
        p.modo = std::max(0, modos_->currentIndex());
        p.texto = text1_->text();
        // The two date boxes are checked whatever kind of period is chosen.
        if (desde_->fecha() > hasta_->fecha()) {
            MsgBox(QStringLiteral("La fecha inicial no puede ser posterior a la final"),
                   Msg::Information | Msg::HelpButton, {}, AyudaPeriodo);
            reject();
            return false;
        }
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Excepción nº ") + QString::number(glbErrores.ErrorNumber()) +
                   QStringLiteral(": ") + glbErrores.ErrorDescription() +
                   QStringLiteral(".\n\nLa aplicación intentará seguir ejecutando la búsqueda.\n"
                                  "No obstante, compruebe los resultados."),
               Msg::Exclamation | Msg::HelpButton, {}, AyudaExcepcion);
    }
    // The dialog is closed before the results window is loaded and the search runs. The pointer
    // entregar() returns is not used, so true means the request was passed on, not that a window
    // opened.
    accept();
    intentar([&] { BuscarTexto::entregar(p); });
    return true;
}

// Hiding a calendar that is already closed changes nothing, so callers need not check first.
void frmBuscarTexto::cerrarCalendarios() {
    desde_->calendario()->hide();
    hasta_->calendario()->hide();
}

void frmBuscarTexto::mousePressEvent(QMouseEvent* e) {
    // A click on the dialog's background closes the calendars.
    cerrarCalendarios();
    QDialog::mousePressEvent(e);
}

// Serves three watched objects: the period frame, the view of the mode list and the text box. Only
// a key that chooses a mode is consumed; everything else goes on to its target after the extra
// work here.
bool frmBuscarTexto::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == marco_ && e->type() == QEvent::MouseButtonPress) cerrarCalendarios();
    if (objeto == modos_->view() && e->type() == QEvent::KeyPress) {
        const int modo = static_cast<ComboModos*>(modos_)->modoDeTecla(static_cast<QKeyEvent*>(e)->key());
        // hidePopup() also brings the period back through abierta. Returning true keeps the list
        // from handling the same key with its own search by typed letter.
        if (modo >= 0) {
            modos_->setCurrentIndex(modo);
            modos_->hidePopup();
            return true;
        }
    }
    if (objeto == text1_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        QPalette p = text1_->palette();
        if (e->type() == QEvent::FocusIn) {
            // Both colours are set together, so the text stays black on the light background even
            // under a theme with light text.
            p.setColor(QPalette::Base, QColor(192, 255, 255));
            p.setColor(QPalette::Text, Qt::black);
        } else {
            // An empty palette sets no colours of its own, so the box takes the inherited ones
            // again and nothing has to be remembered from before the focus.
            p = QPalette();
        }
        text1_->setPalette(p);
    }
    return QDialog::eventFilter(objeto, e);
}
