/*
 * Builds the plotter window and carries a plot from boxes, buttons, keypad and menu to
 * GraphFormLogica, which checks the text and paints the image. A plot button runs dibujar: it
 * checks the function boxes where needed, hands a Peticion and the canvas image to Dibujar, then
 * gives the resulting scale to the canvas and the axis labels. estado_ holds the last check of
 * each function box, and comprobando_ keeps the form's own text changes from counting as edits.
 * tag_ keeps the last mode asked for, which alternarArea redraws; textoActivo_ names the box the
 * keypad writes to.
 */
#include "calculator/GraphForm.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/Mensajes.h"
#include "calculator/NumerosAnalisis.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

namespace abx {

namespace {
// Places are given in twips, 15 to a pixel.
QRect tw(int l, int t, int w, int h) { return {l / 15, t / 15, w / 15, h / 15}; }
} // namespace

// The plot area: a persistent image, and the pointer's place in the plot's units.
class LienzoFunciones : public QWidget {
public:
    // Mouse tracking delivers move events with no button pressed; without it the coordinates would
    // show only while dragging.
    explicit LienzoFunciones(QWidget* p) : QWidget(p) { setMouseTracking(true); }
    // Sizes the image to the area inside the margins, so those margins must be set first. A new
    // QImage holds uninitialised pixels, hence the fill; an image that already fits is kept as it
    // is.
    void preparar() {
        if (imagen.size() != contentsRect().size()) {
            imagen = QImage(contentsRect().size(), QImage::Format_RGB32);
            imagen.fill(GraphFormLogica::kFondo);
        }
    }
    // The maximum comes before the minimum, as the top pixel row stands for the maximum. Until the
    // first call the tooltip gives plain pixel positions.
    void ponerEscala(double a, double b, double max, double min) {
        escala = true;
        a_ = a, b_ = b, max_ = max, min_ = min;
    }
    QImage imagen;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The image covers only the contents rectangle, so this fill remains visible as a
        // two-pixel frame around it.
        p.fillRect(rect(), Qt::darkGray);
        p.drawImage(contentsRect().topLeft(), imagen);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPointF q = e->position() - contentsRect().topLeft();
        double x = q.x(), y = q.y();
        if (escala && imagen.width() > 1 && imagen.height() > 1) {
            // Inverse of the scale Dibujar paints with: pixel 0 is a and the last pixel, width -
            // 1, is b. With X from 2 to 10 on 442 columns, pixel 441 gives 2 + 8 * 441 / 441 = 10.
            // The width and height tests above keep the divisors from being zero.
            x = a_ + (b_ - a_) * q.x() / (imagen.width() - 1);
            y = max_ - (max_ - min_) * q.y() / (imagen.height() - 1);
        }
        setToolTip(QStringLiteral("X= ") + NumerosAnalisis::TextoSimple(static_cast<float>(x)) + QStringLiteral("  ;  Y= ") +
                   NumerosAnalisis::TextoSimple(static_cast<float>(y)));
    }

private:
    bool escala = false;
    double a_ = 0, b_ = 1, max_ = 1, min_ = 0;
};

GraphForm::GraphForm(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Funciones"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    crearControles();
    crearMenus();
}

