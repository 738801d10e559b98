/*
 * Shows a year's figures for one type of incidence, a row per employee, with a tab for each month
 * and one for the total. Choosing a type or stepping the year runs RellenaDatos(), which computes
 * the thirteen tables at once into tablas_; changing tab only puts another of those tables in the
 * model through mostrarPestanya(). The year lives in the label's text, and the type in the current
 * row of the list, so both must be set before a computation. Printing and export take the model's
 * contents as they stand, with the shown tab in pestanya_ deciding the titles.
 */
#include "annualstats/frmResAnualIncis.h"

#include "annualstats/TeclasMeses.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/ContextosAyuda.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Collation.h"
#include "platform/Mensajes.h"
#include "printing/ListaInforme.h"
#include "statistics/BarraEstadisticas.h"
#include "mainwindow/EscCierra.h"
#include "platform/SinBusqueda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
int pixelesIncis(int twips) {
    return twips / 15;
}
const char* const RotulosPestanyas[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul",
                                        "Ago", "Sep", "Oct", "Nov", "Dic", "Total"};
constexpr const char* TituloDiseno = "Estadísticas anuales - Incidencias";
} // namespace

frmResAnualIncis::frmResAnualIncis(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(Clase));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(TituloDiseno));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasAnualesIncis);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    // The buttons go through the dispatch functions and the view registry; they do not call this
    // window's export or print methods directly.
    QToolBar* barra = BarraEstadisticas::Crear(
        this, [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); },
        [] { DespachoExportacion::mnuExpTxtPpal_Click(RegistroVistas::instancia()); },
        [] { DespachoExportacion::mnuExpExcel_Click(RegistroVistas::instancia()); });

    auto flecha = [this](Qt::ArrowType t, const QString& nombre, int paso) {
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setArrowType(t);
        connect(b, &QToolButton::clicked, this, [this, paso] { cambiarAnyo(paso); });
        return b;
    };
    lblAnio_ = new QLabel(this);
    lblAnio_->setObjectName(QStringLiteral("lblAnio"));
    lblAnio_->setAlignment(Qt::AlignCenter);
    lblAnio_->setMinimumWidth(pixelesIncis(900));
    QToolButton* cmdAnt = flecha(Qt::LeftArrow, QStringLiteral("cmdAnt"), -1);
    QToolButton* cmdPos = flecha(Qt::RightArrow, QStringLiteral("cmdPos"), 1);

    auto* label3 = new QLabel(QStringLiteral("Elija un Tipo de Incidencia"), this);
    label3->setWordWrap(true);
    label3->setAlignment(Qt::AlignCenter);
    tipos_ = new SinBusqueda<QListWidget>(this);
    tipos_->setObjectName(QStringLiteral("ListIncis"));
    tipos_->setFixedWidth(pixelesIncis(1515));
    connect(tipos_, &QListWidget::currentRowChanged, this, [this] {
        // While cargar() fills the list the flag is set, so a row becoming current then computes
        // nothing.
        if (!cargando_) RellenaDatos();
    });

    auto* label2 = new QLabel(
        QStringLiteral("(Haga clic en una columna para ordenar los datos según esa columna)"), this);
    label2->setAlignment(Qt::AlignCenter);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("Label1"));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    for (const char* r : RotulosPestanyas)
        tabs_->addTab(QString::fromLatin1(r));
    // Chosen before the signal is connected. Connected earlier, this and the automatic selection
    // of the first tab would call mostrarPestanya() on a window still being built.
    tabs_->setCurrentIndex(TabTotal);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i != pestanya_) mostrarPestanya(i);
    });

    lista_ = new SinBusqueda<QTableView>(this);
    lista_->setObjectName(QStringLiteral("ListView1"));
    modelo_.ponerCabeceras({QStringLiteral("Empleado"), QStringLiteral("Dias"), QStringLiteral("Dias Fest"),
                            QStringLiteral("Total"), QStringLiteral("Tot Lab"), QStringLiteral("Tot Fest"),
                            QStringLiteral("Prom dia"), QStringLiteral("Max dia")});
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
    for (int c = 0; c < ModeloEstadInci::NumColumnas; ++c)
        lista_->setColumnWidth(c, pixelesIncis(ModeloEstadInci::Anchos().at(c)));
    // Sorting is done by the model; mostrarPestanya() later reads the resulting order back from it
    // to carry it to another tab.
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { modelo_.ordenarColumna(c); });
    connect(lista_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { abrirEmpleado(i.row()); });

    EscCierra(this);

    relleno_ = new RellenoDiferido(this, 150, [this] { RellenaDatos(); });

    auto* anyo = new QHBoxLayout;
    anyo->addSpacing(pixelesIncis(240));
    anyo->addWidget(cmdAnt);
    anyo->addWidget(lblAnio_);
    anyo->addWidget(cmdPos);
    anyo->addStretch(1);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(label3);
    izquierda->addWidget(tipos_, 1);
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(0);
    derecha->addWidget(label2);
    derecha->addSpacing(6);
    derecha->addWidget(tabs_);
    derecha->addWidget(lista_, 1);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda);
    centro->addLayout(derecha, 1);
    auto* raiz = new QVBoxLayout(this);
    // As the layout's menu bar, the tool bar takes the full top edge, outside the layout's
    // margins.
    raiz->setMenuBar(barra);
    raiz->addLayout(anyo);
    raiz->addLayout(centro, 1);

    // The tab keys work wherever the focus is; the key still reaches its control.
    for (QWidget* w : {static_cast<QWidget*>(tipos_), static_cast<QWidget*>(tabs_),
                       static_cast<QWidget*>(lista_), static_cast<QWidget*>(cmdAnt),
                       static_cast<QWidget*>(cmdPos)})
        w->installEventFilter(this);
    // The viewport needs its own filter because a table view's mouse presses arrive there, while
    // its key presses arrive at the view.
    lista_->viewport()->installEventFilter(this);
    setFocusProxy(tipos_); // the focus given to the window lands where the tab keys work

    resize(sizeHint());
    // Must come last: selecting the first type runs RellenaDatos(), which uses the timer, the
    // model and the tabs built above.
    cargar();
}

