#include "grids/monthly/Horarios.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "core/InfoSistemaInforme.h"
#include "core/UtilidadesColecciones.h"
#include "core/Varios.h"
#include "core/VariosColecciones.h"
#include "core/VariosFestivos.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "database/BaseDatosPuestos.h"
#include "database/BaseDatosTiposTurno.h"
#include "grids/monthly/AbridoresCelda.h"
#include "grids/monthly/AnchosHorarios.h"
#include "grids/monthly/CabeceraMeses.h"
#include "grids/monthly/CabecerasHorarios.h"
#include "grids/monthly/ColoresHorarios.h"
#include "grids/monthly/DetallesCelda.h"
#include "grids/monthly/MenusHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/NavegacionPeriodo.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/OrdenFiltro.h"
#include "grids/monthly/RejillaHorarios.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "outside/KVHor.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

const QColor kFondoBarra(0xE5, 0xEC, 0xF2); // &HF2ECE5

// Runs a handler; a failure is logged and the window goes on.
template <typename F> void manejar(const char* nombre, F&& f) {
    ErrorScope pila(QStringLiteral("Horarios \\ ") + QLatin1String(nombre));
    try {
        f();
    } catch (...) {
        manejarYSeguir();
    }
}

QIcon iconoColor(int color) {
    QPixmap p(16, 16);
    p.fill(color ? Varios::ColorAQColor(color) : QColor(Qt::white));
    QPainter g(&p);
    g.setPen(Qt::gray);
    g.drawRect(0, 0, 15, 15);
    return QIcon(p);
}

} // namespace

Horarios::Horarios(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Horarios"));
    setWindowTitle(QStringLiteral("Horarios"));
    setAcceptDrops(true);
    menus_ = std::make_unique<MenusHorarios>(this, [this](const QString& n) { comando(n); });
    construir();
    enlazar();

    // The state at load: the remembered sort field, column, department and
    // colour mode; shifts; the days as the navigation unit.
    rellenando_ = true;
    glbOrdenHorarios = Horario::campoOrdenValido(glbOrdenHorarios);
    glbColorHorarios = Horario::modoColorValido(glbColorHorarios);
    for (int i = 0; i < cmbOrdenar_->count(); ++i)
        if (cmbOrdenar_->itemData(i).toInt() == glbOrdenHorarios) cmbOrdenar_->setCurrentIndex(i);
    RellenarListDptos();
    const QStringList lista = Horario::listaDepartamentos();
    filtroDpto_ = Horario::filtroDeEntrada(lista.value(Horario::entradaDeFiltro(lista, glbUltimoFiltroDpto)));
    RellenarListDptos();
    mostrarColOrden_ = !glbMostrarColumnaOrden;
    rellenando_ = false;
    setMostrarColOrden(glbMostrarColumnaOrden);
    const bool conColumna = glbOrdenHorarios != Horario::kCampoApodo;
    menus_->habilitar(QStringLiteral("mnuMostrarColOrden"), conColumna);
    menus_->habilitar(QStringLiteral("mnuMostrarColOrdenDer"), conColumna);
    RellenarComboInci();
    cmbIncidencias_->setCurrentIndex(0);
    unidades_[0]->setChecked(true);
    MenusColores();
    if (auto* v = VentanaPrincipal())
        if (auto* p = qobject_cast<Principal*>(v->ventana())) {
            if (QAction* a = p->accion(QStringLiteral("mnuRevisaYa")))
                menus_->habilitar(QStringLiteral("mnuRevisaYa"), a->isEnabled());
            if (QAction* a = p->accion(QStringLiteral("mnuImprimir")))
                menus_->habilitar(QStringLiteral("mnuImprimirHor"), a->isEnabled());
        }
    RellenarFlxGrdHor();
}

Horarios::~Horarios() = default;

// ---------------------------------------------------------------- building

void Horarios::construir() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 0, 4, 4);
    raiz->setSpacing(2);
    construirBarra();
    raiz->addWidget(barra_);
    raiz->addWidget(barra2_);
    rejilla_ = new RejillaHorarios(this);
    meses_ = new CabeceraMeses(rejilla_, this);
    raiz->addWidget(meses_);
    raiz->addWidget(rejilla_, 1);
    construirPie();
}

