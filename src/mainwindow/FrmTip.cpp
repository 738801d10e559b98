#include "mainwindow/FrmTip.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

FrmTip::FrmTip(QWidget* parent, const QString& rutaTips)
    : QDialog(parent), picture1_(new QFrame),
      label1_(new QLabel(QStringLiteral("     ¿Sabía que..."))), lblTipText_(new QLabel),
      chk_(new QCheckBox(QStringLiteral("&Mostrar sugerencias al iniciar"))),
      cmdOK_(new QPushButton(QStringLiteral("&Aceptar"))),
      cmdNextTip_(new QPushButton(QStringLiteral("&Siguiente sugerencia"))) {
    ErrorScope scope("frmTip \\ Form_Load");
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Sugerencia"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Sugerencias);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet(
        QStringLiteral("QDialog, QPushButton, QCheckBox { background-color: rgb(231, "
                       "251, 250); } QFrame#Picture1 { background-color: palette(base); }"));
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setFrameShape(QFrame::StyledPanel);
    label1_->setObjectName(QStringLiteral("Label1"));
    lblTipText_->setObjectName(QStringLiteral("lblTipText"));
    lblTipText_->setWordWrap(true);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(9.75);
    label1_->setFont(f);
    lblTipText_->setFont(f);
    chk_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdNextTip_->setObjectName(QStringLiteral("cmdNextTip"));
    auto* image1 = new QLabel;
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* image2 = new QLabel;
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));

    auto* textos = new QVBoxLayout;
    textos->addWidget(label1_);
    textos->addWidget(lblTipText_, 1);
    auto* panel = new QHBoxLayout(picture1_);
    panel->addWidget(image1, 0, Qt::AlignTop);
    panel->addLayout(textos, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(cmdOK_);
    botones->addWidget(cmdNextTip_);
    botones->addStretch();
    botones->addWidget(image2, 0, Qt::AlignHCenter);
    auto* centro = new QHBoxLayout;
    centro->addWidget(picture1_, 1);
    centro->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(centro, 1);
    todo->addWidget(chk_);
    picture1_->setMinimumSize(330, 150);

    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdNextTip_, &QPushButton::clicked, this, &FrmTip::cmdNextTip_Click);

    try {
        chk_->setChecked(glbOpciones.MostrarTips);
        sugerencias_.LoadTips(rutaTips);
    } catch (...) {
        manejarYSeguir();
    }
}

bool FrmTip::DisplayCurrentTip() {
    ErrorScope scope("frmTip \\ DisplayCurrentTip");
    try {
        if (sugerencias_.actual() == 0) {
            done(QDialog::Rejected); // the unseen window stores the check box as it was
            return false;
        }
        lblTipText_->setText(sugerencias_.textoActual());
        exec();
        return true;
    } catch (...) {
        manejarYSeguir();
    }
    return false;
}

void FrmTip::MostrarBienvenida(const QString& texto) {
    ErrorScope scope("frmTip \\ Bienvenida");
    try {
        cmdNextTip_->hide();
        label1_->setText(texto);
        label1_->setWordWrap(true);
        label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lblTipText_->hide();
        picture1_->setMinimumSize(520, 300);
        exec();
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmTip::cmdNextTip_Click() {
    ErrorScope scope("frmTip \\ cmdNextTip_Click");
    try {
        sugerencias_.DoNextTip();
        lblTipText_->setText(sugerencias_.textoActual());
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmTip::done(int r) {
    glbOpciones.MostrarTips = chk_->isChecked();
    QDialog::done(r);
}

void FrmTip::MostrarSugerencia() {
    FrmTip tip(ventanaPropietaria());
    tip.DisplayCurrentTip();
}
