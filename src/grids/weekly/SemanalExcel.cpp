/*
 * Builds the weekly window and keeps its grid, labels and menus in step with the week, order,
 * filter and colour mode chosen. A change of any of these ends in Rellenar, which reads the week,
 * hands it to modelo_, sizes rows and columns and puts the current cell back; refrescarCambio does
 * this for a few employees' blocks only. While code rather than the user changes the widgets,
 * rellenando_ keeps their signals from starting another fill. Mouse and key events of the child
 * widgets pass through eventFilter, where many of them end a pending swap.
 */
#include "grids/weekly/SemanalExcel.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/ColorToolBar.h"
#include "core/ContextosAyuda.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/Varios.h"
#include "core/VariosColecciones.h"
#include "core/VentanaPrincipal.h"
#include "database/BaseDatosPuestos.h"
#include "grids/monthly/DelegadoHorarios.h"
#include "grids/monthly/DetallesCelda.h"
#include "grids/monthly/BotonPuestos.h"
#include "grids/monthly/HorariosComun.h"
#include "grids/monthly/NavegacionPeriodo.h"
#include "grids/monthly/OrdenFiltro.h"
#include "grids/monthly/TamanoHorarios.h"
#include "grids/weekly/CabeceraNombresSemana.h"
#include "grids/weekly/CabeceraSemana.h"
#include "grids/weekly/MenusSemanal.h"
#include "grids/weekly/ModeloSemanal.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "core/VariosHorario.h"
#include "outside/KVHor.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using HorariosComun::manejar;

namespace {
// In twips, 1440 to the inch. At the 96 pixels per inch used below a pixel is 15 twips, so a row
// is 15 pixels high.
constexpr int kFilaTwips = 225;
// 30 twips are 2 pixels, the size of separator rows and separator columns alike.
constexpr int kSeparadorTwips = 30;
// Whole pixels, rounded down, and never below 1, so that a narrow section cannot vanish.
int twipsAPixeles(int twips) {
    return std::max(1, twips * 96 / 1440);
}
QString negritaAzul() {
    return QStringLiteral("QLabel{color:#0000c0;font-weight:bold;}");
}
} // namespace

// The order counts: the menus and widgets come first, then the remembered settings are put into
// them with rellenando_ set, and a single Rellenar at the end reads them all.
SemanalExcel::SemanalExcel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SemanalExcel"));
    setWindowTitle(QStringLiteral("Semanal"));
    // A holiday dragged out of the holidays window and dropped here goes back to it.
    ArrastreFestivos::RecibirEn(this);
    // Menu items enter by the same door as the tool buttons, comando.
    menus_ = std::make_unique<MenusSemanal>(this, [this](const QString& n) { comando(n); });
    construir();

    // The week of the shared first day; the remembered sort field, filter and
    // colour mode; weeks as the step.
    primerLunes_ = Fechas::AnteriorLunes(glbPrimerDia > 0 ? glbPrimerDia : DiaNumero::hoy());
    // Choosing the sort field in the combo box below would otherwise run OrdenarPor once for the
    // remembered value, before the window is ready.
    rellenando_ = true;
    glbOrdenSemanal = Horario::campoOrdenValido(glbOrdenSemanal);
    for (int i = 0; i < cmbOrdenar_->count(); ++i)
        if (cmbOrdenar_->itemData(i).toInt() == glbOrdenSemanal) cmbOrdenar_->setCurrentIndex(i);
    const QStringList lista = Horario::listaDepartamentos();
    // value() gives an empty text for a position outside the list, so a list without entries does
    // no harm here.
    filtroDpto_ = Horario::filtroDeEntrada(lista.value(Horario::entradaDeFiltro(lista, glbUltimoFiltroDpto)));
    RellenarListDptos();
    unidades_[0]->setChecked(true);
    rellenando_ = false;
    // A mode the grid does not know leaves the items as designed: all checked.
    if (glbColorSemanal != Semanal::modoColorValido(glbColorSemanal))
        for (const char* n : {"mnuSinColores", "mnuColoresDpto", "mnuColoresUsuario", "mnuColoresTipos",
                              "mnuSinColoresDcho", "mnuColoresDptoDcho", "mnuColoresUsuarioDcho", "mnuColoresTiposDcho"})
            menus_->marcar(QLatin1String(n), true);
    MenusColores();
    // "&Revisa Ya!", "Im&primir..." and its button as the main window has them.
    if (auto* v = VentanaPrincipal())
        if (auto* p = qobject_cast<Principal*>(v->ventana())) {
            // An action that the main window does not have leaves the item as it was.
            if (QAction* a = p->accion(QStringLiteral("mnuRevisaYa")))
                menus_->habilitar(QStringLiteral("mnuRevisaYa"), a->isEnabled());
            if (QAction* a = p->accion(QStringLiteral("mnuImprimir"))) {
                menus_->habilitar(QStringLiteral("mnuImprimirHor"), a->isEnabled());
                if (auto* boton = barra_->findChild<QAction*>(QStringLiteral("Imprimir")))
                    boton->setEnabled(a->isEnabled());
            }
        }
    // The first read of the week, once sort field, filter and colour mode are settled.
    Rellenar();
    // The grid is the window's active control when it opens.
    rejilla_->setFocus();
}

SemanalExcel::~SemanalExcel() = default;