void GraphForm::crearControles() {
    auto* c = new QWidget(this);
    // A plain child widget does not paint its palette's Window colour unless it fills its own
    // background.
    c->setAutoFillBackground(true);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, QColor(229, 236, 242));
    c->setPalette(pal);
    c->setFixedSize(8550 / 15, 5900 / 15);
    setCentralWidget(c);

    auto etiqueta = [&](const QString& t, QRect r, Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new QLabel(t, c);
        l->setGeometry(r);
        l->setAlignment(al);
        return l;
    };
    etiqueta(QStringLiteral("Función 1"), tw(135, 150, 1005, 240));
    text1_ = new QLineEdit(QStringLiteral("Exp(2/X)*Cos(2*X)"), c);
    text1_->setGeometry(tw(1080, 105, 3900, 315));
    etiqueta(QStringLiteral("Función 2"), tw(135, 495, 1005, 240));
    text2_ = new QLineEdit(QStringLiteral("Cos(3*X)*Sin(5*X)"), c);
    text2_->setGeometry(tw(1080, 450, 3885, 315));
    etiqueta(QStringLiteral("Intervalo de X"), tw(5280, 150, 1395, 255), Qt::AlignCenter);
    text3_[0] = new QLineEdit(QStringLiteral("2"), c);
    text3_[0]->setToolTip(QStringLiteral("Extremo inicial del intervalo"));
    QLabel* entre = etiqueta(QStringLiteral("a"), {}, Qt::AlignCenter);
    text3_[1] = new QLineEdit(QStringLiteral("10"), c);
    text3_[1]->setToolTip(QStringLiteral("Extremo final del intervalo (puede ser menor que el extremo inicial)"));
    // The two ends stand either side of the "a" under the caption, each wide
    // enough to show an end such as -100,25 whole in its font, between the
    // second function and the keypad.
    {
        // In pixels, the centre is 5977 / 15 = 398 and the widest box (468 - 4 - 331) / 2 - 8 =
        // 58. The left box then starts at 332, just past the second function's end at 331, and the
        // right one ends at 464, four short of the keypad at 468.
        const int centro = (5280 + 1395 / 2) / 15;
        const int anchoA = 16;
        const QRect caja = tw(5400, 420, 420, 315);
        const int ancho = std::clamp(text3_[0]->fontMetrics().horizontalAdvance(QStringLiteral("-100,25")) + 16,
                                     caja.width(), (7020 / 15 - 4 - 4965 / 15) / 2 - anchoA / 2);
        text3_[0]->setGeometry(centro - anchoA / 2 - ancho, caja.y(), ancho, caja.height());
        entre->setGeometry(centro - anchoA / 2, caja.y() + 2, anchoA, caja.height() - 4);
        text3_[1]->setGeometry(centro + anchoA / 2, caja.y(), ancho, caja.height());
    }
    for (QLineEdit* t : text3_) {
        t->setAlignment(Qt::AlignCenter);
        t->installEventFilter(this);
    }
    for (QLineEdit* t : {text1_, text2_}) {
        t->installEventFilter(this);
        const int caja = t == text1_ ? 0 : 1;
        // An edit by the user or the keypad makes the last check worthless, so the next plot
        // checks the box again. The initial texts were set before this connection, and both boxes
        // start as unknown anyway.
        connect(t, &QLineEdit::textChanged, this, [this, caja] {
            if (!comprobando_) estado_[caja] = Estado::Desconocido;
        });
    }

    lienzo_ = new LienzoFunciones(c);
    lienzo_->setGeometry(tw(180, 840, 6690, 4260));
    // Has to come before preparar, which takes the image size from the contents rectangle: 446 x
    // 284 pixels less the margins gives 442 x 280.
    lienzo_->setContentsMargins(2, 2, 2, 2);
    lienzo_->preparar();
    lienzo_->installEventFilter(this);

    // Axis labels 3..8: X left, middle, right; Y top, middle, bottom.
    etiquetas_[3] = etiqueta({}, tw(180, 5130, 1400, 255));
    etiquetas_[4] = etiqueta({}, tw(2525, 5130, 2000, 255), Qt::AlignCenter);
    etiquetas_[5] = etiqueta({}, tw(5370, 5130, 1500, 255), Qt::AlignRight | Qt::AlignVCenter);
    etiquetas_[6] = etiqueta({}, tw(195, 870, 1000, 255));
    etiquetas_[7] = etiqueta({}, tw(195, 2850, 1000, 255));
    etiquetas_[8] = etiqueta({}, tw(195, 4800, 1000, 255));
    // The Y labels lie over the canvas; letting the mouse through keeps the coordinate tooltip
    // working beneath them.
    for (int i = 6; i <= 8; ++i) etiquetas_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Shares its place with the X labels and is created after them, so it covers them while it is
    // shown.
    progreso_ = new QProgressBar(c);
    progreso_->setGeometry(tw(180, 5130, 6675, 315));
    progreso_->setTextVisible(false);
    progreso_->hide();

    const char* botones[] = {"F&unción 1", "Fu&nción 2", "Funcione&s 1 y 2"};
    const int izquierdas[] = {180, 2700, 5175};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(botones[i]), c);
        b->setGeometry(tw(izquierdas[i], 5460, 1700, 405));
        // The button's position gives the mode: 1 and 2 plot one function, 3 plots both.
        connect(b, &QPushButton::clicked, this, [this, i] { dibujar(i + 1); });
    }
    crearTeclado(c);
}

