#include "printing/VistaPrevia.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/ContextosAyuda.h"
#include "core/UtilidadesVentanas.h"
#include "platform/Mensajes.h"
#include "printing/IconoImprimir.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

// The page shown, drawn from its recorded elements at the scale of the zoom.
class PaginaVista : public QWidget {
public:
    PaginaVista(VistaPrevia* vista) : QWidget(nullptr), vista_(vista) {
        setAutoFillBackground(false);
    }
    void mostrar(const PaginaGrabada* pagina, const QSizeF& hojaTwips, double escala) {
        pagina_ = pagina;
        hoja_ = hojaTwips;
        escala_ = escala;
        const double px = escala_ * logicalDpiX() / 1440.0;
        setFixedSize(std::max(1, int(std::lround(hoja_.width() * px))),
                     std::max(1, int(std::lround(hoja_.height() * px))));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!pagina_) return;
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(escala_ * logicalDpiX() / 1440.0, escala_ * logicalDpiY() / 1440.0);
        reproducirPagina(*pagina_, p);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { vista_->alternarZoom(); }

private:
    VistaPrevia* vista_;
    const PaginaGrabada* pagina_ = nullptr;
    QSizeF hoja_;
    double escala_ = 1;
};

void NavegacionVista::ir(const QString& clave) {
    if (clave == QLatin1String("primero")) numPage = 1;
    else if (clave == QLatin1String("atras") && numPage > 1) --numPage;
    else if (clave == QLatin1String("delante") && numPage < TotPages) ++numPage;
    else if (clave == QLatin1String("ultimo")) numPage = std::max(1, TotPages);
}

QString NavegacionVista::etiqueta() const {
    return QStringLiteral(" %1 de %2").arg(numPage).arg(TotPages);
}

double NavegacionVista::escala(int tamanyo, int zoomImpresora, const QSizeF& disponible,
                               const QSizeF& pagina) {
    const double factor = zoomImpresora > 0 ? zoomImpresora / 100.0 : 1.0;
    switch (tamanyo) {
    case 2: return factor;
    case 3: return 0.75 * factor;
    case 4: return 0.5 * factor;
    default: {
        if (pagina.width() <= 0 || pagina.height() <= 0) return 1;
        const double h = disponible.width() / pagina.width();
        const double v = disponible.height() / pagina.height();
        return std::max(0.01, std::min(h, v));
    }
    }
}

