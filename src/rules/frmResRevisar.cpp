/*
 * Window that shows the findings of a review in a table, with a toolbar above and a status line
 * below. poner hands the rows to the model and then writes the titles, column widths and status
 * text from the model's own counts. Printing, text export, workbook export and toolbar clicks all
 * go through the short-lived object that salida builds around the table. The window size survives
 * between openings in two global settings, which closeEvent writes and sizeHint reads.
 */
#include "rules/frmResRevisar.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "core/modHTMLHelp.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "printing/ListaEnPantalla.h"
#include "rules/ModeloResultados.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int kMaxFilasImpresion = 1600;
// A twip is 1/1440 of an inch, so a pixel at 96 dots per inch is 15 of them. The stored window
// sizes use this unit, and both directions of the conversion must use the same factor.
constexpr int kTwipsPorPixel = 15;

// The month name comes from the default locale, not from a fixed language.
QString diaLargo(int dia) {
    return QLocale().toString(DiaNumero::aFecha(dia), QStringLiteral("dd-MMM-yyyy"));
}
} // namespace

frmResRevisar::frmResRevisar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmResRevisar"));
    setWindowTitle(QStringLiteral("Resultados de la revisión"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ResultadosRevision);
    resize(sizeHint());

    barra_ = new QToolBar(this);
    // The first text of each entry is the key that the click handler receives. "Imprimir" is also
    // the object name looked up below, so the two must be changed together.
    ListaEnPantalla::ponerBotones(barra_,
                                  {
                                      {"Imprimir", "Imprime la estadistica actual", ListaEnPantalla::IconoImprimir},
                                      {"Exportar", "Exporta en formato texto", QStyle::SP_FileIcon, true},
                                      {"ExpExcel", "Exporta a Excel", QStyle::SP_FileDialogDetailedView},
                                  },
                                  [this](const QString& clave) { botonBarra(clave); });
    // "Imprimir" follows the main window's print command (off without a printer).
    if (auto* v = VentanaPrincipal())
        if (auto* p = qobject_cast<Principal*>(v->ventana()))
            if (QAction* imprimir = p->accion(QStringLiteral("mnuImprimir")))
                barra_->findChild<QAction*>(QStringLiteral("Imprimir"))->setEnabled(imprimir->isEnabled());

    modelo_ = new ModeloResultados(this);
    lista_ = new SinBusqueda<QTableView>(this);
    lista_->setObjectName(QStringLiteral("ResRevisar"));
    lista_->setModel(modelo_);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->verticalHeader()->hide();
    // One fixed height for all rows, which works because word wrap is off: a font 16 pixels high
    // gives rows of 22.
    lista_->verticalHeader()->setDefaultSectionSize(lista_->fontMetrics().height() + 6);
    lista_->setShowGrid(false);
    lista_->setWordWrap(false);
    // The model handles the click first because it settles the direction that the header arrow
    // then shows.
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        modelo_->clicCabecera(c);
        lista_->horizontalHeader()->setSortIndicatorShown(true);
        lista_->horizontalHeader()->setSortIndicator(c, modelo_->direccion());
        lista_->scrollToTop();
    });
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("StatusBar1"));
    estado_->setFrameShape(QFrame::StyledPanel);

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(barra_);
    // The stretch factor gives the table all the spare height; the toolbar and the status line
    // keep their own.
    capas->addWidget(lista_, 1);
    capas->addWidget(estado_);
    // A holiday dragged out of the holidays window and dropped here goes back to it.
    ArrastreFestivos::RecibirEn(lista_);
    ArrastreFestivos::RecibirEn(estado_);
}

// The size kept from the last closing, else the window's own.
QSize frmResRevisar::sizeHint() const {
    // Both stored sizes must be positive, or both are ignored. They are in twips, so 12000 by 9000
    // opens at 800 by 600 pixels.
    if (glbAnchoResRevisar > 0 && glbAltoResRevisar > 0)
        return {glbAnchoResRevisar / kTwipsPorPixel, glbAltoResRevisar / kTwipsPorPixel};
    // 9900 / 15 and 7275 / 15 give 660 by 485 pixels.
    return {9900 / kTwipsPorPixel, 7275 / kTwipsPorPixel};
}

frmResRevisar::~frmResRevisar() {
    // Takes the window out of the registry as it dies, so that no pointer to it is left there.
    RegistroVistas::instancia().quitar(this);
}