void GraphForm::crearTeclado(QWidget* padre) {
    struct Tecla {
        int indice;
        const char* rotulo;
        const char* ayuda;
        int fila, columna;
    };
    // indice is the position of the key's text in the textos table of tecla, so the two tables
    // must change together. The label may differ from what is typed: "sen" has index 8, which
    // inserts "sin", and "ln" has index 4, which inserts "log".
    static const Tecla teclas[] = {
        {9, "X", "Variable X", 0, 1},        {21, "1", "1", 1, 0},          {19, "2", "2", 1, 1},
        {18, "3", "3", 1, 2},                {17, "4", "4", 2, 0},          {16, "5", "5", 2, 1},
        {15, "6", "6", 2, 2},                {14, "7", "7", 3, 0},          {13, "8", "8", 3, 1},
        {12, "9", "9", 3, 2},                {11, ".", "Punto decimal", 4, 0}, {10, "0", "cero", 4, 1},
        {27, "C", "Borra la función", 4, 2}, {23, "+", "Suma", 5, 0},       {22, "-", "resta", 5, 1},
        {0, "*", "Multiplicación", 5, 2},    {25, "(", "Abre paréntesis", 6, 0}, {29, "/", "División", 6, 1},
        {24, ")", "Cierra Paréntesis", 6, 2}, {8, "sen", "Seno", 7, 0},     {7, "cos", "Coseno", 7, 1},
        {6, "tan", "Tangente", 7, 2},        {5, "exp", "Exponencial (e elevado a algo)", 8, 0},
        {4, "ln", "Logaritmo neperiano (base e)", 8, 1}, {3, "atn", "Arcotangente", 8, 2},
        {2, "sqr", "Raiz cuadrada", 9, 0},   {1, "abs", "Valor absoluto", 9, 1},
        {20, "rnd", "Valor aleatorio del 0 al 1", 9, 2}, {26, "int", "Parte entera de un número", 10, 0},
        {28, "^", "X elevado a un valor", 10, 1}, {30, "\\", "División (parte entera del resultado)", 10, 2},
    };
    static const int tops[] = {720, 1200, 1575, 1950, 2325, 2760, 3135, 3570, 3945, 4320, 4695};
    static const int lefts[] = {7020, 7455, 7890};
    for (const Tecla& t : teclas) {
        auto* b = new QPushButton(QString::fromUtf8(t.rotulo), padre);
        b->setToolTip(QString::fromUtf8(t.ayuda));
        // Keys never take the focus: the box keeps its caret and is not checked.
        b->setFocusPolicy(Qt::NoFocus);
        const int left = t.fila == 0 ? 7440 : lefts[t.columna];
        b->setGeometry(tw(left, tops[t.fila], 435, 375));
        const int indice = t.indice;
        connect(b, &QPushButton::clicked, this, [this, indice] { tecla(indice); });
    }
}

void GraphForm::crearMenus() {
    QMenu* utilidades = MenusHerramienta::montar(this, Herramienta::Funciones);
    auto* opciones = new QMenu(QStringLiteral("&Opciones"), this);
    integral_ = opciones->addAction(QStringLiteral("&Area-Integral"));
    integral_->setCheckable(true);
    // By the time triggered arrives Qt has already flipped the check mark. Flipping it back lets
    // alternarArea do the one flip that counts, so the menu and a direct call end alike.
    // setChecked does not emit triggered, so this does not call itself.
    connect(integral_, &QAction::triggered, this, [this] {
        integral_->setChecked(!integral_->isChecked()); // alternarArea sets it
        alternarArea();
    });
    menuBar()->insertMenu(utilidades->menuAction(), opciones);
}

QLineEdit* GraphForm::funcion(int caja) const { return caja == 1 ? text1_ : text2_; }
QLineEdit* GraphForm::intervalo(int extremo) const { return text3_[extremo]; }
QLabel* GraphForm::etiqueta(int i) const { return etiquetas_[i]; }
const QImage& GraphForm::imagen() const { return lienzo_->imagen; }
bool GraphForm::areaActiva() const { return integral_->isChecked(); }