void Horarios::construirBarra() {
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Toolbar1"));
    barra_->setAutoFillBackground(true);
    QPalette pal = barra_->palette();
    pal.setColor(QPalette::Window, kFondoBarra);
    barra_->setPalette(pal);
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto boton = [this](const char* clave, const char* texto, const char* tip) {
        QAction* a = barra_->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(clave));
        a->setToolTip(QString::fromUtf8(tip));
        const QString k = QString::fromLatin1(clave);
        connect(a, &QAction::triggered, this, [this, k] { comando(QStringLiteral("Toolbar1:") + k); });
        return a;
    };
    boton("Imprimir", "Imprimir", "Imprimir este formulario");
    boton("AutoGen", "Generar", "Generación de cuadrantes");
    barra_->addSeparator();
    boton("ExpExcel", "Excel", "Exportar a Excel");
    barra_->addSeparator();
    boton("Copiar", "Copiar", "Copiar la selección actual");
    accionPegar_ = boton("Pegar", "Pegar", "Pegar la selección copiada anteriormente");
    accionPegar_->setEnabled(false);
    boton("Cortar", "Cortar", "Copiar y eliminar la selección actual");
    barra_->addSeparator();
    boton("Turno", "Turno", "Introducir o editar la celda seleccionada");
    boton("Eliminar", "Eliminar", "Eliminar");
    barra_->addSeparator();
    boton("Coment", "Comentario", "Introducir un comentario");
    boton("IrFecha", "Ir a fecha", "Ir a la fecha indicada");
    accionColores_ = boton("AlternarColores", "Colores", "Colores");

    // The colour of the last palette choice, with the palette beside it.
    picColor_ = new QToolButton(barra_);
    picColor_->setObjectName(QStringLiteral("PicColorBG"));
    picColor_->setPopupMode(QToolButton::MenuButtonPopup);
    picColor_->setIcon(iconoColor(0));
    picColor_->setToolTip(QStringLiteral("Color automático"));
    auto* paleta = new QMenu(picColor_);
    paleta->setObjectName(QStringLiteral("PicPaleta"));
    auto* cuadro = new QWidget(paleta);
    auto* rejillaColores = new QGridLayout(cuadro);
    rejillaColores->setSpacing(4);
    const auto& colores = Horario::paleta();
    for (int i = 0; i < int(colores.size()); ++i) {
        auto* b = new QToolButton(cuadro);
        b->setObjectName(QStringLiteral("lblColor%1").arg(i));
        b->setIcon(iconoColor(colores[std::size_t(i)]));
        b->setAutoRaise(true);
        const int color = colores[std::size_t(i)];
        connect(b, &QToolButton::clicked, this, [this, paleta, color] {
            paleta->hide();
            ponerColorElegido(color);
            OperacionesHorarios::ejecutar(QStringLiteral("ColoreaSel"), *this);
        });
        rejillaColores->addWidget(b, i / 5, i % 5);
    }
    auto* automatico = new QToolButton(cuadro);
    automatico->setObjectName(QStringLiteral("Label5"));
    automatico->setText(QStringLiteral("Automático"));
    connect(automatico, &QToolButton::clicked, this, [this, paleta] {
        paleta->hide();
        ponerColorElegido(0);
        OperacionesHorarios::ejecutar(QStringLiteral("ColorAutoSel"), *this);
    });
    rejillaColores->addWidget(automatico, 3, 0, 1, 5);
    auto* accionCuadro = new QWidgetAction(paleta);
    accionCuadro->setDefaultWidget(cuadro);
    paleta->addAction(accionCuadro);
    picColor_->setMenu(paleta);
    connect(picColor_, &QToolButton::clicked, this, [this] {
        OperacionesHorarios::ejecutar(colorElegido_ ? QStringLiteral("ColoreaSel")
                                                    : QStringLiteral("ColorAutoSel"),
                                      *this);
    });
    accionPicColor_ = barra_->addWidget(picColor_);

    botonPuestos_ = new QToolButton(barra_);
    botonPuestos_->setObjectName(QStringLiteral("RevisarPuestos"));
    botonPuestos_->setText(QStringLiteral("Puestos"));
    botonPuestos_->setToolTip(QStringLiteral("Revisa los puestos mínimos diarios"));
    connect(botonPuestos_, &QToolButton::pressed, this, [this] { RevisarPuestos(true); });
    connect(botonPuestos_, &QToolButton::released, this, [this] { RevisarPuestos(false); });
    barra_->addWidget(botonPuestos_);

    // The second row: the grid's mode and the sort field.
    barra2_ = new QToolBar(this);
    barra2_->setObjectName(QStringLiteral("Toolbar1b"));
    barra2_->setAutoFillBackground(true);
    barra2_->setPalette(pal);
    barra2_->addWidget(new QLabel(QStringLiteral(" Mostrar: "), barra2_));
    auto* anterior = new QToolButton(barra_);
    anterior->setToolTip(QStringLiteral("Anterior"));
    anterior->setObjectName(QStringLiteral("cmdCombo0"));
    anterior->setArrowType(Qt::LeftArrow);
    connect(anterior, &QToolButton::clicked, this, [this] { cmdCombo_Click(0); });
    barra2_->addWidget(anterior);
    cmbIncidencias_ = new QComboBox(barra_);
    cmbIncidencias_->setObjectName(QStringLiteral("cmbIncidencias"));
    cmbIncidencias_->setMinimumContentsLength(12);
    barra2_->addWidget(cmbIncidencias_);
    auto* siguiente = new QToolButton(barra_);
    siguiente->setObjectName(QStringLiteral("cmdCombo1"));
    siguiente->setArrowType(Qt::RightArrow);
    connect(siguiente, &QToolButton::clicked, this, [this] { cmdCombo_Click(1); });
    barra2_->addWidget(siguiente);
    barra2_->addSeparator();
    barra2_->addWidget(new QLabel(QStringLiteral(" Ordenar por: "), barra2_));
    cmbOrdenar_ = new QComboBox(barra_);
    cmbOrdenar_->setObjectName(QStringLiteral("cmbOrdenar"));
    cmbOrdenar_->setToolTip(QStringLiteral("Criterio de ordenación de las filas"));
    Varios::FillComboCamposEmple(cmbOrdenar_, false);
    barra2_->addWidget(cmbOrdenar_);
}

