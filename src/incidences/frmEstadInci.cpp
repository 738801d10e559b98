#include "incidences/frmEstadInci.h"

#include "core/BarraProgresoPrincipal.h"
#include "core/ContextosAyuda.h"
#include "core/FechasFestivos.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesVentanas.h"
#include "core/Varios.h"
#include "core/VariosFestivos.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "incidences/FormatoIncidencias.h"
#include "incidences/SalidaEstadInci.h"
#include "platform/SinBusqueda.h"
#include "printing/ListaInforme.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double TwipsPorPixel = 15.0;

int pixeles(int twips) {
    return int(twips / TwipsPorPixel);
}

// The hourglass pointer for the life of the scope.
struct RelojArena {
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmEstadInci::frmEstadInci(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(Clase));
    setAttribute(Qt::WA_DeleteOnClose);
    construir();
    cargar();
}

frmEstadInci::~frmEstadInci() {
    RegistroVistas::instancia().quitar(this);
    Utilidades::RestStatusBar();
}

void frmEstadInci::construir() {
    setWindowTitle(QString::fromUtf8(TituloDiseno));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasIncidencias);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* imprimir = barra->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                         QStringLiteral("Imprimir"));
    imprimir->setToolTip(QStringLiteral("Imprime la estadistica actual"));
    QAction* exportar = barra->addAction(style()->standardIcon(QStyle::SP_FileIcon),
                                         QStringLiteral("Exportar"));
    exportar->setToolTip(QStringLiteral("Exporta en formato texto"));
    QAction* excel = barra->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                      QStringLiteral("Excel"));
    excel->setToolTip(QStringLiteral("Exportar a Excel"));
    // Printing is offered as the main window offers it (not without a printer).
    if (IVentanaPrincipal* p = VentanaPrincipal())
        if (QWidget* marco = p->ventana())
            if (auto* mnu = marco->findChild<QAction*>(QStringLiteral("mnuImprimir")))
                imprimir->setEnabled(mnu->isEnabled());
    connect(imprimir, &QAction::triggered, this,
            [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); });
    connect(exportar, &QAction::triggered, this,
            [] { DespachoExportacion::mnuExpTxtPpal_Click(RegistroVistas::instancia()); });
    connect(excel, &QAction::triggered, this,
            [] { DespachoExportacion::mnuExpExcel_Click(RegistroVistas::instancia()); });

    auto fecha = [this](const QString& nombre, QLineEdit*& texto, QToolButton*& boton) {
        texto = new QLineEdit(this);
        texto->setObjectName(nombre);
        texto->setReadOnly(true);
        texto->setAlignment(Qt::AlignCenter);
        texto->setFixedWidth(pixeles(1665));
        texto->setCursor(Qt::ArrowCursor);
        texto->installEventFilter(this);
        boton = new QToolButton(this);
        boton->setArrowType(Qt::DownArrow);
        boton->setFixedSize(pixeles(270) + 4, pixeles(255) + 4);
    };
    fecha(QStringLiteral("TextDesde"), textDesde_, cmdDesde_);
    fecha(QStringLiteral("TextHasta"), textHasta_, cmdHasta_);
    connect(cmdDesde_, &QToolButton::clicked, this, [this] { abrirCalendario(true); });
    connect(cmdHasta_, &QToolButton::clicked, this, [this] { abrirCalendario(false); });

    auto calendario = [this](bool inicio) {
        auto* cal = new QCalendarWidget(this);
        cal->setWindowFlags(Qt::Popup);
        cal->setObjectName(inicio ? QStringLiteral("CalMesDesde") : QStringLiteral("CalMesHasta"));
        cal->setFirstDayOfWeek(Qt::Monday);
        cal->setGridVisible(true);
        cal->setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
        cal->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
        connect(cal, &QCalendarWidget::currentPageChanged, this,
                [this, cal](int anyo, int mes) { colorearFest(cal, anyo, mes); });
        connect(cal, &QCalendarWidget::activated, this,
                [this, inicio](const QDate& d) { tomarFecha(inicio, d); });
        connect(cal, &QCalendarWidget::clicked, this,
                [this, inicio](const QDate& d) { tomarFecha(inicio, d); });
        return cal;
    };
    calDesde_ = calendario(true);
    calHasta_ = calendario(false);

    lblInci_ = new QLabel(QStringLiteral("Incidencia"), this);
    lblInci_->setObjectName(QStringLiteral("lblInci"));
    QFont negrita = lblInci_->font();
    negrita.setBold(true);
    negrita.setPointSize(12);
    lblInci_->setFont(negrita);

    auto* label2 = new QLabel(QStringLiteral("Elija un Tipo de Incidencia"), this);
    QFont l2 = label2->font();
    l2.setBold(true);
    label2->setFont(l2);
    label2->setAlignment(Qt::AlignCenter);

    tipos_ = new SinBusqueda<QListWidget>(this);
    tipos_->setObjectName(QStringLiteral("ListIncis"));
    QFont ft = tipos_->font();
    ft.setPointSizeF(9.75);
    tipos_->setFont(ft);
    tipos_->setFixedWidth(pixeles(1395) + 40);
    connect(tipos_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { elegirTipo(tipos_->row(it)); });
    connect(tipos_, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (!rellenando_) elegirTipo(fila);
    });

    lista_ = new SinBusqueda<QTableView>(this);
    lista_->setObjectName(QStringLiteral("ListView1"));
    lista_->setModel(&modelo_);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setDefaultSectionSize(lista_->fontMetrics().height() + 6);
    lista_->setShowGrid(false);
    lista_->setWordWrap(false);
    lista_->horizontalHeader()->setSectionsClickable(true);
    lista_->horizontalHeader()->setHighlightSections(false);
    lista_->horizontalHeader()->setSortIndicatorShown(false);
    for (int c = 0; c < ModeloEstadInci::NumColumnas; ++c)
        lista_->setColumnWidth(c, pixeles(ModeloEstadInci::Anchos().at(c)));
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { modelo_.ordenarColumna(c); });
    connect(lista_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { abrirEmpleado(i.row()); });
    lista_->installEventFilter(this);
    lista_->viewport()->installEventFilter(this);
    lista_->setAcceptDrops(true);
    lista_->viewport()->setAcceptDrops(true);
    setAcceptDrops(true);

    aceptar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    connect(aceptar_, &QPushButton::clicked, this, [this] {
        Utilidades::RestStatusBar();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut); // only while this view has the focus
    connect(esc, &QShortcut::activated, aceptar_, &QPushButton::click);

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Desde"), this), 0, 0, 1, 2, Qt::AlignCenter);
    cabecera->addWidget(new QLabel(QStringLiteral("Hasta"), this), 0, 3, 1, 2, Qt::AlignCenter);
    cabecera->addWidget(textDesde_, 1, 0);
    cabecera->addWidget(cmdDesde_, 1, 1);
    cabecera->setColumnMinimumWidth(2, 20);
    cabecera->addWidget(textHasta_, 1, 3);
    cabecera->addWidget(cmdHasta_, 1, 4);
    cabecera->setColumnMinimumWidth(5, 30);
    cabecera->addWidget(lblInci_, 0, 6, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    cabecera->setColumnStretch(6, 1);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(label2);
    izquierda->addWidget(tipos_, 1);

    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda);
    centro->addWidget(lista_, 1);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(aceptar_);

    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(barra);
    raiz->addLayout(cabecera);
    raiz->addLayout(centro, 1);
    raiz->addLayout(pie);

    resize(sizeHint());
}

