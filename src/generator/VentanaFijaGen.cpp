#include "generator/VentanaFijaGen.h"
#include "generator/ImagenAsistente.h"

#include "core/ContextosAyuda.h"
#include "core/modHTMLHelp.h"
#include "generator/ColoresAsistente.h"
#include "generator/EntradaPanelGen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

VentanaFijaGen::VentanaFijaGen(const QString& nombre, const QString& titulo, const QString& leyenda, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      entradas_(EntradaPanelGen::Panel(this)), vista_(new QVBoxLayout), modo_(new QLabel(this)) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    setModal(false);
    ColoresAsistente::PonerFondo(this);
    modHTMLHelp::PonerContexto(this, ContextosAyuda::GeneracionResultado);
    setFixedSize(Tamano);

    auto* l = new QVBoxLayout(this);
    // Its size is its own, not its contents'.
    l->setSizeConstraint(QLayout::SetNoConstraint);
    auto* ley = new QLabel(leyenda, this);
    ley->setObjectName(QStringLiteral("lblLeyenda"));
    ley->setWordWrap(true);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(ImagenAsistente::Crear(this), 0, Qt::AlignTop);
    cabecera->addWidget(ley, 1);
    l->addLayout(cabecera);

    auto* centro = new QHBoxLayout;
    auto* lado = new QVBoxLayout;
    lado->addStretch();
    for (int i = 0; i < entradas_.size(); ++i) {
        lado->addWidget(entradas_[i]);
        connect(entradas_[i], &QPushButton::clicked, this, [this, i] { entradaPulsada(i); });
    }
    lado->addStretch();
    centro->addLayout(lado);

    modo_->setObjectName(QStringLiteral("LblModo"));
    QFont f = modo_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 9.75 / 8.25);
    modo_->setFont(f);
    modo_->setAlignment(Qt::AlignCenter);
    vista_->addWidget(modo_);
    centro->addLayout(vista_, 1);
    l->addLayout(centro, 1);

    auto* pie = new QHBoxLayout;
    auto* cancelar = cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto* volver = new QPushButton(QStringLiteral("< &Volver"), this);
    auto* sig = new QPushButton(QStringLiteral("&Finalizar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancel"));
    volver->setObjectName(QStringLiteral("cmdVolver"));
    sig->setObjectName(QStringLiteral("cmdSig"));
    volver->setToolTip(QStringLiteral("Volver al resultado de la simulación"));
    sig->setToolTip(QStringLiteral("Introducir en la empresa  los turnos generados."));
    for (QPushButton* b : {cancelar, volver, sig}) {
        // Pale violet (&HFFE5F4), never taking Enter for itself.
        QPalette p = b->palette();
        p.setColor(QPalette::Button, QColor(244, 229, 255));
        b->setPalette(p);
        b->setAutoDefault(false);
    }
    pie->addWidget(cancelar);
    pie->addStretch();
    pie->addWidget(volver);
    pie->addWidget(sig);
    l->addLayout(pie);
    connect(cancelar, &QPushButton::clicked, this, &VentanaFijaGen::cancelar);
    connect(volver, &QPushButton::clicked, this, &VentanaFijaGen::volver);
    connect(sig, &QPushButton::clicked, this, &VentanaFijaGen::finalizar);
}

void VentanaFijaGen::ponerVista(QWidget* vista) {
    vista_->addWidget(vista, 1);
    setTabOrder(entradas_.last(), vista);
    setTabOrder(vista, cancelar_);
}

void VentanaFijaGen::mostrar(const QWidget* vecina) {
    if (!colocada_) {
        // Centred on the screen, its frame included: before it is framed the
        // frame is taken to be like the neighbour's.
        colocada_ = true;
        QSize marco = frameGeometry().size() - size();
        if (marco.isNull() && vecina) marco = vecina->frameGeometry().size() - vecina->size();
        const QScreen* s = vecina && vecina->screen() ? vecina->screen() : QGuiApplication::primaryScreen();
        if (s) {
            const QRect area = s->availableGeometry();
            const QSize exterior = size() + marco;
            move(area.left() + (area.width() - exterior.width()) / 2,
                 area.top() + (area.height() - exterior.height()) / 2);
        }
    }
    show();
    raise();
    activateWindow();
}

void VentanaFijaGen::closeEvent(QCloseEvent* e) {
    // The close box goes back to the preview as "Volver" does; the preview
    // decides what becomes of this window.
    e->ignore();
    emit volver();
}

void VentanaFijaGen::reject() { emit cancelar(); }