void SemanalExcel::construir() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, HorariosComun::kFondoBarra);
    setPalette(pal);
    setAutoFillBackground(true);
    modHTMLHelp::PonerContexto(this, ContextosAyuda::CuadranteSemanal);
    construirBarra();
    raiz->addWidget(barra_);
    raiz->addWidget(barra2_);

    rejilla_ = new SinBusqueda<QTableView>(this);
    rejilla_->setObjectName(QStringLiteral("FG"));
    modelo_ = new ModeloSemanal(rejilla_);
    rejilla_->setHorizontalHeader(new CabeceraSemana(rejilla_));
    rejilla_->setVerticalHeader(new CabeceraNombresSemana(rejilla_));
    rejilla_->setModel(modelo_);
    auto* delegado = new DelegadoHorarios(rejilla_);
    delegado->ponerFoco(2); // heavy, blinking with the window's timer
    rejilla_->setItemDelegate(delegado);
    rejilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla_->setWordWrap(false);
    rejilla_->setShowGrid(true);
    // The user cannot drag the heights; they are set by ponerAltos alone.
    rejilla_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets the 2 pixel separator rows go below the minimum height that the style would impose.
    rejilla_->verticalHeader()->setMinimumSectionSize(1);
    // The rows keep their height in twips, or grow to the font's height where
    // the font shown is taller than the one the height was chosen for.
    rejilla_->verticalHeader()->setDefaultSectionSize(
        std::max(twipsAPixeles(kFilaTwips) + 1, rejilla_->fontMetrics().height() + 6));
    rejilla_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rejilla_->horizontalHeader()->setMinimumSectionSize(1);
    rejilla_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events arrive at the viewport and keys at the view itself, so eventFilter has to watch
    // both.
    rejilla_->viewport()->installEventFilter(this);
    rejilla_->installEventFilter(this);
    // Installed after setVerticalHeader, so it watches the header in use and not the one that was
    // replaced.
    rejilla_->verticalHeader()->viewport()->installEventFilter(this);
    // The corner button is a private child of the table view, reachable only by searching for it.
    if (QWidget* esquina = rejilla_->findChild<QAbstractButton*>()) {
        esquina->installEventFilter(this);
        // Without tracking, moves would arrive only with a button held, and eventFilter could not
        // change the pointer over the corner.
        esquina->setMouseTracking(true);
        esquina->setToolTip(QStringLiteral("Invertir el orden"));
    }
    raiz->addWidget(rejilla_, 1);
    // Connected after setModel, which gives the view a new selection model; a connection to the
    // earlier one would hear nothing.
    connect(rejilla_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!rellenando_) DatosAEtiquetas();
    });
    connect(rejilla_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuEmergente(rejilla_->viewport()->mapToGlobal(p)); });
    construirPie();
    // construirPie returns nothing; the foot panel is reached as the parent of frame1_.
    raiz->addWidget(frame1_->parentWidget());

    // Made last on purpose: eventFilter takes a null timer1_ as the sign that widgets are still
    // missing and leaves events alone until then.
    timer1_ = new QTimer(this);
    // This interval paces the blinking of the focus rectangle and of the swap's first cell, and
    // how often the countdown is looked at.
    timer1_->setInterval(300);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    timer1_->start();
}