QSize frmEstadInci::sizeHint() const {
    // The design size, widened at load to show every column.
    return {pixeles(10660) + 60, pixeles(6225) + 60};
}

void frmEstadInci::cargar() {
    ErrorScope pila("frmEstadInci \\ Form_Load");
    try {
        desde_ = Fechas::InicioMes(glbPrimerDia);
        hasta_ = Fechas::InicioProxMes(glbPrimerDia) - 1;
        mostrarFecha(true);
        mostrarFecha(false);

        std::vector<const clsIncidencia*> lista;
        for (const auto& e : glbColIncid)
            lista.push_back(&e.second);
        std::stable_sort(lista.begin(), lista.end(), [](const clsIncidencia* a, const clsIncidencia* b) {
            return Collation::comparar(a->Nombre, b->Nombre) < 0;
        });
        rellenando_ = true;
        for (const clsIncidencia* inc : lista) {
            auto* it = new QListWidgetItem(inc->Nombre, tipos_);
            it->setData(Qt::UserRole, inc->Id);
        }
        rellenando_ = false;
        ultimoTipo_ = -1;
        if (tipos_->count() > 0) {
            rellenando_ = true;
            tipos_->setCurrentRow(0);
            rellenando_ = false;
            elegirTipo(0);
        }
    } catch (...) {
        rellenando_ = false;
        manejarYSeguir();
    }
}