void Horarios::construirPie() {
    auto* pie = new QWidget(this);
    auto* fila = new QHBoxLayout(pie);
    fila->setContentsMargins(0, 2, 0, 0);

    auto* dptos = new QVBoxLayout;
    listDptos_ = new QListWidget(pie);
    listDptos_->setObjectName(QStringLiteral("ListDptos"));
    listDptos_->setToolTip(QStringLiteral("Filtrar por Dpto."));
    listDptos_->setFixedSize(130, 72);
    lblFiltro_ = new QLabel(QStringLiteral("Filtrado"), pie);
    lblFiltro_->setObjectName(QStringLiteral("lblFiltro"));
    lblFiltro_->setAlignment(Qt::AlignCenter);
    lblFiltro_->setStyleSheet(QStringLiteral("background:#ffff00;"));
    lblFiltro_->setCursor(Qt::PointingHandCursor);
    lblFiltro_->hide();
    lblFiltro_->installEventFilter(this);
    dptos->addWidget(listDptos_);
    dptos->addWidget(lblFiltro_);
    fila->addLayout(dptos);

    auto* turno = new QVBoxLayout;
    label4_ = new QLabel(pie);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setStyleSheet(QStringLiteral("color:#0000ff;"));
    label4_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label4_->setMinimumWidth(180);
    kvhor_ = new KVHor(pie);
    kvhor_->setObjectName(QStringLiteral("KVHor1"));
    kvhor_->setRedondeo(glbRedondeoMin);
    kvhor_->setBackcolor(0xF2ECE5);
    kvhor_->setColortramo(0xB00000);
    kvhor_->setColortramosel(0xB00000);
    kvhor_->setBloqueado(KVHor::Bloqueado);
    kvhor_->setFixedHeight(16);
    kvhor_->hide();
    turno->addWidget(label4_, 1);
    turno->addWidget(kvhor_);
    fila->addLayout(turno, 1);

    auto* nav = new QVBoxLayout;
    lblDia_ = new QLabel(pie);
    lblDia_->setObjectName(QStringLiteral("lblDia"));
    lblDia_->setAlignment(Qt::AlignCenter);
    lblDia_->setStyleSheet(QStringLiteral("color:#000080;"));
    lblDia_->installEventFilter(this);
    auto* marco = new QWidget(pie);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setToolTip(QStringLiteral("Cambiar fecha"));
    marco->installEventFilter(this);
    auto* flechas = new QHBoxLayout(marco);
    flechas->setContentsMargins(0, 0, 0, 0);
    auto* atras = new QToolButton(marco);
    atras->setObjectName(QStringLiteral("cmdFlecha0"));
    atras->setArrowType(Qt::LeftArrow);
    atras->setFixedSize(28, 56);
    connect(atras, &QToolButton::clicked, this, [this] { cmdFlecha_Click(0); });
    auto* cajas = new QVBoxLayout;
    cajas->setSpacing(0);
    const char* textos[] = {"&Días", "&Meses", "Añ&os"};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(textos[i]), marco);
        c->setObjectName(QStringLiteral("Check1_%1").arg(i));
        connect(c, &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
        unidades_[std::size_t(i)] = c;
        cajas->addWidget(c);
    }
    auto* adelante = new QToolButton(marco);
    adelante->setObjectName(QStringLiteral("cmdFlecha1"));
    adelante->setArrowType(Qt::RightArrow);
    adelante->setFixedSize(28, 56);
    connect(adelante, &QToolButton::clicked, this, [this] { cmdFlecha_Click(1); });
    flechas->addWidget(atras);
    flechas->addLayout(cajas);
    flechas->addWidget(adelante);
    nav->addWidget(lblDia_);
    nav->addWidget(marco, 0, Qt::AlignHCenter);
    fila->addLayout(nav);

    auto* panel = new QWidget(pie);
    panel->setObjectName(QStringLiteral("picTxtComent"));
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, kFondoBarra);
    panel->setPalette(pp);
    auto* comentarios = new QVBoxLayout(panel);
    comentarios->setContentsMargins(2, 0, 2, 2);
    comentarios->setSpacing(0);
    auto* botones = new QHBoxLayout;
    botones->addWidget(new QLabel(QStringLiteral("Comentario"), panel));
    botones->addStretch();
    auto* editar = new QToolButton(panel);
    editar->setObjectName(QStringLiteral("imgEditComent"));
    editar->setText(QStringLiteral("✎"));
    editar->setAutoRaise(true);
    editar->setToolTip(QStringLiteral("Editar el comentario"));
    connect(editar, &QToolButton::clicked, this, [this] { Coment_DblClick(); });
    auto* borrar = new QToolButton(panel);
    borrar->setObjectName(QStringLiteral("imgDelComent"));
    borrar->setText(QStringLiteral("✕"));
    borrar->setAutoRaise(true);
    borrar->setToolTip(QStringLiteral("Eliminar el comentario"));
    connect(borrar, &QToolButton::clicked, this, [this] { imgDelComent_Click(); });
    botones->addWidget(editar);
    botones->addWidget(borrar);
    comentarios->addLayout(botones);
    coment_ = new QPlainTextEdit(panel);
    coment_->setObjectName(QStringLiteral("Coment"));
    coment_->setReadOnly(true);
    coment_->setFrameShape(QFrame::NoFrame);
    coment_->setToolTip(QStringLiteral("Doble clic para editar el comentario"));
    coment_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:#e5ecf2;color:#ff0000;}"));
    coment_->setFixedHeight(48);
    coment_->viewport()->installEventFilter(this);
    coment_->installEventFilter(this);
    comentarios->addWidget(coment_);
    panel->setMinimumWidth(240);
    fila->addWidget(panel, 1);

    layout()->addWidget(pie);

    // The pop-up menu from the controls under the grid.
    for (QWidget* w : std::initializer_list<QWidget*>{listDptos_, label4_, lblDia_, marco, coment_, this}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { menuEmergente(w->mapToGlobal(p)); });
    }
}

void Horarios::enlazar() {
    rejilla_->ponerConfirmador([this](int f, int d, const QString& t, bool c) { confirmarEditor(f, d, t, c); });
    connect(rejilla_, &RejillaHorarios::celdaCambiada, this, [this] {
        if (!rellenando_) DatosAEtiquetas();
    });
    connect(rejilla_, &RejillaHorarios::seleccionCambiada, this, [this] { seleccionCambiada(); });
    connect(rejilla_, &RejillaHorarios::editarCelda, this, [this] { EditarTurno(); });
    connect(rejilla_, &RejillaHorarios::ordenInvertido, this, [this] { invertirOrden(); });
    connect(rejilla_, &RejillaHorarios::menuContextual, this, [this](const QPoint& p) { menuEmergente(p); });
    connect(rejilla_, &RejillaHorarios::recogida, this,
            [this](int f, int d, bool mover) { recogerCelda(f, d, mover); });
    connect(rejilla_, &RejillaHorarios::soltadoEn, this, [this](int f, int d) { soltarEn(f, d); });
    connect(rejilla_, &RejillaHorarios::soltadoFestivo, this,
            [](const QString& control) { Varios::DropFestivos(control); });
    connect(rejilla_, &RejillaHorarios::desplazada, meses_, &CabeceraMeses::SituaMeses);
    connect(rejilla_, &RejillaHorarios::fichaEmpleado, this, [this](int fila) {
        manejar("FlxGrdHor_DblClick", [&] {
            const auto& d = rejilla_->modelo()->datos();
            if (fila < 0 || fila >= d.numFilas()) return;
            Preajuste p;
            p.empleado = d.filas[std::size_t(fila)].idEmpleado;
            Ventanas::AbrirVista(QStringLiteral("frmDetallesEmpleados"), p);
        });
    });
    connect(cmbIncidencias_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) setLngModo(cmbIncidencias_->itemData(i).toInt());
    });
    connect(cmbOrdenar_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!rellenando_ && i >= 0) OrdenarPor(cmbOrdenar_->itemData(i).toInt());
    });
    connect(kvhor_, &KVHor::Clic, this, [this] { EditarTurno(); });
    if (QAction* ventanas = menus_->accion(QStringLiteral("mnuWindow")))
        connect(ventanas->menu(), &QMenu::aboutToShow, this, [this, ventanas] { llenarMenuVentana(ventanas->menu()); });
    connect(listDptos_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { ListDptos_Click(listDptos_->row(it)); });
}