void SemanalExcel::construirBarra() {
    barra_ = HorariosComun::barraGrid(this);
    // Each key gets the prefix "Toolbar1:", under which the table in ejecutarComando looks it up.
    // A button added here needs its entry there.
    const auto boton = [this](const char* clave, const char* texto, const char* tip) {
        return HorariosComun::botonBarra(barra_, clave, texto, tip,
                                         [this](const QString& k) { comando(QStringLiteral("Toolbar1:") + k); });
    };
    boton("Imprimir", "Imprimir", "Imprimir el cuadrante semanal");
    boton("AutoGen", "Generar", "Generación de cuadrantes");
    barra_->addSeparator();
    boton("Excel", "Excel", "Exportar a una hoja de Excel");
    barra_->addSeparator();
    boton("Copiar", "Copiar", "Copiar el turno activo");
    // Kept so that pegadoHabilitado can enable it after the first copy.
    accionPegar_ = boton("Pegar", "Pegar", "Pegar el turno activo");
    accionPegar_->setEnabled(false);
    boton("Cortar", "Cortar", "Copiar y eliminar el turno activo");
    boton("Intercambiar", "Intercambiar", "Intercambiar turnos");
    barra_->addSeparator();
    boton("Turno", "Turno", "Introducir o editar el turno seleccionado");
    boton("Eliminar", "Eliminar", "Eliminar el turno seleccionado");
    boton("Coment", "Comentario", "Insertar un comentario");
    boton("IrFecha", "Ir a fecha", "Ir a la fecha indicada");
    // The tip stays empty here because it depends on the colour mode; MenusColores writes it.
    accionColorear_ = boton("Colorear", "Colores", "");
    // The second row: the staffing button, the sort field and "Mostrar
    // todos". The first holds only commands, so that at any width those it
    // cannot show are listed by its "››" button.
    barra2_ = new QToolBar(this);
    barra2_->setObjectName(QStringLiteral("Toolbar1b"));
    ColorToolBar::ColoreaToolBar(barra2_);
    botonPuestos_ = new BotonPuestos(barra2_);
    // The marks last as long as the button is held: pressing brings true and letting go brings
    // false. Only the press ends a pending swap.
    connect(botonPuestos_, &BotonPuestos::mostrar, this, [this](bool pulsado) {
        if (pulsado) cancelarIntercambio();
        RevisarPuestos(pulsado);
    });
    barra2_->addWidget(botonPuestos_);
    barra2_->addSeparator();
    cmbOrdenar_ = new QComboBox(barra2_);
    cmbOrdenar_->setObjectName(QStringLiteral("cmbOrdenar"));
    cmbOrdenar_->setToolTip(QStringLiteral("Criterio de ordenación de las filas"));
    // Filled before the signal is connected, so that adding the entries does not start a sort.
    Varios::FillComboCamposEmple(cmbOrdenar_, false);
    connect(cmbOrdenar_, &QComboBox::currentIndexChanged, this, [this](int i) {
        cancelarIntercambio();
        // Index -1, an empty choice, is passed over; the field number travels as the item's data,
        // not as its position.
        if (!rellenando_ && i >= 0) OrdenarPor(cmbOrdenar_->itemData(i).toInt());
    });
    barra2_->addWidget(cmbOrdenar_);
    check2_ = new QCheckBox(QStringLiteral("M&ostrar todos"), barra2_);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setToolTip(QStringLiteral("Muestra y oculta los empleados sin turnos"));
    // Set before connecting: Check2_Click would call Rellenar while the grid does not exist yet.
    check2_->setChecked(true);
    connect(check2_, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    barra2_->addWidget(check2_);
}

void SemanalExcel::construirPie() {
    auto* pie = new QWidget(this);
    auto* fila = new QHBoxLayout(pie);
    fila->setContentsMargins(4, 2, 4, 2);

    auto* izq = new QVBoxLayout;
    lblFiltro_ = new QLabel(QStringLiteral("Filtrado"), pie);
    lblFiltro_->setObjectName(QStringLiteral("lblFiltro"));
    lblFiltro_->setStyleSheet(QStringLiteral("QLabel{background:#ffff00;border:1px solid black;}"));
    lblFiltro_->setVisible(false);
    lblFiltro_->installEventFilter(this);
    listDptos_ = new SinBusqueda<QListWidget>(pie);
    listDptos_->setObjectName(QStringLiteral("ListDptos"));
    listDptos_->setToolTip(QStringLiteral("Filtrar por Dpto."));
    listDptos_->setFixedSize(120, 80);
    listDptos_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list's mouse events are filtered so that the right button opens the menu without
    // changing the department.
    listDptos_->viewport()->installEventFilter(this);
    connect(listDptos_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuEmergente(listDptos_->viewport()->mapToGlobal(p)); });
    connect(listDptos_, &QListWidget::currentRowChanged, this, [this](int f) {
        // Rows chosen by code, as in RellenarListDptos, are not taken for a user's choice of
        // filter.
        if (!rellenando_) ListDptos_Click(f);
    });
    izq->addWidget(lblFiltro_);
    izq->addWidget(listDptos_);
    fila->addLayout(izq);

    // The details take a fixed width, so the step box beside them stays put
    // whatever the labels say.
    auto* columnaDatos = new QWidget(pie);
    auto* datos = new QVBoxLayout(columnaDatos);
    datos->setContentsMargins(0, 0, 0, 0);
    // Measured in bold because label1_ and label2_ are bold, with a long date as the sample text.
    QFont negrita = columnaDatos->font();
    negrita.setBold(true);
    columnaDatos->setFixedWidth(
        QFontMetrics(negrita).horizontalAdvance(QStringLiteral("miércoles, 30 de septiembre de 2026")) + 12);
    label1_ = new QLabel(columnaDatos);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setStyleSheet(negritaAzul());
    label2_ = new QLabel(columnaDatos);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setStyleSheet(negritaAzul());
    lblFecha_ = new QLabel(columnaDatos);
    lblFecha_->setObjectName(QStringLiteral("lblFecha"));
    lblFecha_->setStyleSheet(QStringLiteral("QLabel{color:#0000c0;}"));
    lblFecha_->installEventFilter(this);
    // Locked, with the rounding step set; a click on it edits the shift.
    kvhor_ = HorariosComun::barraDetalles(columnaDatos);
    kvhor_->setFixedSize(180, 16);
    connect(kvhor_, &KVHor::Clic, this, [this] { EditarTurno(); });
    datos->addWidget(lblFecha_);
    datos->addWidget(label1_);
    datos->addWidget(label2_);
    datos->addWidget(kvhor_);
    fila->addWidget(columnaDatos);

    frame1_ = new QWidget(pie);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->installEventFilter(this);
    auto* marco = new QGridLayout(frame1_);
    const char* textos[] = {"Semanas", "Meses", "Años"};
    // The position is the unit's number, 0 weeks, 1 months and 2 years, and cmdFlecha_Click looks
    // up its step by it, so the two lists must keep the same order.
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(textos[i]), frame1_);
        c->setObjectName(QStringLiteral("Check1_%1").arg(i));
        connect(c, &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
        unidades_[std::size_t(i)] = c;
        marco->addWidget(c, i, 0, 1, 2);
    }
    // Arrow 0 goes back and arrow 1 forward; cmdFlecha_Click takes the sign from this number.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(i == 0 ? QStringLiteral("◀") : QStringLiteral("▶"), frame1_);
        b->setObjectName(QStringLiteral("cmdFlecha_%1").arg(i));
        b->setFixedWidth(28);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdFlecha_Click(i); });
        marco->addWidget(b, 3, i);
    }
    fila->addWidget(frame1_);

    auto* panel = new QWidget(pie);
    panel->setObjectName(QStringLiteral("picTxtComent"));
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* editar = new QToolButton(panel);
    editar->setObjectName(QStringLiteral("imgEditComent"));
    editar->setText(QStringLiteral("✎"));
    editar->setToolTip(QStringLiteral("Editar el comentario"));
    connect(editar, &QToolButton::clicked, this, [this] { Coment_DblClick(); });
    auto* borrar = new QToolButton(panel);
    borrar->setObjectName(QStringLiteral("imgDelComent"));
    borrar->setText(QStringLiteral("✕"));
    borrar->setToolTip(QStringLiteral("Eliminar el comentario"));
    connect(borrar, &QToolButton::clicked, this, [this] { EliminarComentSem(); });
    botones->addWidget(editar);
    botones->addWidget(borrar);
    pl->addLayout(botones);
    coment_ = new QPlainTextEdit(panel);
    coment_->setObjectName(QStringLiteral("Coment"));
    // The box only shows the comment. Changes go through Coment_DblClick, which a double click,
    // the pencil button or a typed letter starts.
    coment_->setReadOnly(true);
    coment_->setFixedHeight(50);
    coment_->setStyleSheet(QStringLiteral("QPlainTextEdit{color:#ff0000;background:#e5ecf2;border:none;}"));
    coment_->setToolTip(QStringLiteral("Doble clic para editar el comentario"));
    coment_->viewport()->installEventFilter(this);
    // The window's own pop-up menu, not the text box's edit menu.
    coment_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(coment_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuEmergente(coment_->viewport()->mapToGlobal(p)); });
    // Keys reach the box itself, while the double click filtered above reaches its viewport.
    coment_->installEventFilter(this);
    pl->addWidget(coment_);
    fila->addWidget(panel, 1);
}

