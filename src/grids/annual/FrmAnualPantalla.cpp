#include "grids/annual/FrmAnual.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/ColorToolBar.h"
#include "core/Globales.h"
#include "core/VariosHorario.h"
#include "grids/annual/ColocacionAnual.h"
#include "grids/annual/DelegadoAnual.h"
#include "grids/annual/FrmAnualComun.h"
#include "grids/annual/MenusAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "grids/annual/RellenoAnual.h"
#include "grids/monthly/BotonDerecho.h"
#include "grids/monthly/BotonPaleta.h"
#include "grids/monthly/CabecerasHorarios.h"
#include "grids/monthly/HorariosComun.h"
#include "grids/monthly/PanelComentario.h"
#include "mainwindow/ArrastreFestivos.h"
#include "outside/KVHor.h"
#include "platform/SinBusqueda.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>

// The window's controls, where they go for its size, and their signals.

using FrmAnualComun::flecha;
using FrmAnualComun::manejarAnual;

void FrmAnual::construir() {
    setMinimumSize(Anual::kAnchoMinimo / 15, Anual::kAltoMinimo / 15 - 30); // the frame's title makes up the rest
    barra_ = HorariosComun::barraGrid(this);
    struct Boton {
        const char* clave;
        const char* texto;
        const char* tip;
        const char* orden;
    };
    static const Boton botones[] = {
        {"Imprimir", "Imprimir", "Imprimir", "Imprimir"},
        {"AutoGen", "Generar", "Generación de cuadrantes", "AutoGen"},
        {"Exportar", "Texto", "Exportar a texto", "ExpAnualCSV"},
        {"ExpExcel", "Excel", "Exportar a Excel", "ExpExcelAnual"},
        {"Copiar", "Copiar", "Copiar la selección actual", "CopiarSel"},
        {"Pegar", "Pegar", "Pegar", "PegarSel"},
        {"Cortar", "Cortar", "Copia y elimina la actual selección", "CortarSel"},
        {"Turno", "Turno", "Introducir o editar la celda seleccionada", "TurnoSinClick"},
        {"Eliminar", "Eliminar", "Eliminar", "EliminarSelAnual"},
        {"Coment", "Comentario", "Introducir un comentario", "Coment_DblClick"},
        {"IrFecha", "Ir a fecha", "Ir a un año determinado", "AsignarAnyo"},
        {"AlternarColores", "Colores", "Colores", "AlternarColor"},
    };
    for (const Boton& b : botones) {
        const QString orden = QLatin1String(b.orden);
        HorariosComun::botonBarra(barra_, b.clave, b.texto, b.tip, [this, orden](const QString&) { comando(orden); });
    }
    accion(QStringLiteral("Pegar"))->setEnabled(false);
    // Without a printer the frame's print command is off, and so is this button.
    accion(QStringLiteral("Imprimir"))->setEnabled(MenusAnual::habilitado("mnuImprimir"));
    picColor_ = new BotonPaleta(barra_);
    picColor_->ponerColor(0);
    connect(picColor_, &BotonPaleta::colorear, this, [this](int color) { ColoreaSel(color); });
    connect(picColor_, &BotonPaleta::quitarColor, this, [this] { ColorAutoSel(); });
    accionPicColor_ = barra_->addWidget(picColor_);

    eleccion_ = new QWidget(this);
    auto* eleccion = new QHBoxLayout(eleccion_);
    eleccion->setContentsMargins(0, 0, 0, 0);
    comboEmpl_ = new QComboBox(eleccion_);
    comboEmpl_->setObjectName(QStringLiteral("ComboEmpl"));
    comboEmpl_->setMinimumWidth(130);
    txtAnyo_ = new QLineEdit(eleccion_);
    txtAnyo_->setObjectName(QStringLiteral("txtAnyo"));
    txtAnyo_->setReadOnly(true);
    txtAnyo_->setAlignment(Qt::AlignCenter);
    txtAnyo_->setFixedWidth(52);
    txtAnyo_->installEventFilter(this);
    QToolButton* empAnt = flecha(eleccion_, false, QStringLiteral("cmdAnterior0"));
    QToolButton* empSig = flecha(eleccion_, true, QStringLiteral("cmdSiguiente0"));
    QToolButton* anyoAnt = flecha(eleccion_, false, QStringLiteral("cmdAnterior1"));
    QToolButton* anyoSig = flecha(eleccion_, true, QStringLiteral("cmdSiguiente1"));
    eleccion->addWidget(empAnt);
    eleccion->addWidget(comboEmpl_);
    eleccion->addWidget(empSig);
    eleccion->addSpacing(130);
    eleccion->addWidget(anyoAnt);
    eleccion->addWidget(txtAnyo_);
    eleccion->addWidget(anyoSig);
    // The mode: shifts or one incidence type.
    eleccion->addSpacing(40);
    eleccion->addWidget(flecha(eleccion_, false, QStringLiteral("cmdCombo0")));
    cmbIncidencias_ = new QComboBox(eleccion_);
    cmbIncidencias_->setObjectName(QStringLiteral("cmbIncidencias"));
    cmbIncidencias_->setMinimumContentsLength(14);
    eleccion->addWidget(cmbIncidencias_);
    eleccion->addWidget(flecha(eleccion_, true, QStringLiteral("cmdCombo1")));
    eleccion->addStretch();

    modelo_ = new ModeloAnual(this);
    // The write waits for the editor to close: the grid has the keyboard
    // again when a refusal's message comes up.
    modelo_->ponerConfirmar([this](int m, int d, const QString& t) {
        QMetaObject::invokeMethod(this, [this, m, d, t] { confirmarCelda(m, d, t); }, Qt::QueuedConnection);
    });
    grid_ = new SinBusqueda<QTableView>(this);
    grid_->setObjectName(QStringLiteral("FlxGrdHor"));
    // The month name and the day number of the current cell are darkened.
    grid_->setHorizontalHeader(new CabeceraActual(Qt::Horizontal, grid_));
    grid_->setVerticalHeader(new CabeceraActual(Qt::Vertical, grid_));
    grid_->setModel(modelo_);
    grid_->setItemDelegate(new DelegadoAnual(grid_));
    // The area beyond the cells has the colour of the dates that do not exist.
    QPalette fondo = grid_->viewport()->palette();
    fondo.setColor(QPalette::Base, Varios::ColorAQColor(Anual::kColorFalso));
    grid_->viewport()->setPalette(fondo);
    // A double click opens the day's entry window; typing a letter, a digit,
    // "," or "." opens the cell editor (the other characters are held back
    // by the key filter).
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setMinimumSectionSize(24);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    // The right button is the grid's own: picking a day up, dragging it, the
    // pop-up menu at the release.
    grid_->setContextMenuPolicy(Qt::PreventContextMenu);
    grid_->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    grid_->viewport()->setAcceptDrops(true);
    derecho_ = std::make_unique<BotonDerecho>(grid_, QString::fromLatin1(kTipoMime));
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    grid_->verticalHeader()->viewport()->installEventFilter(this);
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    construirPie();

    connect(cmbIncidencias_, &QComboBox::currentIndexChanged, this, [this](int i) {
        manejarAnual("cmbIncidencias_Click", [&] {
            if (i >= 0) setLngModo(cmbIncidencias_->itemData(i).toInt());
        });
    });
    connect(comboEmpl_, &QComboBox::currentIndexChanged, this, [this](int i) {
        manejarAnual("ComboEmpl_Click", [&] {
            if (i < 0) return;
            empleado_ = comboEmpl_->itemData(i).toInt();
            if (cargado_) RellenarGrid();
            mostrarEmpleado();
        });
    });
    connect(findChild<QToolButton*>(QStringLiteral("cmdCombo0")), &QToolButton::clicked, this,
            [this] { cmdCombo_Click(0); });
    connect(findChild<QToolButton*>(QStringLiteral("cmdCombo1")), &QToolButton::clicked, this,
            [this] { cmdCombo_Click(1); });
    connect(empAnt, &QToolButton::clicked, this, [this] { cmdAnterior_Click(0); });
    connect(empSig, &QToolButton::clicked, this, [this] { cmdSiguiente_Click(0); });
    connect(anyoAnt, &QToolButton::clicked, this, [this] { cmdAnterior_Click(1); });
    connect(anyoSig, &QToolButton::clicked, this, [this] { cmdSiguiente_Click(1); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (rellenando_) return;
        ponerFechaActual();
        // A press of the left button moves the current cell before it selects:
        // the selection it makes follows and sets the corner. Otherwise the
        // current cell moved inside the block stands (the end of a drag) goes
        // back to the corner.
        const Anual::Bloque b = bloque();
        if (!pulsandoIzquierdo_ && b.valido() && !b.unaCelda() &&
            (i.row() + 1 != b.mes1 || i.column() + 1 != b.dia1))
            return seleccionCambiada();
        DatosAEtiquetas();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        static_cast<CabeceraActual*>(grid_->horizontalHeader())->ponerActual(i.isValid() ? i.column() : -1);
        static_cast<CabeceraActual*>(grid_->verticalHeader())->ponerActual(i.isValid() ? i.row() : -1);
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!rellenando_) seleccionCambiada();
    });
    connect(kvhor_, &KVHor::Clic, this, [this] { TurnoSinClick(); });
}

