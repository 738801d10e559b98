/*
 * Runs the generation wizard, one page per step, over state held in GenTurnos. Siguiente checks
 * the current page, copies its result into the members and builds the next page; Anterior keeps
 * what must outlast a page before deleting it. Step 3 starts the generator in ejecutar, whose
 * Terminado signal leads to terminado, which builds the schedule and step 4. Finalizar asks for
 * confirmation, calls escribir and closes the window. During a run or a write Siguiente and
 * Anterior do nothing; closing cancels a run but is refused during a write.
 */
#include "generator/GenTurnos.h"
#include "generator/ExcepcionGen.h"
#include "generator/ColoresAsistente.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/CopiaPrevia.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "core/clsProgressBar.h"
#include "generator/ConstruccionGenerador.h"
#include "generator/EscrituraGeneracion.h"
#include "generator/PasoEmpleados.h"
#include "generator/PasoPeriodo.h"
#include "generator/PasoResultado.h"
#include "generator/PasoTipos.h"
#include "generator/PeriodoGeneracion.h"
#include "mainwindow/FrmEspera.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "outside/KVAutoGen8.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The open wizard, if there is one. A QPointer turns null when its widget is deleted, so Abrir
// cannot hand out a dangling pointer.
QPointer<GenTurnos> instancia;


struct Paso {
    const char* numero;
    const char* cabecera;
    const char* instruccion;
    int ayuda;
};
// Kept in step order, because mostrarPaso reads pasos[paso - 1]: step 3 takes pasos[2]. The
// accented texts are UTF-8 and are converted with fromUtf8 when shown.
const Paso pasos[] = {
    {"PASO 1", "Introducción de Tipos de Turno",
     "Introduzca el nº de empleados que trabajarán diariamente en cada turno, su horario y los festivos y días de la "
     "semana permitidos para ese turno. Opcionalmente una abreviatura y nombre para cada Tipo de Turno. Pulse F1 para "
     "ver la Ayuda.",
     ContextosAyuda::GeneracionTipos},
    {"PASO 2", "Introducción de empleados",
     "Seleccione los empleados a los que le serán asignados los turnos en la generación. Puede decirle al programa "
     "qué turnos no debería hacer ese empleado y qué días de la semana podrá trabajar. Pulse F1 para ver la Ayuda.",
     ContextosAyuda::GeneracionEmpleados},
    {"PASO 3", "Configuración general",
     "Indique el período en que se generarán los turnos junto a otras opciones. Pulse F1 para ver la Ayuda.",
     ContextosAyuda::GeneracionPeriodo},
    {"PASO 4", "Resultado de la generación",
     "Aún no se han introducido los turnos en la base de datos. Si está conforme con los turnos asignados pulse el "
     "botón \"Finalizar\" . En otro caso, pulse \"Anterior\" y pruebe otras configuraciones. Pulse F1 para ver la "
     "Ayuda.",
     ContextosAyuda::GeneracionResultado},
};
} // namespace

GenTurnos::GenTurnos(QWidget* parent)
    : QWidget(parent, Qt::Window), lblPaso_(new QLabel(this)), lblCabecera_(new QLabel(this)), lblInstr_(new QLabel(this)),
      paginas_(new QStackedWidget(this)), cmdCancel_(new QPushButton(QStringLiteral("&Cancelar"), this)),
      cmdAnt_(new QPushButton(QStringLiteral("< &Anterior"), this)),
      cmdSig_(new QPushButton(QStringLiteral("&Siguiente >"), this)), paso1_(new PasoTipos(this)),
      memOpciones_(OpcionesGen::PorDefecto(DiaNumero::hoy())) {
    setWindowTitle(QStringLiteral("Kavrelo. Generación automática de cuadrantes"));
    // Closing also deletes the wizard, so each opening starts with a new object and new state.
    setAttribute(Qt::WA_DeleteOnClose);
    ColoresAsistente::PonerFondo(this);
    resize(900, 600);
    // Wholly on the screen, centred where the main window stands.
    Ventanas::CentrarAlCargar(this);
    auto* l = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    QFont f = lblCabecera_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblCabecera_->setFont(f);
    lblInstr_->setWordWrap(true);
    textos->addWidget(lblCabecera_);
    textos->addWidget(lblInstr_);
    cab->addLayout(textos, 1);
    QFont fp = lblPaso_->font();
    fp.setBold(true);
    lblPaso_->setFont(fp);
    cab->addWidget(lblPaso_, 0, Qt::AlignTop);
    l->addLayout(cab);
    l->addWidget(paginas_, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(cmdCancel_);
    pie->addStretch();
    pie->addWidget(cmdAnt_);
    pie->addWidget(cmdSig_);
    l->addLayout(pie);
    paginas_->addWidget(paso1_);
    // Cancel, Escape and the window's own close button all end in closeEvent, which holds the
    // rules for stopping a run and showing the owner window again.
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAnt_, &QPushButton::clicked, this, &GenTurnos::Anterior);
    connect(cmdSig_, &QPushButton::clicked, this, &GenTurnos::Siguiente);
    // Comes last, since it fills the labels, buttons and page stack built above.
    mostrarPaso(1);
}