// ---------------------------------------------------------------- IVista

AmbitoVista Horarios::ambito() const {
    AmbitoVista a;
    a.modo = modo_;
    a.desde = glbPrimerDia;
    a.hasta = glbPrimerDia + Horario::kDias - 1;
    return a;
}

void Horarios::refrescarTodo() {
    RellenarFlxGrdHor();
    RellenarListDptos();
}

void Horarios::refrescarCambio() {
    RellenarFlxGrdHor();
}

QList<QMenu*> Horarios::menusPropios() {
    return menus_->barra();
}

std::optional<DatosCalendario> Horarios::datosCalendario() const {
    DatosCalendario c;
    for (const auto& f : rejilla_->modelo()->datos().filas) c.empleados << f.idEmpleado;
    if (c.empleados.isEmpty()) c.empleados << 0;
    c.desde = glbPrimerDia;
    c.hasta = glbPrimerDia + Horario::kDias - 1;
    return c;
}

bool Horarios::comando(const QString& nombre) {
    // No failure leaves a command: a tool button reports it, a menu item logs it.
    const bool boton = nombre.startsWith(QLatin1String("Toolbar1:"));
    ErrorScope pila(boton ? QStringLiteral("Horarios \\ Toolbar1_ButtonClick")
                          : QStringLiteral("Horarios \\ ") + nombre + QStringLiteral("_Click"));
    try {
        return ejecutarComando(nombre);
    } catch (const KvError& e) {
        manejarYSeguir();
        if (boton)
            MsgBox(QStringLiteral("Excepción nº %1\r%2").arg(e.numero()).arg(e.descripcion()),
                   Msg::Exclamation | Msg::HelpButton, {}, 1033);
    } catch (...) {
        manejarYSeguir();
    }
    return true;
}

bool Horarios::ejecutarComando(const QString& nombreEntrada) {
    QString nombre = nombreEntrada;
    // Tool buttons.
    static const QHash<QString, QString> botones{
        {"Toolbar1:Imprimir", "mnuImprimirHor"},  {"Toolbar1:ExpExcel", "ExpExcelHorarios"},
        {"Toolbar1:Copiar", "CopiarSel"},         {"Toolbar1:Pegar", "PegarSel"},
        {"Toolbar1:Cortar", "CortarSel"},         {"Toolbar1:Turno", "mnuEditarTurno"},
        {"Toolbar1:Eliminar", "eliminaSel"},      {"Toolbar1:Coment", "mnuComent"},
        {"Toolbar1:IrFecha", "mnuIrFechaEdicion"}, {"Toolbar1:AlternarColores", "AlternarColor"}};
    if (nombre == QLatin1String("Toolbar1:AutoGen")) {
        rejilla_->cerrarEditor(false, true);
        nombre = QStringLiteral("mnuAutoGen");
    } else if (botones.contains(nombre)) {
        nombre = botones.value(nombre);
        if (nombre == QLatin1String("AlternarColor")) {
            AlternarColor();
            return true;
        }
        if (OperacionesHorarios::existe(nombre)) return OperacionesHorarios::ejecutar(nombre, *this);
    }
    if (nombre.startsWith(QLatin1String("MnuMRU:"))) {
        if (auto* v = VentanaPrincipal())
            if (auto* p = qobject_cast<Principal*>(v->ventana())) p->mnuMRU_Click(nombre.mid(7).toInt());
        return true;
    }
    const QString principal = MenusHorarios::comandoPrincipal(nombre);
    if (!principal.isEmpty()) {
        if (auto* v = VentanaPrincipal())
            if (auto* p = qobject_cast<Principal*>(v->ventana())) p->ejecutarComando(principal);
        return true;
    }
    const int campo = MenusHorarios::campoDeItem(nombre);
    if (campo >= 0) {
        OrdenarPor(campo);
        return true;
    }
    const bool enRejilla = rejilla_->hasFocus();
    bool hecho = true;
    [&] {
        if (nombre == QLatin1String("mnuEditarTurno") || nombre == QLatin1String("mnuEditarTurnoDcho"))
            EditarTurno();
        else if (nombre == QLatin1String("mnuComent") || nombre == QLatin1String("mnuEditComentsDcho"))
            Coment_DblClick();
        else if (nombre == QLatin1String("mnuIrFechaEdicion") || nombre == QLatin1String("mnuIrFecha"))
            IrAFecha();
        else if (nombre == QLatin1String("RellenarComboInci")) {
            // After the incidence types changed: the new list, and shifts again.
            RellenarComboInci();
            cmbIncidencias_->setCurrentIndex(0);
            if (modo_ != 0) setLngModo(0);
        } else if (nombre == QLatin1String("mnuSelTodo")) {
            SeleccionarTodo();
            rejilla_->setFocus();
        } else if (nombre == QLatin1String("mnuSinColores") || nombre == QLatin1String("mnuSinColoresDcho"))
            ponerModoColor(0);
        else if (nombre == QLatin1String("mnuColoresUsuario") || nombre == QLatin1String("mnuColoresUsuarioDcho"))
            ponerModoColor(2);
        else if (nombre == QLatin1String("mnuColoresTipos") || nombre == QLatin1String("mnuColoresTiposDcho"))
            ponerModoColor(3);
        else if (nombre == QLatin1String("mnuMostrarColOrden") || nombre == QLatin1String("mnuMostrarColOrdenDer")) {
            setMostrarColOrden(!mostrarColOrden_);
            rejilla_->setFocus();
        } else if (nombre == QLatin1String("mnuCopiar") || nombre == QLatin1String("mnuCopiarHorariosDcho"))
            OperacionesHorarios::ejecutar(QStringLiteral("CopiarSel"), *this);
        else if (nombre == QLatin1String("mnuCortar")) {
            if (enRejilla) OperacionesHorarios::ejecutar(QStringLiteral("CortarSel"), *this);
        } else if (nombre == QLatin1String("mnuPegar")) {
            if (enRejilla) OperacionesHorarios::ejecutar(QStringLiteral("PegarSel"), *this);
        } else if (nombre == QLatin1String("mnuPegarHorariosDcho"))
            OperacionesHorarios::ejecutar(QStringLiteral("PegarSel"), *this);
        else if (nombre == QLatin1String("mnuEliminarTurno") || nombre == QLatin1String("mnuEliminarHorariosDcho")) {
            if (enRejilla) OperacionesHorarios::ejecutar(QStringLiteral("eliminaSel"), *this);
        } else if (nombre == QLatin1String("mnuBorraTodo")) {
            if (MsgBox(QStringLiteral("¿Seguro que desea borrar todos los datos de este cuadrante?\r"
                                      " (se borrarán sus turnos, comentarios e incidencias)"),
                       Msg::Question | Msg::YesNo | Msg::DefaultButton2) == Msg::Yes)
                OperacionesHorarios::ejecutar(QStringLiteral("BorraTodo"), *this);
        } else if (nombre == QLatin1String("mnuEliminarComents") || nombre == QLatin1String("mnuEliminarComentsDcho"))
            OperacionesHorarios::ejecutar(QStringLiteral("EliminarComents"), *this);
        else if (OperacionesHorarios::existe(nombre))
            OperacionesHorarios::ejecutar(nombre, *this);
        else
            hecho = false;
    }();
    return hecho;
}

