/*
 * Builds the monthly grid's window, connects its controls and handles its window events. construir
 * stacks the two tool bars, the month header, the grid and the foot; enlazar connects those
 * controls and so must run after it. Command buttons go through comando by key, while the other
 * controls mostly call the view's methods or an operation directly. rellenando_ silences the cell
 * and sort signals while the code itself is filling. Closing stores the filter, size and state in
 * globals, and the first showing takes size and state back from them.
 */
#include "grids/monthly/Horarios.h"
#include "grids/monthly/BotonPuestos.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/ColorToolBar.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/InfoSistemaInforme.h"
#include "core/Varios.h"
#include "core/VariosColecciones.h"
#include "core/VariosFestivos.h"
#include "grids/monthly/BotonPaleta.h"
#include "grids/monthly/CabeceraMeses.h"
#include "grids/monthly/ColoresHorarios.h"
#include "grids/monthly/HorariosComun.h"
#include "grids/monthly/MenusHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/OrdenFiltro.h"
#include "grids/monthly/PanelComentario.h"
#include "grids/monthly/RejillaHorarios.h"
#include "grids/monthly/TamanoHorarios.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/VentanasColocacion.h"
#include "outside/KVHor.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using HorariosComun::kFondoBarra;
using HorariosComun::manejar;

// The window's controls, their layout and their events.

// ---------------------------------------------------------------- building

void Horarios::construir() {
    setMinimumSize(600, 267); // 9000 by 4000 twips: below that the strip no longer fits
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 0, 4, 4);
    raiz->setSpacing(2);
    // Has to come before the two lines below: it creates both barra_ and barra2_.
    construirBarra();
    raiz->addWidget(barra_);
    raiz->addWidget(barra2_);
    rejilla_ = new RejillaHorarios(this);
    // The header is given the grid to follow, so the grid is created first although it stands
    // lower in the layout.
    meses_ = new CabeceraMeses(rejilla_, this);
    raiz->addWidget(meses_);
    // The stretch of 1 gives the grid the spare height; the bars, the header and the foot get none
    // of it.
    raiz->addWidget(rejilla_, 1);
    construirPie();
}

