/*
 * Shows a report of four HTML sections, one at a time, and reduces the same sections to plain text
 * for printing and exporting. Mostrar gets the window through the view registry, then cargar
 * stores the sections, shows the first and lays out the children for the mode. A click on a
 * section label reaches verSeccion through eventFilter. Printing and exporting start from texto(),
 * whichever section is on screen; copying uses it when nothing is selected. The mode decides the
 * title, the layout, the help topic and whether the labels are visible.
 */
#include "mergesplit/frmInformeFusion.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesTexto.h"
#include "core/VentanaPrincipal.h"
#include "core/modHTMLHelp.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Disco.h"
#include "platform/Mensajes.h"
#include "printing/Imprimir.h"
#include "printing/frmImpresora.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>

namespace {

// Index i means the same section in these two arrays, in etiquetas_ and in secciones_, so a change
// of order has to be made in all four.
constexpr const char* NombresSecciones[4] = {"Resumen", "Empleados", "Tipos turno", "Turnos"};
constexpr const char* ObjetosSecciones[4] = {"LblRes", "LblEmpl", "LblTipos", "LblTurnos"};
const QColor AzulEtiqueta(0, 0, 204);
const QColor RojoEtiqueta(204, 0, 0);

// QTextDocument resolves the markup; then trailing spaces and the blank lines at both ends go,
// while indentation and inner blank lines stay. Lines "", "A  ", "", "B", "" come out as "A", "",
// "B".
QString textoPlano(const QString& html) {
    if (html.isEmpty()) return {};
    QTextDocument doc;
    doc.setHtml(html);
    QStringList lineas = doc.toPlainText().split(QLatin1Char('\n'));
    // Trimming comes before the blank lines are dropped, so that a line holding nothing but spaces
    // counts as empty in the two loops that follow.
    for (QString& l : lineas) {
        while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
    }
    while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    while (!lineas.isEmpty() && lineas.first().isEmpty()) lineas.removeFirst();
    return lineas.join(QLatin1Char('\n'));
}

void pintarEtiqueta(QLabel* l, bool activa) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, activa ? RojoEtiqueta : AzulEtiqueta);
    l->setPalette(p);
    QFont f = l->font();
    f.setUnderline(activa);
    l->setFont(f);
}

// The main window's print command is off without a printer; the report's
// "Imprimir" follows it.
bool impresionPrincipal() {
    IVentanaPrincipal* v = VentanaPrincipal();
    const QAction* a = v && v->ventana() ? v->ventana()->findChild<QAction*>(QStringLiteral("mnuImprimir"))
                                         : nullptr;
    // Without a main window or without that action the answer is true, so the report's button
    // stays enabled.
    return !a || a->isEnabled();
}

} // namespace

frmInformeFusion::frmInformeFusion(QWidget* parent)
    : QWidget(parent), barra_(new QToolBar(this)), titulo_(new QLabel(this)), rtb_(new QTextBrowser(this)) {
    setObjectName(QString::fromLatin1(Clase));
    // Closing the window destroys it, so the pointer that Mostrar returns is good only while the
    // window is open.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Informe"));
    // A plain child widget does not paint its own background; without this the palette colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(229, 236, 242));
    setPalette(fondo);

    barra_->setObjectName(QStringLiteral("Toolbar1"));
    struct Boton {
        const char* clave;
        const char* ayuda;
        QStyle::StandardPixmap icono;
    };
    // The order matters: the connections below and Mostrar reach the buttons by their position in
    // actions(), with "Imprimir" at 0.
    const Boton botones[] = {
        {"Imprimir", "Imprime el informe actual", QStyle::SP_DialogSaveButton},
        {"Exportar", "Exporta el informe a un archivo de texto", QStyle::SP_FileDialogDetailedView},
        {"Copiar", "Copia la selección en el portapapeles de Windows", QStyle::SP_FileDialogContentsView},
        {"Ayuda", "Ayuda sobre este informe", QStyle::SP_DialogHelpButton},
    };
    for (const Boton& b : botones) {
        QAction* a = barra_->addAction(style()->standardIcon(b.icono), QString::fromUtf8(b.clave));
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(QString::fromUtf8(b.ayuda));
    }
    barra_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra_->setIconSize(QSize(16, 16));
    connect(barra_->actions()[0], &QAction::triggered, this, [this] { imprimirInforme(); });
    connect(barra_->actions()[1], &QAction::triggered, this, [this] { exportarInforme(); });
    connect(barra_->actions()[2], &QAction::triggered, this, [this] { copiar(); });
    // The mode is read at the moment of the click, so a window reused for the other kind of report
    // opens the topic of the report it now shows.
    connect(barra_->actions()[3], &QAction::triggered, this, [this] {
        modHTMLHelp::MuestraAyuda(modo_ == Modo::Division ? 3 : 2);
    });

    titulo_->setObjectName(QStringLiteral("Label1"));
    titulo_->setAlignment(Qt::AlignCenter);
    QFont ft = titulo_->font();
    ft.setBold(true);
    ft.setPointSizeF(12);
    titulo_->setFont(ft);

    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(NombresSecciones[i]), this);
        l->setObjectName(QString::fromLatin1(ObjetosSecciones[i]));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setCursor(Qt::PointingHandCursor);
        l->setMouseTracking(true);
        // QLabel has no clicked signal; eventFilter supplies the click and the highlight under the
        // pointer.
        l->installEventFilter(this);
        pintarEtiqueta(l, false);
        etiquetas_[i] = l;
    }
    rtb_->setObjectName(QStringLiteral("RTB"));
    // With links open, QTextBrowser would navigate to the target of a clicked link and replace the
    // report.
    rtb_->setOpenLinks(false);
    setMinimumSize(360, 280);
    resize(sizeHint());
}