VistaPrevia::VistaPrevia(std::vector<PaginaGrabada> paginas, const GeometriaImpresora& geo,
                         QWidget* parent)
    : QDialog(parent ? parent : ventanaPropietaria()), paginas_(std::move(paginas)), geo_(geo) {
    setWindowTitle(QStringLiteral("Vista Previa"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::VistaPrevia);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    nav_.TotPages = static_cast<int>(paginas_.size());

    auto* barra = new QToolBar(this);
    auto accion = [&](const char* clave, const QIcon& icono, const QString& tip) {
        QAction* a = barra->addAction(icono, tip);
        a->setObjectName(QLatin1String(clave));
        a->setToolTip(tip);
        const QString k = QLatin1String(clave);
        connect(a, &QAction::triggered, this, [this, k] { pulsar(k); });
        botones_.emplace_back(k, a);
    };
    accion("ImprimirYa", IconoImprimir(), QStringLiteral("Imprimir"));
    // Offered as the main window's print command is (not without a printer).
    Utilidades::SigueImpresion(botones_.back().second);
    barra->addSeparator();
    accion("primero", style()->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primera página"));
    accion("atras", style()->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Página anterior"));
    etiqueta_ = new QLineEdit(barra);
    etiqueta_->setEnabled(false);
    etiqueta_->setAlignment(Qt::AlignCenter);
    etiqueta_->setFixedWidth(90);
    barra->addWidget(etiqueta_);
    accion("delante", style()->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Página siguiente"));
    accion("ultimo", style()->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última página"));
    barra->addSeparator();
    combo_ = new QComboBox(barra);
    combo_->addItems({QStringLiteral("Ajustar página"), QStringLiteral("100%"),
                      QStringLiteral("75%"), QStringLiteral("50%")});
    combo_->setMinimumWidth(130);
    barra->addWidget(combo_);

    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    QPalette pal = area_->palette();
    pal.setColor(QPalette::Dark, QColor(229, 236, 242));
    area_->setPalette(pal);
    pagina_ = new PaginaVista(this);
    area_->setWidget(pagina_);
    area_->setWidgetResizable(false);
    area_->viewport()->installEventFilter(this);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(barra);
    capa->addWidget(area_, 1);

    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        area_->verticalScrollBar()->setValue(0);
        const int modo = i + 1;
        if (modo == nav_.Tamanyo) return;
        nav_.Tamanyo = modo;
        Estrechar();
    });

    const double tpp = 1440.0 / std::max(1, logicalDpiX());
    if (glbAnchoVistaPrevia > 0 && glbAltoVistaPrevia > 0)
        resize(int(glbAnchoVistaPrevia / tpp), int(glbAltoVistaPrevia / tpp));
    else
        resize(int(8505 / tpp), int(7740 / tpp));
    if (QWidget* p = parentWidget()) move(p->geometry().center() - rect().center());

    actualizarBotones();
    Estrechar();
}

VistaPrevia::~VistaPrevia() = default;

QAction* VistaPrevia::boton(const QString& clave) const {
    for (const auto& [k, a] : botones_)
        if (k == clave) return a;
    return nullptr;
}

void VistaPrevia::actualizarBotones() {
    boton(QStringLiteral("primero"))->setEnabled(nav_.primero());
    boton(QStringLiteral("atras"))->setEnabled(nav_.atras());
    boton(QStringLiteral("delante"))->setEnabled(nav_.delante());
    boton(QStringLiteral("ultimo"))->setEnabled(nav_.ultimo());
    etiqueta_->setText(nav_.etiqueta());
}

void VistaPrevia::pulsar(const QString& clave) {
    if (clave == QLatin1String("ImprimirYa")) {
        done(ImprimirYa);
        return;
    }
    nav_.ir(clave);
    actualizarBotones();
    Estrechar();
    area_->verticalScrollBar()->setValue(0);
}

void VistaPrevia::alternarZoom() {
    combo_->setCurrentIndex(NavegacionVista::dobleClic(combo_->currentIndex()));
}

void VistaPrevia::Estrechar() {
    const PaginaGrabada* p = nav_.numPage >= 1 && nav_.numPage <= nav_.TotPages
                                 ? &paginas_[static_cast<size_t>(nav_.numPage - 1)]
                                 : nullptr;
    const double tpp = 1440.0 / std::max(1, logicalDpiX());
    const QSize vp = area_->viewport()->size();
    const QSizeF disponible((vp.width() - 200 / tpp) * tpp, (vp.height() - 200 / tpp) * tpp);
    const QSizeF hoja(geo_.Width, geo_.Height);
    pagina_->mostrar(p, hoja, NavegacionVista::escala(nav_.Tamanyo, geo_.Zoom, disponible, hoja));
}

bool VistaPrevia::eventFilter(QObject* o, QEvent* e) {
    // The whole-page zoom follows the size of the viewport.
    if (o == area_->viewport() && e->type() == QEvent::Resize && nav_.Tamanyo == 1) Estrechar();
    return QDialog::eventFilter(o, e);
}

// A double click on the background around the page or on the tool bar (none
// of them takes it) reaches the window and toggles the zoom, as one on the page
// does.
void VistaPrevia::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) alternarZoom();
}

void VistaPrevia::done(int r) {
    if (!isMaximized() && !isMinimized()) {
        const double tpp = 1440.0 / std::max(1, logicalDpiX());
        glbAnchoVistaPrevia = static_cast<qint32>(std::lround(frameGeometry().width() * tpp));
        glbAltoVistaPrevia = static_cast<qint32>(std::lround(frameGeometry().height() * tpp));
    }
    QDialog::done(r);
}
