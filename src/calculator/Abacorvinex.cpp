/*
 * Builds the calculator window and turns clicks, typed keys and text edited in the box over the
 * screen into calls on the motor. A handler changes the motor first, then refrescar copies its
 * texts and colour to the labels, and then the focus may move to "="; a 50 ms timer does the same
 * copy so that the message can flash. Keys must be in teclas_ under their name before they are
 * connected or resized, because the later steps look them up there. Positions and sizes are
 * written in twips and go through tw.
 */
#include "calculator/Abacorvinex.h"

#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/TeclaPotencia.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace abx {

namespace {
// tw turns these into a height of 292 px and widths of 209 and 333 px; for example (3140 + 7) / 15
// = 209 in integer division.
constexpr int AltoLienzo = 4380;
constexpr int AnchoEstandar = 3140; // the client area of a 3230-twip window
constexpr int AnchoAvanzado = 4990; // of a 5080-twip window

QFont fuenteTecla(int puntos = 9, bool negrita = false) {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(puntos);
    f.setBold(negrita);
    return f;
}
} // namespace

// The motor is kept by reference and must outlive the window. lienzo_ is declared before the
// labels and the box, so it exists when they take it as parent.
Abacorvinex::Abacorvinex(MotorCalculadora& motor)
    : motor_(motor), lienzo_(new QWidget(this)), pantalla_(new QLabel(lienzo_)), etiqueta_(new QLabel(lienzo_)),
      edicion_(new QLineEdit(lienzo_)), reloj_(new QTimer(this)) {
    motor_.alCargar();
    setObjectName(QStringLiteral("Abacorvinex"));
    setWindowTitle(QStringLiteral("Abacorvinex"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowTitleHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);
    lienzo_->setObjectName(QStringLiteral("lienzo"));
    lienzo_->setAutoFillBackground(true);
    QPalette fondo = lienzo_->palette();
    fondo.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    lienzo_->setPalette(fondo);
    lienzo_->setMouseTracking(true);
    setCentralWidget(lienzo_);

    // Standard keys.
    nuevaTecla(QStringLiteral("Euros"), QStringLiteral("&Euros"), 120, 180, QStringLiteral("Pasar de pts a euros"));
    nuevaTecla(QStringLiteral("Pts"), QStringLiteral("&Pts"), 2040, 180, QStringLiteral("Pasar de euros a pts"));
    const int columnas[] = {120, 720, 1320};
    // 1, 2, 3 on the top row, 7, 8, 9 above C, 0 and the point.
    const int filas[] = {1320, 1920, 2520};
    // d - 1 gives the place in the grid: for 6, 5 % 3 = 2 picks x 1320 and 5 / 3 = 1 picks y 1920.
    for (int d = 1; d <= 9; ++d)
        nuevaTecla(QStringLiteral("Digits%1").arg(d), QString::number(d), columnas[(d - 1) % 3], filas[(d - 1) / 3]);
    nuevaTecla(QStringLiteral("Digits0"), QStringLiteral("0"), 720, 3120);
    nuevaTecla(QStringLiteral("MasMenos"), QStringLiteral("+/-"), 1920, 1320, QStringLiteral("Cambio de signo"));
    nuevaTecla(QStringLiteral("Inverso"), QStringLiteral("1/X"), 2520, 1320, QStringLiteral("Inverso"));
    nuevaTecla(QStringLiteral("Mas"), QStringLiteral("+"), 1920, 1920, QStringLiteral("Suma"));
    nuevaTecla(QStringLiteral("Menos"), QStringLiteral("-"), 2520, 1920, QStringLiteral("Resta"));
    nuevaTecla(QStringLiteral("Multiplica"), QStringLiteral("*"), 1920, 2520, QStringLiteral("Multiplicación"));
    nuevaTecla(QStringLiteral("Divide"), QStringLiteral("/"), 2520, 2520, QStringLiteral("División"));
    nuevaTecla(QStringLiteral("Borrar"), QStringLiteral("C"), 120, 3120);
    nuevaTecla(QStringLiteral("PuntoDecimal"), QStringLiteral("."), 1320, 3120, QStringLiteral("Punto decimal"));
    QPushButton* igual = nuevaTecla(QStringLiteral("Resultado"), QStringLiteral("="), 1920, 3120);
    igual->setFont(fuenteTecla(12, true));

    // Advanced keys, hidden in the standard mode.
    struct Avanzada {
        const char *nombre, *texto, *ayuda;
        int x, y;
        void (MotorCalculadora::*accion)();
    };
    const Avanzada avanzadas[] = {
        {"Factorial", "!", "Factorial de un número", 3120, 1320, &MotorCalculadora::factorial},
        {"Exponencial", "e^x", "El número e elevado a un número", 3720, 1320, &MotorCalculadora::exponencial},
        {"Potencias", "x^y", "El número previamente introducido elevado al que se introducirá a continuación", 4320,
         1320, &MotorCalculadora::potencias},
        {"Seno", "&sen", "Seno de un número (en grados)", 3120, 1920, &MotorCalculadora::seno},
        {"Coseno", "&cos", "Coseno de un número (en grados)", 3720, 1920, &MotorCalculadora::coseno},
        {"Grados", "g&rd", "Pasar de radianes a grados sexagesimales", 4320, 1920, &MotorCalculadora::grados},
        {"LogNatural", "L&n", "Logaritmo neperiano", 3120, 2520, &MotorCalculadora::logNatural},
        {"LogDecimal", "L&og", "Logaritmo decimal", 3720, 2520, &MotorCalculadora::logDecimal},
        {"Radianes", "r&ad", "Pasar de grados a radianes", 4320, 2520, &MotorCalculadora::radianes},
    };
    // The help texts hold accents and need fromUtf8; the object names are plain ASCII. The pointer
    // to member is copied before the capture, so the lambda keeps nothing of the local table,
    // which is gone when the constructor returns.
    for (const Avanzada& a : avanzadas) {
        QPushButton* b = nuevaTecla(QString::fromLatin1(a.nombre), QString::fromUtf8(a.texto), a.x, a.y,
                                    QString::fromUtf8(a.ayuda));
        const auto accion = a.accion;
        connect(b, &QPushButton::clicked, this, [this, accion] { pulsar(accion); });
        b->hide();
        avanzadas_.append(b);
    }

    for (int d = 0; d <= 9; ++d)
        connect(teclas_.value(QStringLiteral("Digits%1").arg(d)), &QPushButton::clicked, this, [this, d] {
            motor_.digito(d);
            refrescar();
            focoAIgual();
        });
    const std::pair<const char*, QChar> operadores[] = {
        {"Mas", QLatin1Char('+')}, {"Menos", QLatin1Char('-')}, {"Multiplica", QLatin1Char('*')}, {"Divide", QLatin1Char('/')}};
    for (const auto& [nombre, signo] : operadores) {
        const QChar s = signo;
        connect(teclas_.value(QString::fromLatin1(nombre)), &QPushButton::clicked, this, [this, s] {
            motor_.operador(s);
            refrescar();
            focoAIgual();
        });
    }
    const std::pair<const char*, void (MotorCalculadora::*)()> simples[] = {
        {"Resultado", &MotorCalculadora::resultado}, {"Borrar", &MotorCalculadora::borrar},
        {"MasMenos", &MotorCalculadora::masMenos},   {"Inverso", &MotorCalculadora::inverso},
        {"PuntoDecimal", &MotorCalculadora::puntoDecimal}, {"Euros", &MotorCalculadora::euros},
        {"Pts", &MotorCalculadora::pts}};
    for (const auto& [nombre, accion] : simples) {
        const auto a = accion;
        connect(teclas_.value(QString::fromLatin1(nombre)), &QPushButton::clicked, this, [this, a] { pulsar(a); });
    }

    // The screen, the editing box and the message line.
    pantalla_->setObjectName(QStringLiteral("Pantalla"));
    pantalla_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pantalla_->setAutoFillBackground(true);
    pantalla_->setBackgroundRole(QPalette::Base);
    pantalla_->setForegroundRole(QPalette::Text);
    pantalla_->setAlignment(Qt::AlignCenter);
    pantalla_->setGeometry(tw(120), tw(720), tw(2895), tw(330));
    pantalla_->setCursor(Qt::IBeamCursor);
    pantalla_->installEventFilter(this);

    edicion_->setObjectName(QStringLiteral("Edicion"));
    edicion_->setFont(fuenteTecla());
    edicion_->setAlignment(Qt::AlignCenter);
    edicion_->setGeometry(tw(3420), tw(120), tw(1335), tw(435));
    edicion_->hide();
    edicion_->installEventFilter(this);
    edicion_->setMouseTracking(true);
    // textChanged is emitted for setText as well as for typing, so a new text put in by
    // abrirEdicion also passes through cambioEdicion.
    connect(edicion_, &QLineEdit::textChanged, this, &Abacorvinex::cambioEdicion);

    etiqueta_->setObjectName(QStringLiteral("Etiqueta"));
    etiqueta_->setAlignment(Qt::AlignCenter);
    etiqueta_->setWordWrap(true);
    etiqueta_->setGeometry(tw(60), tw(3780), tw(3015), tw(555));
    etiqueta_->setToolTip(QStringLiteral("Ir al sitio web del autor"));
    etiqueta_->setMouseTracking(true);
    QFont f = fuenteTecla();
    f.setPointSizeF(8.25);
    f.setBold(true);
    etiqueta_->setFont(f);
    etiqueta_->installEventFilter(this);
    lienzo_->installEventFilter(this);

    // Menus: the advanced mode first in "&Utilidades".
    QMenu* utilidades = MenusHerramienta::montar(this, Herramienta::Calculadora, [this](Herramienta destino) {
        // The destination decides what happens to the message: Prestamos restores it, Funciones
        // leaves it alone and any other tool removes it.
        if (destino == Herramienta::Prestamos) motor_.restablecerMensaje();
        else if (destino != Herramienta::Funciones) motor_.quitarMensaje();
    });
    // The name is given first because the next line finds the action by it. Both lines need montar
    // to have left a menu named mnuArchivo with at least one action.
    findChild<QMenu*>(QStringLiteral("mnuArchivo"))->actions().first()->setObjectName(QStringLiteral("mnuCerrar"));
    connect(findChild<QAction*>(QStringLiteral("mnuCerrar")), &QAction::triggered, this, [this] { motor_.quitarMensaje(); });
    avanzada_ = new QAction(QStringLiteral("&Calculadora avanzada"), this);
    avanzada_->setObjectName(QStringLiteral("mnuAvanzada"));
    avanzada_->setCheckable(true);
    avanzada_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    utilidades->insertAction(utilidades->actions().value(0), avanzada_);
    // triggered does not follow from setChecked(), so checking the action in code alone would not
    // change the layout. The check already has its new state when cambiarModo runs.
    connect(avanzada_, &QAction::triggered, this, &Abacorvinex::cambiarModo);

    // Load: the standard mode, the web address, the screen at once.
    lienzo_->setFixedSize(tw(AnchoEstandar), tw(AltoLienzo));
    // The window takes its size from its contents and the user cannot resize it, so giving the
    // canvas a new size is what resizes the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    teclas_.value(QStringLiteral("Euros"))->setGeometry(tw(120), tw(180), tw(1000), tw(400));
    teclas_.value(QStringLiteral("Pts"))->setGeometry(tw(2040), tw(180), tw(1000), tw(400));
    // 1095 twips cover two key columns, a step of 600 plus a key of 495. In pixels the key runs
    // from 128 to 201, level with the right edge of 1/X at 168 + 33.
    teclas_.value(QStringLiteral("Resultado"))->resize(tw(1095), tw(495));
    // Filtering the whole application catches keys whichever widget of this window has the focus,
    // so typing works right after a button is clicked. Events of other windows come too, and
    // eventFilter has to sort them out.
    qApp->installEventFilter(this);
    connect(reloj_, &QTimer::timeout, this, [this] {
        motor_.parpadeo();
        refrescar();
    });
    reloj_->start(50);
    refrescar();
    igual->setFocus();
}

// The key is 33 px square and belongs to lienzo_. Its name must be unique, since a second insert
// would replace the entry in teclas_, and looking up an unknown name gives a null pointer.
// eventFilter also relies on the names of the digit keys starting with "Digits".
QPushButton* Abacorvinex::nuevaTecla(const QString& nombre, const QString& texto, int x, int y, const QString& ayuda) {
    // A power key shows its caption as a picture.
    QPushButton* b = texto.contains(QLatin1Char('^')) ? new TeclaPotencia(texto, lienzo_) : new QPushButton(texto, lienzo_);
    b->setObjectName(nombre);
    b->setGeometry(tw(x), tw(y), tw(495), tw(495));
    b->setFont(fuenteTecla());
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: #E0E0E0; border: 1px solid #808080; }"
                                    "QPushButton:focus { border: 2px solid #404040; }"
                                    "QPushButton:pressed { background-color: #C8C8C8; }"));
    if (!ayuda.isEmpty()) b->setToolTip(ayuda);
    b->setMouseTracking(true);
    teclas_.insert(nombre, b);
    return b;
}

