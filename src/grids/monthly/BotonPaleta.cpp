/*
 * Draws the colour swatch and its drop-down palette and turns choices into signals. A click on a
 * square goes through elegir(), which stores the colour with ponerColor() and lets repetir() emit;
 * a click on the swatch goes straight to repetir(). Two colours are kept: color_ is what repetir()
 * sends, colorFlecha_ only what paintEvent() puts behind the arrow.
 */
#include "grids/monthly/BotonPaleta.h"

#include "grids/monthly/ColoresHorarios.h"
#include "grids/monthly/HorariosComun.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QMenu>
#include <QWidgetAction>

BotonPaleta::BotonPaleta(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("PicColorBG"));
    setPopupMode(QToolButton::MenuButtonPopup);
    paleta_ = new QMenu(this);
    paleta_->setObjectName(QStringLiteral("PicPaleta"));
    // 1695 x 1455 twips: three rows of five squares of 195 twips, 300 apart
    // from 120, and "Automático" under them; 15 twips to the pixel.
    auto* cuadro = new QWidget(paleta_);
    cuadro->setFixedSize(113, 97);
    cuadro->setCursor(Qt::PointingHandCursor);
    const auto& colores = Horario::paleta();
    for (int i = 0; i < int(colores.size()); ++i) {
        auto* b = new QToolButton(cuadro);
        b->setObjectName(QStringLiteral("lblColor%1").arg(i));
        // Square 7 is column 2 of row 1: x is 8 + 40 = 48, y is 8 + 20 = 28.
        b->setGeometry(8 + 20 * (i % 5), 8 + 20 * (i / 5), 13, 13);
        b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid black; }")
                             .arg(Varios::ColorAQColor(colores[std::size_t(i)]).name()));
        b->setFocusPolicy(Qt::NoFocus);
        const int color = colores[std::size_t(i)];
        connect(b, &QToolButton::clicked, this, [this, color] { elegir(color); });
    }
    auto* automatico = new QToolButton(cuadro);
    automatico->setObjectName(QStringLiteral("Label5"));
    automatico->setText(QStringLiteral("Automático"));
    automatico->setGeometry(8, 68, 93, 17);
    automatico->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid black; }"));
    automatico->setFocusPolicy(Qt::NoFocus);
    connect(automatico, &QToolButton::clicked, this, [this] { elegir(0); });
    // Lets eventFilter() see the menu's Show event and move it.
    paleta_->installEventFilter(this);
    auto* accion = new QWidgetAction(paleta_);
    accion->setDefaultWidget(cuadro);
    paleta_->addAction(accion);
    setMenu(paleta_);
    // Sets the automatic icon and tool tip; colorFlecha_ stays 0, so the arrow keeps the style's
    // look.
    ponerColor(0);
    connect(this, &QToolButton::clicked, this, &BotonPaleta::repetir);
}

// Emits nothing, so a caller can set the swatch without recolouring the selection.
void BotonPaleta::ponerColor(int color) {
    color_ = color;
    if (color != 0 && color != colorFlecha_) {
        colorFlecha_ = color;
        update();
    }
    setIcon(HorariosComun::iconoColor(color));
    setToolTip(color ? QStringLiteral("Colorear") : QStringLiteral("Color automático"));
}

void BotonPaleta::elegir(int color) {
    // A click on a button inside a QWidgetAction does not close the menu, so it is hidden here,
    // before any slot runs.
    paleta_->hide();
    ponerColor(color);
    repetir();
}

void BotonPaleta::repetir() {
    if (color_) emit colorear(color_);
    else emit quitarColor();
}

void BotonPaleta::paintEvent(QPaintEvent* e) {
    QToolButton::paintEvent(e);
    if (!colorFlecha_) return;
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QRect flecha = style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, this);
    if (flecha.isEmpty()) return;
    QPainter p(this);
    // One pixel less on each side leaves the edge the style drew.
    const QRect dentro = flecha.adjusted(1, 1, -1, -1);
    // Its grey value decides the arrow's colour: pure red gives 87, so white; yellow gives 215, so
    // black.
    const QColor fondo = Varios::ColorAQColor(colorFlecha_);
    p.fillRect(dentro, fondo);
    QStyleOption marca;
    marca.initFrom(this);
    marca.rect = dentro;
    // The arrow in black or white, whichever shows on the colour.
    marca.palette.setColor(QPalette::ButtonText, qGray(fondo.rgb()) < 128 ? Qt::white : Qt::black);
    // Set in both roles, since styles may differ in which one they draw the arrow with.
    marca.palette.setColor(QPalette::WindowText, marca.palette.color(QPalette::ButtonText));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &marca, &p, this);
}

bool BotonPaleta::eventFilter(QObject* o, QEvent* e) {
    if (o == paleta_ && e->type() == QEvent::Show) {
        // Left edge at the swatch's, unless the palette would reach the
        // window's right edge: then 90 twips inside it. Its top stays.
        QWidget* ventana = this;
        // Stops at the top-level window or at the form inside an MDI subwindow, whichever comes
        // first.
        while (ventana->parentWidget() && !ventana->isWindow() &&
               !qobject_cast<QMdiSubWindow*>(ventana->parentWidget()))
            ventana = ventana->parentWidget();
        const int dentro = ventana->mapFromGlobal(mapToGlobal(QPoint(0, 0))).x();
        int x = dentro;
        // In a window 800 wide, a palette 115 wide with its swatch at 700 would reach 815, so x
        // becomes 679.
        if (x + paleta_->width() >= ventana->width()) x = ventana->width() - paleta_->width() - 6;
        paleta_->move(ventana->mapToGlobal(QPoint(x, 0)).x(), paleta_->y());
    }
    return QToolButton::eventFilter(o, e);
}