void Horarios::construirBarra() {
    barra_ = HorariosComun::barraGrid(this);
    // Pictures only: the text of each button is what its "››" list shows.
    barra_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The key is what ties a button to its command: Copiar reaches comando as "Toolbar1:Copiar",
    // the form its table looks up. A key changed here must be changed there too, while text and
    // tip are free.
    const auto boton = [this](const char* clave, const char* texto, const char* tip, const char* imagen) {
        QAction* a = HorariosComun::botonBarra(barra_, clave, texto, tip,
                                               [this](const QString& k) { comando(QStringLiteral("Toolbar1:") + k); });
        a->setIcon(QIcon(Imagenes::Cargar(QString::fromLatin1(imagen))));
        return a;
    };
    boton("Imprimir", "Imprimir", "Imprimir este formulario", "Imprimir");
    boton("AutoGen", "Generar", "Generación de cuadrantes", "AutoGen");
    barra_->addSeparator();
    boton("ExpExcel", "Excel", "Exportar a Excel", "ExportarExcel");
    barra_->addSeparator();
    boton("Copiar", "Copiar", "Copiar la selección actual", "Copiar");
    // Held in a member, as is the colours button below, so that other methods can reach the
    // action; the remaining buttons are found only through the bar.
    accionPegar_ = boton("Pegar", "Pegar", "Pegar la selección copiada anteriormente", "Pegar");
    accionPegar_->setEnabled(false);
    boton("Cortar", "Cortar", "Copiar y eliminar la selección actual", "Cortar");
    barra_->addSeparator();
    boton("Turno", "Turno", "Introducir o editar la celda seleccionada", "TipoTurno");
    boton("Eliminar", "Eliminar", "Eliminar", "Eliminar");
    barra_->addSeparator();
    boton("Coment", "Comentario", "Introducir un comentario", "Comentario");
    boton("IrFecha", "Ir a fecha", "Ir a la fecha indicada", "IrFecha");
    accionColores_ = boton("AlternarColores", "Colores", "Colores", "Colores");

    // The second row: the grid's mode, the sort field, the palette and the
    // staffing button. The first holds only commands, so that at any width
    // those it cannot show are listed by its "››" button.
    barra2_ = new QToolBar(this);
    barra2_->setObjectName(QStringLiteral("Toolbar1b"));
    ColorToolBar::ColoreaToolBar(barra2_);
    barra2_->addWidget(new QLabel(QStringLiteral(" Mostrar: "), barra2_));
    // Adding the button to barra2_ hands it over to that bar, whatever parent is given here. The
    // same goes for the two combo boxes.
    auto* anterior = new QToolButton(barra_);
    anterior->setToolTip(QStringLiteral("Anterior"));
    anterior->setObjectName(QStringLiteral("cmdCombo0"));
    anterior->setArrowType(Qt::LeftArrow);
    connect(anterior, &QToolButton::clicked, this, [this] { cmdCombo_Click(0); });
    barra2_->addWidget(anterior);
    cmbIncidencias_ = new QComboBox(barra_);
    cmbIncidencias_->setObjectName(QStringLiteral("cmbIncidencias"));
    // Keeps room for about twelve characters, as the box is still empty when the bar is laid out.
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
    // Filled before enlazar connects the box: the first entry makes index 0 current, and with the
    // connection in place that would already ask for a sort.
    Varios::FillComboCamposEmple(cmbOrdenar_, false);
    barra2_->addWidget(cmbOrdenar_);
    barra2_->addSeparator();
    // The colour of the last palette choice, with the palette beside it.
    picColor_ = new BotonPaleta(barra2_);
    connect(picColor_, &BotonPaleta::colorear, this,
            [this] { OperacionesHorarios::ejecutar(QStringLiteral("ColoreaSel"), *this); });
    connect(picColor_, &BotonPaleta::quitarColor, this,
            [this] { OperacionesHorarios::ejecutar(QStringLiteral("ColorAutoSel"), *this); });
    // The action is kept because a tool bar shows or hides an added widget through its action;
    // hiding the widget itself does not work there.
    accionPicColor_ = barra2_->addWidget(picColor_);

    botonPuestos_ = new BotonPuestos(barra2_);
    botonPuestos_->setIcon(QIcon(Imagenes::Cargar(QStringLiteral("Puestos"))));
    botonPuestos_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(botonPuestos_, &BotonPuestos::mostrar, this, [this](bool pulsado) { RevisarPuestos(pulsado); });
    barra2_->addWidget(botonPuestos_);
}