// ---------------------------------------------------------------- fill

int Horarios::anchoTexto(const QString& t) const {
    int px = 0;
    const QFontMetrics fm(rejilla_->font());
    for (const QString& linea : t.split(QStringLiteral("\r\n"))) px = std::max(px, fm.horizontalAdvance(linea));
    return px * 1440 / std::max(1, rejilla_->logicalDpiX());
}

void Horarios::fallo(const QString& que) {
    textoEstado_ = que;
    EnlacesPrincipal::textoEstado(que);
}

void Horarios::RellenarFlxGrdHor(bool nombreCompleto, int sobrante) {
    rellenando_ = true;
    const RejillaHorarios::Bloque antes = rejilla_->bloque();
    Horario::Parametros p;
    p.primerDia = glbPrimerDia;
    p.modo = modo_;
    p.colorModo = glbColorHorarios;
    p.campoOrden = glbOrdenHorarios;
    p.ordenAsc = ordenAsc_;
    p.filtroDpto = filtroDpto_;
    p.nombreCompleto = nombreCompleto;
    Horario::Datos datos = Horario::rellenar(glbConexion, p);
    const auto medir = [this](const QString& t) { return anchoTexto(t); };
    const QString cabeceraOrden = cmbOrdenar_->currentText();
    Horario::Anchos anchos = Horario::calcularAnchos(datos, cabeceraOrden, mostrarColOrden_, medir);
    Horario::estrechar(datos, anchos, sobrante);
    const bool fallido = !datos.fallos.isEmpty();
    rejilla_->modelo()->ponerDatos(std::move(datos));
    anchos_ = anchos;
    rejilla_->ponerAnchos(anchos, cabeceraOrden);
    const int filas = rejilla_->modelo()->rowCount();
    if (filas > 0) {
        if (antes.valido() && antes.fila2 < filas)
            rejilla_->seleccionarBloque(antes);
        else
            rejilla_->situar(0, 0);
    }
    rellenando_ = false;
    meses_->SituaMeses();
    DatosAEtiquetas();
    if (fallido)
        fallo(QStringLiteral("No se han podido leer todos los datos del cuadrante; lo mostrado puede "
                             "estar incompleto."));
    else if (!textoEstado_.isEmpty())
        fallo(QString());
}

void Horarios::refrescarCelda(int idEmpleado, int dia) {
    manejar("RefrescarCelda", [&] {
        Horario::Datos& d = rejilla_->modelo()->datos();
        if (!Horario::refrescarDia(glbConexion, d, idEmpleado, dia)) return;
        rejilla_->modelo()->celdaCambiada(d.fila(idEmpleado), d.indiceDia(dia));
        // The column fits its new text, as after any write.
        anchos_ = Horario::calcularAnchos(d, cmbOrdenar_->currentText(), mostrarColOrden_,
                                          [this](const QString& t) { return anchoTexto(t); });
        rejilla_->ponerAnchos(anchos_, cmbOrdenar_->currentText());
        if (rejilla_->filaActual() == d.fila(idEmpleado) && rejilla_->diaActual() == d.indiceDia(dia))
            DatosAEtiquetas();
    });
}

void Horarios::avisarCambio(int idEmpleado, int dia) {
    refrescarCelda(idEmpleado, dia);
    Ventanas::RellenaFormsUnitario(idEmpleado, dia, this, modo_);
}

// ---------------------------------------------------------------- modes

