/*
 * Shows and edits one employee's card: boxes, photo, courses grid, tool bar and record navigator,
 * all built in code. The data and the rules live in logica_, which calls mostrarActual when the
 * current employee changes; the widgets hand back what was typed through validar. Most events pass
 * through eventFilter, which finds the field with campoDe, colours the box, checks it when the
 * focus leaves and turns keys into commands. Commands that depend on the typed value call
 * validarFoco first. The flags mostrando_, validando_ and cerrando_ keep filling, checking and
 * closing from setting off further checks.
 */
#include "employees/frmDetallesEmpleados.h"

#include "companyfiles/ExportarTexto.h"
#include "companyfiles/MenusEstados.h"
#include "core/ColorToolBar.h"
#include "core/ContextosAyuda.h"
#include "core/FechasTexto.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/VentanaPrincipal.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "employees/CajaFecha.h"
#include "employees/DerivadosEmpleado.h"
#include "employees/DlgFiltro.h"
#include "employees/FotoEmpleado.h"
#include "employees/ImprimirFicha.h"
#include "employees/ModeloCursos.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/EscCierra.h"
#include "mainwindow/MenuPrincipal.h"
#include "mainwindow/OrdenActivacion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "outside/CalendarioMes.h"
#include "platform/BotonesVentana.h"
#include "platform/LimiteTexto.h"
#include "platform/Mensajes.h"
#include "printing/ExportarExcel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <utility>

namespace {

// Tells every key released anywhere in the program, before any box takes it.
class VigiaSuelta : public QObject {
public:
    VigiaSuelta(QObject* padre, std::function<void(const QKeyEvent&)> suelta)
        : QObject(padre), suelta_(std::move(suelta)) {
        // Installed on the application object, so it sees the events of every widget. Qt drops the
        // filter when this object goes, which happens with its parent.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Runs for each event in the program, so it does no more than test the type. The answer is
        // false, which lets the event go on to its receiver.
        if (e->type() == QEvent::KeyRelease) suelta_(*static_cast<QKeyEvent*>(e));
        return false;
    }

private:
    std::function<void(const QKeyEvent&)> suelta_;
};

const QColor ColorFondo(229, 236, 242);
const QColor ColorFoco(192, 255, 255);
// More than a look: esRojo reads this colour back from the palette to know that a box was marked
// wrong, and parpadeo uses it to tell which half of the blink it is in.
const QColor ColorMal(255, 0, 0);
constexpr int LadoFoto = 120; // 1800 twips

// Runs a command under an error scope that carries its name. An exception ends the command here
// and goes to manejarYSeguir, since Qt's event loop must not have one thrown through it.
template <typename F> void manejar(const char* nombre, F&& f) {
    ErrorScope scope(QStringLiteral("frmDetallesEmpleados \\ ") + QString::fromLatin1(nombre));
    try {
        f();
    } catch (...) {
        manejarYSeguir();
    }
}

void colorear(QWidget* w, const QColor& fondo, const QColor& texto) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Text, texto);
    w->setPalette(p);
}

void colorNormal(QWidget* w) {
    // An empty palette gives the box back the colours it inherits, which also clears the red mark
    // that esRojo looks for.
    w->setPalette(QPalette());
}

bool esRojo(const QWidget* w) {
    return w->palette().color(QPalette::Base) == ColorMal;
}

// The main window's print command is off without a printer; the card's
// "Imprimir" follows it.
bool impresionPrincipal() {
    IVentanaPrincipal* v = VentanaPrincipal();
    const QAction* a = v && v->ventana() ? v->ventana()->findChild<QAction*>(QStringLiteral("mnuImprimir"))
                                         : nullptr;
    // With no main window or no such action there is nothing to follow, and printing counts as
    // available.
    return !a || a->isEnabled();
}

// Null when there is no main window or it has no menu bar; menuEmergente tests for that before
// showing anything.
QMenu* menuContextoFicha() {
    IVentanaPrincipal* v = VentanaPrincipal();
    QMenuBar* barra = v && v->ventana() ? v->ventana()->findChild<QMenuBar*>() : nullptr;
    return barra ? MenuPrincipal::menu(barra, QStringLiteral("mnuDetallesEmpleadosDcho")) : nullptr;
}

} // namespace

frmDetallesEmpleados::frmDetallesEmpleados(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDetallesEmpleados"));
    BotonesVentana::Quitar(this, BotonesVentana::Ambos);
    // The logic has to exist before construir, because the last steps of loading and the slots
    // made there use it. The loading itself waits until after construir, as it can call
    // mostrarActual, which writes to the boxes.
    logica_ = std::make_unique<FichaEmpleados>(glbConexion);
    logica_->ponerPedirFiltro([this](int campo) { return DlgFiltro::pedir(this, campo); });
    logica_->alCambiarActual = [this] { mostrarActual(); };
    construir();
    // Keeps the last key released and its time, which event compares with the next press to
    // recognise a key held down.
    new VigiaSuelta(this, [this](const QKeyEvent& k) {
        teclaSuelta_ = k.key();
        momentoSuelta_ = k.timestamp();
    });
    ErrorScope scope("frmDetallesEmpleados \\ Form_Load");
    try {
        logica_->cargar();
        // While the first employee is being entered there is nobody to search for, so the search
        // box takes no focus.
        if (logica_->primerEmpleado()) text1_->setFocusPolicy(Qt::NoFocus);
    } catch (...) {
        // A failed load is told here and does not leave the constructor: the window exists
        // already, with its boxes built.
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Error nº ") + QString::number(glbErrores.ErrorNumber()) +
                   QStringLiteral("\nNo se cargó correctamente el formulario 'Empleados'"),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
    }
}

frmDetallesEmpleados::~frmDetallesEmpleados() {
    // Taken off the list of views first, so that a walk over the views does not come upon a card
    // being destroyed.
    RegistroVistas::instancia().quitar(this);
    // The courses grid outlives the logic (children go after the members):
    // it must not read the logic's courses while it goes.
    if (cursos_) cursos_->ponerCursos(nullptr);
}

// ---------------------------------------------------------------- building