void frmResRevisar::poner(Resultados filas, int inicio, int fin, bool detenida, std::size_t total) {
    setWindowTitle(QStringLiteral("Resultados de la revisión (") + diaLargo(inicio) + QStringLiteral(" al ") +
                   diaLargo(fin) + QStringLiteral(")"));
    // With a frame around this widget the frame's title has to be set as well; setting only this
    // widget's would leave the frame's unchanged.
    if (QWidget* marco = parentWidget()) marco->setWindowTitle(windowTitle());
    // A limit of zero or less in the options falls back to 600 rows. The total goes along because
    // the status text may have to report more findings than the table holds.
    modelo_->poner(std::move(filas), glbOpciones.FilasMaxRevision > 0 ? glbOpciones.FilasMaxRevision : 600, total);
    // The new rows have not been sorted by a click, so an arrow left from the earlier results
    // would be wrong.
    lista_->horizontalHeader()->setSortIndicatorShown(false);
    // The columns as wide as their texts, so that a printout or an export
    // shows whole messages.
    lista_->resizeColumnsToContents();
    // Room for the sort mark beside a header.
    for (int c = 0; c < modelo_->columnCount(); ++c) lista_->setColumnWidth(c, lista_->columnWidth(c) + 16);
    const QString n = QString::number(modelo_->total());
    // A total of 2500 with 600 rows kept reads "2500 resultados. Sólo se muestran 600 filas.",
    // while 40 findings that all fit read "40 resultados".
    QString t = modelo_->total() > std::size_t(modelo_->rowCount())
                    ? n + QStringLiteral(" resultados.") + QStringLiteral(" Sólo se muestran ") +
                          QString::number(modelo_->rowCount()) + QStringLiteral(" filas.")
                    : n + QStringLiteral(" resultados");
    if (detenida) t += QStringLiteral(" Revisión detenida antes de terminar.");
    estado_->setText(t);
}

void frmResRevisar::ImprimeMe() {
    ErrorScope scope("frmResRevisar \\ ImprimeMe");
    try {
        // Exactly 1600 rows still print; 1601 stop here, before any output starts.
        if (modelo_->rowCount() > kMaxFilasImpresion) {
            MsgBox(QStringLiteral("Hay demasiadas filas para imprimir.\r\n\r\nIntroduzca un intervalo menor\r\n"
                                  "o restrinja la revisión."),
                   Msg::Information, QStringLiteral("Kavrelo"));
            return;
        }
        salida().imprimir(QStringLiteral("Resultados de la Revisión"));
    } catch (...) {
        manejarYRelanzar();
    }
}

void frmResRevisar::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

double frmResRevisar::tamanoFuenteImpresion() const {
    return salida().tamanoFuente();
}

bool frmResRevisar::exportarTexto() {
    salida().exportarTexto();
    return true;
}

void frmResRevisar::desactivada() {
    Utilidades::RestStatusBar();
}

void frmResRevisar::exportarExcel() {
    salida().exportarHoja();
}

void frmResRevisar::botonBarra(const QString& clave) {
    ErrorScope scope("frmResRevisar \\ Toolbar1_ButtonClick");
    intentar([&] { salida().boton(clave); });
}

// Built afresh for each call, so nothing is kept here between one print or export and the next.
ListaEnPantalla frmResRevisar::salida() const {
    return {lista_, ExportarListas::VentanaInforme::ResRevisar};
}

void frmResRevisar::keyPressEvent(QKeyEvent* e) {
    // Escape closes the surrounding frame when there is one, since closing only this widget would
    // leave the frame open. Other keys take the normal QWidget route.
    if (e->key() == Qt::Key_Escape) {
        if (QWidget* marco = parentWidget())
            marco->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmResRevisar::closeEvent(QCloseEvent* e) {
    Utilidades::RestStatusBar();
    // Being minimized or maximized is a state of the frame, so the parent is asked when there is
    // one. In either state the stored values stay as they were, and the next opening uses the last
    // normal size.
    const QWidget* ventana = parentWidget() ? parentWidget() : this;
    if (!ventana->isMinimized() && !ventana->isMaximized()) {
        // The size saved is this widget's own, not the frame's: 660 pixels are stored as 9900,
        // which sizeHint turns back into 660.
        glbAnchoResRevisar = width() * kTwipsPorPixel;
        glbAltoResRevisar = height() * kTwipsPorPixel;
    }
    QWidget::closeEvent(e);
}
