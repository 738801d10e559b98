#include "mainwindow/Principal.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ExportarAccess.h"
#include "companyfiles/ExportarTexto.h"
#include "companyfiles/ImportarEmpleados.h"
#include "companyfiles/ImportarFestivos.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/MenusAbrir.h"
#include "companyfiles/MenusCopias.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/VersionEmpresa.h"
#include "companyfiles/frmPWD.h"
#include "companyfiles/frmPWDEstablecer.h"
#include "core/Globales.h"
#include "core/InfoSistemaInforme.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesLanzar.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "core/modHTMLHelp.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/ComandosEdicion.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/EstadoSinEmpresa.h"
#include "mainwindow/FrmAbout.h"
#include "mainwindow/AyudaContextual.h"
#include "platform/BotonesVentana.h"
#include "platform/Rutas.h"
#include "mainwindow/FrmEspera.h"
#include "mainwindow/FrmTip.h"
#include "mainwindow/MarcoVista.h"
#include "mainwindow/MenuPrincipal.h"
#include "mainwindow/MenuVentana.h"
#include "mainwindow/Mosaico.h"
#include "mainwindow/OrdenActivacion.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/SecuenciaApertura.h"
#include "mainwindow/SecuenciaCierre.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The modal dialogs of other subsystems, opened by name when they supply them.
void dialogo(const char* nombre) {
    RegistroDialogos::mostrar(QLatin1String(nombre));
}
void vista(const char* clase) {
    Ventanas::AbrirVista(QLatin1String(clase));
}

} // namespace

Principal::Principal(QWidget* parent)
    : QMainWindow(parent), mdi_(new QMdiArea(this)), progreso_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("Principal"));
    setWindowTitle(QStringLiteral("Kavrelo"));
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(palette().brush(QPalette::Dark));
    // The progress bar stands in for the status bar along the bottom edge.
    auto* centro = new QWidget(this);
    auto* capas = new QVBoxLayout(centro);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(mdi_, 1);
    capas->addWidget(progreso_);
    setCentralWidget(centro);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    progreso_->setObjectName(QStringLiteral("ProgressBar1"));
    progreso_->setTextVisible(false);
    progreso_->hide();
    acciones_ = MenuPrincipal::construir(menuBar());
    crearComandos();
    for (auto it = acciones_.cbegin(); it != acciones_.cend(); ++it) {
        QAction* a = it.value();
        if (a->isSeparator() || a->menu()) continue;
        if (a->objectName() == QLatin1String("mnuMRU")) continue;
        const QString nombre = it.key();
        connect(a, &QAction::triggered, this, [this, nombre] { ejecutarComando(nombre); });
    }
    connect(accion(QStringLiteral("mnuMRU(0)")), &QAction::triggered, this,
            [this] { mnuMRU_Click(0); });
    connect(MenuPrincipal::menu(menuBar(), QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this,
            &Principal::llenarMenuVentana);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &Principal::vistaActivada);
    // When a window closes, the one the planner came from is active again.
    orden_ = new OrdenActivacion(mdi_);
    // Holidays dragged out of the holidays window may be dropped on the bare area.
    mdi_->viewport()->setAcceptDrops(true);
    mdi_->viewport()->installEventFilter(this);
    enlazar();
    // Its normal size, shown maximised, with or without a company.
    resize(1024, 720);
    setWindowState(Qt::WindowMaximized);
}

Principal::~Principal() {
    // The area closes its child windows as the base class goes: nothing of this
    // window may answer their activation any more.
    disconnect(mdi_, nullptr, this, nullptr);
    RegistroVistas::instancia().ponerProveedorActiva({});
    Ventanas::ponerPresentador({});
    Menus::ponerAplicadorMenus({});
    if (VentanaPrincipal() == this) ponerVentanaPrincipal(nullptr);
    if (ventanaPropietaria() == this) ponerVentanaPropietaria(nullptr);
    EnlacesPrincipal::enlaces() = EnlacesPrincipal::Enlaces{};
}