bool Abacorvinex::modoAvanzado() const { return avanzada_->isChecked(); }

void Abacorvinex::pulsar(void (MotorCalculadora::*tecla)()) {
    (motor_.*tecla)();
    refrescar();
    focoAIgual();
}

// Leaves the focus where it is when the motor says no; teclado moves it to "=" without asking.
void Abacorvinex::focoAIgual() {
    if (motor_.focoAIgual()) teclas_.value(QStringLiteral("Resultado"))->setFocus();
}

void Abacorvinex::refrescar() {
    pantalla_->setText(motor_.pantalla());
    etiqueta_->setText(motor_.etiqueta());
    QColor color = Qt::black;
    if (motor_.colorEtiqueta() == MotorCalculadora::Color::Rojo) color = Qt::red;
    else if (motor_.colorEtiqueta() == MotorCalculadora::Color::Azul) color = Qt::blue;
    QPalette p = etiqueta_->palette();
    p.setColor(QPalette::WindowText, color);
    etiqueta_->setPalette(p);
    // The hand shows just when a click opens the web page: the mouse press branch of eventFilter
    // tests the same hayMensaje.
    etiqueta_->setCursor(motor_.hayMensaje() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void Abacorvinex::cambiarModo() {
    motor_.restablecerMensaje();
    const bool avanzado = avanzada_->isChecked();
    for (QPushButton* b : std::as_const(avanzadas_)) b->setVisible(avanzado);
    lienzo_->setFixedSize(tw(avanzado ? AnchoAvanzado : AnchoEstandar), tw(AltoLienzo));
    // In the advanced mode the key stretches below the extra columns, whose rows end above it: 128
    // + 193 = 321 px, the right edge of the keys at 4320 (288 + 33).
    teclas_.value(QStringLiteral("Resultado"))->resize(tw(avanzado ? 2900 : 1095), tw(495));
    pantalla_->resize(tw(avanzado ? 4680 : 2895), pantalla_->height());
    teclas_.value(QStringLiteral("Euros"))->setGeometry(tw(avanzado ? 370 : 120), tw(180), tw(avanzado ? 1755 : 1355), tw(400));
    teclas_.value(QStringLiteral("Pts"))->setGeometry(tw(avanzado ? 2770 : 1680), tw(180), tw(avanzado ? 1755 : 1355), tw(400));
    etiqueta_->resize(tw(avanzado ? 4560 : 3015), etiqueta_->height());
    adjustSize();
    refrescar();
}

void Abacorvinex::abrirEdicion() {
    // Taken from the screen at each opening, since cambiarModo changes its width.
    edicion_->setGeometry(pantalla_->geometry());
    edicion_->show();
    edicion_->raise();
    edicion_->setFocus();
    edicion_->setText(motor_.abrirEdicion());
}

void Abacorvinex::cambioEdicion(const QString& texto) {
    // setText emits textChanged before it returns, so without this flag each correction would come
    // back to the motor as a new edit.
    if (cambiando_) return;
    const auto r = motor_.cambioEdicion(texto, edicion_->cursorPosition());
    switch (r.tipo) {
    case MotorCalculadora::Edicion::Aceptado:
        if (r.texto != texto) {
            cambiando_ = true;
            edicion_->setText(r.texto);
            cambiando_ = false;
            // setText leaves the cursor at the end; without this line a correction in the middle
            // of the number would throw it there.
            edicion_->setCursorPosition(r.cursor);
        }
        break;
    // The box is hidden before the focus is moved, so the focus loss finds it invisible and
    // cerrarEdicion does not hand its text to the motor.
    case MotorCalculadora::Edicion::Operador:
        // The number before the sign is the entry; the sign presses its key.
        edicion_->hide();
        teclas_.value(QStringLiteral("Resultado"))->setFocus();
        motor_.operador(r.signo);
        refrescar();
        focoAIgual();
        break;
    case MotorCalculadora::Edicion::Rechazado:
        cambiando_ = true;
        edicion_->setText(r.texto);
        cambiando_ = false;
        edicion_->setCursorPosition(r.cursor);
        break;
    }
}

// Runs when the box loses the focus. The test keeps the paths that hid the box themselves, Enter
// and an operator sign, from closing the edit again.
void Abacorvinex::cerrarEdicion() {
    if (!edicion_->isVisible()) return;
    motor_.cierreEdicion(edicion_->text());
    edicion_->hide();
    refrescar();
}

// Returns true when the key was used; false lets it go on to the focused widget, as with the space
// bar, which presses the focused button.
bool Abacorvinex::teclado(QKeyEvent* e) {
    if (edicion_->hasFocus()) return false;
    // Leaves key combinations to the menus: Ctrl+O has to reach the advanced mode action.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    const QChar c = t.size() == 1 ? t.at(0) : QChar();
    bool hecho = true;
    switch (e->key()) {
    case Qt::Key_Backspace: motor_.retroceso(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: motor_.resultado(); break;
    case Qt::Key_Delete:
    case Qt::Key_Escape: motor_.borrar(); break;
    default:
        // isDigit accepts digits of other scripts too, such as Arabic-Indic ones; the limit of 128
        // keeps 0 to 9. When the key gives no single character, c is null and fails all these
        // tests.
        if (c.isDigit() && c.unicode() < 128) motor_.digito(c.digitValue());
        else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/'))
            motor_.operador(c);
        else if (c == QLatin1Char('.') || c == QLatin1Char(',')) motor_.puntoDecimal();
        else hecho = false;
    }
    if (!hecho) return false;
    refrescar();
    teclas_.value(QStringLiteral("Resultado"))->setFocus();
    return true;
}

bool Abacorvinex::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    // Passes over objects that are not widgets and widgets of other windows, popup menus included,
    // as each of those is a window of its own.
    if (!w || w->window() != this) return QMainWindow::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (objeto == edicion_) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter hands in the text here and goes no further, so teclado does not call
                // resultado for the same key.
                motor_.enterEdicion(edicion_->text());
                edicion_->hide();
                motor_.cierreEdicion(QString()); // the focus loss that follows Enter converts nothing
                refrescar();
                teclas_.value(QStringLiteral("Resultado"))->setFocus();
                return true;
            }
            return false;
        }
        if (teclado(static_cast<QKeyEvent*>(evento))) return true;
        break;
    case QEvent::KeyRelease:
        // Read on release because the filter sees the press before the box has moved its cursor.
        if (objeto == edicion_) motor_.posicionCursor(edicion_->cursorPosition());
        break;
    case QEvent::MouseButtonPress:
        if (objeto == edicion_) motor_.posicionCursor(edicion_->cursorPosition());
        else if (objeto == pantalla_) {
            abrirEdicion();
            return true;
        } else if (objeto == etiqueta_ && !motor_.hayMensaje()) {
            FuncionesAPI::IrWeb();
            return true;
        }
        break;
    // With mouse tracking on, moves arrive with no button held. The message line asks for the link
    // colour, the canvas and the digit keys take it back, and over the remaining widgets, the
    // editing box apart, the break skips the refresh.
    case QEvent::MouseMove:
        if (objeto == edicion_) motor_.posicionCursor(edicion_->cursorPosition());
        else if (objeto == etiqueta_) motor_.colorEnlace(true);
        else if (objeto == lienzo_ || objeto->objectName().startsWith(QLatin1String("Digits"))) motor_.colorEnlace(false);
        else break;
        refrescar();
        break;
    case QEvent::FocusOut:
        if (objeto == edicion_) {
            const auto razon = static_cast<QFocusEvent*>(evento)->reason();
            // A popup, such as the box's context menu, or a switch to another window leaves the
            // edit open; any other focus loss closes it and hands in the number.
            if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) cerrarEdicion();
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

} // namespace abx