// Stops a run still going when the wizard is destroyed without a close event. An exception leaving
// a destructor would end the program, so one from Resultado is dropped here.
GenTurnos::~GenTurnos() {
    if (gen_ && gen_->EnCurso()) {
        gen_->Cancelar();
        try {
            gen_->Resultado();
        } catch (...) {
        }
    }
}

// Brings an open wizard to the front instead of making a second one. The owner window is hidden
// only after the constructor has succeeded, so a failure there leaves it visible.
GenTurnos* GenTurnos::Abrir() {
    if (instancia) {
        instancia->raise();
        instancia->activateWindow();
        return instancia;
    }
    instancia = new GenTurnos;
    if (QWidget* p = ventanaPropietaria()) p->hide();
    instancia->show();
    return instancia;
}

GenTurnos* GenTurnos::Instancia() { return instancia; }

bool GenTurnos::generando() const { return gen_ && gen_->EnCurso(); }

// Needs a step from 1 to 4 whose page already exists: Siguiente and terminado create the page
// first, and Anterior returns to one that was kept.
void GenTurnos::mostrarPaso(int paso) {
    paso_ = paso;
    const Paso& p = pasos[paso - 1];
    lblPaso_->setText(QString::fromUtf8(p.numero));
    lblCabecera_->setText(QString::fromUtf8(p.cabecera));
    lblInstr_->setText(QString::fromUtf8(p.instruccion));
    modHTMLHelp::PonerContexto(this, p.ayuda);
    QWidget* pagina = paso == 1 ? static_cast<QWidget*>(paso1_)
                      : paso == 2 ? static_cast<QWidget*>(paso2_)
                      : paso == 3 ? static_cast<QWidget*>(paso3_)
                                  : static_cast<QWidget*>(paso4_);
    // A page joins the stack the first time it is shown; coming back to it finds it there and adds
    // nothing.
    if (paginas_->indexOf(pagina) < 0) paginas_->addWidget(pagina);
    paginas_->setCurrentWidget(pagina);
    cmdAnt_->setEnabled(paso > 1);
    cmdSig_->setText(paso == 4 ? QStringLiteral("&Finalizar") : QStringLiteral("&Siguiente >"));
    cmdSig_->setToolTip(paso == 4 ? QStringLiteral("Introducir en la empresa  los turnos generados.") : QString());
    // Emitted last, so that listeners find paso(), the page and the buttons already changed.
    emit pasoCambiado(paso);
}