// Takes the window out of the registry that Mostrar searches for an open one.
frmInformeFusion::~frmInformeFusion() { RegistroVistas::instancia().quitar(this); }

frmInformeFusion* frmInformeFusion::Mostrar(Modo modo, const SeccionesInforme& secciones) {
    RegistroVistas& vistas = RegistroVistas::instancia();
    if (!vistas.tieneFabrica(QString::fromLatin1(Clase)))
        vistas.ponerFabrica(QString::fromLatin1(Clase), [] { return new frmInformeFusion; });
    // A window left open by an earlier report keeps the help topic and the
    // state of "Imprimir" it took when it was made.
    const bool nueva = vistas.buscar(QString::fromLatin1(Clase)) == nullptr;
    // Whether a window already existed had to be asked before this call, which may create it. The
    // cast also gives null when the view returned is of another class.
    auto* w = dynamic_cast<frmInformeFusion*>(Ventanas::AbrirVista(QString::fromLatin1(Clase)));
    if (!w) return nullptr;
    // 9000 / 15 is 600 and 7000 / 15 rounds to 467, the same size as sizeHint(). A reused window
    // keeps the size the user gave it.
    if (nueva) {
        // 9000 x 7000 twips, its frame included.
        QWidget* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        (marco ? marco : w)->resize(qRound(9000 / 15.0), qRound(7000 / 15.0));
        modHTMLHelp::PonerContexto(w, modo == Modo::Division ? ContextosAyuda::DividirEmpresa
                                                              : ContextosAyuda::CombinarEmpresas);
        w->barra_->actions()[0]->setEnabled(impresionPrincipal());
    }
    w->cargar(modo, secciones);
    return w;
}

// The mode is stored first because colocar depends on it. The explicit call to colocar is needed
// since a reused window can change mode without any resize event.
void frmInformeFusion::cargar(Modo modo, const SeccionesInforme& s) {
    modo_ = modo;
    secciones_ = {s.resumen, s.empleados, s.tipos, s.turnos};
    titulo_->setText(modo == Modo::Division ? QStringLiteral("División de empresas")
                                            : QStringLiteral("Combinación de empresas"));
    for (QLabel* l : etiquetas_) l->setVisible(modo == Modo::Fusion);
    verSeccion(0);
    colocar();
}

void frmInformeFusion::verSeccion(int indice) {
    // An index outside 0 to 3 is ignored and the section on screen stays.
    if (indice < 0 || indice > 3) return;
    seccion_ = indice;
    rtb_->setHtml(secciones_[size_t(indice)]);
}

// The summary, then each other section after an empty line, also when it is
// empty: a split's report ends in six line ends.
QString frmInformeFusion::texto() const {
    // Sections "A", "B", "" and "" give "A", two line breaks, "B" and four more line breaks.
    QString t = textoPlano(secciones_[0]);
    for (size_t i = 1; i < secciones_.size(); ++i) t += QStringLiteral("\n\n") + textoPlano(secciones_[i]);
    return t;
}

void frmInformeFusion::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    colocar();
}

// The tool bar on top (360 twips), the title under it. A split's text box
// spans the window 300 twips below the title with 300 of margin; a merge's
// keeps its place and leaves a column on the left for the section labels.
// The title is centred over the box when the box is wider. Sizes in twips,
// 15 to the pixel.
void frmInformeFusion::colocar() {
    // Whole-number division: 360 gives 24 pixels and 3500 gives 233, the fraction dropped.
    constexpr auto px = [](int twips) { return twips / 15; };
    const int ancho = width(), alto = height();
    barra_->setGeometry(0, 0, ancho, px(360));
    const QSize t = titulo_->sizeHint();
    // The listed size is a minimum, so a larger font is not cut off. It is set before the placing
    // below, which uses the title's height and width.
    titulo_->resize(std::max(px(3500), t.width()), std::max(px(330), t.height()));
    if (modo_ == Modo::Division) {
        titulo_->move(px(1620), px(360));
        // With a title 22 pixels high the box starts at 24 + 22 + 20 = 66; a window of 600 x 467
        // then gives it 560 x 361.
        const int arriba = titulo_->y() + titulo_->height() + px(300);
        rtb_->setGeometry(px(300), arriba, std::max(50, ancho - px(600)), std::max(50, alto - arriba - px(600)));
    } else {
        titulo_->move(px(1620), px(360));
        // A window of 600 x 467 gives a box of 484 x 363 at 87, 72. The floor of 50 keeps the size
        // positive in a very small window.
        rtb_->setGeometry(px(1305), px(1080), std::max(50, ancho - px(1740)), std::max(50, alto - px(1560)));
    }
    // For a box 560 wide at x 20 and a title 233 wide this is 163 + 20 = 183. A title wider than
    // the box stays where it was put.
    const int centrado = (rtb_->width() - titulo_->width()) / 2 + rtb_->x();
    if (centrado > rtb_->x()) titulo_->move(centrado, titulo_->y());
    constexpr int arribas[4] = {1395, 2205, 3060, 3825};
    constexpr int anchos[4] = {915, 915, 1275, 915};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = etiquetas_[size_t(i)];
        const QSize h = l->sizeHint();
        l->setGeometry(px(150), px(arribas[i]), std::max(px(anchos[i]), h.width()), std::max(px(285), h.height()));
    }
}