void Horarios::setLngModo(int modo) {
    if (modo == modo_) return;
    modo_ = modo;
    {
        const QSignalBlocker b(cmbIncidencias_);
        if (modo <= 0)
            cmbIncidencias_->setCurrentIndex(0);
        else if (const clsIncidencia* t = glbColIncid.buscar(QString::number(modo)))
            cmbIncidencias_->setCurrentIndex(cmbIncidencias_->findData(t->Id));
    }
    manejar("ModoCambiado", [&] {
        OperacionesHorarios::ejecutar(QStringLiteral("VaciarRango"), *this);
        menus_->habilitar(QStringLiteral("mnuPegar"), false);
        menus_->habilitar(QStringLiteral("mnuPegarHorariosDcho"), false);
        accionPegar_->setEnabled(false);
        const bool turnos = modo <= 0;
        menus_->texto(QStringLiteral("mnuEliminarTurno"), turnos ? QStringLiteral("&Eliminar turnos") : QStringLiteral("&Eliminar"));
        menus_->texto(QStringLiteral("mnuEliminarHorariosDcho"), turnos ? QStringLiteral("Eliminar turnos") : QStringLiteral("Eliminar"));
        QPalette pal = rejilla_->viewport()->palette();
        pal.setColor(QPalette::Base, turnos ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xD0, 0xD0, 0xD0));
        rejilla_->viewport()->setPalette(pal);
        RellenarFlxGrdHor();
    });
}

void Horarios::RellenarComboInci() {
    const QSignalBlocker b(cmbIncidencias_);
    cmbIncidencias_->clear();
    cmbIncidencias_->addItem(QStringLiteral("Turnos"), 0);
    for (const auto& [clave, t] : glbColIncid) cmbIncidencias_->addItem(t.Nombre, t.Id);
    cmbIncidencias_->setCurrentIndex(-1);
}

void Horarios::cmdCombo_Click(int indice) {
    const int n = cmbIncidencias_->count();
    if (n <= 1) return;
    const int i = cmbIncidencias_->currentIndex();
    int nuevo;
    if (indice == 0)
        nuevo = i <= 0 ? n - 1 : i - 1;
    else
        nuevo = i == n - 1 ? 0 : (i == -1 ? 1 : i + 1);
    cmbIncidencias_->setCurrentIndex(nuevo);
}

// ---------------------------------------------------------------- order and filter

void Horarios::setMostrarColOrden(bool valor) {
    if (valor == mostrarColOrden_) return;
    mostrarColOrden_ = valor;
    glbMostrarColumnaOrden = valor;
    menus_->texto(QStringLiteral("mnuMostrarColOrden"), Horario::textoMostrarColOrden(valor, true));
    menus_->texto(QStringLiteral("mnuMostrarColOrdenDer"), Horario::textoMostrarColOrden(valor, false));
    cmbOrdenar_->setStyleSheet(valor ? QString() : QStringLiteral("QComboBox{background:#99ff99;}"));
    if (rellenando_) return;
    const auto& d = rejilla_->modelo()->datos();
    Horario::Anchos a = Horario::calcularAnchos(d, cmbOrdenar_->currentText(), valor,
                                                [this](const QString& t) { return anchoTexto(t); });
    anchos_ = a;
    rejilla_->ponerAnchos(a, cmbOrdenar_->currentText());
    meses_->SituaMeses();
}

void Horarios::OrdenarPor(int campo) {
    manejar("OrdenarPor", [&] {
        campo = Horario::campoOrdenValido(campo);
        if (campo == glbOrdenHorarios) return;
        {
            const QSignalBlocker b(cmbOrdenar_);
            for (int i = 0; i < cmbOrdenar_->count(); ++i)
                if (cmbOrdenar_->itemData(i).toInt() == campo) cmbOrdenar_->setCurrentIndex(i);
        }
        ordenAsc_ = true;
        rellenando_ = true; // the column is fitted by the fill below
        setMostrarColOrden(true);
        rellenando_ = false;
        glbOrdenHorarios = campo;
        const bool conColumna = campo != Horario::kCampoApodo;
        menus_->habilitar(QStringLiteral("mnuMostrarColOrden"), conColumna);
        menus_->habilitar(QStringLiteral("mnuMostrarColOrdenDer"), conColumna);
        RellenarFlxGrdHor();
    });
}

void Horarios::invertirOrden() {
    ordenAsc_ = !ordenAsc_;
    RellenarFlxGrdHor();
}

void Horarios::RellenarListDptos() {
    manejar("RellenarListDptos", [&] {
        const QSignalBlocker b(listDptos_);
        listDptos_->clear();
        const QStringList lista = Horario::listaDepartamentos();
        listDptos_->addItems(lista);
        // The filter in force stays selected (compared by name).
        if (!lista.isEmpty()) listDptos_->setCurrentRow(Horario::entradaDeFiltro(lista, filtroDpto_));
        const bool filtrado = !filtroDpto_.isEmpty();
        listDptos_->setStyleSheet(filtrado ? QStringLiteral("QListWidget{background:#ffff00;}")
                                           : QStringLiteral("QListWidget{background:#e5ecf2;}"));
        lblFiltro_->setVisible(filtrado);
    });
}

void Horarios::ListDptos_Click(int fila) {
    manejar("ListDptos_Click", [&] {
        if (fila < 0 || fila >= listDptos_->count()) return;
        const QString filtro = Horario::filtroDeEntrada(listDptos_->item(fila)->text());
        if (filtro == filtroDpto_) return;
        filtroDpto_ = filtro;
        RellenarListDptos();
        RellenarFlxGrdHor();
    });
}

// ---------------------------------------------------------------- navigation

void Horarios::Check1_Click(int indice) {
    if (cambiandoUnidad_) return;
    if (!unidades_[std::size_t(indice)]->isChecked()) return;
    for (int i = 0; i < 3; ++i)
        if (i != indice && unidades_[std::size_t(i)]->isChecked()) {
            cambiandoUnidad_ = true;
            unidades_[std::size_t(i)]->setChecked(false);
            cambiandoUnidad_ = false;
        }
}