// Writes the normalised text back, records the outcome and, on refusal, sounds, selects the
// offending word and shows the message. It is reached from eventFilter when the box loses the
// focus and from dibujar when the box has not been checked since its last edit.
bool GraphForm::comprobar(int caja) {
    QLineEdit* t = funcion(caja);
    const auto c = GraphFormLogica::ComprobarFuncion(t->text(), caja == 1);
    comprobando_ = true;
    // The text must be replaced before the selection below: the positions count in the normalised
    // text, which can be longer than the typed one, as "ln" becomes "log". For "sen(2X)" the text
    // turns into "sin(2X)" and the selection is 4, length 2.
    if (c.texto != t->text()) t->setText(c.texto);
    comprobando_ = false;
    estado_[caja - 1] = c.aceptada ? Estado::Aceptada : Estado::Rechazada;
    if (!c.aceptada) {
        FuncionesAPI::Sonido();
        // A negative start means the refusal concerns the whole expression, such as its
        // parentheses, and no single word.
        if (c.selInicio >= 0) t->setSelection(c.selInicio, c.selLargo);
        MsgBox(c.mensaje, Msg::OKOnly, QStringLiteral("Abacorvinex"), this);
        retencion_.retener(t);
    }
    return c.aceptada;
}

// Watches focus changes only. Each path ends in the base class, so the boxes still handle their
// own events.
bool GraphForm::eventFilter(QObject* o, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (caja && (caja == text1_ || caja == text2_)) {
        QLineEdit* otra = caja == text1_ ? text2_ : text1_;
        // Focus events that retencion_ says to pass over must not change the keypad target, the
        // bold face or the check state.
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && retencion_.pasaPorAlto(caja))
            return QMainWindow::eventFilter(o, e);
        if (e->type() == QEvent::FocusIn) {
            retencion_.llega(caja);
            // The keypad writes into the box that last had the focus; its keys never take it.
            textoActivo_ = caja == text1_ ? QStringLiteral("Text1") : QStringLiteral("Text2");
            // Bold marks the box the keypad writes to, so exactly one function box should carry it
            // once either has had the focus.
            QFont f = caja->font();
            f.setBold(true);
            caja->setFont(f);
            QFont g = otra->font();
            g.setBold(false);
            otra->setFont(g);
        } else if (e->type() == QEvent::FocusOut) {
            // A context menu or a change of active window, a message box included, also takes the
            // focus away, but the user has not left the box, so those reasons bring no check.
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            // Only a move to the other function box removes the bold here. After a move to a
            // button or an interval box this one is still the keypad's target and stays bold.
            if (QApplication::focusWidget() == otra) {
                QFont f = caja->font();
                f.setBold(false);
                caja->setFont(f);
            }
            // Leaving the box for another control checks it; a refusal keeps the focus there.
            if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason && !comprobando_) {
                comprobando_ = true;
                comprobar(caja == text1_ ? 1 : 2); // a refusal gives the focus back to the box
                comprobando_ = false;
            }
        }
    } else if (caja && e->type() == QEvent::FocusOut) {
        const QString t = GraphFormLogica::NormalizarIntervalo(caja->text());
        if (t != caja->text()) caja->setText(t);
    }
    return QMainWindow::eventFilter(o, e);
}

// Both boxes must pass even when the mode plots only one of them.
void GraphForm::dibujar(int modo) {
    // A box refused when the focus left it for this button stops the command; a
    // box edited since its last check (the focus never left it) is checked now.
    for (int caja = 1; caja <= 2; ++caja) {
        // No message here: the refusal was announced when it happened. The box stays refused until
        // its text changes, which sets it back to unknown.
        if (estado_[caja - 1] == Estado::Rechazada) return;
        if (estado_[caja - 1] == Estado::Desconocido && !comprobar(caja)) return;
    }
    // The interval ends get the user's separator, as leaving their boxes gives them.
    for (QLineEdit* t : text3_) {
        const QString n = GraphFormLogica::NormalizarIntervalo(t->text());
        if (n != t->text()) t->setText(n);
    }
    // Set once the checks have passed but before drawing, so a plot that then fails is still the
    // one alternarArea tries again.
    tag_ = QString::number(modo);
    GraphFormLogica::Peticion p;
    p.modo = modo;
    p.funcion1 = text1_->text();
    p.funcion2 = text2_->text();
    p.desde = text3_[0]->text();
    p.hasta = text3_[1]->text();
    p.area = integral_->isChecked();
    lienzo_->preparar();
    // Paired with the restore right after Dibujar, ahead of the message box, so an error is read
    // with the normal cursor. An early return added between the two would leave the wait cursor
    // on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto r = GraphFormLogica::Dibujar(
        lienzo_->imagen, p,
        [this](int v, int max) {
            // Dibujar reports -1 when the progress is over. The maximum is set only when the bar
            // appears, as it stays the same throughout one plot.
            if (v < 0) {
                progreso_->hide();
                return;
            }
            if (!progreso_->isVisible()) {
                progreso_->setMaximum(max);
                progreso_->show();
            }
            progreso_->setValue(v);
        },
        [this](const QString& t) { setWindowTitle(t); });
    QApplication::restoreOverrideCursor();
    lienzo_->update();
    if (!r.ok) {
        FuncionesAPI::Sonido();
        MsgBox(r.mensaje, Msg::OKOnly, QStringLiteral("Abacorvinex"), this);
        return;
    }
    // Reached only with a good result, so the tooltip scale and the labels are taken from the same
    // plot.
    lienzo_->ponerEscala(r.a, r.b, r.maximo, r.minimo);
    mostrarEtiquetas(r);
}