frmResAnualIncis::~frmResAnualIncis() {
    // Covers a window destroyed without a close event, for instance by its parent. After a normal
    // close this is the second call for the same window.
    RegistroVistas::instancia().quitar(this);
}

QSize frmResAnualIncis::sizeHint() const {
    // The design size in twips, 10940 by 6500, comes to 729 by 433 pixels.
    return {pixelesIncis(10940), pixelesIncis(6500)};
}

void frmResAnualIncis::cargar() {
    ErrorScope pila("frmResAnualIncis \\ Form_Load");
    try {
        std::vector<const clsIncidencia*> incis;
        for (const auto& e : glbColIncid)
            incis.push_back(&e.second);
        // Only the pointers are sorted, so the global collection keeps its order. The stable sort
        // leaves names that compare equal in the order of the collection.
        std::stable_sort(incis.begin(), incis.end(), [](const clsIncidencia* a, const clsIncidencia* b) {
            return Collation::comparar(a->Nombre, b->Nombre) < 0;
        });
        cargando_ = true;
        for (const clsIncidencia* inc : incis) {
            auto* it = new QListWidgetItem(inc->Nombre, tipos_);
            // The id goes with the row and tipoElegido() reads it back, so the names need not be
            // unique.
            it->setData(Qt::UserRole, inc->Id);
        }
        // The year has to be in the label before a type is selected, since RellenaDatos() reads it
        // from there.
        lblAnio_->setText(QString::number(DiaNumero::aFecha(glbPrimerDia).year()));
        // Cleared before setCurrentRow(0); otherwise the handler would ignore that first selection
        // and the window would open without figures.
        cargando_ = false;
        if (tipos_->count() > 0) {
            tipos_->setCurrentRow(0); // computes the first type
        } else {
            MsgBox(QStringLiteral("No hay ningún Tipo de Incidencia registrado en la aplicación."),
                   Msg::Information);
        }
    } catch (...) {
        // Reset on failure as well, or each later choice of a type would be ignored.
        cargando_ = false;
        manejarYSeguir();
    }
}