void frmEstadInci::mostrarFecha(bool inicio) {
    QLineEdit* t = inicio ? textDesde_ : textHasta_;
    t->setText(FormatoIncidencias::FechaLarga(inicio ? desde_ : hasta_));
}

int frmEstadInci::tipoElegido() const {
    const QListWidgetItem* it = tipos_->currentItem();
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

QString frmEstadInci::nombreTipoElegido() const {
    const QListWidgetItem* it = tipos_->currentItem();
    return it ? it->text() : QString();
}

void frmEstadInci::elegirTipo(int fila) {
    ErrorScope pila("frmEstadInci \\ ListIncis_Click");
    try {
        calDesde_->hide();
        calHasta_->hide();
        if (fila < 0 || fila >= tipos_->count() || fila == ultimoTipo_) return;
        if (tipos_->currentRow() != fila) {
            rellenando_ = true;
            tipos_->setCurrentRow(fila);
            rellenando_ = false;
        }
        RellenarLista();
        lblInci_->setText(tipos_->item(fila)->text());
        ultimoTipo_ = fila;
    } catch (...) {
        rellenando_ = false;
        manejarYSeguir();
    }
}

int frmEstadInci::Validado() const {
    return EstadInci::Validado(desde_, hasta_);
}

void frmEstadInci::ponerPeriodo(int desde, int hasta) {
    desde_ = desde;
    hasta_ = hasta;
    mostrarFecha(true);
    mostrarFecha(false);
    RellenarLista();
}

void frmEstadInci::RellenarLista() {
    ErrorScope pila("frmEstadInci \\ RellenarLista");
    try {
        switch (Validado()) {
        case 1:
            MsgBox(QStringLiteral("Ha ocurrido un error. Compruebe si las fechas del intervalo son "
                                  "correctas"),
                   Msg::Information | Msg::HelpButton, {}, 1043);
            return;
        case 2:
            modelo_.vaciar();
            Varios::Sonido(0);
            return;
        default: break;
        }
        EstadInci::Resultado r;
        {
            RelojArena reloj;
            modelo_.vaciar();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const int tipo = tipoElegido();
            if (tipo <= 0) return; // a company without incidence types: nothing to count
            BarraProgresoPrincipal barra;
            r = EstadInci::Calcular(
                glbConexion, tipo, desde_, hasta_, glbOpciones.MostrarNombre,
                [](int id) { return BaseDatos::BuscaApodoONombre(id); },
                [&barra](int p) { barra.poner(p); });
        }
        switch (r.estado) {
        case EstadInci::Resultado::SinEmpleados:
            MsgBox(QStringLiteral("No trabaja ningún empleado en este periodo"), Msg::Information);
            return;
        case EstadInci::Resultado::Fallo:
            MsgBox(QStringLiteral("Excepción nº %1\r\n%2").arg(r.numeroError).arg(r.descripcionError),
                   Msg::Exclamation | Msg::HelpButton, {}, 1033);
            return;
        case EstadInci::Resultado::Lleno: break;
        }
        modelo_.poner(std::move(r.filas));
        setWindowTitle(QStringLiteral("Estadísticas Incidencias (") +
                       FormatoIncidencias::FechaLarga(desde_) + QStringLiteral(" al ") +
                       FormatoIncidencias::FechaLarga(hasta_) + QLatin1Char(')'));
    } catch (...) {
        manejarYSeguir();
    }
}

void frmEstadInci::abrirCalendario(bool inicio) {
    QCalendarWidget* cal = inicio ? calDesde_ : calHasta_;
    QCalendarWidget* otro = inicio ? calHasta_ : calDesde_;
    otro->hide();
    if (cal->isVisible()) {
        cal->hide();
        return;
    }
    const QDate d = DiaNumero::aFecha(inicio ? desde_ : hasta_);
    cal->setSelectedDate(d);
    cal->setCurrentPage(d.year(), d.month());
    colorearFest(cal, d.year(), d.month());
    QLineEdit* t = inicio ? textDesde_ : textHasta_;
    cal->adjustSize();
    cal->move(t->mapToGlobal(QPoint(0, t->height())));
    cal->show();
    cal->setFocus();
}

void frmEstadInci::colorearFest(QCalendarWidget* cal, int anyo, int mes) {
    ErrorScope pila("frmEstadInci \\ ColorearFest");
    try {
        cal->setDateTextFormat(QDate(), QTextCharFormat());
        QTextCharFormat rojo;
        rojo.setForeground(QColor(255, 0, 0));
        const QDate primero(anyo, mes, 1);
        for (int d = 1; d <= primero.daysInMonth(); ++d) {
            const QDate f(anyo, mes, d);
            if (Fechas::EsFestivo(DiaNumero::deFecha(f))) cal->setDateTextFormat(f, rojo);
        }
    } catch (...) {
        manejarYSeguir();
    }
}

void frmEstadInci::tomarFecha(bool inicio, const QDate& fecha) {
    (inicio ? calDesde_ : calHasta_)->hide();
    (inicio ? desde_ : hasta_) = DiaNumero::deFecha(fecha);
    mostrarFecha(inicio);
    RellenarLista();
    (inicio ? textDesde_ : textHasta_)->setFocus();
}

void frmEstadInci::abrirEmpleado(int fila) {
    ErrorScope pila("frmEstadInci \\ ListView1_DblClick");
    try {
        if (!modelo_.esFilaEmpleado(fila)) return;
        const int id = modelo_.empleadoEn(fila);
        if (glbOpciones.DblClickStatInd)
            Ventanas::IrStatIndividual(id, desde_, hasta_);
        else
            Ventanas::IrAnual(id, desde_, tipoElegido());
    } catch (...) {
        manejarYSeguir();
    }
}

bool frmEstadInci::ImprimeMe() {
    return SalidaListas::ImprimirComoSeVe(
        "frmEstadInci \\ ImprimeMe",
        [this] { return SalidaEstadInci::Impresion(modelo_, nombreTipoElegido(), desde_, hasta_); },
        lista_->horizontalHeader());
}

void frmEstadInci::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

double frmEstadInci::tamanoFuenteImpresion() const {
    return tamanoFuenteLista(lista_);
}

bool frmEstadInci::exportarHoja() {
    return SalidaListas::ExportarHojaLista(
        SalidaEstadInci::Hoja(modelo_, nombreTipoElegido(), desde_, hasta_));
}

bool frmEstadInci::exportarTexto() {
    return SalidaListas::ExportarTextoLista(SalidaEstadInci::Texto(modelo_));
}

bool frmEstadInci::eventFilter(QObject* o, QEvent* e) {
    if ((o == textDesde_ || o == textHasta_) && e->type() == QEvent::MouseButtonPress) {
        abrirCalendario(o == textDesde_);
        return true;
    }
    if (o == lista_->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        pulsadoEnFila_ = lista_->indexAt(m->position().toPoint()).isValid();
        calDesde_->hide();
        calHasta_->hide();
    }
    if (o == lista_->viewport() &&
        (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove || e->type() == QEvent::Drop)) {
        auto* d = static_cast<QDropEvent*>(e);
        if (!ArrastreFestivos::controlDe(d->mimeData()).isEmpty()) {
            if (e->type() == QEvent::Drop)
                soltarFestivo(d);
            else
                d->acceptProposedAction();
            return true;
        }
    }
    if (o == lista_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (pulsadoEnFila_) abrirEmpleado(lista_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmEstadInci::dragEnterEvent(QDragEnterEvent* e) {
    if (!ArrastreFestivos::controlDe(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void frmEstadInci::dropEvent(QDropEvent* e) {
    soltarFestivo(e);
}

bool frmEstadInci::soltarFestivo(QDropEvent* e) {
    const QString control = ArrastreFestivos::controlDe(e->mimeData());
    if (control.isEmpty()) return false;
    e->acceptProposedAction();
    Varios::DropFestivos(control);
    return true;
}

void frmEstadInci::closeEvent(QCloseEvent* e) {
    Utilidades::RestStatusBar();
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