// Handles the four section labels and leaves other objects to the base class. Entering a label
// repaints all four, so one at most is red; leaving it changes nothing, and the last label pointed
// at stays marked.
bool frmInformeFusion::eventFilter(QObject* objeto, QEvent* e) {
    for (int i = 0; i < 4; ++i) {
        if (objeto != etiquetas_[size_t(i)]) continue;
        if (e->type() == QEvent::MouseButtonRelease) {
            verSeccion(i);
            return true;
        }
        if (e->type() == QEvent::Enter)
            for (int j = 0; j < 4; ++j) pintarEtiqueta(etiquetas_[size_t(j)], j == i);
    }
    return QWidget::eventFilter(objeto, e);
}

bool frmInformeFusion::exportarInforme() {
    const QString ruta = ManejoFicheros::DialogoArchivo(true, QStringLiteral("Guardar Archivo"),
                                                        QStringLiteral("Archivos de Texto (*.txt)"),
                                                        QStringLiteral("*.txt"), QStringLiteral("txt"));
    // An empty path, as after a cancelled dialog, also shows the message before answering false.
    if (ruta.isEmpty()) {
        Utilidades::MBErrGuardar(QStringLiteral("No se ha podido exportar el informe."));
        return false;
    }
    // QSaveFile puts the data in a temporary file and replaces the target only on commit, so a
    // failed open or write leaves an existing file untouched.
    QSaveFile f(ruta);
    QString t = texto() + QLatin1Char('\n');
    // The file is opened without the Text flag, so Qt does not translate line ends and they are
    // made CR LF here, after the closing one is added.
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (!f.open(QIODevice::WriteOnly) || f.write(t.toUtf8()) < 0 || !Disco::confirmar(f)) {
        MsgBox(QStringLiteral("Hubo un error. Compruebe el fichero exportado"), Msg::Exclamation);
        return false;
    }
    return true;
}

void frmInformeFusion::copiar() {
    const QString sel = rtb_->textCursor().selectedText();
    QApplication::clipboard()->setText(sel.isEmpty() ? texto() : sel);
}

void frmInformeFusion::imprimirInforme() {
    frmImpresora::Opciones o;
    o.ocultarMostrar = true;
    frmImpresora::Mostrar(*this, o);
}

// Prints texto() line by line and starts a new page when the space runs out. Positions include the
// device's offsets, and the left edge is 800 units in from them.
void frmInformeFusion::imprimir(DestinoImpresion& d) {
    const double x = 800 + d.lngOffsetX();
    const double ancho = d.impresora().ScaleWidth;
    // Run for the first page and again after each page break; it leaves bold off and CurrentY
    // below the title, ready for the text.
    auto cabecera = [&] {
        d.setFontBold(false);
        d.CurrentY = d.lngOffsetY() + 200;
        const QString pag = QStringLiteral("pág ") + QString::number(d.Pagina() + 1);
        d.CurrentX = ancho - d.TextWidth(pag) - 100 + d.lngOffsetX();
        d.Print(pag);
        // Bold goes on before TextWidth measures the company name, so the centring uses the width
        // it is printed with.
        d.setFontBold(true);
        d.CurrentX = (ancho - d.TextWidth(glbNombreEmpresa)) / 2 + d.lngOffsetX();
        d.Print(glbNombreEmpresa);
        d.CurrentY += 100;
        d.CurrentX = x;
        d.Print(QStringLiteral("Informe de Combinación  (") +
                QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char(')'));
        d.CurrentY += 400;
        d.setFontBold(false);
    };
    cabecera();
    const QStringList lineas = texto().split(QLatin1Char('\n'));
    for (const QString& linea : lineas) {
        // Tested before a line is drawn, keeping 600 units free at the foot: with a height of
        // 15000 and no offset, the page breaks once CurrentY is past 14400.
        if (d.CurrentY - 2 * d.lngOffsetY() > d.impresora().ScaleHeight - 600) {
            Imprimir::FinPagina(d);
            cabecera();
        }
        // Headings are recognised from the text of the line, as the plain text no longer carries
        // any formatting.
        d.setFontBold(esTituloInforme(linea));
        d.CurrentX = x;
        d.Print(linea);
        d.setFontBold(false);
        d.CurrentY += glbOpciones.InterLinea;
    }
    Imprimir::FinImpresion(d, x, false);
}