int frmResAnualIncis::tipoElegido() const {
    const QListWidgetItem* it = tipos_->currentItem();
    // With no current row the answer is -1, which RellenaDatos() and abrirEmpleado() test as a
    // negative type.
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

QString frmResAnualIncis::nombreTipoElegido() const {
    const QListWidgetItem* it = tipos_->currentItem();
    return it ? it->text() : QString();
}

void frmResAnualIncis::refrescarTodo() {
    relleno_->programar();
}

void frmResAnualIncis::cambiarAnyo(int paso) {
    ErrorScope pila(paso < 0 ? "frmResAnualIncis \\ cmdAnt_Click" : "frmResAnualIncis \\ cmdPos_Click");
    try {
        QString texto = lblAnio_->text();
        if (!Fechas::CheckAnyo(texto)) return;
        // Written before the refill, which takes the year from the label: 2024 with a step of -1
        // is computed as 2023.
        lblAnio_->setText(QString::number(texto.toInt() + paso));
        RellenaDatos();
    } catch (...) {
        manejarYSeguir();
    }
}

void frmResAnualIncis::RellenaDatos() {
    ErrorScope pila("frmResAnualIncis \\ RellenaDatos");
    // A refill still waiting in the timer is dropped, as this call does its work.
    relleno_->anular();
    // The model and the tables are emptied before the checks, so an early return leaves no rows of
    // the former type or year on view.
    modelo_.vaciar();
    tablas_ = {};
    if (glbColIncid.Count() == 0) return;
    QString texto = lblAnio_->text();
    if (!Fechas::CheckAnyo(texto)) {
        MsgBox(QStringLiteral("El año no es correcto y será cambiado al año actual."), Msg::Information);
        // The corrected year goes back into the label, and the line below reads it from there, so
        // the caption and the figures agree.
        lblAnio_->setText(QString::number(QDate::currentDate().year()));
    }
    const int anyo = lblAnio_->text().toInt();
    const int tipo = tipoElegido();
    if (tipo < 0) {
        Titulo();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CalculoAnualIncis::Resultado r;
    {
        // The inner block ends the progress bar's life before the cursor is restored and before a
        // message box below can open.
        BarraProgresoPrincipal barra;
        r = CalculoAnualIncis::Calcular(
            glbConexion, tipo, anyo, glbOpciones.MostrarNombre,
            [](int id) { return BaseDatos::BuscaApodoONombre(id); }, [&barra](int p) { barra.poner(p); });
    }
    QApplication::restoreOverrideCursor();
    switch (r.estado) {
    case CalculoAnualIncis::Resultado::Lleno:
        // Only this outcome fills tablas_. In the other two it stays as emptied above, so the call
        // at the end shows a tab without employees after the message.
        tablas_ = std::move(r.tablas);
        break;
    case CalculoAnualIncis::Resultado::SinEmpleados:
        MsgBox(QStringLiteral("No trabaja ningún empleado en este periodo"), Msg::Information);
        break;
    case CalculoAnualIncis::Resultado::Fallo:
        MsgBox(QStringLiteral("Ocurrió una excepción durante el proceso. Los resultados podrían no "
                              "ser correctos."),
               Msg::Exclamation);
        break;
    }
    // The tab being viewed is kept across a new type or year, and the caption is renewed with it.
    mostrarPestanya(pestanya_);
}

void frmResAnualIncis::mostrarPestanya(int pestanya) {
    ErrorScope pila("frmResAnualIncis \\ Label1_Click");
    try {
        if (pestanya < 0 || pestanya > TabTotal) return;
        pestanya_ = pestanya;
        {
            // The strip also moves when a key chose the tab; the block keeps that from calling
            // this method again through currentChanged.
            const QSignalBlocker bloqueo(tabs_);
            tabs_->setCurrentIndex(pestanya);
        }
        if (glbColIncid.Count() == 0) return;
        // The rows keep the order they are shown in (a sort holds across tabs).
        std::vector<FilaEstadInci> filas = tablas_[std::size_t(pestanya)];
        // The order is carried over only when the model holds as many employees as the new table;
        // an emptied model has none to offer. Each employee's present row serves as the sort key:
        // if 7, 3, 9 are on view and the new table comes as 3, 7, 9, it is shown as 7, 3, 9.
        if (modelo_.filasEmpleado() == int(filas.size())) {
            QHash<int, int> posicion;
            for (int i = 0; i < modelo_.filasEmpleado(); ++i)
                posicion.insert(modelo_.empleadoEn(i), i);
            std::stable_sort(filas.begin(), filas.end(), [&](const FilaEstadInci& a, const FilaEstadInci& b) {
                return posicion.value(a.idEmpleado) < posicion.value(b.idEmpleado);
            });
        }
        // The vector is a copy of the stored table, so moving it away leaves tablas_ whole for the
        // next visit to this tab.
        modelo_.poner(std::move(filas));
        Titulo();
    } catch (...) {
        manejarYSeguir();
    }
}

void frmResAnualIncis::Titulo() {
    const QString tipo = nombreTipoElegido();
    // With no type chosen the caption is left as it was.
    if (tipo.isEmpty()) return;
    const QString anyo = lblAnio_->text();
    // Tabs count from 0 and monthName() from 1, so tab 2 asks for month 3, March.
    if (pestanya_ == TabTotal)
        setWindowTitle(tipo + QStringLiteral(". Estadísticas anuales - Totales ") + anyo);
    else
        setWindowTitle(tipo + QStringLiteral(".Estadísticas anuales - ") +
                       QLocale().monthName(pestanya_ + 1, QLocale::LongFormat) + QLatin1Char(' ') + anyo);
}

void frmResAnualIncis::abrirEmpleado(int fila) {
    ErrorScope pila("frmResAnualIncis \\ ListView1_DblClick");
    try {
        // A row that is not an employee's opens nothing.
        if (!modelo_.esFilaEmpleado(fila) || tipoElegido() < 0) return;
        const int id = modelo_.empleadoEn(fila);
        const int anyo = lblAnio_->text().toInt();
        // The option picks the target. The individual summary gets the tab plus one, which matches
        // its own numbering: 1 to 12 for the months and 13 for "Total". Its empty department
        // leaves the one chosen there untouched. The other branch goes to the first day of the
        // year with the chosen type.
        if (glbOpciones.DblClickStatInd)
            Ventanas::IrStatAnualIndividual(id, anyo, pestanya_ + 1, {});
        else
            Ventanas::IrAnual(id, CalculoAnual::PrimerDia(anyo, 0), tipoElegido());
    } catch (...) {
        manejarYSeguir();
    }
}

bool frmResAnualIncis::ImprimeMe() {
    return SalidaListas::ImprimirComoSeVe(
        "frmResAnualIncis \\ ImprimeMe",
        [this] {
            // The printout takes the window caption as its title, so it names the type, tab and
            // year last set by Titulo().
            ContenidoLista c = modelo_.contenido();
            c.titulo = windowTitle();
            return c;
        },
        lista_->horizontalHeader());
}

void frmResAnualIncis::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

double frmResAnualIncis::tamanoFuenteImpresion() const {
    return tamanoFuenteLista(lista_);
}

bool frmResAnualIncis::exportarHoja() {
    ContenidoLista c = modelo_.contenido();
    const QString anyo = lblAnio_->text();
    const QString tipo = nombreTipoElegido();
    // The workbook words its own title instead of using the caption. The sheet is named after the
    // year alone for the total, or after three letters of the month and the year: March 2024 in a
    // Spanish locale gives "mar-2024".
    if (pestanya_ == TabTotal) {
        c.hoja = anyo;
        c.titulo = QStringLiteral("Estadisticas de <") + tipo + QStringLiteral("> en ") + anyo;
    } else {
        const QString mes = QLocale().monthName(pestanya_ + 1, QLocale::LongFormat);
        c.hoja = mes.left(3) + QLatin1Char('-') + anyo;
        c.titulo = QStringLiteral("Estadisticas de <") + tipo + QStringLiteral("> en ") + mes +
                   QStringLiteral(" de ") + anyo;
    }
    c.bandaTotales = true;
    c.columnasEtiqueta = 1;
    return SalidaListas::ExportarHojaLista(c);
}

bool frmResAnualIncis::exportarTexto() {
    return SalidaListas::ExportarTextoLista(modelo_.contenido());
}

bool frmResAnualIncis::eventFilter(QObject* o, QEvent* e) {
    if (o == lista_->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // Remembers whether the last press landed on a row. The Enter branch below reads it, so
        // after a click on the empty area Enter opens nothing, even if a row is still current.
        pulsadoEnFila_ = lista_->indexAt(m->position().toPoint()).isValid();
    }
    if (e->type() == QEvent::KeyPress && o != lista_->viewport()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (o == lista_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (pulsadoEnFila_) abrirEmpleado(lista_->currentIndex().row());
            // Enter is consumed here whether or not an employee was opened, so the view does not
            // act on it as well.
            return true;
        }
        // Combinations with Ctrl or Alt are passed on without being tried as month keys.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QWidget::eventFilter(o, e);
        // No shift is needed, since pestanya_ counts from 0 as TeclasMeses does. The event still
        // goes on afterwards, so the focused control gets the key too.
        if (const auto p = TeclasMeses::Pestanya(pestanya_, k->key(), k->text())) mostrarPestanya(*p);
    }
    return QWidget::eventFilter(o, e);
}

void frmResAnualIncis::closeEvent(QCloseEvent* e) {
    // Taken off the registry at once: WA_DeleteOnClose destroys the window only later, and in
    // between the registry should not offer it for printing or export.
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
