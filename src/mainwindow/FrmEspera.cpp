#include "mainwindow/FrmEspera.h"

#include "platform/Mensajes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
QPointer<FrmEspera>& instancia() {
    static QPointer<FrmEspera> w;
    return w;
}
} // namespace

FrmEspera::FrmEspera(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblEspere_(new QLabel(QString::fromUtf8(TextoDiseno))),
      label2_(new QLabel(QStringLiteral("La operación puede tardar algo, según la velocidad de su "
                                        "ordenador y la cantidad de datos procesados."))),
      progreso_(new QProgressBar),
      detener_(new QPushButton(QStringLiteral("Detener"))) {
    setObjectName(QStringLiteral("FrmEspera"));
    setWindowTitle(QStringLiteral("Kavrelo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(229, 236, 242));
    setPalette(p);
    lblEspere_->setObjectName(QStringLiteral("LblEspere"));
    lblEspere_->setWordWrap(true);
    QFont f = lblEspere_->font();
    f.setBold(true);
    lblEspere_->setFont(f);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setWordWrap(true);
    progreso_->setObjectName(QStringLiteral("ProgressBar1"));
    progreso_->setRange(0, 100);
    progreso_->setValue(0);
    detener_->setObjectName(QStringLiteral("CmdDetener"));
    detener_->setAutoDefault(false);
    detener_->hide();
    auto* imagen = new QLabel;
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    auto* textos = new QVBoxLayout;
    textos->addWidget(lblEspere_);
    textos->addWidget(label2_);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(imagen, 0, Qt::AlignTop);
    arriba->addLayout(textos, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(progreso_);
    todo->addWidget(detener_, 0, Qt::AlignRight);
    setFixedWidth(380);
}

FrmEspera* FrmEspera::Cargar() {
    if (!instancia()) instancia() = new FrmEspera(ventanaPropietaria());
    return instancia();
}

FrmEspera* FrmEspera::Instancia() {
    return instancia();
}

void FrmEspera::Descargar() {
    if (FrmEspera* w = instancia()) {
        instancia() = nullptr;
        w->hide();
        delete w;
    }
}

void FrmEspera::Mostrar() {
    adjustSize();
    if (QWidget* duenio = parentWidget()) {
        const QRect r = duenio->frameGeometry();
        move(r.center() - rect().center());
    }
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FrmEspera::closeEvent(QCloseEvent* e) {
    // Only the caller unloads it.
    if (instancia() == this)
        e->ignore();
    else
        e->accept();
}