void Principal::enlazar() {
    // F1 anywhere: the help page of what is active.
    qApp->installEventFilter(new AyudaContextual(this));
    // Dialogs and the windows that say so have no minimise or maximise button.
    BotonesVentana::Instalar();
    // The system report lists the windows in the order they were loaded.
    InfoSistema::SeguirVentanasCargadas();
    ponerVentanaPrincipal(this);
    ponerVentanaPropietaria(this);
    ponerDialogoClave(&frmPWD::Solicitar);
    BaseDatos::ponerVentanaEspera({[](const QString& texto) {
                                       FrmEspera* w = FrmEspera::Cargar();
                                       w->LblEspere()->setText(texto);
                                       w->Mostrar();
                                       return w->ProgressBar1();
                                   },
                                   [] { FrmEspera::Descargar(); }});
    RegistroVistas::instancia().ponerProveedorActiva([this]() -> QWidget* {
        QMdiSubWindow* sub = orden_->activa();
        return sub ? sub->widget() : nullptr;
    });
    orden_->ponerControlInicial([](QWidget* contenido) -> QWidget* {
        IVista* v = RegistroVistas::instancia().deWidget(contenido);
        return v ? v->controlInicial() : nullptr;
    });
    Ventanas::ponerPresentador([this](IVista* v) { presentar(v); });
    Menus::ponerAplicadorMenus([this](const Menus::EstadoMenus& e) { aplicarEstado(e); });
    DespachoExportacion::ponerExportadorTodosTurnos([] { Menus::ExpTurnosCSV(); });

    auto& en = EnlacesPrincipal::enlaces();
    en.cerrarFormularios = [] { Utilidades::CerrarFormularios(); };
    en.ventanasCargadas = [this] { return int(formularios().size()) + 1; };
    en.secuenciaApertura = [this] { MDIForm_Load(); };
    en.menuSoloEmpleados = [] { Menus::MenuSoloEmpleados(); };
    en.habilitaMenus = [] { Menus::HabilitaMenus(); };
    en.abreFrmInicio = [] { Ventanas::AbreFrmInicio(); };
    en.rellenaFormularios = [] { Ventanas::RellenaFormularios(); };
    en.textoEstado = [this](const QString& t) { textoEstado(t); };
    en.mostrar = [this] { show(); };
    en.titulo = [this](const QString& t) { setWindowTitle(t); };
    en.relojArena = [](bool activo) {
        if (activo)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };

    RegistroDialogos::ponerAbridor(QStringLiteral("frmAbout"), [] { FrmAbout::Mostrar(); });
    RegistroDialogos::ponerAbridor(QStringLiteral("frmTip"), [] { FrmTip::MostrarSugerencia(); });
    RegistroDialogos::ponerAbridor(QStringLiteral("frmPWDEstablecer"), [this] {
        frmPWDEstablecer dlg(this);
        dlg.exec();
    });
    RegistroDialogos::ponerAbridor(QStringLiteral("Menus.CopiasSeguridad"),
                                   [] { Menus::CopiasSeguridad(); });
}

