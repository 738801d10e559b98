#include "core/VentanaAyuda.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QPointer<VentanaAyuda>& unica() {
    static QPointer<VentanaAyuda> v;
    return v;
}

const char* const TituloAyuda = "Ayuda de Kavrelo";
const char* const TituloPrimerosPasos = "Kavrelo - Primeros pasos";

} // namespace

VentanaAyuda::VentanaAyuda() : QWidget(nullptr, Qt::Window), navegador_(new QTextBrowser(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The help goes with the program: left open, it does not keep it running
    // once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("VentanaAyuda"));
    navegador_->setOpenExternalLinks(true);

    auto* atras = new QPushButton(QStringLiteral("&Atrás"), this);
    auto* adelante = new QPushButton(QStringLiteral("A&delante"), this);
    auto* indice = new QPushButton(QStringLiteral("Í&ndice"), this);
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    atras->setEnabled(false);
    adelante->setEnabled(false);
    connect(atras, &QPushButton::clicked, navegador_, &QTextBrowser::backward);
    connect(adelante, &QPushButton::clicked, navegador_, &QTextBrowser::forward);
    connect(navegador_, &QTextBrowser::backwardAvailable, atras, &QPushButton::setEnabled);
    connect(navegador_, &QTextBrowser::forwardAvailable, adelante, &QPushButton::setEnabled);
    connect(indice, &QPushButton::clicked, this, [this] {
        navegador_->setSource(navegador_->source().resolved(QUrl(QStringLiteral("index.html"))));
    });
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);

    auto* botones = new QHBoxLayout;
    botones->addWidget(atras);
    botones->addWidget(adelante);
    botones->addWidget(indice);
    botones->addStretch();
    botones->addWidget(cerrar);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(botones);
    capa->addWidget(navegador_);
}

void VentanaAyuda::mostrar(const QString& pagina, bool primerosPasos) {
    if (!unica()) unica() = new VentanaAyuda;
    unica()->abrir(pagina, primerosPasos);
}

VentanaAyuda* VentanaAyuda::actual() {
    return unica();
}

QString VentanaAyuda::paginaActual() const {
    return navegador_->source().toLocalFile();
}

void VentanaAyuda::abrir(const QString& pagina, bool primerosPasos) {
    if (!isVisible() || primerosPasos != primerosPasos_)
        resize(primerosPasos ? QSize(520, 600) : QSize(720, 560));
    primerosPasos_ = primerosPasos;
    setWindowTitle(QString::fromUtf8(primerosPasos ? TituloPrimerosPasos : TituloAyuda));
    if (QFileInfo::exists(pagina))
        navegador_->setSource(QUrl::fromLocalFile(pagina));
    else
        navegador_->setHtml(QStringLiteral("<p>No se encuentra la página de ayuda.</p>"));
    acompanarDialogo();
    show();
    raise();
    activateWindow();
    navegador_->setFocus(); // the page reads and scrolls with the keys at once
}

void VentanaAyuda::acompanarDialogo() {
    // A modal dialog blocks every window but its own: asked for from one, the
    // help window goes with that dialog so that it takes keys and clicks
    // while the dialog stays open; asked for from elsewhere it stands alone.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this) modal = nullptr;
    if (modal) modal->winId();
    winId();
    windowHandle()->setTransientParent(modal ? modal->windowHandle() : nullptr);
}