void Horarios::cmdFlecha_Click(int indice) {
    manejar("cmdFlecha_Click", [&] {
        int unidad = -1;
        for (int i = 0; i < 3 && unidad < 0; ++i)
            if (unidades_[std::size_t(i)]->isChecked()) unidad = i;
        if (unidad < 0) {
            MsgBox(QStringLiteral("Hay que seleccionar Días, Meses o Años"), Msg::Exclamation);
            return;
        }
        const auto nuevo = Horario::paso(glbPrimerDia, Horario::Unidad(unidad), indice == 1);
        if (nuevo) glbPrimerDia = *nuevo;
        RellenarFlxGrdHor();
    });
}

void Horarios::IrAFecha() {
    manejar("IrAFecha", [&] {
        if (const auto dia = Horario::pedirFecha()) {
            glbPrimerDia = *dia;
            RellenarFlxGrdHor();
        }
    });
}

// ---------------------------------------------------------------- current cell

void Horarios::SeleccionarTodo() {
    const int filas = rejilla_->modelo()->rowCount();
    if (filas == 0) return;
    rejilla_->seleccionarBloque({0, filas - 1, 0, Horario::kDias - 1});
}

void Horarios::seleccionCambiada() {
    if (rellenando_) return;
    const RejillaHorarios::Bloque b = rejilla_->bloque();
    const bool hay = b.valido() && rejilla_->modelo()->datos().comentariosEn(b.fila1, b.fila2, b.dia1, b.dia2) > 0;
    menus_->habilitar(QStringLiteral("mnuEliminarComents"), hay);
    menus_->habilitar(QStringLiteral("mnuEliminarComentsDcho"), hay);
}