void Principal::crearComandos() {
    auto& c = comandos_;
    // "&Archivo"
    c["mnuNuevaEmpresa"] = [] { Menus::NuevaEmpresa(); };
    c["mnuAbrir"] = [] { Menus::AbreEmpresa(); };
    c["mnuGuardar"] = [] { ManejoFicheros::GuardarMDB(); };
    c["mnuGuardarComo"] = [] { ManejoFicheros::GuardarComo(); };
    c["mnuRecuperar"] = [] { ManejoFicheros::Recuperar(); };
    c["mnuPwd"] = [] { dialogo("frmPWDEstablecer"); };
    c["mnuCopiasSeg"] = [] { dialogo("Menus.CopiasSeguridad"); };
    c["mnuCombinar"] = [] { dialogo("Fusion.FusionaEmpresas"); };
    c["mnuDivAnual"] = [] { dialogo("Division.DivideEmpresa(0)"); };
    c["mnuDivDtos"] = [] { dialogo("Division.DivideEmpresa(-1)"); };
    c["mnuExpTxtPpal"] = [] {
        DespachoExportacion::mnuExpTxtPpal_Click(RegistroVistas::instancia());
    };
    c["mnuExpTodosTurnosAnual"] = [] { DespachoExportacion::mnuExpTodosTurnosAnual_Click(); };
    c["mnuHTML"] = [] {
        EnlacesPrincipal::RelojArena reloj;
        dialogo("HTML.HTMLGlobal");
    };
    c["mnuMDB"] = [] { Menus::ExportarMDB(); };
    c["mnuExpICal"] = [] { DespachoExportacion::mnuExpICal_Click(RegistroVistas::instancia()); };
    c["mnuExpExcel"] = [] { DespachoExportacion::mnuExpExcel_Click(RegistroVistas::instancia()); };
    c["mnuImpEmple"] = [] { Menus::ImportarEmpleados(); };
    c["mnuImpFest"] = [] { Varios::ImportarFestivos(); };
    c["mnuImprimir"] = [this] { mnuImprimir_Click(); };
    c["mnuProps"] = [] { vista("frmProps"); };
    c["mnuSalir"] = [this] { close(); };
    // "&Formularios", "&Tipos de Turno", "Em&pleados"
    c["mnuHorarios"] = [] { vista("Horarios"); };
    c["mnuSemanal"] = [] { vista("SemanalExcel"); };
    c["mnuAnualM"] = [] { vista("FrmAnual"); };
    c["mnuMensual"] = [] { vista("TurnEmplMes"); };
    c["mnuTurnEmplDia"] = [] { vista("TurnEmplDia"); };
    c["mnuTurnDptos"] = [] { vista("TurnosDptos"); };
    c["mnuIntroducirTurno"] = [] { dialogo("frmDatosTurno"); };
    c["mnuVerTiposDia"] = [] { vista("TiposDia"); };
    c["mnuModificarTiposDia"] = [] { dialogo("DlgTipo(1)"); };
    c["mnuFiltrarTiposDia"] = [] { dialogo("DlgTipo(0)"); };
    c["mnuFichaEmpl"] = [] { vista("frmDetallesEmpleados"); };
    c["mnuEmpleados"] = [] { vista("FrmPrincipalEmpleados"); };
    c["mnuNuevoEmple"] = [this] { mnuNuevoEmple_Click(); };
    // "A&nálisis"
    c["mnuEstadisticasM"] = [] { Ventanas::AbrePanelStats(); };
    c["mnuGrafGral"] = [] { vista("frmGrafEstad"); };
    c["mnuGrafAn"] = [] { vista("GraficoAnual"); };
    c["mnuGrafTiposDia"] = [] { dialogo("ParaGrafTipoD"); };
    c["mnureglas"] = [] { vista("Reglas"); };
    c["mnuRevisaYa"] = [] { dialogo("Varios.RevisaYa"); };
    // "&Herramientas"
    c["mnuPrincTiposInci"] = [] { dialogo("frmIncidenciasTipos"); };
    c["mnuFestivos"] = [] { vista("DiasFestivos"); };
    c["mnuGenAutoHerr"] = [] { dialogo("GenTurnos"); };
    c["mnuCalc"] = [] { Utilidades::AbrirCalculadora(); };
    c["mnuBuscarCom"] = [] { dialogo("frmBuscarTexto"); };
    c["mnuColoresDptos"] = [] { dialogo("ColoresDptos"); };
    c["mnuColorTiposHerram"] = [] { dialogo("ColoresTipos"); };
    c["mnuActualizar"] = [] { BaseDatos::Actualizar(); };
    c["mnuOpciones"] = [] { dialogo("frmOpciones"); };
    // "&Ventana"
    c["mnuWindowCascade"] = [this] { Mosaico::Organizar(mdi_, Mosaico::Disposicion::Cascada); };
    c["mnuWindowTileHorizontal"] = [this] {
        Mosaico::Organizar(mdi_, Mosaico::Disposicion::Horizontal);
    };
    c["mnuWindowTileVertical"] = [this] {
        Mosaico::Organizar(mdi_, Mosaico::Disposicion::Vertical);
    };
    // "Ay&uda"
    c["mnuAyuda"] = [] { modHTMLHelp::MuestraAyuda(0); };
    c["mnuTutoriales"] = [] { Utilidades::IrWeb(3); };
    c["mnuSugerencias"] = [] { FrmTip::MostrarSugerencia(); };
    c["mnuAcerca"] = [] { FrmAbout::Mostrar(); };
    // Context items that run a main command.
    c["mnuPrintDetEmpleDcho"] = [this] { mnuImprimir_Click(); };
    c["mnuNuevoDetEmpleDcho"] = [this] { mnuNuevoEmple_Click(); };
}

void Principal::ejecutarComando(const QString& nombre) {
    if (ComandosEdicion::maneja(nombre)) {
        const QAction* edicion = accion(QStringLiteral("mnuEdicion"));
        ComandosEdicion::ejecutar(nombre, RegistroVistas::instancia(),
                                  edicion && edicion->isEnabled());
        return;
    }
    const auto it = comandos_.constFind(nombre);
    if (it == comandos_.cend()) return;
    ErrorScope scope(QStringLiteral("Principal \\ ") + nombre + QStringLiteral("_Click"));
    try {
        (*it)();
    } catch (...) {
        manejarYSeguir();
    }
    orden_->comandoTerminado();
}