void frmDetallesEmpleados::construir() {
    setWindowTitle(QStringLiteral("Fichas Empleados"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::FichaEmpleado);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondo);
    setPalette(pal);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 0, 4, 4);
    raiz->setSpacing(3);
    construirBarra();
    raiz->addWidget(toolbar1_);

    label5_ = new QLabel(QStringLiteral("           Filtrado          (clic para mostrar todos)"), this);
    label6_ = new QLabel(QStringLiteral("Primer empleado. Introduzca sus datos."), this);
    for (QLabel* l : {label5_, label6_}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->hide();
        raiz->addWidget(l);
    }
    label5_->setCursor(Qt::PointingHandCursor);
    // The label is no button: its left click, which removes the filter, is caught in eventFilter.
    label5_->installEventFilter(this);

    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(6);
    rejilla->setVerticalSpacing(3);
    // Labels are watched so that a right click on one opens the card's menu, as on the background.
    auto etiqueta = [this](const QString& t) {
        auto* l = new QLabel(t, this);
        l->installEventFilter(this);
        return l;
    };
    auto nuevaCaja = [this](int campo, int largo) {
        auto* c = new QLineEdit(this);
        c->setMaxLength(largo);
        c->installEventFilter(this);
        // Being in cajas_ is what makes a box part of the card: mostrarActual fills it from there
        // and campoDe finds its field number there.
        cajas_.insert(campo, c);
        // Leading blanks go as they are typed.
        connect(c, &QLineEdit::textChanged, this, [c](const QString& t) {
            int i = 0;
            while (i < t.size() && t.at(i) == QLatin1Char(' ')) ++i;
            // setText sends textChanged again, but the text then has no leading blank, i stays 0
            // and it ends there. "  Ana" gives i = 2 and becomes "Ana".
            if (i) c->setText(t.mid(i));
        });
        return c;
    };
    auto nuevaFecha = [this](int campo) {
        auto* f = new CajaFecha(this);
        f->caja()->installEventFilter(this);
        f->boton()->installEventFilter(this);
        fechas_.insert(campo, f);
        connect(f, &CajaFecha::botonPulsado, this, [this] { logica_->marcarCambios(); });
        connect(f, &CajaFecha::fechaElegida, this, [this] { logica_->marcarCambios(); });
        connect(f->caja(), &QLineEdit::textChanged, this, [this, f](const QString& t) {
            int i = 0;
            while (i < t.size() && t.at(i) == QLatin1Char(' ')) ++i;
            if (i) {
                f->caja()->setText(t.mid(i));
                // The setText above has already run this slot for the trimmed text, age and
                // seniority included, so there is nothing left to do.
                return;
            }
            // While mostrarActual fills the boxes one by one, the dates are partly the old
            // employee's and partly the new one's, so nothing is worked out from them.
            if (!mostrando_) actualizarDerivados();
        });
        return f;
    };

    struct Renglon {
        const char* etiqueta;
        int campo;
        int largo;
    };
    // The two tables are read side by side, one grid row per index, so both need nine entries. A
    // length of 0 marks the date boxes, whose limit is set after the loop.
    const Renglon izquierda[] = {{"Nombre", kvNombre, 50},       {"Apodo", kvApodo, 20},
                                 {"Tipo contrato", kvTipoContrato, 50}, {"Antigüedad", kvFechaAntig, 0},
                                 {"Cese", kvCese, 0},             {"Calle", kvCalle, 50},
                                 {"Provincia", kvProvincia, 50}, {"Pais", kvPais, 50},
                                 {"Tfno1", kvTfno1, 50}};
    // The entry with a null label leaves its place empty, which keeps Ciudad level with Calle in
    // the row below.
    const Renglon derecha[] = {{"Apellidos", kvApellidos, 50},  {"Departamento", kvDpto, 50},
                               {"nº SegSoc", kvNumSegSocial, 50}, {"Nacido", kvFechaNac, 0},
                               {nullptr, -1, 0},                  {"Ciudad", kvCiudad, 50},
                               {"DP", kvDP, 50},                  {"Email", kvEmail, 50},
                               {"Tfno2", kvTfno2, 50}};
    auto poner = [&](const Renglon& r, int fila, int col) {
        if (!r.etiqueta) return;
        rejilla->addWidget(etiqueta(QString::fromUtf8(r.etiqueta)), fila, col);
        QWidget* w = nullptr;
        // The field decides the kind of box: an editable list for the department, a CajaFecha for
        // dates, a plain line for the rest.
        if (r.campo == kvDpto) {
            combo1_ = new QComboBox(this);
            combo1_->setEditable(true);
            // Typed names do not enter the list by themselves; validar adds a department once it
            // has been accepted.
            combo1_->setInsertPolicy(QComboBox::NoInsert);
            // Qt's own completion is off because eventFilter completes the typed letters through
            // Varios::ComboAutoComplete, and the two would both change the text.
            combo1_->setCompleter(nullptr);
            combo1_->lineEdit()->setMaxLength(60);
            // Both the combo and the line inside it are watched, as either may receive the event;
            // campoDe gives kvDpto for both.
            combo1_->lineEdit()->installEventFilter(this);
            combo1_->installEventFilter(this);
            // activated is sent for a choice made by the user and not for setEditText, so showing
            // an employee does not count as a change.
            connect(combo1_, &QComboBox::activated, this, [this] { logica_->marcarCambios(); });
            w = combo1_;
        } else if (Varios::EsCampoFecha(r.campo)) {
            w = nuevaFecha(r.campo);
        } else {
            w = nuevaCaja(r.campo, r.largo);
        }
        w->setObjectName(QString::fromUtf8(r.etiqueta)); // each box named after its label
        rejilla->addWidget(w, fila, col + 1);
    };
    for (int i = 0; i < 9; ++i) {
        poner(izquierda[i], i, 0);
        poner(derecha[i], i, 2);
    }
    for (int campo : {kvFechaAntig, kvFechaNac, kvCese})
        fechas_[campo]->caja()->setMaxLength(50);

    imgFoto_ = new QLabel(this);
    imgFoto_->setFixedSize(LadoFoto, LadoFoto);
    imgFoto_->setFrameShape(QFrame::Box);
    imgFoto_->setScaledContents(true);
    imgFoto_->setToolTip(QStringLiteral("Doble clic para introducir una foto"));
    imgFoto_->installEventFilter(this);
    lblEdad_ = new QLabel(QStringLiteral("Edad:"), this);
    lblTrienios_ = new QLabel(QStringLiteral("Trienios:"), this);
    auto* columnaFoto = new QVBoxLayout;
    columnaFoto->addWidget(imgFoto_, 0, Qt::AlignHCenter);
    columnaFoto->addWidget(lblEdad_);
    columnaFoto->addWidget(lblTrienios_);
    columnaFoto->addStretch();
    rejilla->addLayout(columnaFoto, 0, 4, 9, 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    raiz->addLayout(rejilla);

    // Courses, observations and the three commands.
    auto* abajo = new QGridLayout;
    abajo->setVerticalSpacing(2);
    label1_ = etiqueta(QStringLiteral("CURSOS"));
    abajo->addWidget(label1_, 0, 0);
    dataGrid1_ = new TablaEdicion(this);
    cursos_ = new ModeloCursos(this);
    cursos_->alCambiar = [this] { logica_->marcarCambios(); };
    // The model comes before the column widths, because the header has no sections to size until a
    // model gives it columns.
    dataGrid1_->setModel(cursos_);
    dataGrid1_->ponerDelegado(new DelegadoCeldas(dataGrid1_));
    // Enter on the last course column goes down to the start of the next row, so courses can be
    // typed one after another without the mouse.
    dataGrid1_->ponerEnterPasaDeFila(true);
    dataGrid1_->setFixedWidth(480); // 7200 twips
    dataGrid1_->verticalHeader()->setDefaultSectionSize(20);
    dataGrid1_->verticalHeader()->setFixedWidth(18);
    dataGrid1_->setColumnWidth(ModeloCursos::ColCurso, 290);
    dataGrid1_->setColumnWidth(ModeloCursos::ColFecha, 80);
    dataGrid1_->horizontalHeader()->setStretchLastSection(true);
    dataGrid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Typing, a click or F2 opens a cell; moving to another cell never does.
    dataGrid1_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    dataGrid1_->installEventFilter(this);
    dataGrid1_->setFixedHeight(124);
    abajo->addWidget(dataGrid1_, 1, 0, 2, 1, Qt::AlignTop);
    abajo->addWidget(etiqueta(QStringLiteral("Observaciones")), 0, 1, 1, 3);
    text2_ = new QPlainTextEdit(this);
    // Tab leaves the observations like any other box instead of typing a tab character.
    text2_->setTabChangesFocus(true);
    LimitarTexto(text2_, FichaEmpleados::LargoObservaciones);
    text2_->installEventFilter(this);
    abajo->addWidget(text2_, 1, 1, 1, 3);
    const char* const titulos[] = {"A&ceptar", "Nuev&o", "Eli&minar"};
    const char* const tips[] = {"Guarda los cambios y cierra la ventana", "Añade un nuevo empleado",
                                "Elimina este empleado"};
    // The index is the command: 0, 1 and 2 are the cases of cmdCerrar_Click, so titles, tips and
    // cases have to keep the same order.
    for (int i = 0; i < 3; ++i) {
        cmdCerrar_[i] = new QPushButton(QString::fromUtf8(titulos[i]), this);
        cmdCerrar_[i]->setToolTip(QString::fromUtf8(tips[i]));
        // Focus by Tab alone: a click leaves it in the box being edited, so no FocusOut checks
        // that box. This is why cmdCerrar_Click calls validarFoco itself for the commands that
        // save.
        cmdCerrar_[i]->setFocusPolicy(Qt::TabFocus);
        connect(cmdCerrar_[i], &QPushButton::clicked, this, [this, i] { cmdCerrar_Click(i); });
        cmdCerrar_[i]->installEventFilter(this);
        abajo->addWidget(cmdCerrar_[i], 2, 1 + i);
    }
    abajo->setRowStretch(1, 1);
    raiz->addLayout(abajo);
    raiz->addWidget(construirNavegador());

    // Esc closes the card, or only the date calendar open in it.
    EscCierra(this, [this] { cerrar(); });

    timer1_ = new QTimer(this);
    // Each tick turns the colour over, so a full blink takes 400 milliseconds.
    timer1_->setInterval(200);
    connect(timer1_, &QTimer::timeout, this, &frmDetallesEmpleados::parpadeo);
    timer1_->start();

    // The order in which Tab walks the boxes.
    QList<QWidget*> orden{cajas_[kvNombre], cajas_[kvApellidos], cajas_[kvApodo], combo1_,
                          cajas_[kvTipoContrato], cajas_[kvNumSegSocial],
                          fechas_[kvFechaAntig]->caja(), fechas_[kvFechaNac]->caja(),
                          fechas_[kvCese]->caja(), cajas_[kvCalle], cajas_[kvCiudad],
                          cajas_[kvProvincia], cajas_[kvDP], cajas_[kvPais], cajas_[kvEmail],
                          cajas_[kvTfno1], cajas_[kvTfno2], text2_, dataGrid1_};
    // setTabOrder links two widgets at a time, so the chain is made from neighbouring pairs; a new
    // box goes into the list at the place where Tab should reach it.
    for (int i = 0; i + 1 < orden.size(); ++i)
        setTabOrder(orden[i], orden[i + 1]);
    // A holiday dragged out of the holidays window and dropped here goes back to it.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(dataGrid1_),
                       static_cast<QWidget*>(toolbar1_)})
        ArrastreFestivos::RecibirEn(w);
    // The twips are divided by 15: 10020 / 15 = 668 and 6480 / 15 = 432. A layout that needs more
    // room wins, and the size is then fixed.
    const QSize s = sizeHint().expandedTo(QSize(668, 432)); // 10020 x 6480 twips
    setFixedSize(s);
}