// ---------------------------------------------------------------- fill

void SemanalExcel::Rellenar(bool nombreCompleto, int sobrante) {
    // Replacing the data moves the current cell; with the flag set, those moves do not run
    // DatosAEtiquetas halfway through.
    rellenando_ = true;
    // The place is noted before the rows are replaced, as an offset within the employee's block.
    // With a block starting at row 12 and the cell on row 14 the offset is 2, and it still holds
    // if the new order moves the block to row 40.
    const int fila = filaActual();
    const int col = rejilla_->currentIndex().column();
    const int emp = empleadoActual();
    const int desplazamiento = emp > 0 ? fila - modelo_->datos().filaDe(emp) : 0;
    // The row at the top of the view, -1 when there is none; it is scrolled back to the top after
    // the fill.
    const int arriba = rejilla_->rowAt(0);
    Semanal::Parametros p;
    p.lunes = primerLunes_;
    p.colorModo = glbColorSemanal;
    p.campoOrden = glbOrdenSemanal;
    p.ordenAsc = ordenAsc_;
    p.filtroDpto = filtroDpto_;
    p.mostrarTodos = check2_->isChecked();
    p.nombreCompleto = nombreCompleto;
    Semanal::Datos datos;
    {
        // Above 100 employees the main window's bar shows the fill's progress.
        BarraProgresoPrincipal barra;
        datos = Semanal::rellenar(glbConexion, p, [&barra](int v) { barra.poner(v); });
    }
    // Copied before the data is moved into the model. Only the first failure is shown, and the
    // text is empty if no step failed.
    const QString fallo = datos.fallos.value(0);
    modelo_->ponerDatos(std::move(datos));
    ponerAnchos();
    // sobrante is a number of twips to take off the name column, and is ignored when it would
    // leave the column no width.
    if (sobrante > 0) {
        const int px = twipsAPixeles(sobrante);
        QHeaderView* v = rejilla_->verticalHeader();
        if (px < v->width()) v->setFixedWidth(v->width() - px);
    }
    const int filas = modelo_->rowCount();
    rellenando_ = false;
    if (filas > 0) {
        if (arriba >= 0 && arriba < filas) rejilla_->scrollTo(modelo_->index(arriba, 0), QAbstractItemView::PositionAtTop);
        // Without a current cell, as on the first fill, the cell goes to column 1, Monday's start
        // time.
        const int colGrid = col >= 0 ? ModeloSemanal::columnaGrid(col) : 1;
        // The same employee-day when the employee is still shown, wherever its block went.
        if (emp > 0 && modelo_->datos().filaDe(emp) >= 0)
            situarEnEmpleado(emp, desplazamiento, colGrid);
        else
            situar(std::clamp(fila, 0, filas - 1), colGrid);
    }
    // Called outright because an empty grid has no current cell whose change would clear the old
    // labels.
    DatosAEtiquetas();
    EnlacesPrincipal::textoEstado(QString());
    // Left to the end, so that the message appears over a grid that already shows whatever could
    // be read.
    if (!fallo.isEmpty())
        MsgBox(QStringLiteral("Ocurrió una excepción al cargar el formulario Semanal.\r\n") + fallo +
                   QStringLiteral("\r\nEs posible que los datos no se muestren correctamente."),
               Msg::Exclamation, {}, 1033);
}

void SemanalExcel::ponerAnchos() {
    const Semanal::Datos& d = modelo_->datos();
    QHeaderView* h = rejilla_->horizontalHeader();
    const QFontMetrics fm(rejilla_->font());
    const int hora = fm.horizontalAdvance(QStringLiteral("00:00")) + 8;
    // Starts at 1 because column 0, the name, is drawn by the vertical header, sized further down.
    for (int c = 1; c < Semanal::kColumnas; ++c) {
        const int m = ModeloSemanal::columnaModelo(c);
        // The total must be tested before the rest: 29 % 4 is 1, so it would otherwise get the
        // width of a start time. The multiples of 4, from 4 to 28, are the separators.
        if (c == Semanal::kColTotal)
            h->resizeSection(m, std::max(hora + 10, twipsAPixeles(650)));
        else if (c % 4 == 0)
            h->resizeSection(m, twipsAPixeles(kSeparadorTwips));
        else
            h->resizeSection(m, hora);
    }
    rejilla_->verticalHeader()->setFixedWidth(anchoNombres(d));
    // For a grid without rows the last row is -1 and the loop in ponerAltos does not run.
    ponerAltos(0, d.numFilas() - 1);
}

int SemanalExcel::anchoNombres(const Semanal::Datos& d) const {
    // The name column fits its texts, in bold.
    QFont negrita = rejilla_->font();
    negrita.setBold(true);
    const QFontMetrics fmb(negrita);
    int ancho = 0;
    // Only the first row of each block and the total rows are measured, and in bold, the widest
    // form in which their text can appear here.
    for (int f = 0; f < d.numFilas(); ++f)
        if (d.filas[std::size_t(f)].primera || d.filas[std::size_t(f)].tipo == Semanal::TipoFila::Total)
            ancho = std::max(ancho, fmb.horizontalAdvance(d.celda(f, 0).texto));
    // 380 twips, 25 pixels, are the least width, which also serves a grid without names.
    return std::max(ancho + 10, twipsAPixeles(380));
}