void FrmAnual::construirPie() {
    lblDia_ = new QLabel(this);
    lblDia_->setObjectName(QStringLiteral("lblDia"));
    label4_ = new QLabel(this);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setStyleSheet(QStringLiteral("color:#000080;"));
    label4_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNombre_ = new QLabel(this);
    lblNombre_->setObjectName(QStringLiteral("LblNombre"));
    lblNombre_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNombre_->setWordWrap(true);
    kvhor_ = HorariosComun::barraDetalles(this);
    imgFoto_ = new QLabel(this);
    imgFoto_->setObjectName(QStringLiteral("ImgFoto"));
    imgFoto_->setAlignment(Qt::AlignCenter);
    imgFoto_->setToolTip(QStringLiteral("Doble clic para abrir la ficha del empleado"));
    imgFoto_->installEventFilter(this);
    imgFoto_->hide();
    panel_ = new PanelComentario(PanelComentario::Apertura::DobleClic, this);
    coment_ = panel_->coment();
    connect(panel_, &PanelComentario::editar, this, [this] { Coment_DblClick(); });
    connect(panel_, &PanelComentario::borrar, this, [this] { imgDelComent_Click(); });
    // Holidays dragged out of the holidays window go back to it from the
    // window, the grid, the comment and the name.
    for (QWidget* w : std::initializer_list<QWidget*>{this, grid_, coment_, lblNombre_})
        ArrastreFestivos::RecibirEn(w);
    // The pop-up menu from the labels, the year box and the comment.
    for (QWidget* w : std::initializer_list<QWidget*>{lblDia_, label4_, lblNombre_, txtAnyo_, coment_}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) {
            if (QGuiApplication::keyboardModifiers() != Qt::NoModifier) return;
            MenusAnual::emergente(w->mapToGlobal(p));
        });
    }
}