void frmDetallesEmpleados::construirBarra() {
    toolbar1_ = new QToolBar(this);
    ColorToolBar::ColoreaToolBar(toolbar1_);
    toolbar1_->setIconSize(QSize(18, 18));
    toolbar1_->installEventFilter(this);
    QStyle* st = style();
    struct Boton {
        const char* clave;
        const char* tip;
        QStyle::StandardPixmap icono;
    };
    // The first text of each row is a key used in several places: as the action's object name, in
    // acciones_, in Toolbar1_ButtonClick and in the logic's boton. Renaming one means changing
    // them all.
    const Boton botones[] = {
        {"Imprimir", "Imprimir", QStyle::SP_FileDialogDetailedView},
        {"Exportar", "Exportar a texto", QStyle::SP_FileIcon},
        {"ExpExcel", "Exportar a Excel", QStyle::SP_FileDialogListView},
        {"Nuevo", "Añadir un empleado", QStyle::SP_FileDialogNewFolder},
        {"Eliminar", "Eliminar empleado", QStyle::SP_TrashIcon},
        {"Ordenar", "Ordenar fichas", QStyle::SP_ArrowDown},
        {"Filtrar", "Filtrar", QStyle::SP_FileDialogContentsView},
        {"QuitarFiltro", "Quitar el filtro", QStyle::SP_DialogResetButton},
        {"Foto", "Introducir foto", QStyle::SP_DirOpenIcon},
        {"EliminarFoto", "Quitar la foto", QStyle::SP_DialogDiscardButton},
        {"Stat", "Estadisticas del empleado", QStyle::SP_FileDialogInfoView},
    };
    for (const Boton& b : botones) {
        const QString clave = QString::fromLatin1(b.clave);
        QAction* a = toolbar1_->addAction(st->standardIcon(b.icono), QString::fromUtf8(b.tip));
        a->setObjectName(clave);
        // The tool button made for the action gets the same name, so either of the two can be
        // found by the key.
        if (QWidget* w = toolbar1_->widgetForAction(a)) w->setObjectName(clave);
        a->setToolTip(QString::fromUtf8(b.tip));
        connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
        acciones_.insert(clave, a);
        if (clave == QLatin1String("Eliminar") || clave == QLatin1String("QuitarFiltro") ||
            clave == QLatin1String("EliminarFoto"))
            toolbar1_->addSeparator();
    }
    // Hidden until mostrarActual finds a filter in force.
    acciones_[QStringLiteral("QuitarFiltro")]->setVisible(false);
    toolbar1_->addSeparator();
    text1_ = new QLineEdit(this);
    text1_->setFixedWidth(130);
    text1_->setPlaceholderText(QStringLiteral("Buscar"));
    text1_->setToolTip(QStringLiteral("Buscar en apodo, nombre y apellidos (Intro)"));
    text1_->installEventFilter(this);
    toolbar1_->addWidget(text1_);
    // This action is not put into acciones_, so the loop in mostrarActual that enables and
    // disables the others passes it by.
    QAction* picture2 = toolbar1_->addAction(st->standardIcon(QStyle::SP_FileDialogContentsView),
                                             QStringLiteral("Buscar"));
    picture2->setObjectName(QStringLiteral("Picture2"));
    connect(picture2, &QAction::triggered, this, &frmDetallesEmpleados::Text1_Enter);
}