void SemanalExcel::ponerAltos(int desde, int hasta) {
    const Semanal::Datos& d = modelo_->datos();
    QHeaderView* v = rejilla_->verticalHeader();
    const int sep = twipsAPixeles(kSeparadorTwips);
    // Both ends are included and cut to the rows that exist, so a caller may pass a block's range
    // as it stands.
    for (int f = std::max(0, desde); f <= hasta && f < d.numFilas(); ++f)
        v->resizeSection(f, d.filas[std::size_t(f)].tipo == Semanal::TipoFila::Separador
                                ? sep
                                : v->defaultSectionSize());
}

void SemanalExcel::situarEnEmpleado(int idEmpleado, int desplazamiento, int colGrid) {
    const Semanal::Datos& d = modelo_->datos();
    const int primera = d.filaDe(idEmpleado);
    if (primera < 0) return;
    // Separators carry employee 0, so the walk down stops at the end of the block even when
    // another employee follows.
    int ultima = primera;
    while (ultima + 1 < d.numFilas() && d.idEmpleado(ultima + 1) == idEmpleado) ++ultima;
    // A block may come back shorter. If it now covers rows 10 to 12, an offset of 4 lands on row
    // 12, not in the next employee's block.
    situar(std::clamp(primera + desplazamiento, primera, ultima), colGrid);
}

void SemanalExcel::situar(int fila, int colGrid) {
    if (fila < 0 || fila >= modelo_->rowCount()) return;
    // Takes the grid's column number and keeps the result within the model's columns, whatever the
    // caller asks for.
    const int c = std::clamp(ModeloSemanal::columnaModelo(colGrid), 0, modelo_->columnCount() - 1);
    rejilla_->setCurrentIndex(modelo_->index(fila, c));
}

int SemanalExcel::filaActual() const {
    // Callers rely on -1 for no current cell; empleadoActual turns it into employee 0.
    return rejilla_->currentIndex().isValid() ? rejilla_->currentIndex().row() : -1;
}

int SemanalExcel::colActual() const {
    // No current cell reads as 0, the name column, so a test for c <= 0 covers both cases.
    return rejilla_->currentIndex().isValid() ? ModeloSemanal::columnaGrid(rejilla_->currentIndex().column()) : 0;
}

int SemanalExcel::empleadoActual() const {
    // 0 on a separator row or without a current cell, which is why the commands check for emp <= 0
    // before they act.
    return modelo_->datos().idEmpleado(filaActual());
}

int SemanalExcel::diaActual() const {
    // A day number, not a weekday from 0 to 6; 0 on the name and total columns.
    return modelo_->datos().diaColumna(colActual());
}

void SemanalExcel::ponerLunes(int lunes) {
    // Any day may be passed in; the week is made to start on a Monday here, as the ranges with
    // primerLunes_ + 6 elsewhere require.
    primerLunes_ = Fechas::AnteriorLunes(lunes);
    // The shared first day follows this grid while the monthly grid is closed.
    if (!RegistroVistas::instancia().buscar(QStringLiteral("Horarios"))) glbPrimerDia = primerLunes_;
    Rellenar();
}

// ---------------------------------------------------------------- IVista

AmbitoVista SemanalExcel::ambito() const {
    AmbitoVista a;
    a.desde = primerLunes_;
    a.hasta = primerLunes_ + 6;
    return a;
}

// Departments may have changed as well, so the list is read again, which Rellenar by itself does
// not do.
void SemanalExcel::refrescarTodo() {
    Rellenar();
    RellenarListDptos();
}

void SemanalExcel::refrescarCambio(const CambioBloque& cambio) {
    // A few employees: only their blocks are read and laid out again. A wide
    // change lays out the whole week from the loaders (one set of queries).
    constexpr std::size_t kBloquesSueltos = 32;
    // No employees named means that the change cannot be narrowed down, so it is treated like a
    // wide one.
    if (cambio.empleados.empty() || cambio.empleados.size() > kBloquesSueltos) {
        Rellenar();
        return;
    }
    // The current cell stays on the employee-day it was on, wherever its
    // block lands and however many rows it takes now.
    const int emp = empleadoActual();
    const int desplazamiento = emp > 0 ? filaActual() - modelo_->datos().filaDe(emp) : 0;
    const int col = colActual();
    rellenando_ = true;
    for (int id : cambio.empleados) {
        int fila = 0, filas = 0;
        // False means that this block cannot be replaced in place, for example because the
        // employee now belongs among those without shifts. The full fill then covers the remaining
        // employees too, so the loop can stop.
        if (!modelo_->refrescarEmpleado(glbConexion, id, &fila, &filas)) {
            rellenando_ = false;
            Rellenar();
            return;
        }
        // The rows just put in have the default height; their separator has to be narrowed again.
        ponerAltos(fila, fila + filas - 1);
    }
    rellenando_ = false;
    if (emp > 0) situarEnEmpleado(emp, desplazamiento, col);
    // The cell may be the same one as before while its shift or comment is new, and then no signal
    // would update the labels.
    DatosAEtiquetas();
}

QList<QMenu*> SemanalExcel::menusPropios() {
    return menus_->barra();
}

std::optional<DatosCalendario> SemanalExcel::datosCalendario() const {
    DatosCalendario d;
    for (int id : modelo_->datos().empleados()) d.empleados << id;
    // With no employee shown the list holds a single 0, so it is never handed over empty.
    if (d.empleados.isEmpty()) d.empleados << 0;
    d.desde = primerLunes_;
    d.hasta = primerLunes_ + 6;
    return d;
}

