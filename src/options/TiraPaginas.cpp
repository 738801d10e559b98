/*
 * Imitates a row of three tabs with labels and thin coloured widgets. The constructor creates the
 * pieces and filters the events of every label; a left press on one emits pulsada with the tab's
 * number. The press does not change the strip itself: the look changes only in seleccionar, which
 * the owner calls once the page has really changed. There is no layout, so resizeEvent places
 * every piece through colocar.
 */
#include "options/TiraPaginas.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QColor GrisLineas(153, 153, 153); // &H00999999
constexpr int GruesoLinea = 2;

QWidget* linea(QWidget* padre, const char* nombre) {
    auto* l = new QWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    // A plain child widget paints no background of its own, so without this the line would be
    // invisible.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, GrisLineas);
    l->setPalette(p);
    return l;
}

} // namespace

TiraPaginas::TiraPaginas(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("TiraPaginas"));
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(AltoTira);
    const char* fondos[] = {"LblGeneralesBack", "LblRevisionStatsBack", "LblImprimirExportBack"};
    const char* titulos[] = {"LblGenerales", "LblRevisionStats", "LblImprimirExport"};
    const char* textos[] = {"Generales", "Revisión-Estadísticas", "Imprimir - Exportar"};
    for (std::size_t i = 0; i < 3; ++i) {
        fondos_[i] = new QLabel(this);
        fondos_[i]->setObjectName(QString::fromLatin1(fondos[i]));
        titulos_[i] = new QLabel(QString::fromUtf8(textos[i]), this);
        titulos_[i]->setObjectName(QString::fromLatin1(titulos[i]));
        titulos_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont f = titulos_[i]->font();
        f.setPointSizeF(9.75);
        titulos_[i]->setFont(f);
        for (QLabel* l : {fondos_[i], titulos_[i]}) {
            l->setFocusPolicy(Qt::NoFocus);
            l->installEventFilter(this);
        }
    }
    inferiores_ = {linea(this, "LInfIzda"), linea(this, "LInfCentral"), linea(this, "LInfDcha")};
    separadores_ = {linea(this, "LVertIzda"), linea(this, "LVertDcha")};
    // Captions over their backgrounds, the lines over both.
    for (QLabel* t : titulos_) t->raise();
    for (QWidget* l : inferiores_) l->raise();
    for (QWidget* l : separadores_) l->raise();
    // Gives the pieces their first look, which the creation loop leaves unset.
    seleccionar(0);
}

void TiraPaginas::seleccionar(int pagina) {
    pagina_ = pagina;
    for (std::size_t i = 0; i < 3; ++i) {
        const bool elegida = int(i) == pagina;
        // The chosen tab lets the dialog's colour (the pages' colour) through.
        fondos_[i]->setAutoFillBackground(!elegida);
        QPalette pf = fondos_[i]->palette();
        // The colours come from the strip's own palette at the time of the call.
        pf.setColor(QPalette::Window, palette().color(QPalette::Button));
        fondos_[i]->setPalette(pf);
        QFont f = titulos_[i]->font();
        f.setBold(elegida);
        titulos_[i]->setFont(f);
        QPalette pt = titulos_[i]->palette();
        pt.setColor(QPalette::WindowText, elegida ? QColor(Qt::black) : palette().color(QPalette::ButtonText));
        titulos_[i]->setPalette(pt);
        // The missing line is what joins the chosen tab to its page. A number outside 0 to 2 would
        // leave no tab chosen and all three lines showing.
        inferiores_[i]->setVisible(!elegida);
        fondos_[i]->update();
    }
}

void TiraPaginas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    colocar();
}

// A third of the width per tab; captions 90 twips below the tab's top; the
// bottom lines at the tab's foot, the separators between the tabs.
void TiraPaginas::colocar() {
    // The division drops the remainder: at a width of 500 each tab gets 166, and the last bottom
    // line takes 500 - 332 = 168 to reach the right edge.
    const int w = width() / 3;
    for (int i = 0; i < 3; ++i) {
        fondos_[std::size_t(i)]->setGeometry(i * w, 0, w, AltoPestana);
        // The caption starts 6 pixels down and loses the same 6 in height, 26 - 6 = 20, so it ends
        // level with its background.
        titulos_[std::size_t(i)]->setGeometry(i * w, 90 / 15, w, AltoPestana - 90 / 15);
    }
    inferiores_[0]->setGeometry(0, AltoPestana, w, GruesoLinea);
    inferiores_[1]->setGeometry(w, AltoPestana, w, GruesoLinea);
    inferiores_[2]->setGeometry(2 * w, AltoPestana, width() - 2 * w, GruesoLinea);
    separadores_[0]->setGeometry(w, 0, GruesoLinea, AltoPestana);
    separadores_[1]->setGeometry(2 * w, 0, GruesoLinea, AltoPestana);
}

bool TiraPaginas::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // The caption covers its background except for the top 6 pixels, so both labels have to be
        // compared for the whole tab to react.
        for (int i = 0; i < 3; ++i)
            if (objeto == fondos_[std::size_t(i)] || objeto == titulos_[std::size_t(i)]) {
                emit pulsada(i);
                return true;
            }
    }
    return QWidget::eventFilter(objeto, e);
}