QWidget* frmDetallesEmpleados::construirNavegador() {
    auto* nav = new QWidget(this);
    auto* capas = new QHBoxLayout(nav);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(1);
    // Makes one navigator button. Its move runs only if validarFoco accepts what is being typed,
    // since moving shows another employee in the same boxes.
    auto boton = [this, nav, capas](QStyle::StandardPixmap icono, const QString& tip, auto accion) {
        auto* b = new QToolButton(nav);
        b->setIcon(style()->standardIcon(icono));
        b->setToolTip(tip);
        b->setObjectName(tip);
        // The focus stays in the box being edited, which is where validarFoco looks for the value
        // to check.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, accion] {
            manejar("ctlADO_Move", [&] {
                if (validarFoco()) accion();
            });
        });
        capas->addWidget(b);
    };
    boton(QStyle::SP_MediaSkipBackward, QStringLiteral("Primero"), [this] { logica_->primero(); });
    boton(QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"), [this] { logica_->anterior(); });
    registro_ = new QLabel(nav);
    registro_->setFrameShape(QFrame::Panel);
    registro_->setFrameShadow(QFrame::Sunken);
    registro_->setTextFormat(Qt::PlainText);
    capas->addWidget(registro_, 1);
    boton(QStyle::SP_MediaSeekForward, QStringLiteral("Siguiente"), [this] { logica_->siguiente(); });
    boton(QStyle::SP_MediaSkipForward, QStringLiteral("Último"), [this] { logica_->ultimo(); });
    return nav;
}

// ---------------------------------------------------------------- showing

QLineEdit* frmDetallesEmpleados::caja(int campo) const {
    // Dates are looked up first, then plain boxes. The department and the observations are in
    // neither map, so for them the answer is null.
    if (CajaFecha* f = fechas_.value(campo)) return f->caja();
    return cajas_.value(campo);
}

CajaFecha* frmDetallesEmpleados::cajaFecha(int campo) const {
    return fechas_.value(campo);
}

// The way back from a widget to its field number. A date's text and its button both give the
// date's field; -1 means a widget that holds no field.
int frmDetallesEmpleados::campoDe(const QObject* w) const {
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it)
        if (it.value() == w) return it.key();
    for (auto it = fechas_.cbegin(); it != fechas_.cend(); ++it)
        if (it.value()->caja() == w || it.value()->boton() == w) return it.key();
    if (combo1_ && (w == combo1_ || w == combo1_->lineEdit())) return kvDpto;
    if (w == text2_) return kvObservaciones;
    return -1;
}

void frmDetallesEmpleados::mostrarActual() {
    // While this is set, the text changes made below do not work out age and seniority, and a box
    // losing the focus is not checked.
    mostrando_ = true;
    const Empleado* e = logica_->actual();
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) {
        // Without a current employee the boxes are emptied, so nothing of the last one stays in
        // sight.
        it.value()->setText(e ? e->texto(it.key()) : QString());
        // A box that has the keyboard keeps its focus colour; the others lose theirs along with
        // any red left from the employee shown before.
        if (!it.value()->hasFocus()) colorNormal(it.value());
    }
    for (auto it = fechas_.cbegin(); it != fechas_.cend(); ++it) {
        it.value()->setFecha(e ? e->fecha(it.key()) : std::nullopt);
        if (!it.value()->caja()->hasFocus()) colorNormal(it.value()->caja());
    }
    combo1_->setEditText(e ? e->texto(kvDpto) : QString());
    text2_->setPlainText(e ? e->texto(kvObservaciones) : QString());
    const QString ruta = e ? e->texto(kvRutaFoto) : QString();
    mostrarFoto(ruta);
    // Taken from the logic here, and not from the boxes as actualizarDerivados does while a date
    // is being typed.
    lblEdad_->setText(logica_->textoEdad());
    lblTrienios_->setText(logica_->textoTrienios());
    // The grid is given a pointer to the logic's own courses, so it must be pointed again for each
    // employee shown.
    cursos_->ponerCursos(&logica_->cursos());
    label1_->setVisible(logica_->cursosVisibles());
    dataGrid1_->setVisible(logica_->cursosVisibles());
    label6_->setVisible(logica_->primerEmpleado());
    label5_->setVisible(logica_->filtrado());
    acciones_[QStringLiteral("QuitarFiltro")]->setVisible(logica_->filtrado());
    acciones_[QStringLiteral("EliminarFoto")]->setVisible(FotoEmpleado::TieneFoto(ruta));
    for (auto it = acciones_.cbegin(); it != acciones_.cend(); ++it) {
        const FichaEmpleados::Boton b = logica_->boton(it.key());
        // The logic says by key which buttons may be used; Imprimir also needs the main window's
        // print command to be enabled.
        it.value()->setEnabled(b.habilitado &&
                               (it.key() != QLatin1String("Imprimir") || impresionPrincipal()));
        // These two tips change with the state. Ordenar, when enabled, tells the sort it would do;
        // otherwise the tip is the one given by the logic.
        if (it.key() == QLatin1String("Ordenar") || it.key() == QLatin1String("Filtrar"))
            it.value()->setToolTip(it.key() == QLatin1String("Ordenar") && b.habilitado
                                       ? logica_->tipOrdenar()
                                       : b.tip);
    }
    registro_->setText(logica_->tituloRegistro());
    mostrando_ = false;
}