// ---------------------------------------------------------------- navigation

void SemanalExcel::Check1_Click(int indice) {
    cancelarIntercambio();
    HorariosComun::unidadElegida(unidades_, indice, cambiandoUnidad_);
}

void SemanalExcel::cmdFlecha_Click(int indice) {
    manejar("cmdFlecha_Click", [&] {
        // Months and years are steps of 4 and 52 whole weeks, in days, so from a Monday each step
        // lands on a Monday. One month back is -28 days.
        static const int pasos[] = {7, 28, 364};
        int unidad = -1;
        for (int i = 0; i < 3 && unidad < 0; ++i)
            if (unidades_[std::size_t(i)]->isChecked()) unidad = i;
        if (unidad < 0) {
            MsgBox(QStringLiteral("Hay que seleccionar Semanas, Meses o Años"), Msg::Information);
            return;
        }
        const int paso = pasos[unidad] * (indice == 1 ? 1 : -1);
        ponerLunes(primerLunes_ + paso);
    });
}

void SemanalExcel::irFechaLunes() {
    manejar("irFechaLunes", [&] {
        // When no date comes back from the dialog, the week stays as it is.
        if (const auto dia = Horario::pedirFecha(true)) ponerLunes(*dia);
    });
}

// ---------------------------------------------------------------- order, filter, show-all

void SemanalExcel::OrdenarPor(int campo) {
    manejar("OrdenarPor", [&] {
        // Choosing the field already in use neither reads the week again nor resets a reversed
        // order.
        if (campo == glbOrdenSemanal) return;
        cancelarIntercambio();
        // A new field starts in ascending order, even if the previous one had been reversed from
        // the corner.
        ordenAsc_ = true;
        glbOrdenSemanal = Horario::campoOrdenValido(campo);
        Rellenar();
        // Gives the keyboard back to the grid after a choice in the combo box.
        rejilla_->setFocus();
    });
}

void SemanalExcel::invertirOrden() {
    ordenAsc_ = !ordenAsc_;
    Rellenar();
}

void SemanalExcel::RellenarListDptos() {
    manejar("RellenarListDptos", [&] {
        // The earlier value is restored rather than set to false, because the constructor calls
        // this with the flag already on and still needs it.
        const bool antes = rellenando_;
        rellenando_ = true;
        // Clearing, adding and selecting all change the current row, which with the flag off would
        // be taken for a new filter.
        listDptos_->clear();
        listDptos_->addItems(Horario::listaDepartamentos());
        if (listDptos_->count() > 0)
            listDptos_->setCurrentRow(Horario::entradaDeFiltro(Horario::listaDepartamentos(), filtroDpto_));
        const bool filtrado = !filtroDpto_.isEmpty();
        listDptos_->setStyleSheet(filtrado ? QStringLiteral("QListWidget{background:#ffff00;}")
                                           : QStringLiteral("QListWidget{background:#e5ecf2;}"));
        lblFiltro_->setVisible(filtrado);
        // Remembered so that ListDptos_Click can tell a new choice from the row already in force.
        indiceFiltro_ = listDptos_->currentRow();
        rellenando_ = antes;
    });
}

void SemanalExcel::ListDptos_Click(int fila) {
    manejar("ListDptos_Click", [&] {
        cancelarIntercambio();
        if (fila < 0 || fila >= listDptos_->count()) return;
        // Only another row changes the filter and reads the week again.
        if (fila != indiceFiltro_) {
            filtroDpto_ = Horario::filtroDeEntrada(listDptos_->item(fila)->text());
            const bool filtrado = !filtroDpto_.isEmpty();
            listDptos_->setStyleSheet(filtrado ? QStringLiteral("QListWidget{background:#ffff00;}")
                                               : QStringLiteral("QListWidget{background:#e5ecf2;}"));
            lblFiltro_->setVisible(filtrado);
            Rellenar();
        }
        indiceFiltro_ = fila;
    });
}

void SemanalExcel::Check2_Click() {
    // The menu mark is set here, so it is right whether the change came from the box or from
    // mnuTodos_Click.
    menus_->marcar(QStringLiteral("mnuTodos"), check2_->isChecked());
    Rellenar();
}

void SemanalExcel::mnuTodos_Click() {
    // The menu item's mark follows the box, whose change refills.
    check2_->setChecked(!check2_->isChecked());
}

// ---------------------------------------------------------------- current cell

void SemanalExcel::DatosAEtiquetas() {
    manejar("FG_EnterCell", [&] {
        const int emp = empleadoActual();
        // Emptied before anything is looked up, so that on a separator row no date, name or shift
        // of the previous cell stays behind.
        lblFecha_->clear();
        label1_->clear();
        label2_->clear();
        kvhor_->setVisible(false);
        if (emp <= 0) return;
        const Semanal::Datos& d = modelo_->datos();
        const int dia = diaActual();
        // Day 0, on the name and total columns, has neither comment nor shift, so neither is
        // looked up.
        const QString nota = dia > 0 ? d.comentario(emp, dia) : QString();
        coment_->setPlainText(nota);
        menus_->habilitar(QStringLiteral("mnuEliminarComent"), !nota.isEmpty());
        menus_->habilitar(QStringLiteral("mnuEliminarComentDcho"), !nota.isEmpty());
        if (const TurnoCargado* t = dia > 0 ? d.turno(emp, dia) : nullptr) {
            QString texto = QStringLiteral("Tipo de Turno:\n") + t->tipo->abrev;
            if (!t->tipo->nombre.isEmpty()) texto += QStringLiteral(" (") + t->tipo->nombre + QLatin1Char(')');
            label2_->setText(texto);
            std::vector<std::pair<int, int>> tramos;
            for (const TramoTipo& tr : t->tipo->tramos) {
                // Both ends are brought into one day of 1440 minutes, and an end not later than
                // its start moves to the next day. 22:00 to 06:00 gives 1320 and 360, so the end
                // becomes 1800; equal ends, such as 480 and 480, give a full 24 hours, 480 to
                // 1920.
                int fin = tr.hasta % 1440;
                if (tr.desde % 1440 >= fin) fin += 1440;
                tramos.emplace_back(tr.desde % 1440, fin);
            }
            kvhor_->AsignaTramos(tramos);
            Varios::TextosKVHor(kvhor_);
            kvhor_->setVisible(true);
        }
        // No date on the name column, the last separator column (28) or the total.
        const int col = colActual();
        if (dia > 0 && col > 0 && col < 28)
            lblFecha_->setText(QLocale().toString(DiaNumero::aFecha(dia), QLocale::LongFormat));
        // The name is read from the first row of the block, whichever of its rows is current.
        const int f = d.filaDe(emp);
        label1_->setText(f >= 0 ? d.celda(f, 0).texto : QString());
    });
}