void Horarios::construirPie() {
    auto* pie = new QWidget(this);
    auto* fila = new QHBoxLayout(pie);
    fila->setContentsMargins(0, 2, 0, 0);

    auto* dptos = new QVBoxLayout;
    listDptos_ = new SinBusqueda<QListWidget>(pie);
    listDptos_->setObjectName(QStringLiteral("ListDptos"));
    listDptos_->setToolTip(QStringLiteral("Filtrar por Dpto."));
    listDptos_->setFixedSize(130, 72);
    lblFiltro_ = new QLabel(QStringLiteral("Filtrado"), pie);
    lblFiltro_->setObjectName(QStringLiteral("lblFiltro"));
    lblFiltro_->setAlignment(Qt::AlignCenter);
    lblFiltro_->setStyleSheet(QStringLiteral("background:#ffff00;"));
    lblFiltro_->setCursor(Qt::PointingHandCursor);
    lblFiltro_->hide();
    // A label has no click signal, so its presses are taken in eventFilter.
    lblFiltro_->installEventFilter(this);
    // The right button on the list opens the pop-up menu and leaves the
    // chosen department as it is.
    listDptos_->viewport()->installEventFilter(this);
    dptos->addWidget(listDptos_);
    dptos->addWidget(lblFiltro_);
    fila->addLayout(dptos);

    auto* turno = new QVBoxLayout;
    label4_ = new QLabel(pie);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setStyleSheet(QStringLiteral("color:#0000ff;"));
    label4_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label4_->setMinimumWidth(180);
    kvhor_ = HorariosComun::barraDetalles(pie);
    kvhor_->setFixedHeight(16);
    // The text takes all the spare height, so it also gets the place of the time bar while that is
    // hidden.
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
    // No member keeps this widget: eventFilter knows it by this name, and a double click on it
    // would no longer ask for a date if the name changed.
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setToolTip(QStringLiteral("Cambiar fecha"));
    marco->installEventFilter(this);
    auto* flechas = new QHBoxLayout(marco);
    flechas->setContentsMargins(0, 0, 0, 0);
    auto* atras = new QToolButton(marco);
    // The cmdFlecha prefix is what ejecutarComando looks for to let the menu's Paste act while an
    // arrow has the focus. Both arrows must keep it.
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
        // The index is captured by value, since the loop is long over when a box is toggled: 0 is
        // days, 1 months, 2 years. The signal also comes when code changes a box, not only on a
        // click.
        connect(c, &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
        unidades_[std::size_t(i)] = c;
        cajas->addWidget(c);
    }
    auto* adelante = new QToolButton(marco);
    adelante->setObjectName(QStringLiteral("cmdFlecha1"));
    adelante->setArrowType(Qt::RightArrow);
    adelante->setFixedSize(28, 56);
    connect(adelante, &QToolButton::clicked, this, [this] { cmdFlecha_Click(1); });
    // A clicked arrow keeps the keyboard, as a button does: Ctrl+V then
    // pastes into the period it brought.
    for (QToolButton* f : {atras, adelante}) f->setFocusPolicy(Qt::StrongFocus);
    flechas->addWidget(atras);
    flechas->addLayout(cajas);
    flechas->addWidget(adelante);
    nav->addWidget(lblDia_);
    nav->addWidget(marco, 0, Qt::AlignHCenter);
    fila->addLayout(nav);

    auto* panel = new PanelComentario(PanelComentario::Apertura::Clic, pie);
    coment_ = panel->coment();
    connect(panel, &PanelComentario::editar, this, [this] { Coment_DblClick(); });
    connect(panel, &PanelComentario::borrar, this, [this] { imgDelComent_Click(); });
    panel->setMinimumWidth(240);
    fila->addWidget(panel, 1);

    // This is the vertical layout that construir set on the window, so the foot lands below the
    // grid only if it is built after the grid was added.
    layout()->addWidget(pie);

    // The pop-up menu from the controls under the grid and the window's bare
    // surface; the tool bars, the day label, the filter label and the time
    // bar open none, nor pass the right button on to the window.
    for (QWidget* w : std::initializer_list<QWidget*>{listDptos_, label4_, marco, coment_, this}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The point arrives in the coordinates of the control that was clicked, so each connection
        // keeps its own w to turn it into the screen position that the menu needs.
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { menuEmergente(w->mapToGlobal(p)); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{barra_, barra2_, lblDia_, lblFiltro_, kvhor_})
        w->setContextMenuPolicy(Qt::PreventContextMenu);
}

void Horarios::enlazar() {
    // A callback and not a signal, because the grid needs the answer of confirmarEditor back.
    rejilla_->ponerConfirmador([this](int f, int d, const QString& t, bool c) { return confirmarEditor(f, d, t, c); });
    connect(rejilla_, &RejillaHorarios::celdaCambiada, this, [this] {
        if (!rellenando_) DatosAEtiquetas();
    });
    connect(rejilla_, &RejillaHorarios::seleccionCambiada, this, [this] { seleccionCambiada(); });
    connect(rejilla_, &RejillaHorarios::editarCelda, this, [this] { EditarTurno(); });
    connect(rejilla_, &RejillaHorarios::ordenInvertido, this, [this] { invertirOrden(); });
    connect(rejilla_, &RejillaHorarios::menuContextual, this, [this](const QPoint& p) { menuEmergente(p); });
    // A drag within the grid arrives in two steps: here the cell picked up, with its flag for
    // moving, and then, in soltadoEn, the target cell alone.
    connect(rejilla_, &RejillaHorarios::recogida, this,
            [this](int f, int d, bool mover) { recogerCelda(f, d, mover); });
    connect(rejilla_, &RejillaHorarios::soltadoEn, this, [this](int f, int d) { soltarEn(f, d); });
    connect(rejilla_, &RejillaHorarios::soltadoFestivo, this,
            [](const QString& control) { Varios::DropFestivos(control); });
    // The months have to be placed again whenever the grid scrolls; the first showing and each
    // resize call the same method.
    connect(rejilla_, &RejillaHorarios::desplazada, meses_, &CabeceraMeses::SituaMeses);
    connect(rejilla_, &RejillaHorarios::fichaEmpleado, this, [this](int fila) {
        // Run under manejar so that a failure while opening the employee's window is logged and
        // does not escape from the signal.
        manejar("FlxGrdHor_DblClick", [&] {
            const auto& d = rejilla_->modelo()->datos();
            // The signal may carry a row with no employee behind it. With 5 rows, 0 to 4 pass,
            // while -1 and 5 end here before the vector is indexed.
            if (fila < 0 || fila >= d.numFilas()) return;
            Preajuste p;
            p.empleado = d.filas[std::size_t(fila)].idEmpleado;
            Ventanas::AbrirVista(QStringLiteral("frmDetallesEmpleados"), p);
        });
    });
    // The mode is the number stored with the entry, not its position. An emptied box sends -1,
    // which is skipped. There is no rellenando_ test, so an index set by code changes the mode
    // too, as the RellenarComboInci command does.
    connect(cmbIncidencias_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) setLngModo(cmbIncidencias_->itemData(i).toInt());
    });
    // Here rellenando_ is tested, so moving the box to match the current order during a fill does
    // not start another sort.
    connect(cmbOrdenar_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!rellenando_ && i >= 0) OrdenarPor(cmbOrdenar_->itemData(i).toInt());
    });
    connect(kvhor_, &KVHor::Clic, this, [this] { EditarTurno(); });
    // The entry chosen by the mouse or the keys is the filter the grid follows.
    connect(listDptos_, &QListWidget::currentRowChanged, this, [this](int fila) { ListDptos_Click(fila); });
}