// The right button on the window's bare background, with no key held: the pop-up menu.
void FrmAnual::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && e->modifiers() == Qt::NoModifier && !childAt(e->position().toPoint())) {
        e->accept();
        MenusAnual::emergente(e->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(e);
}

QWidget* FrmAnual::picTxtComent() const {
    return panel_;
}

void FrmAnual::colocar() {
    const int fecha = lblDia_->fontMetrics().horizontalAdvance(QStringLiteral("miércoles, 30-septiembre-2000")) + 4;
    const Anual::Colocacion c = Anual::colocar(width() * 15, height() * 15, fecha * 15);
    barra_->setGeometry(Anual::enPixeles(c.barra));
    eleccion_->setGeometry(Anual::enPixeles(c.eleccion));
    grid_->setGeometry(Anual::enPixeles(c.grid));
    lblDia_->setGeometry(Anual::enPixeles(c.lblDia));
    lblNombre_->setGeometry(Anual::enPixeles(c.lblNombre));
    label4_->setGeometry(Anual::enPixeles(c.label4));
    kvhor_->setGeometry(Anual::enPixeles(c.kvhor));
    imgFoto_->setGeometry(Anual::enPixeles(c.foto));
    panel_->setGeometry(Anual::enPixeles(c.comentario));
}

void FrmAnual::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isMinimized()) return;
    colocar();
}

QSize FrmAnual::sizeHint() const {
    // The size it had when last closed in its normal state.
    if (glbAnchoAnual > 0 && glbAltoAnual > 0) return {glbAnchoAnual / 15, glbAltoAnual / 15};
    return {1000, 560};
}