// Moves forward only if the current step accepts its data. The first test matters because the
// result page or a key could ask again while a run or a write is under way.
void GenTurnos::Siguiente() {
    if (escribiendo_ || generando()) return;
    switch (paso_) {
    case 1: {
        if (!paso1_->Siguiente()) return;
        // Copied out of step 1, because step 2, the generator and the written schedule all work
        // from these types.
        tipos_ = paso1_->tipos();
        maxPuestos_ = paso1_->maxPuestos();
        QStringList abrevs;
        for (const auto& t : tipos_) abrevs << t.abrev;
        std::vector<EmpleadoPaso2> lista;
        try {
            // Choices saved by Anterior are restored against the abbreviations of the types as
            // they are now; without saved choices the employees are read from the company.
            lista = recordado_ ? EmpleadosPaso2::Restaurar(*recordado_, abrevs)
                               : EmpleadosPaso2::Leer(glbConexion, int(tipos_.size()));
            // Thrown here so that an empty list is recorded and reported by the same handler as a
            // failed read.
            if (lista.empty())
                throw KvError(kvObjectError + 2120, QStringLiteral("GenEmples/RellenaLVEmples"),
                              QStringLiteral("Recordset vacío: Número nulo de empleados."));
        } catch (...) {
            glbErrores.ManejoError();
            MsgBox(ExcepcionGen("GenEmples", "RellenaLVEmples"), Msg::Exclamation);
        }
        paso2_ = new PasoEmpleados(std::move(lista), tipos_, this);
        mostrarPaso(2);
        return;
    }
    case 2:
        if (!paso2_->Siguiente(maxPuestos_)) return;
        // From here on the run uses this copy of the chosen employees. The saved choices are no
        // longer needed, as Anterior saves them again if the planner returns to step 1.
        elegidos_ = EmpleadosPaso2::Seleccionados(paso2_->lista());
        recordado_.reset();
        delete paso3_;
        paso3_ = new PasoPeriodo(memOpciones_, int(elegidos_.size()), this);
        // Looks at gen_ when clicked, not when connected, because ejecutar puts a new generator
        // there for each run.
        connect(paso3_->cancelarRun(), &QPushButton::clicked, this, [this] {
            if (gen_) gen_->Cancelar();
        });
        mostrarPaso(3);
        return;
    case 3: ejecutar(); return;
    default: Finalizar(); return;
    }
}

void GenTurnos::Anterior() {
    if (escribiendo_ || generando()) return;
    switch (paso_) {
    case 2: {
        QStringList abrevs;
        for (const auto& t : tipos_) abrevs << t.abrev;
        // Must be read before the page is deleted; Siguiente gives it back when step 2 is built
        // again.
        recordado_ = EmpleadosPaso2::Guardar(paso2_->lista(), abrevs);
        paginas_->removeWidget(paso2_);
        delete paso2_;
        paso2_ = nullptr;
        mostrarPaso(1);
        return;
    }
    case 3:
        // The options outlive the page this way and fill the next step 3. The generator goes too,
        // as its run belonged to the page being dropped.
        memOpciones_ = paso3_->opciones();
        paginas_->removeWidget(paso3_);
        delete paso3_;
        paso3_ = nullptr;
        gen_.reset();
        mostrarPaso(2);
        return;
    case 4:
        // From the table or the chart, the first step back only returns to the preview grid; the
        // next one leaves step 4. Step 3 was kept, so another run can start from the same options.
        if (paso4_->pagina() != PasoResultado::Rejilla) {
            paso4_->mostrarTabla(false);
            return;
        }
        paginas_->removeWidget(paso4_);
        delete paso4_;
        paso4_ = nullptr;
        mostrarPaso(3);
        return;
    default: return;
    }
}