// ---------------------------------------------------------------- window

void Horarios::dragEnterEvent(QDragEnterEvent* e) {
    // Without this acceptance Qt would send no drop event at all, so other kinds of drag never
    // reach dropEvent.
    if (!ArrastreFestivos::controlDe(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

// Holidays dropped on the grid itself come by its soltadoFestivo signal; both ways end in
// DropFestivos.
void Horarios::dropEvent(QDropEvent* e) {
    // A holiday dragged out of the holidays window goes back to it; nothing
    // else is dropped on the window's own controls.
    const QString control = ArrastreFestivos::controlDe(e->mimeData());
    if (control.isEmpty()) return;
    e->acceptProposedAction();
    Varios::DropFestivos(control);
}

// Shared by the grid and the controls of the foot, so the test of the modifier keys holds for
// both. popup returns at once, without waiting for a choice.
void Horarios::menuEmergente(const QPoint& global) {
    // With Shift, Ctrl or Alt held the right button opens nothing.
    if (QGuiApplication::keyboardModifiers() != Qt::NoModifier) return;
    menus_->emergente()->popup(global);
}

void Horarios::keyPressEvent(QKeyEvent* e) {
    // The modifiers are compared as a whole: with Shift held as well, the key goes on to the base
    // class.
    if (e->key() == Qt::Key_E && e->modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
        InfoSistema::GuardarInformeSistema();
        return;
    }
    // While a cell is being edited Escape does not close the window. Otherwise the MDI frame
    // around the view is closed when there is one, as closing the view alone would leave an empty
    // frame behind.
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
    // An empty filter is stored as Horario::kTodos, so the global need not be tested for both.
    glbUltimoFiltroDpto = filtroDpto_.isEmpty() ? Horario::kTodos : filtroDpto_;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The size only from the normal state: closed maximized or minimized,
        // the window keeps the size it had before and opens so again.
        if (const auto s = TamanoHorarios::aGuardar(sub->size(), sub->windowState())) {
            glbAnchoHorarios = s->width();
            glbAltoHorarios = s->height();
        }
        // The state is stored at every close inside a frame, whereas the size is stored only when
        // aGuardar returns one.
        glbEstadoHorarios = TamanoHorarios::estadoGuardado(sub->windowState());
    }
    // Has to run while the view still exists, since the operation works on it.
    OperacionesHorarios::ejecutar(QStringLiteral("VaciarRango"), *this);
    QWidget::closeEvent(e);
}

void Horarios::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Qt sends this event each time the window is shown again, so without the flag a size changed
    // by the user would be replaced by the stored one.
    if (primeraVez_) {
        primeraVez_ = false;
        // The stored size and state, centred in the frame; from then on the
        // window is never made smaller than its smallest size.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            TamanoHorarios::vigilarMinimo(sub, {TamanoHorarios::kAnchoMinimo, TamanoHorarios::kAltoMinimo});
            // Put off until the pending events are done, so that the MDI area has finished showing
            // the window. With sub as the context, the call is dropped if the frame is destroyed
            // first.
            QTimer::singleShot(0, sub, [this, sub] {
                // Shown while another window is maximised, the area maximises
                // it too: its normal size and place are given in the normal
                // state, and it is maximised again after.
                const bool maximizadaYa = sub->isMaximized();
                if (maximizadaYa) sub->showNormal();
                sub->resize(TamanoHorarios::inicial(glbAnchoHorarios, glbAltoHorarios, sub->size()));
                // Centred in its normal state, so that restoring it brings it there.
                Ventanas::CentrarVentana(this, ventanaPropietaria(), true);
                // A frame already maximised wins over the stored state: with glbEstadoHorarios at
                // 1 and maximizadaYa true it opens maximised, not minimised.
                if (glbEstadoHorarios == 2 || maximizadaYa)
                    sub->showMaximized();
                else if (glbEstadoHorarios == 1)
                    sub->showMinimized();
            });
        }
        // Outside the test for the frame, so the header is also placed when the view is a window
        // of its own. The delayed resize places it again through resizeEvent.
        meses_->SituaMeses();
    }
}

void Horarios::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    meses_->SituaMeses();
}

// Sees the events of the filter label, the day label, the arrows' frame and the department list
// before they do; returning true keeps the event from them.
bool Horarios::eventFilter(QObject* o, QEvent* e) {
    const QString n = o->objectName();
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == lblDia_ || n == QLatin1String("Frame1")) {
            IrAFecha();
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonPress && o == lblFiltro_) {
        // Making row 0 current fires currentRowChanged, so the filter changes by the same path as
        // a choice in the list. An empty list is left alone, and a press of any other button is
        // swallowed without effect.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && listDptos_->count() > 0) listDptos_->setCurrentRow(0);
        return true;
    }
    // Mouse events on a list arrive at its viewport and not at the list widget, so the viewport is
    // what is watched.
    if (o == listDptos_->viewport()) {
        const QEvent::Type t = e->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
            // Swallowing these keeps the row from changing. The pop-up still opens, because the
            // context menu request is a separate event.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) return true;
        } else if (t == QEvent::MouseMove && !(static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
            // Dragging with only the right button held gives true, so the list does not follow the
            // pointer. With no button held it gives false and plain hovering reaches the list as
            // usual.
            return static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton;
        }
    }
    return QWidget::eventFilter(o, e);
}