// ---------------------------------------------------------------- colours and staffing

void SemanalExcel::MenusColores() {
    // The position in these two lists is the colour mode, 0 to 3, so their order must match
    // siguienteModoColor.
    static const char* barra[] = {"mnuSinColores", "mnuColoresDpto", "mnuColoresUsuario", "mnuColoresTipos"};
    static const char* emerg[] = {"mnuSinColoresDcho", "mnuColoresDptoDcho", "mnuColoresUsuarioDcho",
                                  "mnuColoresTiposDcho"};
    // Each tip tells what the next press will do, not the mode in force: in mode 0 it offers the
    // department colours, and in mode 3 it offers to hide them.
    static const char* tips[] = {"Mostrar colores según dpto. trabajado", "Mostrar colores de usuario",
                                 "Mostrar colores de tipo de turno", "Ocultar colores"};
    const int m = glbColorSemanal;
    // Guards the lookup in tips and leaves the marks as the constructor set them for an unknown
    // mode.
    if (m < 0 || m > 3) {
        HorariosComun::ponerTip(barra_, accionColorear_, QString());
        return;
    }
    for (int i = 0; i < 4; ++i) {
        menus_->marcar(QLatin1String(barra[i]), i == m);
        menus_->marcar(QLatin1String(emerg[i]), i == m);
    }
    HorariosComun::ponerTip(barra_, accionColorear_, QString::fromUtf8(tips[m]));
}

void SemanalExcel::Colorear() {
    // The mode changes before both calls, since MenusColores and Rellenar read it from the global.
    glbColorSemanal = Semanal::siguienteModoColor(glbColorSemanal);
    MenusColores();
    Rellenar();
}

void SemanalExcel::ponerModoColor(int modo) {
    // Picking the mode already shown would only repeat the fill.
    if (glbColorSemanal == modo) return;
    glbColorSemanal = modo;
    MenusColores();
    Rellenar();
}

void SemanalExcel::RevisarPuestos(bool pulsado) {
    manejar(pulsado ? "Toolbar1_MouseDown" : "Toolbar1_MouseUp", [&] {
        if (!pulsado) {
            // An empty list takes the marks off when the button is let go.
            modelo_->ponerPuestos({});
            return;
        }
        const std::vector<bool> cortos = BaseDatos::PuestosIncompletos(primerLunes_, primerLunes_ + 6);
        std::vector<int> p(7, 0);
        // Copies at most seven days; a day missing from the answer stays 0, unmarked.
        for (std::size_t i = 0; i < cortos.size() && i < p.size(); ++i) p[i] = cortos[i] ? 1 : 0;
        modelo_->ponerPuestos(std::move(p));
    });
}

// ---------------------------------------------------------------- window events

void SemanalExcel::keyPressEvent(QKeyEvent* e) {
    cancelarIntercambio();
    if (e->key() == Qt::Key_Escape) {
        // Inside the main window the frame has to be closed, not just its content, or an empty
        // frame would remain.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void SemanalExcel::closeEvent(QCloseEvent* e) {
    // The remembered filter is a list entry, so no filter is stored as the entry for all
    // departments; the constructor turns it back into a filter.
    glbUltimoFiltroDpto = filtroDpto_.isEmpty() ? Horario::kTodos : filtroDpto_;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (!sub->isMaximized() && !sub->isMinimized()) {
            // Kept in twips, 15 to the pixel: 800 pixels are stored as 12000, and showEvent
            // divides by 15 again. A maximized or minimized size is not stored.
            glbAnchoSemanal = sub->width() * 15;
            glbAltoSemanal = sub->height() * 15;
        }
    timer1_->stop();
    QWidget::closeEvent(e);
}

void SemanalExcel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window can be shown many times; the size and the connection below are set up only once.
    if (!primeraVez_) return;
    primeraVez_ = false;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Never smaller than 8400 x 3800 twips (a maximized window keeps its size).
    TamanoHorarios::vigilarMinimo(sub, {8400, 3800});
    if (sub) {
        // The frame losing the active state ends a pending swap.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
            // Both states are compared because other changes, such as maximizing, arrive by the
            // same signal.
            if ((antes & Qt::WindowActive) && !(ahora & Qt::WindowActive)) cancelarIntercambio();
        });
        // Put off until control is back in the event loop, after this show has been dealt with.
        // Naming sub as the context drops the call if the frame is gone by then.
        QTimer::singleShot(0, sub, [this, sub] {
            // A window that opened maximized (over a maximized one) stays so.
            if (sub->isMaximized() || sub->isMinimized()) return;
            QMdiArea* area = sub->mdiArea();
            // With no size remembered the window gets 688 x 445 pixels.
            QSize s(glbAnchoSemanal > 0 ? glbAnchoSemanal / 15 : 10320 / 15,
                    glbAltoSemanal > 0 ? glbAltoSemanal / 15 : 6675 / 15);
            // The area's limit is applied first and the minimum second, so in a very small area
            // the minimum wins. 560 x 253 pixels are the 8400 x 3800 twips set above.
            if (area) s = s.boundedTo(area->viewport()->size()).expandedTo(QSize(560, 253));
            sub->resize(s);
            Ventanas::CentrarVentana(this, ventanaPropietaria(), true);
        });
    }
}