void frmDetallesEmpleados::mostrarFoto(const QString& ruta) {
    const QImage img = FotoEmpleado::ParaMostrar(ruta);
    // The photo is stretched to fill the square whatever its shape: one of 300 by 400 becomes 120
    // by 120.
    imgFoto_->setPixmap(QPixmap::fromImage(
        img.scaled(LadoFoto, LadoFoto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void frmDetallesEmpleados::actualizarDerivados() {
    // Reads the boxes as typed, before anything is stored, so age and seniority follow the typing.
    const auto leer = [this](int campo) { return Fechas::LeerFechaTecleada(fechas_[campo]->text()); };
    lblEdad_->setText(DerivadosEmpleado::TextoEdad(leer(kvFechaNac)));
    lblTrienios_->setText(DerivadosEmpleado::TextoTrienios(leer(kvFechaAntig), leer(kvCese)));
}

void frmDetallesEmpleados::parpadeo() {
    for (QLabel* l : {label5_, label6_}) {
        if (!l->isVisible()) continue;
        QPalette p = l->palette();
        // The label's present colour is the only memory of the blink: red turns black, and
        // whatever else turns red.
        const bool rojo = p.color(QPalette::WindowText) == ColorMal;
        p.setColor(QPalette::WindowText, rojo ? QColor(Qt::black) : ColorMal);
        l->setPalette(p);
    }
}

void frmDetallesEmpleados::ponerMenus(FichaEmpleados::Momento momento) const {
    // The logic decides from the moment and from whether the nickname box is empty; the choice is
    // between the full menus and those for employees alone.
    if (logica_->menusCompletos(momento, cajas_[kvApodo]->text().isEmpty()))
        Menus::HabilitaMenus();
    else
        Menus::MenuSoloEmpleados();
}

// ---------------------------------------------------------------- boxes

void frmDetallesEmpleados::tomarFoco(QWidget* w, int campo, bool devuelto) {
    colorear(w, ColorFoco, Qt::black);
    // The focus handed straight back to the box it left is no move: the box
    // stays the active field and the quick sort keeps its direction.
    if (!devuelto) logica_->campoActivo(campo, campo != kvDpto);
    // The tip names the sort for the active field, which may just have changed, so it is renewed
    // at each focus.
    if (QAction* a = acciones_.value(QStringLiteral("Ordenar")); a && a->isEnabled())
        a->setToolTip(logica_->tipOrdenar());
}

bool frmDetallesEmpleados::validar(QWidget* w) {
    const int campo = campoDe(w);
    // Widgets without a field, and a card without an employee, have nothing to check and let the
    // focus go.
    if (campo < 0 || !logica_->actual()) return true;
    FichaEmpleados::Comprobacion c;
    if (campo == kvDpto) {
        // Returns with the name as it is to be shown, which replaces the typed one. A name missing
        // from the list is added, so that it can be picked for the next employee; an empty one is
        // not.
        c = logica_->comprobarDepartamento(combo1_->currentText());
        if (c.aceptar) {
            combo1_->setEditText(c.texto);
            if (!c.texto.isEmpty() && Varios::BuscaEnList(combo1_, c.texto) < 0)
                combo1_->addItem(c.texto);
        }
        return c.aceptar;
    }
    if (campo == kvObservaciones) {
        c = logica_->comprobarCampo(campo, text2_->toPlainText());
        // Written back only when the check changed it, because setPlainText puts the cursor at the
        // start and clears the undo history.
        if (c.aceptar && c.texto != text2_->toPlainText()) text2_->setPlainText(c.texto);
        return c.aceptar;
    }
    QLineEdit* box = caja(campo);
    if (Varios::EsCampoFecha(campo)) {
        c = logica_->comprobarCampo(campo, fechas_[campo]->text());
        // The box is rewritten with the day that was understood, accepted or not, before the
        // colour and the derived labels are settled.
        fechas_[campo]->setFecha(c.dia);
    } else {
        c = logica_->comprobarCampo(campo, box->text());
        if (c.aceptar && c.texto != box->text()) box->setText(c.texto);
    }
    // Red and refusal are separate answers: a value may be marked wrong and still let the focus
    // go. Callers must therefore look at the return value and not at the colour.
    if (c.rojo) colorear(box, ColorMal, Qt::black);
    if (Varios::EsCampoFecha(campo)) actualizarDerivados();
    return c.aceptar;
}

// Commands call this before they act, since the buttons and the tool bar leave the focus in the
// box and its FocusOut check has not run. False means that the command must stop.
bool frmDetallesEmpleados::validarFoco() {
    // A course being typed is written first; a refused one keeps its cell.
    if (!dataGrid1_->terminarEdicion()) return false;
    QWidget* f = QApplication::focusWidget();
    // With the focus outside the card there is nothing to check. A check already under way also
    // answers true, which stops a second one from starting inside it.
    if (!f || !isAncestorOf(f) || validando_) return true;
    // A message box shown by the check takes the focus from the field; the flag makes the FocusOut
    // handler let that pass instead of checking the same box again.
    validando_ = true;
    const bool ok = validar(f);
    validando_ = false;
    return ok;
}

void frmDetallesEmpleados::copiarAnterior(QWidget* w, int campo) {
    // The nickname is left out: Ctrl+2 in that box copies nothing.
    if (campo == kvApodo) return;
    const auto v = logica_->valorAnterior(campo);
    // No value at all is different from a null one: here there is nothing to copy, while a null
    // value below stands for a field that was empty.
    if (!v) return;
    if (Varios::EsCampoFecha(campo)) {
        const std::optional<int> dia = v->isNull() ? std::nullopt : std::optional<int>(v->toInt());
        // An empty date is copied for kvCese alone, where it clears the box; for the other dates
        // the present value stays.
        if (!dia && campo != kvCese) return;
        fechas_[campo]->setFecha(dia);
        return;
    }
    const QString t = v->isNull() ? QString() : v->toString();
    // An empty text is not copied, so the key cannot wipe what the box holds.
    if (t.isEmpty()) return;
    // Chosen by field and not by widget, because w may be the combo or the line inside it.
    if (campo == kvDpto)
        combo1_->setEditText(t);
    else if (campo == kvObservaciones)
        text2_->setPlainText(t);
    else if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setText(t);
}

void frmDetallesEmpleados::cargarDptos() {
    // The list is read once and kept; refrescarTodo clears the flag so that the next use reads it
    // again.
    if (dptosCargados_) return;
    dptosCargados_ = true;
    // Filling the list and setting its index change the edit text, so the text is kept and put
    // back; otherwise the first click would replace the employee's department.
    const QString texto = combo1_->currentText();
    // The earlier value is restored at the end rather than false, in case the list is loaded while
    // mostrarActual is still at work.
    const bool antes = mostrando_;
    mostrando_ = true;
    Varios::RellenaComboDptos(combo1_, false);
    combo1_->setCurrentIndex(-1);
    combo1_->setEditText(texto);
    mostrando_ = antes;
}

bool frmDetallesEmpleados::event(QEvent* e) {
    // Every key that may be a command's reaches the card first as this
    // question, from the box that has the keyboard up to the card. The
    // display repeats a held key as a release and a press at one same time.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // A release of Alt+O's letter at time 5000 followed by a press at 5000 is a held key. A
        // second tap by hand comes with a later time and counts as a new press.
        teclaRepetida_ = k->isAutoRepeat() || (k->key() == teclaSuelta_ && k->timestamp() == momentoSuelta_);
    }
    return QWidget::event(e);
}

bool frmDetallesEmpleados::eventFilter(QObject* objeto, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(objeto);
    // A command's key (Alt+O for Nuevo) acts at the press, not after the
    // button's pressed look: the keys typed next go to the card it leaves.
    // Held down, it acts once: the keyboard's repeats of it do nothing.
    if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous())
        for (QPushButton* b : cmdCerrar_)
            if (objeto == b) {
                // exchange reads the mark and clears it in one go, so one repeat ignored does not
                // make the next true press ignored too.
                if (!std::exchange(teclaRepetida_, false) && b->isEnabled()) b->click();
                // The event ends here, repeated or not; passed on, the button would run its own
                // shortcut handling and click as well.
                return true;
            }
    // The departments in use are read when the box is first used: reading
    // them walks every department worked, which the opening need not wait for.
    if (objeto == combo1_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn))
        cargarDptos();
    if (objeto == label5_ && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) QuitarFiltro();
        else if (m->button() == Qt::RightButton) menuEmergente(m->globalPosition().toPoint());
        return true;
    }
    if (objeto == imgFoto_) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            ImgFoto_DblClick();
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            // The pop-up menu belongs to the main window, so its item for removing the photo is
            // brought into line with the card's button just before the menu opens.
            if (IVentanaPrincipal* v = VentanaPrincipal(); v && v->ventana())
                if (auto* a = v->ventana()->findChild<QAction*>(QStringLiteral("mnuEliminarFotoDcho")))
                    a->setEnabled(acciones_[QStringLiteral("EliminarFoto")]->isVisible());
            menuEmergente(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        }
        // Other events on the photo end here, before the general label branch below.
        return false;
    }
    if ((qobject_cast<QLabel*>(objeto) || objeto == toolbar1_) &&
        e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        menuEmergente(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    }
    // Enter in the search box starts the search. Other keys return false to reach the box, and
    // never get to the lines below that mark the employee as changed.
    if (objeto == text1_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Text1_Enter();
            return true;
        }
        return false;
    }
    if (objeto == dataGrid1_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex actual = dataGrid1_->currentIndex();
        // Compared for equality, so Ctrl+Shift+C and the like are not taken for the plain
        // combination.
        const bool ctrl = k->modifiers() == Qt::ControlModifier;
        if (ctrl && (k->key() == Qt::Key_C || k->key() == Qt::Key_X || k->key() == Qt::Key_V)) {
            if (!actual.isValid()) return true;
            // Paste puts the whole clipboard text into the current cell. Copy and cut take the
            // text from the model, and cut then empties the cell.
            if (k->key() == Qt::Key_V) {
                cursos_->setData(actual, QApplication::clipboard()->text());
            } else {
                QApplication::clipboard()->setText(cursos_->texto(actual.row(), actual.column()));
                if (k->key() == Qt::Key_X) cursos_->setData(actual, QString());
            }
            logica_->marcarCambios();
            return true;
        }
        // Delete removes a course only when its whole row is selected; with a single cell current
        // the key goes on to the grid.
        if (k->key() == Qt::Key_Delete && actual.isValid() &&
            dataGrid1_->selectionModel()->isRowSelected(actual.row(), {})) {
            cursos_->removeRows(actual.row(), 1);
            return true;
        }
        return false;
    }

    const int campo = campoDe(objeto);
    // From here on the code deals with fields, so any widget that has none is left to the base
    // class.
    if (campo < 0 || !w) return QWidget::eventFilter(objeto, e);
    // For the department the colours and the check belong to the line inside the combo, whichever
    // of the two got the event.
    QWidget* caja = campo == kvDpto ? static_cast<QWidget*>(combo1_->lineEdit()) : w;
    const bool esBoton = fechas_.contains(campo) && objeto == fechas_[campo]->boton();
    switch (e->type()) {
    case QEvent::FocusIn: {
        const bool devuelto = devolverFocoA_ == objeto &&
                              static_cast<QFocusEvent*>(e)->reason() == Qt::OtherFocusReason;
        // The note serves for one focus event. Left standing, it would make a later, real move
        // back to this box look like a focus handed back.
        devolverFocoA_ = nullptr;
        if (campo == kvDpto) cargarDptos();
        if (!validando_) {
            QWidget* pintar = esBoton ? fechas_[campo]->caja() : caja;
            // A date marked red stays red when the focus goes to its button; when it goes to the
            // text itself, the focus colour takes over.
            if (!esRojo(pintar) || !esBoton) tomarFoco(pintar, campo, devuelto);
        }
        break;
    }
    case QEvent::FocusOut: {
        // A click on a part of the card that takes no focus (the tool bar,
        // a label) gives the focus to the window around the card, which hands
        // it straight back to this box.
        if (QWidget* marco = QApplication::focusWidget(); marco && marco->isAncestorOf(this))
            devolverFocoA_ = objeto;
        if (esBoton) {
            // Leaving the button runs no check, and only takes the focus colour off the date.
            if (!esRojo(fechas_[campo]->caja())) colorNormal(fechas_[campo]->caja());
            break;
        }
        // A calendar of this box taking the focus is no leave.
        if (fechas_.contains(campo) && fechas_[campo]->calendario()->isVisible()) break;
        // A check already running, a card being filled and a card closing all move the focus
        // without the user leaving the box.
        if (validando_ || mostrando_ || cerrando_) break;
        // Where the focus was going: a message box shown by the check takes
        // it away, so it is given back there (or kept in the box refused).
        QPointer<QWidget> destino = QApplication::focusWidget();
        validando_ = true;
        const bool ok = validar(caja);
        validando_ = false;
        // A wrong value keeps its red after the focus has left, so the user can still see which
        // box it is.
        if (!esRojo(caja)) colorNormal(caja);
        if (!ok) {
            OrdenActivacion::elegido(caja);
            // Waits until Qt has finished the present focus change, which would otherwise undo it.
            // The box is the timer's context, so the call is dropped if the box is destroyed
            // first.
            QTimer::singleShot(0, caja, [caja] { caja->setFocus(); });
        } else if (destino && destino != caja && isAncestorOf(destino) &&
                   QApplication::focusWidget() != destino) {
            OrdenActivacion::elegido(destino);
            QTimer::singleShot(0, destino, [destino] { destino->setFocus(); });
        }
        break;
    }
    case QEvent::KeyPress: {
        // Keys on a date's button belong to the button: Enter there must not jump to the next box,
        // nor any key count as typing.
        if (esBoton) break;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter) {
            // Enter moves on even in the observations, so a new line there needs Ctrl+Enter. It
            // marks the change itself because it returns before the general mark below.
            if (objeto == text2_ && k->modifiers() == Qt::ControlModifier) {
                text2_->insertPlainText(QStringLiteral("\n"));
                logica_->marcarCambios();
                return true;
            }
            focusNextChild();
            return true;
        }
        // Let through before the change is marked, so that closing with Esc does not make an
        // untouched card look edited.
        if (k->key() == Qt::Key_Escape) return false;
        // Changes are marked from the keys and not from textChanged, which is also sent when
        // mostrarActual fills the boxes.
        logica_->marcarCambios();
        if (k->key() == Qt::Key_2 && k->modifiers() == Qt::ControlModifier) {
            copiarAnterior(w, campo);
            return true;
        }
        // Completion is for letters that would be typed: keys without text, such as the arrows,
        // and combinations with Ctrl or Alt go to the box as they are.
        if (campo == kvDpto && !k->text().isEmpty() && k->text().at(0).isPrint() &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            int tecla = k->text().at(0).unicode();
            Varios::ComboAutoComplete(combo1_, tecla, lngSelCombo_);
            // A zero left in tecla means that the completion has already put the letter in the
            // text; passing the key on would type it twice.
            if (tecla == 0) return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, e);
}

