#include "grids/monthly/BotonPaleta.h"

#include "grids/monthly/ColoresHorarios.h"
#include "grids/monthly/HorariosComun.h"

#include <QGridLayout>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QMenu>
#include <QWidgetAction>

BotonPaleta::BotonPaleta(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("PicColorBG"));
    setPopupMode(QToolButton::MenuButtonPopup);
    paleta_ = new QMenu(this);
    paleta_->setObjectName(QStringLiteral("PicPaleta"));
    auto* cuadro = new QWidget(paleta_);
    auto* rejilla = new QGridLayout(cuadro);
    rejilla->setSpacing(4);
    const auto& colores = Horario::paleta();
    for (int i = 0; i < int(colores.size()); ++i) {
        auto* b = new QToolButton(cuadro);
        b->setObjectName(QStringLiteral("lblColor%1").arg(i));
        b->setIcon(HorariosComun::iconoColor(colores[std::size_t(i)]));
        b->setAutoRaise(true);
        const int color = colores[std::size_t(i)];
        connect(b, &QToolButton::clicked, this, [this, color] { elegir(color); });
        rejilla->addWidget(b, i / 5, i % 5);
    }
    auto* automatico = new QToolButton(cuadro);
    automatico->setObjectName(QStringLiteral("Label5"));
    automatico->setText(QStringLiteral("Automático"));
    connect(automatico, &QToolButton::clicked, this, [this] { elegir(0); });
    rejilla->addWidget(automatico, 3, 0, 1, 5);
    auto* accion = new QWidgetAction(paleta_);
    accion->setDefaultWidget(cuadro);
    paleta_->addAction(accion);
    setMenu(paleta_);
    ponerColor(0);
    connect(this, &QToolButton::clicked, this, &BotonPaleta::repetir);
}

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
    const QRect dentro = flecha.adjusted(1, 1, -1, -1);
    const QColor fondo = Varios::ColorAQColor(colorFlecha_);
    p.fillRect(dentro, fondo);
    QStyleOption marca;
    marca.initFrom(this);
    marca.rect = dentro;
    // The arrow in black or white, whichever shows on the colour.
    marca.palette.setColor(QPalette::ButtonText, qGray(fondo.rgb()) < 128 ? Qt::white : Qt::black);
    marca.palette.setColor(QPalette::WindowText, marca.palette.color(QPalette::ButtonText));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &marca, &p, this);
}