void Principal::mnuMRU_Click(int indice) {
    ErrorScope scope("Principal \\ mnuMRU_Click");
    try {
        // What the item opens is what its caption shows.
        const QAction* item = accion(QStringLiteral("mnuMRU(%1)").arg(indice));
        if (item) abrirReciente(item->data().toString());
    } catch (...) {
        manejarYSeguir();
    }
}

void Principal::abrirReciente(const QString& ruta) {
    ErrorScope scope("Principal \\ AbrirReciente");
    try {
        if (!Menus::ElegirReciente(ruta, [](const QString& r) { return int(Menus::Abrir(r)); }))
            return;
        // The missing file's item stays, blank, and opens nothing.
        for (QAction* a : MenuPrincipal::menu(menuBar(), QStringLiteral("mnuRec"))->actions()) {
            if (!Rutas::mismoTexto(a->data().toString(), ruta)) continue;
            a->setText(QString());
            a->setData(QString());
        }
    } catch (...) {
        manejarYSeguir();
    }
}

void Principal::mnuImprimir_Click() {
    DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia());
}

void Principal::mnuNuevoEmple_Click() {
    ErrorScope scope("Principal \\ mnuNuevoEmple_Click");
    try {
        const QString clase = QStringLiteral("frmDetallesEmpleados");
        if (IVista* v = RegistroVistas::instancia().buscar(clase)) {
            v->comando(QStringLiteral("cmdCerrar_Click(1)"));
            return;
        }
        // A card that opens on a pending edit is left as it is.
        if (IVista* v = Ventanas::AbrirVista(clase)) v->comando(QStringLiteral("NuevoSiNoEdita"));
    } catch (...) {
        manejarYSeguir();
    }
}