void frmDetallesEmpleados::keyPressEvent(QKeyEvent* e) {
    // Catches an Enter that no inner widget used and moves to the next one. The search box is
    // excepted, as its Enter means search.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != text1_) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmDetallesEmpleados::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        menuEmergente(e->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(e);
}

void frmDetallesEmpleados::menuEmergente(const QPoint& global) {
    if (QMenu* m = menuContextoFicha()) m->popup(global);
}

// ---------------------------------------------------------------- commands

void frmDetallesEmpleados::cmdCerrar_Click(int indice) {
    switch (indice) {
    case 0:
        // A refused value leaves the card open with nothing saved.
        if (!validarFoco()) return;
        // The dates go as the text in the boxes. Only when the logic accepts everything does the
        // card close, and closeEvent then does its own round of checking and saving.
        if (logica_->aceptar(fechas_[kvFechaAntig]->text(), fechas_[kvFechaNac]->text(),
                             fechas_[kvCese]->text()))
            cerrar();
        return;
    case 1:
        if (!validarFoco()) return;
        // Typing starts at the nickname, but only if the logic did create the new employee;
        // otherwise the focus stays where it was.
        if (logica_->nuevo()) cajas_[kvApodo]->setFocus();
        return;
    case 2:
        // Unlike the other two commands this one does not ask validarFoco, so a wrong value in a
        // box does not stop its employee from being deleted.
        manejar("cmdCerrar_Click", [&] {
            // Every other window that shows the employees drops him now, not
            // when the card closes; the card keeps its own state.
            if (logica_->eliminar() != ComandosFicha::TrasEliminar::Nada) Ventanas::RellenaFormularios();
        });
        return;
    default:
        return;
    }
}