// Checks the period and the employees, then starts the generator and returns; the outcome arrives
// later in terminado. A failed check leaves step 3 open with its buttons enabled.
void GenTurnos::ejecutar() {
    const OpcionesGen o = paso3_->opciones();
    switch (PeriodoGeneracion::Validado(o.fechaIni, o.fechaFin)) {
    case 1:
        MsgBox(QStringLiteral("Alguna de las fechas Desde o Hasta son incorrectas."), Msg::Information);
        return;
    case 2:
        MsgBox(QStringLiteral("El campo \"Desde\" no puede ser igual o posterior al campo \"Hasta\"."),
               Msg::Information);
        return;
    default: break;
    }
    std::vector<int> ids;
    for (const auto& e : elegidos_) ids.push_back(e.id);
    try {
        const auto inactivos = PeriodoGeneracion::Inactivos(glbConexion, ids, o.fechaIni, o.fechaFin);
        if (!inactivos.empty()) {
            QStringList apodos;
            // Turns the ids back into the nicknames the planner knows, in the order the ids were
            // returned.
            for (int id : inactivos)
                for (const auto& e : elegidos_)
                    if (e.id == id) apodos << e.apodo;
            MsgBox(PeriodoGeneracion::TextoInactivos(apodos), Msg::Information);
            return;
        }
        if (elegidos_.empty()) {
            MsgBox(QStringLiteral("No hay empleados disponibles para la generación."), Msg::Information);
            return;
        }
        // Replaces the generator of an earlier run, which cannot be running because Siguiente
        // refuses to get here meanwhile. Destroying the old one also drops its connections.
        gen_ = ConstruccionGenerador::Crear(glbConexion, tipos_, elegidos_, o);
        connect(gen_.get(), &GeneradorTurnos::Progreso, paso3_->progreso(), &QProgressBar::setValue);
        connect(gen_.get(), &GeneradorTurnos::Terminado, this, &GenTurnos::terminado);
        paso3_->progreso()->setValue(0);
        paso3_->mostrarProgreso(true);
        cmdSig_->setEnabled(false);
        cmdAnt_->setEnabled(false);
        // Started only after the signals are connected and the buttons disabled, so that no
        // progress or end signal is missed.
        gen_->Iniciar();
    } catch (...) {
        glbErrores.ManejoError();
        paso3_->mostrarProgreso(false);
        cmdSig_->setEnabled(true);
        cmdAnt_->setEnabled(true);
        // These two errors carry a text meant for the planner, which is shown as it is; others get
        // the general exception message.
        const int n = glbErrores.ErrorNumber();
        if (n == ErrorGenEntrada || n == ErrorGenSinHorario) MsgBox(glbErrores.ErrorDescription(), Msg::Exclamation);
        else MsgBox(ExcepcionGen("GenAuto", "cmdSiguiente_Click"), Msg::Exclamation);
    }
}

// Collects the finished run and opens step 4. It leaves at once without a generator, with one
// still running or with step 3 gone, since it reads both below.
void GenTurnos::terminado() {
    if (!gen_ || gen_->EnCurso() || !paso3_) return;
    paso3_->mostrarProgreso(false);
    cmdSig_->setEnabled(true);
    cmdAnt_->setEnabled(true);
    try {
        // An error of the run can surface here, so this call stands inside the try block and is
        // reported like one from ejecutar.
        const auto matriz = gen_->Resultado();
        const OpcionesGen o = paso3_->opciones();
        generacion_ = ConstruccionGenerador::Resultado(*gen_, matriz, tipos_, elegidos_);
        std::vector<int> ids;
        QStringList apodos;
        // Both lists follow the order of elegidos_, so position e means the same employee in each.
        for (const auto& e : elegidos_) {
            ids.push_back(e.id);
            apodos << e.apodo;
        }
        ausencias_ = PeriodoGeneracion::DiasAusencia(glbConexion, ids, o.fechaIni, o.fechaFin);
        // Drops the result page of an earlier run; deleting it also takes it out of the page
        // stack.
        delete paso4_;
        paso4_ = new PasoResultado(generacion_, CalendarioGen::actual(), ausencias_, apodos, ReglasCuenta::actuales(),
                                   this);
        connect(paso4_, &PasoResultado::cancelarPedido, this, &QWidget::close);
        connect(paso4_, &PasoResultado::finalizarPedido, this, &GenTurnos::Finalizar);
        mostrarPaso(4);
        // Told once step 4 is on show, so the planner already sees the schedule the message speaks
        // of.
        if (gen_->Informe().tiempoAgotado)
            MsgBox(QStringLiteral("La generación se ha detenido al llegar a su tiempo máximo (%1 s) antes de "
                                  "terminar: el cuadrante es el mejor hallado hasta entonces y otra generación "
                                  "puede dar uno distinto.\n\nPara obtener siempre el mismo cuadrante, aumente el "
                                  "tiempo máximo en el paso 3.")
                       .arg(o.Segundos),
                   Msg::Information);
    } catch (...) {
        glbErrores.ManejoError();
        const int n = glbErrores.ErrorNumber();
        if (n == ErrorGenEntrada || n == ErrorGenSinHorario) MsgBox(glbErrores.ErrorDescription(), Msg::Exclamation);
        else MsgBox(ExcepcionGen("GenAuto", "cmdSiguiente_Click"), Msg::Exclamation);
    }
}