void Principal::presentar(IVista* v) {
    QWidget* w = v ? v->widget() : nullptr;
    if (!w) return;
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (s->widget() == w) sub = s;
    const bool nueva = !sub;
    if (nueva) sub = mdi_->addSubWindow(new MarcoVista(v));
    orden_->activar(sub);
    // Centred once the view has taken its opening size (it may set it on its first show).
    if (nueva && Ventanas::CentradaAlAbrir(v->nombreClase()))
        QTimer::singleShot(0, sub, [this, w, sub] {
            if (!(sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
                Ventanas::CentrarVentana(w, this, true);
        });
}

void Principal::vistaActivada(QMdiSubWindow* sub) {
    if (activa_ && activa_ != sub)
        if (IVista* anterior = RegistroVistas::instancia().deWidget(activa_->widget())) anterior->desactivada();
    activa_ = sub;
    // A view with a bar of its own takes the place of this bar while active.
    IVista* v = sub ? RegistroVistas::instancia().deWidget(sub->widget()) : nullptr;
    const QList<QMenu*> propios = v ? v->menusPropios() : QList<QMenu*>{};
    for (QAction* a : std::as_const(menusPropiosActivos_))
        menuBar()->removeAction(a);
    menusPropiosActivos_.clear();
    if (menusBarra_.isEmpty()) menusBarra_ = menuBar()->actions();
    // The bar's own menus leave it while the view's stand there: a hidden
    // menu would keep its Alt+letter, and every other press would open nothing.
    const bool propia = !propios.isEmpty();
    for (QAction* a : std::as_const(menusBarra_))
        menuBar()->removeAction(a);
    for (QAction* a : std::as_const(menusBarra_)) {
        const bool deLaBarra = a->menu() && a->objectName() != QLatin1String("MnusRatonDcho");
        if (deLaBarra) a->setVisible(!propia);
        if (!propia || !deLaBarra) menuBar()->addAction(a);
    }
    for (QMenu* m : propios) {
        menuBar()->addMenu(m);
        menusPropiosActivos_ << m->menuAction();
    }
    if (v) v->activada();
}

void Principal::llenarMenuVentana() {
    QMenu* m = MenuPrincipal::menu(menuBar(), QStringLiteral("mnuWindow"));
    MenuVentana::llenar(m, mdi_, 3); // below Cascada, Mosaico horizontal and Mosaico vertical
}

void Principal::aplicarEstado(const Menus::EstadoMenus& e) {
    QMenu* rec = MenuPrincipal::menu(menuBar(), QStringLiteral("mnuRec"));
    const QList<QAction*> entradas = rec ? rec->actions() : QList<QAction*>{};
    for (QAction* a : std::as_const(acciones_)) {
        if (a->isSeparator()) continue;
        const QString nombre = a->objectName();
        switch (e.para(nombre)) {
        case Menus::Accion::Habilitar:
            a->setEnabled(true);
            break;
        case Menus::Accion::Deshabilitar:
            a->setEnabled(false);
            break;
        case Menus::Accion::SegunRecientes:
        {
            QStringList visibles;
            for (const QAction* e : entradas)
                if (e->isVisible()) visibles << e->text();
            a->setEnabled(Menus::RecientesHabilitado(visibles));
            break;
        }
        case Menus::Accion::SinCambio:
            break;
        }
    }
}

QStatusBar* Principal::StatusBar1() {
    return statusBar();
}

QList<QWidget*> Principal::formularios() {
    QList<QWidget*> r;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        r << s;
    return r;
}

void Principal::maximizar() {
    maximizando_ = true;
    tamanoAntesDeMaximizar_ = size();
    showMaximized();
}

bool Principal::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == mdi_->viewport()) {
        if (e->type() == QEvent::Resize && maximizando_ && isMaximized() && size() != tamanoAntesDeMaximizar_) {
            maximizando_ = false;
            Ventanas::CentrarDeNuevo(mdi_, this);
        }
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (!ArrastreFestivos::controlDe(d->mimeData()).isEmpty()) {
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            const QString control = ArrastreFestivos::controlDe(d->mimeData());
            if (!control.isEmpty()) {
                d->acceptProposedAction();
                ArrastreFestivos::MDIForm_DragDrop(formularioActivo(), control);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(objeto, e);
}

QWidget* Principal::formularioActivo() {
    return orden_->activa();
}

void Principal::PrincipalVacio() {
    EstadoSinEmpresa::PrincipalVacio(*this);
}

void Principal::textoEstado(const QString& texto) {
    if (texto.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(texto);
}

void Principal::ponerRecientes(const QList<Menus::ItemReciente>& items) {
    QMenu* rec = MenuPrincipal::menu(menuBar(), QStringLiteral("mnuRec"));
    // Entry 0 stays; the others are made again.
    const QList<QAction*> antes = rec->actions();
    for (int i = 1; i < antes.size(); ++i) {
        acciones_.remove(QStringLiteral("mnuMRU(%1)").arg(i));
        rec->removeAction(antes[i]);
        antes[i]->deleteLater();
    }
    QAction* primera = accion(QStringLiteral("mnuMRU(0)"));
    if (!items.isEmpty()) {
        primera->setText(items.first().caption);
        primera->setData(items.first().ruta);
        primera->setVisible(items.first().visible);
    }
    for (int i = 1; i < items.size(); ++i) {
        QAction* a = rec->addAction(items[i].caption);
        a->setData(items[i].ruta);
        a->setObjectName(QStringLiteral("mnuMRU"));
        a->setProperty(MenuPrincipal::PropiedadIndice, i);
        a->setVisible(items[i].visible);
        a->setEnabled(primera->isEnabled());
        acciones_.insert(QStringLiteral("mnuMRU(%1)").arg(i), a);
        connect(a, &QAction::triggered, this, [this, i] { mnuMRU_Click(i); });
    }
}

void Principal::habilitarMenu(const QString& nombre, bool habilitado) {
    if (QAction* a = accion(nombre)) a->setEnabled(habilitado);
}

void Principal::terminar() {
    terminando_ = true;
    QApplication::exit(0);
}

SecuenciaApertura::Resultado Principal::MDIForm_Load() {
    SecuenciaApertura s(*this);
    return s.MDIForm_Load();
}

void Principal::closeEvent(QCloseEvent* e) {
    if (terminando_) {
        e->accept();
        return;
    }
    // Every view may refuse first; then all are closed before the unload.
    mdi_->closeAllSubWindows();
    if (!mdi_->subWindowList().isEmpty()) {
        e->ignore();
        return;
    }
    SecuenciaCierre cierre;
    if (cierre.MDIForm_Unload()) {
        e->ignore();
        return;
    }
    e->accept();
}

bool Principal::event(QEvent* e) {
    // Menu hints would wipe the status texts of the program.
    if (e->type() == QEvent::StatusTip) return true;
    return QMainWindow::event(e);
}