void SemanalExcel::mousePressEvent(QMouseEvent* e) {
    // A click on the window's background (or a label on it) ends a pending swap.
    cancelarIntercambio();
    QWidget::mousePressEvent(e);
}

void SemanalExcel::contextMenuEvent(QContextMenuEvent* e) {
    // The right button on the background, the step box or the labels shows
    // the window's pop-up menu; the tool bar keeps to itself.
    for (QWidget* w = childAt(e->pos()); w && w != this; w = w->parentWidget())
        if (w == barra_ || w == barra2_) return;
    menuEmergente(e->globalPos());
}

void SemanalExcel::changeEvent(QEvent* e) {
    // Covers the top-level window losing activation, for instance to another program; the frame's
    // signal in showEvent covers a move to another child window.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) cancelarIntercambio();
    QWidget::changeEvent(e);
}

bool SemanalExcel::eventFilter(QObject* o, QEvent* e) {
    if (!timer1_) return QWidget::eventFilter(o, e); // still being built
    const auto tipo = e->type();
    if (o == rejilla_ && tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Any key in the grid ends a pending swap, arrows included, so its second cell has to be
        // picked with the mouse.
        cancelarIntercambio();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditarTurno();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            keyPressEvent(k);
            return true;
        }
        // Other keys go on to the grid, which moves the current cell with them.
        return false;
    }
    if (o == rejilla_->viewport()) {
        if (tipo == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            // Done on release because the press has by then made the clicked cell current, and
            // completarIntercambio reads the second employee and day from the current cell.
            if (m->button() == Qt::LeftButton && intercambio_.activo()) completarIntercambio();
        } else if (tipo == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            const QModelIndex i = rejilla_->indexAt(m->position().toPoint());
            // Done for every mouse button, so that a right click makes the cell under the pointer
            // current and the menu's commands act on it.
            if (i.isValid()) rejilla_->setCurrentIndex(i);
        } else if (tipo == QEvent::MouseButtonDblClick) {
            EditarTurno();
            return true;
        }
        return false;
    }
    if (o == rejilla_->verticalHeader()->viewport() && tipo == QEvent::MouseButtonDblClick) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Below the last row the index is -1, which idEmpleado answers with 0, so nothing opens.
        const int fila = rejilla_->verticalHeader()->logicalIndexAt(m->position().toPoint());
        const int emp = modelo_->datos().idEmpleado(fila);
        if (emp > 0) {
            Preajuste p;
            p.empleado = emp;
            manejar("FG_DblClick", [&] { Ventanas::AbrirVista(QStringLiteral("frmDetallesEmpleados"), p); });
        }
        return true;
    }
    if (qobject_cast<QAbstractButton*>(o) && o->parent() == rejilla_ &&
        (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseMove)) {
        // The corner zone: the corner less its lowest 100 twips. Only the
        // left button reverses the order there; the pointer shows it.
        const auto* m = static_cast<QMouseEvent*>(e);
        auto* esquina = static_cast<QWidget*>(o);
        // Adding 720, half of 1440, rounds to the nearest pixel: at 96 dots per inch 100 twips
        // give 10320 / 1440, which is 7 pixels.
        const bool enZona = m->position().y() < esquina->height() - (100 * logicalDpiY() + 720) / 1440;
        if (tipo == QEvent::MouseMove) {
            if (enZona)
                esquina->setCursor(Imagenes::PunteroAbajo());
            else
                esquina->unsetCursor();
            return false;
        }
        if (m->button() == Qt::LeftButton && enZona) invertirOrden();
        // Swallowed for every button, so that the corner's built-in action, selecting all, does
        // not run.
        return true;
    }
    if (o == listDptos_->viewport() &&
        (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease ||
         tipo == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
        return true; // the right button shows the menu and picks no department
    if (o == lblFiltro_ && tipo == QEvent::MouseButtonPress) {
        // Selecting the first entry sets off ListDptos_Click, which changes the filter and
        // refills.
        listDptos_->setCurrentRow(0);
        return true;
    }
    if ((o == frame1_ || o == lblFecha_) && tipo == QEvent::MouseButtonDblClick) {
        irFechaLunes();
        return true;
    }
    if (o == coment_->viewport() && tipo == QEvent::MouseButtonDblClick) {
        Coment_DblClick();
        return true;
    }
    if (o == coment_ && tipo == QEvent::KeyPress) {
        // The window sees the key first: it ends a pending swap, and Esc
        // closes the window. The box then takes its letters.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            keyPressEvent(k);
            return true;
        }
        cancelarIntercambio();
        const QString t = k->text();
        // A single ASCII letter sounds the beep and opens the comment editor; "5" or "ñ" does
        // neither. The letter itself is not passed on.
        if (t.size() == 1 && t[0].unicode() < 128 && t[0].isLetter()) {
            Varios::Sonido(0);
            Coment_DblClick();
        }
        // Every key is swallowed here, so the read-only box does not scroll or move its cursor by
        // keyboard.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void SemanalExcel::menuEmergente(const QPoint& global) {
    // The right button alone: with Shift, Ctrl or Alt held no menu opens.
    if (QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    // popup returns at once instead of waiting for a choice; the chosen item arrives later through
    // comando.
    menus_->emergente()->popup(global);
}

QWidget* SemanalExcel::controlInicial() {
    return rejilla_;
}