void Horarios::DatosAEtiquetas() {
    manejar("DatosAEtiquetas", [&] {
        const Horario::Detalles det = Horario::detallesCelda(rejilla_->modelo()->datos(),
                                                            rejilla_->filaActual(), rejilla_->diaActual());
        lblDia_->setText(det.dia);
        label4_->setText(QString(det.etiqueta).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        coment_->setPlainText(det.comentario);
        kvhor_->setVisible(det.barra);
        if (det.barra) {
            kvhor_->AsignaTramos(det.tramos);
            for (int i = 0; i < kvhor_->NumTramos(); ++i)
                kvhor_->ToolTipTramo(i, Horario::horaCorta(kvhor_->IniTramo(i), false) + QStringLiteral(" a ") +
                                            Horario::horaCorta(kvhor_->FinTramo(i), true));
        } else {
            kvhor_->Limpiar();
        }
    });
}

void Horarios::EditarTurno() {
    manejar("EditarTurno", [&] {
        const RejillaHorarios::Bloque b = rejilla_->bloque();
        if (!b.valido()) return;
        if (!b.unaCelda()) {
            MsgBox(QStringLiteral("Se ha seleccionado más de un turno. Sólo es posible modificar o introducir un turno."),
                   Msg::Information);
            return;
        }
        const auto& d = rejilla_->modelo()->datos();
        const int emp = d.filas[std::size_t(b.fila1)].idEmpleado;
        const int dia = d.dias[std::size_t(b.dia1)].dia;
        if (emp == 0) return;
        if (modo_ == 0)
            AbrirIntroducir::AbrirIntroducirHorario(emp, dia);
        else
            AbrirIntroducir::AbrirIntroducirIncidencia(emp, dia, modo_);
        refrescarCelda(emp, dia);
    });
}

void Horarios::Coment_DblClick() {
    manejar("Coment_DblClick", [&] {
        const RejillaHorarios::Bloque b = rejilla_->bloque();
        if (!b.valido()) return;
        if (!b.unaCelda()) {
            MsgBox(QStringLiteral("Seleccione una sola celdilla para editar su comentario"));
            return;
        }
        const auto& d = rejilla_->modelo()->datos();
        const int emp = d.filas[std::size_t(b.fila1)].idEmpleado;
        const int dia = d.dias[std::size_t(b.dia1)].dia;
        if (emp == 0) return;
        if (AbrirIntroducir::AbrirComentario(emp, dia)) refrescarCelda(emp, dia);
    });
}

void Horarios::imgDelComent_Click() {
    manejar("imgDelComent_Click", [&] {
        if (coment_->toPlainText().isEmpty()) return;
        const int f = rejilla_->filaActual();
        const int i = rejilla_->diaActual();
        if (f < 0 || i < 0) return;
        const auto& d = rejilla_->modelo()->datos();
        const int emp = d.filas[std::size_t(f)].idEmpleado;
        const int dia = d.dias[std::size_t(i)].dia;
        glbModificado = true;
        Statement s = glbConexion.prepare(
            "UPDATE DiaEmple SET Notas = NULL WHERE IdEmpleado = ? AND Dia = ? AND length(Notas) > 0");
        s.bind(1, emp).bind(2, dia);
        s.exec();
        refrescarCelda(emp, dia);
    });
}

// ---------------------------------------------------------------- colours

void Horarios::MenusColores() {
    const int m = glbColorHorarios;
    if (m != 0 && m != 2 && m != 3) {
        accionColores_->setToolTip(QString());
        return;
    }
    for (const char* n : {"mnuSinColores", "mnuSinColoresDcho"}) menus_->marcar(QLatin1String(n), m == 0);
    for (const char* n : {"mnuColoresUsuario", "mnuColoresUsuarioDcho"}) menus_->marcar(QLatin1String(n), m == 2);
    for (const char* n : {"mnuColoresTipos", "mnuColoresTiposDcho"}) menus_->marcar(QLatin1String(n), m == 3);
    accionPicColor_->setVisible(m == 2);
    accionColores_->setToolTip(Horario::textoBotonColores(m));
}

void Horarios::AlternarColor() {
    glbColorHorarios = Horario::siguienteModoColor(glbColorHorarios);
    MenusColores();
    RellenarFlxGrdHor();
}

void Horarios::ponerModoColor(int modo) {
    if (glbColorHorarios == modo) return;
    glbColorHorarios = modo;
    MenusColores();
    RellenarFlxGrdHor();
}

void Horarios::ponerColorElegido(int color) {
    colorElegido_ = color;
    picColor_->setIcon(iconoColor(color));
    picColor_->setToolTip(color ? QStringLiteral("Colorear") : QStringLiteral("Color automático"));
}

// ---------------------------------------------------------------- staffing check

void Horarios::RevisarPuestos(bool pulsado) {
    manejar(pulsado ? "Toolbar1_MouseDown" : "Toolbar1_MouseUp", [&] {
        if (!pulsado) {
            rejilla_->modelo()->ponerPuestos({});
            return;
        }
        const std::vector<bool> cortos =
            BaseDatos::PuestosIncompletos(glbPrimerDia, glbPrimerDia + Horario::kDias - 1);
        std::vector<int> p(Horario::kDias, 0);
        for (std::size_t i = 0; i < cortos.size() && i < p.size(); ++i) p[i] = cortos[i] ? 1 : 0;
        rejilla_->modelo()->ponerPuestos(std::move(p));
    });
}

// ---------------------------------------------------------------- writing cells

void Horarios::confirmarEditor(int fila, int dia, const QString& texto, bool cancelar) {
    if (cancelar) return;
    const auto& d = rejilla_->modelo()->datos();
    if (fila < 0 || fila >= d.numFilas() || dia < 0 || dia >= Horario::kDias) return;
    const int emp = d.filas[std::size_t(fila)].idEmpleado;
    const int dn = d.dias[std::size_t(dia)].dia;
    const Horario::Escritura e = Horario::confirmarCelda(modo_, emp, dn, texto);
    if (e.escrito) avisarCambio(emp, dn);
    meses_->SituaMeses();
}

void Horarios::recogerCelda(int fila, int dia, bool mover) {
    const auto& d = rejilla_->modelo()->datos();
    if (fila < 0 || fila >= d.numFilas()) return;
    recogida_ = Horario::recoger(modo_, d.filas[std::size_t(fila)].idEmpleado,
                                 d.dias[std::size_t(dia)].dia, d.celda(fila, dia).texto, mover);
}

void Horarios::soltarEn(int fila, int dia) {
    if (!recogida_) return;
    const auto& d = rejilla_->modelo()->datos();
    if (fila < 0 || fila >= d.numFilas()) return;
    const int emp = d.filas[std::size_t(fila)].idEmpleado;
    const int dn = d.dias[std::size_t(dia)].dia;
    const Horario::Recogida r = *recogida_;
    const Horario::Soltado s = Horario::soltar(modo_, r, emp, dn, d.celda(fila, dia).texto, glbOpciones.CopyDptos);
    if (s.destino.escrito || s.origenVaciado) {
        refrescarCelda(emp, dn);
        if (s.origenVaciado) refrescarCelda(r.idEmpleado, r.dia);
        Ventanas::RellenaFormsUnitario(emp, dn, this, modo_);
    }
    meses_->SituaMeses();
}

// ---------------------------------------------------------------- window

void Horarios::llenarMenuVentana(QMenu* m) {
    // Below its three items, the open views with the active one marked.
    const QList<QAction*> acciones = m->actions();
    for (int i = 3; i < acciones.size(); ++i) {
        m->removeAction(acciones[i]);
        acciones[i]->deleteLater();
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return;
    m->addSeparator();
    int n = 1;
    for (QMdiSubWindow* s : area->subWindowList()) {
        QAction* a = m->addAction(QStringLiteral("&%1 %2").arg(n++).arg(s->windowTitle()));
        a->setCheckable(true);
        a->setChecked(s == area->activeSubWindow());
        connect(a, &QAction::triggered, area, [area, s] { area->setActiveSubWindow(s); });
    }
}

void Horarios::dragEnterEvent(QDragEnterEvent* e) {
    if (!ArrastreFestivos::controlDe(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void Horarios::dropEvent(QDropEvent* e) {
    // A holiday dragged out of the holidays window goes back to it; nothing
    // else is dropped on the window's own controls.
    const QString control = ArrastreFestivos::controlDe(e->mimeData());
    if (control.isEmpty()) return;
    e->acceptProposedAction();
    Varios::DropFestivos(control);
}

void Horarios::menuEmergente(const QPoint& global) {
    menus_->emergente()->popup(global);
}

void Horarios::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_E && e->modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
        InfoSistema::GuardarInformeSistema();
        return;
    }
    if (e->key() == Qt::Key_Escape && !rejilla_->editando()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Horarios::closeEvent(QCloseEvent* e) {
    glbUltimoFiltroDpto = filtroDpto_.isEmpty() ? Horario::kTodos : filtroDpto_;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        glbEstadoHorarios = sub->isMaximized() ? 2 : sub->isMinimized() ? 1 : 0;
    OperacionesHorarios::ejecutar(QStringLiteral("VaciarRango"), *this);
    QWidget::closeEvent(e);
}

void Horarios::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primeraVez_) {
        primeraVez_ = false;
        // The planners' main view: as large as the frame allows, unless it
        // was last closed in the normal state.
        // The planners' main view opens over the whole frame (maximised when
        // it was closed so).
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            QTimer::singleShot(0, sub, [sub] {
                if (glbEstadoHorarios == 2) {
                    sub->showMaximized();
                } else if (QMdiArea* area = sub->mdiArea()) {
                    sub->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
                }
            });
        meses_->SituaMeses();
    }
}

void Horarios::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    meses_->SituaMeses();
}

bool Horarios::eventFilter(QObject* o, QEvent* e) {
    const QString n = o->objectName();
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == lblDia_ || n == QLatin1String("Frame1")) {
            IrAFecha();
            return true;
        }
        if (o == coment_->viewport()) {
            Coment_DblClick();
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonPress && o == lblFiltro_) {
        if (listDptos_->count() > 0) ListDptos_Click(0);
        return true;
    }
    if (e->type() == QEvent::KeyPress && o == coment_) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.size() == 1 && t[0].unicode() < 128 && t[0].isLetter()) {
            Varios::Sonido(0);
            Coment_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