void GraphForm::mostrarEtiquetas(const GraphFormLogica::Resultado& r) {
    const auto et = GraphFormLogica::EtiquetasEjes(r.a, r.b, r.maximo, r.minimo);
    etiquetas_[3]->setText(et.xIzquierda);
    etiquetas_[4]->setText(et.xCentro);
    etiquetas_[5]->setText(et.xDerecha);
    etiquetas_[6]->setText(et.yArriba);
    etiquetas_[7]->setText(et.yCentro);
    etiquetas_[8]->setText(et.yAbajo);
}

// With no plot requested yet tag_ is empty and only the check mark changes. After mode 3 the
// option also changes, but takes effect with the next plot of a single function.
void GraphForm::alternarArea() {
    integral_->setChecked(!integral_->isChecked());
    if (tag_ == QLatin1String("1") || tag_ == QLatin1String("2")) {
        // The redraw takes the boxes as they stand.
        const Estado guardado[2] = {estado_[0], estado_[1]};
        // dibujar would check an unknown box and stop at a refused one; marking both as accepted
        // skips that for this call. The real states return afterwards, so the next plot button
        // still applies them.
        estado_[0] = estado_[1] = Estado::Aceptada;
        dibujar(tag_.toInt());
        estado_[0] = guardado[0];
        estado_[1] = guardado[1];
    } else if (tag_ == QLatin1String("3")) {
        MsgBox(QStringLiteral("Cuando se visualizan las dos funciones simultáneamente \nno es posible calcular la "
                              "integral ni dibujar su área"),
               Msg::OKOnly, QStringLiteral("Abacorvinex"), this);
    }
}

// Puts the key's text in place of the selection, or at the caret when nothing is selected. Before
// any function box has had the focus textoActivo_ is empty, and the second box is the target.
void GraphForm::tecla(int indice) {
    QLineEdit* destino = textoActivo_.compare(QLatin1String("Text1"), Qt::CaseInsensitive) == 0 ? text1_ : text2_;
    if (indice == 27) {
        destino->clear();
        return;
    }
    // Indexed by the key's indice. The "C" entry only holds position 27, which returned above, so
    // that the later keys keep their numbers.
    static const char* const textos[] = {"*", "abs", "sqr", "atn", "log", "exp", "tan", "cos", "sin", "X", "0",
                                         ".", "9", "8", "7", "6", "5", "4", "3", "2", "rnd", "1", "-", "+",
                                         ")", "(", "int", "C", "^", "/", "\\"};
    if (indice < 0 || indice > 30) return;
    const QString k = QString::fromUtf8(textos[indice]);
    const QString t = destino->text();
    const int inicio = destino->hasSelectedText() ? destino->selectionStart() : destino->cursorPosition();
    const int fin = destino->hasSelectedText() ? destino->selectionEnd() : inicio;
    // With the 3 selected in "Cos(3*X)", positions 4 to 5, key "5" gives "Cos(" + "5" + "*X)".
    // setText moves the caret to the end, so it is placed again after the inserted text, here at
    // 5.
    destino->setText(t.left(inicio) + k + t.mid(fin));
    destino->setCursorPosition(inicio + static_cast<int>(k.size()));
    destino->setFocus();
}

} // namespace abx