void GenTurnos::Finalizar() {
    // Also reached through the result page's signal, so it checks for itself that step 4 is open
    // and no write is going.
    if (escribiendo_ || paso_ != 4) return;
    const QLocale l;
    // Asked from the statistics window or the chart, the question breaks its
    // first line after "sobreescribiendo" and carries the question icon.
    const PasoResultado::Pagina pagina = paso4_->pagina();
    const bool preview = pagina == PasoResultado::Rejilla;
    // The last day is included: a first day 100 and 7 days give 100 to 106, hence the - 1.
    const QString texto =
        QStringLiteral("Los turnos generados están listos para grabarse en la base de datos,") +
        (preview ? QStringLiteral("\nsobreescribiendo  del ") : QStringLiteral(" sobreescribiendo  \ndel ")) +
        l.toString(DiaNumero::aFecha(generacion_.primerDia), QLocale::ShortFormat) + QStringLiteral(" al ") +
        l.toString(DiaNumero::aFecha(generacion_.primerDia + generacion_.numDias - 1), QLocale::ShortFormat) +
        QStringLiteral(" los turnos de los empleados elegidos.\n\n¿Confirma que quiere seguir?");
    if (MsgBox(texto, Msg::YesNo | (preview ? Msg::Information : Msg::Question) | Msg::HelpButton, {},
               ContextosAyuda::GeneracionResultado) != Msg::Yes)
        return;
    const bool ok = escribir();
    const QString fallo = QStringLiteral("Se produjo una excepción al generar los turnos");
    // From the table or the chart the failure is told before the wizard
    // closes; from the preview, after.
    if (!ok && !preview) MsgBox(fallo, pagina == PasoResultado::Tabla ? Msg::Information : Msg::Exclamation);
    // escribir has cleared escribiendo_ by now; otherwise closeEvent would refuse. Only local
    // values are used after this point, because closing deletes the wizard.
    close();
    if (!ok && preview) MsgBox(fallo, Msg::Exclamation);
}

// Writes the schedule behind a wait window and returns whether the write itself succeeded. A
// failed compaction shows its own message and still returns true, so Finalizar adds no second one.
bool GenTurnos::escribir() {
    // Set before anything that handles events, since the progress callback below lets a close
    // request through and closeEvent relies on this flag.
    escribiendo_ = true;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The company as it stands before the write: put back when the
    // compaction after the write fails.
    ManejoFicheros::CopiaPrevia copia;
    FrmEspera* espera = FrmEspera::Cargar();
    clsProgressBar progreso;
    progreso.setMiProgressBar(espera->ProgressBar1());
    espera->Mostrar();
    const auto r = EscrituraGeneracion::Escribir(glbConexion, generacion_, CalendarioGen::actual(),
                                                 glbOpciones.GenAsignarDptos, [&](int p) {
                                                     progreso.setPorcentaje(p);
                                                     // Lets the progress bar repaint during the write,
                                                     // while keys and clicks stay queued.
                                                     QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                                 });
    FrmEspera::Descargar();
    glbModificado = true;
    if (r.ok) {
        if (!BaseDatos::CompactaDB(glbConexion, true)) {
            QApplication::restoreOverrideCursor();
            MsgBox(QStringLiteral("No ha sido posible efectuar la generación automática.\n\n"
                                  "Actualice la empresa desde el menú Herramientas y reinicie la aplicación."),
                   Msg::Critical);
            // Override cursors stack, so the one taken off for the message is put back to match
            // the restore at the end.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            copia.Devolver();
        }
        // The views show the file as it now is, written or put back.
        Ventanas::RellenaFormularios();
    }
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    escribiendo_ = false;
    return r.ok;
}

// Refuses to close during a write, which still uses this object. A running generation is cancelled
// instead, and its result or exception is dropped.
void GenTurnos::closeEvent(QCloseEvent* e) {
    if (escribiendo_) {
        e->ignore();
        return;
    }
    if (gen_ && gen_->EnCurso()) {
        gen_->Cancelar();
        try {
            gen_->Resultado();
        } catch (...) {
        }
    }
    if (QWidget* p = ventanaPropietaria()) p->show();
    // Deletion after a close is deferred, so until then the QPointer would still lead Abrir to
    // this closing window.
    if (instancia == this) instancia = nullptr; // the next opening starts afresh
    e->accept();
}

void GenTurnos::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