void frmDetallesEmpleados::ImgFoto_DblClick() {
    manejar("ImgFoto_DblClick", [&] {
        if (!logica_->actual()) return;
        const auto elegida = FotoEmpleado::Elegir();
        // Leaving the choice without a picture changes nothing; the change is marked after this
        // point.
        if (!elegida) return;
        logica_->marcarCambios();
        logica_->ponerValor(kvRutaFoto, elegida->ruta);
        // Shows the picture already read by Elegir, so the path stored above is not read a second
        // time.
        imgFoto_->setPixmap(QPixmap::fromImage(elegida->imagen.scaled(
            LadoFoto, LadoFoto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        // Set by hand because this command does not go through mostrarActual, which would
        // otherwise settle it.
        acciones_[QStringLiteral("EliminarFoto")]->setVisible(true);
    });
}

void frmDetallesEmpleados::EliminaFoto() {
    manejar("EliminaFoto", [&] {
        logica_->marcarCambios();
        imgFoto_->setPixmap(QPixmap::fromImage(FotoEmpleado::Predeterminada().scaled(
            LadoFoto, LadoFoto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        // An empty path is how the card stores the lack of a photo, the same value that
        // mostrarActual uses when there is no employee.
        logica_->ponerValor(kvRutaFoto, QString());
    });
}

void frmDetallesEmpleados::AbreMeStats() {
    manejar("AbreMeStats", [&] {
        const Empleado* e = logica_->actual();
        // Passes 0 as the id when no employee is shown.
        ComandosFicha::AbreMeStats(e ? e->id : 0);
    });
}

void frmDetallesEmpleados::OrdenarRapido() {
    // The field and the direction come from the logic, which tomarFoco told about the last box
    // entered.
    manejar("OrdenarRapido", [&] { logica_->ordenarRapido(); });
}

void frmDetallesEmpleados::FiltrarEmpl() {
    manejar("FiltrarEmpl", [&] {
        if (validarFoco()) logica_->filtrarEmpl();
    });
}

void frmDetallesEmpleados::QuitarFiltro() {
    manejar("QuitarFiltro", [&] { logica_->quitarFiltro(); });
}

void frmDetallesEmpleados::Text1_Enter() {
    // Shared by Enter in the search box and by the Buscar button. The box being edited is checked
    // first, since the search may bring up another employee.
    manejar("Text1_KeyPress", [&] {
        if (validarFoco()) logica_->buscarRapido(text1_->text());
    });
}

void frmDetallesEmpleados::Toolbar1_ButtonClick(const QString& clave) {
    manejar("Toolbar1_ButtonClick", [&] {
        if (clave == QLatin1String("Imprimir")) {
            if (validarFoco()) DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia());
        } else if (clave == QLatin1String("Exportar")) {
            exportarTexto();
        } else if (clave == QLatin1String("ExpExcel")) {
            exportarHoja();
        } else if (clave == QLatin1String("Nuevo")) {
            // Nuevo and Eliminar run the same code as the buttons at the foot of the card, so
            // their checks are in one place.
            cmdCerrar_Click(1);
        } else if (clave == QLatin1String("Eliminar")) {
            cmdCerrar_Click(2);
        } else if (clave == QLatin1String("Ordenar")) {
            OrdenarRapido();
        } else if (clave == QLatin1String("Filtrar")) {
            FiltrarEmpl();
        } else if (clave == QLatin1String("QuitarFiltro")) {
            QuitarFiltro();
        } else if (clave == QLatin1String("Foto")) {
            ImgFoto_DblClick();
        } else if (clave == QLatin1String("EliminarFoto")) {
            EliminaFoto();
        } else if (clave == QLatin1String("Stat")) {
            AbreMeStats();
        }
    });
}

// ---------------------------------------------------------------- view

void frmDetallesEmpleados::cerrar() {
    // Inside the main window the card sits in a subwindow, and closing that frame is what removes
    // both. The frame asks the card first, so closeEvent still runs and can refuse.
    if (QWidget* w = parentWidget())
        w->close();
    else
        close();
}

bool frmDetallesEmpleados::exportarTexto() {
    // The filter in force goes along, so the export follows what the card is set to show and not
    // just the current employee.
    Menus::ExpEmplCSV(logica_->filtro());
    return true;
}

bool frmDetallesEmpleados::exportarHoja() {
    ExportarExcel::ExpEmplXL(logica_->filtro());
    return true;
}

void frmDetallesEmpleados::imprimir(DestinoImpresion& d) {
    // The data is read from the current employee when the printout asks for it; without one it
    // gets nothing instead of an empty card.
    FichaImprimible ficha([this]() -> std::optional<ImprimirFicha::DatosFicha> {
        const Empleado* e = logica_->actual();
        if (!e) return std::nullopt;
        return ImprimirFicha::DatosDe(*e);
    });
    ficha.imprimir(d);
}

void frmDetallesEmpleados::refrescarTodo() {
    // Reloading would throw away what has been typed, so a card with changes is left as it is, and
    // so is one that is closing.
    if (cerrando_ || logica_->cambios()) return;
    manejar("Refrescar", [&] {
        const Empleado* e = logica_->actual();
        const int id = e ? e->id : 0;
        dptosCargados_ = false;
        logica_->cargar();
        // Loading chooses its own current employee, so the one shown before is looked up again by
        // id. The id was copied earlier because the reload may replace the object behind e.
        if (id) logica_->irAEmpleado(id);
    });
}

void frmDetallesEmpleados::preajustar(const Preajuste& valores) {
    // An employee of 0 means that the caller asks for nobody in particular.
    if (!valores.empleado) return;
    manejar("Buscar", [&] {
        if (validarFoco()) logica_->irAEmpleado(valores.empleado);
    });
}

bool frmDetallesEmpleados::comando(const QString& nombre) {
    if (nombre.startsWith(QLatin1String("cmdCerrar_Click("))) {
        // The text up to the bracket is 16 characters long, so position 16 holds the index:
        // "cmdCerrar_Click(1)" gives 1, which is Nuevo.
        cmdCerrar_Click(nombre.mid(16, 1).toInt());
        return true;
    }
    if (nombre == QLatin1String("NuevoSiNoEdita")) {
        // With the first employee still being entered, the card is already on a new one and a
        // second is not added. The command counts as handled either way.
        if (!logica_->primerEmpleado()) cmdCerrar_Click(1);
        return true;
    }
    if (nombre == QLatin1String("AbreMeStats")) {
        AbreMeStats();
        return true;
    }
    if (nombre == QLatin1String("ImgFoto_DblClick")) {
        ImgFoto_DblClick();
        return true;
    }
    if (nombre == QLatin1String("EliminaFoto")) {
        EliminaFoto();
        return true;
    }
    // False tells the caller that the card does not know this command.
    return false;
}

void frmDetallesEmpleados::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A fixed frame without minimise and maximise buttons.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The test makes this happen once: setWindowFlags hides the subwindow, and showing it again
    // brings another showEvent, which now finds the hint set.
    if (sub && !(sub->windowFlags() & Qt::CustomizeWindowHint)) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Shown again after this event has ended, and not from inside it. The subwindow is the
        // timer's context, so nothing runs if it is gone by then.
        QTimer::singleShot(0, sub, [sub] { sub->show(); });
    }
    ponerMenus(FichaEmpleados::Momento::Activacion);
}

void frmDetallesEmpleados::activada() {
    intentar([&] { ponerMenus(FichaEmpleados::Momento::Activacion); });
}

void frmDetallesEmpleados::desactivada() {
    intentar([&] { ponerMenus(FichaEmpleados::Momento::Desactivacion); });
}

void frmDetallesEmpleados::closeEvent(QCloseEvent* e) {
    // The card has already been saved and let go, so a second close is accepted without checking
    // or saving again.
    if (cerrando_) {
        e->accept();
        return;
    }
    if (!dataGrid1_->terminarEdicion()) { // told; the card stays on the course
        e->ignore();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    validando_ = true; // the save below tells what is wrong
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) {
        const int campo = campoDe(f);
        // The box with the keyboard has not had its FocusOut check, so it is made here for its
        // corrections to reach the save. The answer is not used, as the save decides; the nickname
        // is left to the save altogether.
        if (campo >= 0 && campo != kvApodo) validar(f);
    }
    validando_ = false;
    // Stays true if the save throws: the error is handled below and the card still closes. Only a
    // plain false from the save keeps it open.
    bool ok = true;
    ErrorScope scope("frmDetallesEmpleados \\ Form_QueryUnload");
    try {
        ok = logica_->guardarAlCerrar();
    } catch (...) {
        manejarYSeguir();
    }
    QApplication::restoreOverrideCursor();
    if (!ok) {
        e->ignore();
        return;
    }
    // Set before the other windows are refreshed: if that reaches this card, refrescarTodo turns
    // it away, and FocusOut no longer checks boxes on their way out.
    cerrando_ = true;
    e->accept();
    // Both answers are taken now and used further down, after the refresh and the menu change have
    // run.
    const bool cambios = logica_->cambios();
    const bool completos = logica_->menusCompletos(FichaEmpleados::Momento::Cierre,
                                                   cajas_[kvApodo]->text().isEmpty());
    intentar([&] {
        // The other windows are filled again only if the card changed something, as they may show
        // the employees too.
        if (cambios) Ventanas::RellenaFormularios();
    });
    intentar([&] { ponerMenus(FichaEmpleados::Momento::Cierre); });
    // Closed with every view (another company is opened, the program ends):
    // the start view does not open.
    if (completos && !Utilidades::CerrandoFormularios()) {
        // The start view opens when the card was the only view.
        const IVista* yo = this; // compared only: the card may be gone by then
        // Put off until the close is over, so that the list of views is looked at in its final
        // state. Another view still open ends it without opening the start view.
        RellenoDiferido::unaVez(nullptr, [yo] {
            for (const IVista* v : RegistroVistas::instancia().todas())
                if (v != yo) return;
            Ventanas::AbreFrmInicio();
        });
    }
}
