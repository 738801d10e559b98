#include "grids/annual/FrmAnual.h"

#include "mainwindow/DespachoExportacion.h"

#include "core/BarraProgresoPrincipal.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosColecciones.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "grids/annual/ColocacionAnual.h"
#include "grids/annual/FrmAnualComun.h"
#include "grids/annual/DelegadoAnual.h"
#include "grids/annual/DetallesAnual.h"
#include "grids/annual/ExportarTextoAnual.h"
#include "grids/annual/LibroAnual.h"
#include "grids/annual/MenusAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "employees/FotoEmpleado.h"
#include "grids/monthly/BotonDerecho.h"
#include "grids/monthly/BotonPaleta.h"
#include "grids/monthly/ColoresHorarios.h"
#include "grids/monthly/DetallesCelda.h"
#include "grids/monthly/EliminarHorarios.h"
#include "grids/monthly/HorariosComun.h"
#include "grids/monthly/PanelComentario.h"
#include "grids/monthly/RejillaHorarios.h"
#include "grids/monthly/EscrituraCelda.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "core/VariosHorario.h"
#include "outside/KVHor.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

using FrmAnualComun::manejarAnual;

FrmAnual::FrmAnual(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmAnual"));
    setWindowTitle(QStringLiteral("Turnos Anuales"));
    setAttribute(Qt::WA_DeleteOnClose);
    modHTMLHelp::PonerContexto(this, ContextosAyuda::CuadranteAnual);
    construir();
    anyo_ = DiaNumero::aFecha(glbPrimerDia).year();
    txtAnyo_->setText(QString::number(anyo_));
    RellenarComboInci();
    cmbIncidencias_->setCurrentIndex(0);
    UpdControls();
    RellenarGrid();
    cargado_ = true;
    grid_->setCurrentIndex(modelo_->index(0, 0));
    MenusColores();
    resize(sizeHint());
}

FrmAnual::~FrmAnual() = default;

QAction* FrmAnual::accion(const QString& clave) const {
    return barra_->findChild<QAction*>(clave);
}

AmbitoVista FrmAnual::ambito() const {
    AmbitoVista a;
    a.modo = modo_;
    a.empleado = empleado_;
    a.anyo = anyo_;
    a.desde = Anual::primerDia(anyo_);
    a.hasta = Anual::ultimoDia(anyo_);
    return a;
}

void FrmAnual::refrescarTodo() {
    UpdControls();
    RellenarGrid();
}

void FrmAnual::refrescarCambio(const CambioBloque&) {
    // One employee's year is read in a millisecond: it is read again whole.
    RellenarGrid();
}

void FrmAnual::preajustar(const Preajuste& v) {
    if (v.anyo > 0) {
        anyo_ = v.anyo;
        txtAnyo_->setText(QString::number(anyo_));
    }
    if (v.empleado > 0) {
        const int i = comboEmpl_->findData(v.empleado);
        if (i >= 0) comboEmpl_->setCurrentIndex(i);
    }
    if (v.modo) setLngModo(*v.modo);
    RellenarGrid();
}

void FrmAnual::UpdControls() {
    const QSignalBlocker b(comboEmpl_);
    const int antes = empleado_;
    comboEmpl_->clear();
    for (const auto& [clave, fila] : glbColEmpl) comboEmpl_->addItem(fila[kvApodo], clave.toInt());
    int i = comboEmpl_->findData(antes);
    if (i < 0) i = comboEmpl_->count() > 0 ? 0 : -1;
    comboEmpl_->setCurrentIndex(i);
    empleado_ = i >= 0 ? comboEmpl_->itemData(i).toInt() : 0;
    mostrarEmpleado();
}

void FrmAnual::RellenarComboInci() {
    const QSignalBlocker b(cmbIncidencias_);
    cmbIncidencias_->clear();
    cmbIncidencias_->addItem(QStringLiteral("Turnos"), 0);
    for (const auto& [clave, t] : glbColIncid) cmbIncidencias_->addItem(t.Nombre, t.Id);
    cmbIncidencias_->setCurrentIndex(-1);
}

void FrmAnual::setLngModo(int modo) {
    if (modo == modo_) return;
    modo_ = modo;
    const QSignalBlocker b(cmbIncidencias_);
    const int i = cmbIncidencias_->findData(modo > 0 ? modo : 0);
    cmbIncidencias_->setCurrentIndex(i);
    ModoCambiado();
}

void FrmAnual::ModoCambiado() {
    copia_.vaciar();
    accion(QStringLiteral("Pegar"))->setEnabled(false);
    MenusAnual::habilitar("mnuPegar", false);
    MenusAnual::habilitar("mnuPegarAnualDcho", false);
    MenusAnual::nombresEliminar(modo_);
    RellenarGrid();
}

void FrmAnual::cmdCombo_Click(int indice) {
    const int n = cmbIncidencias_->count();
    if (n <= 1) return;
    const int i = cmbIncidencias_->currentIndex();
    const int nuevo = indice == 0 ? (i <= 0 ? n - 1 : i - 1) : (i >= n - 1 ? 0 : i + 1);
    cmbIncidencias_->setCurrentIndex(nuevo);
}

void FrmAnual::cmdAnterior_Click(int indice) {
    manejarAnual("cmdAnterior_Click", [&] {
        if (indice == 1) return ponerAnyo(anyo_ - 1);
        const int n = comboEmpl_->count();
        if (n == 0) return;
        const int i = comboEmpl_->currentIndex();
        comboEmpl_->setCurrentIndex(i <= 0 ? n - 1 : i - 1);
    });
}

void FrmAnual::cmdSiguiente_Click(int indice) {
    manejarAnual("cmdSiguiente_Click", [&] {
        if (indice == 1) return ponerAnyo(anyo_ + 1);
        const int n = comboEmpl_->count();
        if (n == 0) return;
        const int i = comboEmpl_->currentIndex();
        comboEmpl_->setCurrentIndex(i >= n - 1 ? 0 : i + 1);
    });
}

void FrmAnual::ponerAnyo(int anyo) {
    if (anyo < 100 || anyo > 9998) return; // no dates outside these years
    anyo_ = anyo;
    txtAnyo_->setText(QString::number(anyo_));
    RellenarGrid();
}

void FrmAnual::AsignarAnyo() {
    manejarAnual("AsignarAnyo", [&] {
        const auto r = InputBox(QStringLiteral("Introduzca el año con cuatro dígitos:"));
        const QString t = r ? r->trimmed() : QString();
        if (t.isEmpty()) return;
        bool cuatro = t.size() == 4;
        for (const QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) cuatro = false;
        if (!cuatro || t.toInt() < 100) {
            MsgBox(QStringLiteral("No ha introducido un número correcto para el año."), Msg::Information);
            return;
        }
        ponerAnyo(t.toInt());
    });
}

void FrmAnual::RellenarGrid(bool acortar) {
    manejarAnual("RellenarGrid", [&] {
        rellenando_ = true;
        lblDia_->clear(); // the date shows again when a cell is entered
        const QModelIndex actual = grid_->currentIndex();
        const QItemSelection sel = grid_->selectionModel()->selection();
        Anual::Parametros p;
        p.empleado = empleado_;
        p.anyo = anyo_;
        p.modo = modo_;
        p.colorModo = glbColorAnual == 2 || glbColorAnual == 3 ? glbColorAnual : 0;
        modelo_->ponerAcortar(acortar);
        modelo_->ponerDatos(Anual::rellenar(glbConexion, p));
        if (actual.isValid()) {
            grid_->selectionModel()->setCurrentIndex(actual, QItemSelectionModel::NoUpdate);
            grid_->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
        }
        rellenando_ = false;
        DatosAEtiquetas();
    });
    rellenando_ = false;
}

void FrmAnual::ponerFechaActual() {
    const QModelIndex i = grid_->currentIndex();
    lblDia_->setText(i.isValid() ? Anual::detalles(modelo_->datos(), i.row() + 1, i.column() + 1).dia : QString());
}

void FrmAnual::DatosAEtiquetas() {
    manejarAnual("DatosAEtiquetas", [&] {
        const QModelIndex i = grid_->currentIndex();
        const Horario::Detalles det =
            i.isValid() ? Anual::detalles(modelo_->datos(), i.row() + 1, i.column() + 1) : Horario::Detalles{};
        label4_->setText(QString(det.etiqueta).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        coment_->setPlainText(det.comentario);
        kvhor_->setVisible(det.barra);
        if (det.barra) {
            kvhor_->AsignaTramos(det.tramos);
            Varios::TextosKVHor(kvhor_);
        } else {
            kvhor_->Limpiar();
        }
        estadoComandos();
    });
}

Anual::Bloque FrmAnual::bloque() const {
    Anual::Bloque b;
    const QModelIndexList sel = grid_->selectionModel()->selectedIndexes();
    if (sel.isEmpty()) {
        const QModelIndex i = grid_->currentIndex();
        if (!i.isValid()) return b;
        return {i.row() + 1, i.row() + 1, i.column() + 1, i.column() + 1};
    }
    b = {13, 0, 32, 0};
    for (const QModelIndex& i : sel) {
        b.mes1 = std::min(b.mes1, i.row() + 1);
        b.mes2 = std::max(b.mes2, i.row() + 1);
        b.dia1 = std::min(b.dia1, i.column() + 1);
        b.dia2 = std::max(b.dia2, i.column() + 1);
    }
    return b;
}

void FrmAnual::seleccionar(const Anual::Bloque& b) {
    if (!b.valido()) return;
    grid_->setCurrentIndex(modelo_->index(b.mes1 - 1, b.dia1 - 1));
    grid_->selectionModel()->select(
        QItemSelection(modelo_->index(b.mes1 - 1, b.dia1 - 1), modelo_->index(b.mes2 - 1, b.dia2 - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void FrmAnual::avisarBloque(const Anual::Bloque& b, int modo) {
    const std::vector<int> dias = Anual::diasDe(anyo_, b);
    RellenarGrid();
    if (dias.empty()) return;
    Ventanas::RellenaFormsSeleccion(QString::number(empleado_), dias.front(), dias.back(), this, modo);
}

void FrmAnual::CopiarSel() {
    manejarAnual("CopiarSel", [&] {
        copia_ = Anual::BufferAnual::copiar(glbConexion, modelo_->datos(), bloque());
        accion(QStringLiteral("Pegar"))->setEnabled(!copia_.vacio());
        MenusAnual::habilitar("mnuPegar", !copia_.vacio());
        MenusAnual::habilitar("mnuPegarAnualDcho", !copia_.vacio());
    });
}

void FrmAnual::CortarSel() {
    manejarAnual("CortarSel", [&] {
        CopiarSel();
        EliminarSelAnual();
    });
}

void FrmAnual::PegarSel() {
    manejarAnual("PegarSel", [&] {
        const QModelIndex i = grid_->currentIndex();
        if (!i.isValid()) return;
        const Anual::Parametros p = modelo_->datos().parametros;
        BarraProgresoPrincipal barra; // shift mode: the main window's bar while the cells are written
        const Anual::ResultadoPegado r = Anual::pegar(glbConexion, p, i.row() + 1, i.column() + 1, copia_,
                                                      comboEmpl_->currentText(),
                                                      [&barra](int v) { barra.poner(v); });
        if (r != Anual::ResultadoPegado::Pegado) return;
        const Anual::Bloque b{i.row() + 1, i.row() + copia_.meses(), i.column() + 1, i.column() + copia_.dias()};
        avisarBloque(b, modo_);
        seleccionar(b);
    });
}

void FrmAnual::EliminarSelAnual() {
    manejarAnual("EliminarSelAnual", [&] {
        const Anual::Bloque b = bloque();
        if (Anual::eliminar(glbConexion, modelo_->datos().parametros, b)) avisarBloque(b, modo_);
    });
}

void FrmAnual::EliminarComentsAnual() {
    manejarAnual("EliminarComentsAnual", [&] {
        const Anual::Bloque b = bloque();
        if (Anual::eliminarComentarios(glbConexion, modelo_->datos().parametros, b)) avisarBloque(b, -1);
    });
}

void FrmAnual::TurnoSinClick() {
    manejarAnual("TurnoSinClick", [&] {
        const Anual::Bloque b = bloque();
        if (!b.valido()) return;
        if (!b.unaCelda()) {
            MsgBox(QStringLiteral("Hay seleccionado más de un turno. Sólo es posible modificar o introducir un turno"),
                   Msg::Information);
            return;
        }
        abrirEntrada(b.mes1, b.dia1);
    });
}

void FrmAnual::abrirEntrada(int mes, int dia) {
    const Anual::Celda& c = modelo_->datos().celda(mes, dia);
    if (!c.existe || empleado_ <= 0) return;
    // What the window saves comes back to this grid through the refresh of the open views.
    if (modo_ == 0)
        AbridoresCelda::AbrirHorario(empleado_, c.dia);
    else
        AbridoresCelda::AbrirIncidencia(modo_, empleado_, c.dia);
}

void FrmAnual::confirmarCelda(int mes, int dia, const QString& texto) {
    manejarAnual("txtCellEditor_KeyDown", [&] {
        const Anual::Celda& c = modelo_->datos().celda(mes, dia);
        // The code already in the cell is written again too: its ranges go
        // back to the employee's own department.
        if (!c.existe || empleado_ <= 0) return;
        const Horario::Escritura e = Horario::confirmarCelda(modo_, empleado_, c.dia, texto);
        if (!e.escrito) return;
        const int diaNumero = c.dia;
        RellenarGrid();
        // The cell keeps the value as it was typed ("1,50"), not as read back.
        if (modelo_->datos().celda(mes, dia).texto != e.texto) {
            modelo_->ponerTexto(mes, dia, e.texto);
            DatosAEtiquetas();
        }
        Ventanas::RellenaFormsUnitario(empleado_, diaNumero, this, modo_);
    });
}

void FrmAnual::Coment_DblClick() {
    manejarAnual("Coment_DblClick", [&] {
        const Anual::Bloque b = bloque();
        if (!b.valido()) return;
        if (!b.unaCelda()) {
            MsgBox(QStringLiteral("Seleccione un solo turno para editar su comentario"), Msg::Information);
            return;
        }
        const Anual::Celda& c = modelo_->datos().celda(b.mes1, b.dia1);
        if (!c.existe || empleado_ <= 0) return;
        if (AbridoresCelda::AbrirComentario(empleado_, c.dia)) RellenarGrid();
    });
}

void FrmAnual::mostrarEmpleado() {
    lblNombre_->setText(empleado_ > 0 ? BaseDatos::NombreApellidos(empleado_) : QString());
    // The photo only from a readable picture file (FotoEmpleado's limits).
    const QString ruta = empleado_ > 0 ? BaseDatos::BuscaDatosEmpl(empleado_, kvRutaFoto).trimmed() : QString();
    const FotoEmpleado::Lectura foto =
        ruta.isEmpty() ? FotoEmpleado::Lectura{} : FotoEmpleado::Leer(ruta, Anual::enPixeles(Anual::colocar(0, 0).foto).size());
    if (!foto.correcta()) {
        imgFoto_->clear();
        imgFoto_->hide();
        return;
    }
    imgFoto_->setPixmap(QPixmap::fromImage(foto.imagen));
    imgFoto_->show();
}

void FrmAnual::ImgFoto_DblClick() {
    manejarAnual("ImgFoto_DblClick", [&] {
        if (empleado_ <= 0) return;
        Preajuste p;
        p.empleado = empleado_;
        Ventanas::AbrirVista(QStringLiteral("frmDetallesEmpleados"), p);
    });
}

void FrmAnual::imgDelComent_Click() {
    manejarAnual("imgDelComent_Click", [&] {
        if (coment_->toPlainText().isEmpty() || empleado_ <= 0) return;
        const QModelIndex i = grid_->currentIndex();
        if (!i.isValid()) return;
        const Anual::Celda& c = modelo_->datos().celda(i.row() + 1, i.column() + 1);
        if (!c.existe) return;
        const int dia = c.dia;
        Horario::QuitarComentario(glbConexion, empleado_, dia);
        RellenarGrid();
        Ventanas::RellenaFormsUnitario(empleado_, dia, this, -1);
    });
}

void FrmAnual::BorraTodo() {
    manejarAnual("BorraTodo", [&] {
        if (empleado_ <= 0) return;
        EnlacesPrincipal::RelojArena reloj;
        Horario::BloqueDatos b;
        b.empleados = {empleado_};
        b.desde = Anual::primerDia(anyo_);
        b.hasta = Anual::ultimoDia(anyo_);
        const Horario::Borrado r = Horario::BorraTodo(glbConexion, b);
        RellenarGrid();
        if (r.escrito) Ventanas::RellenaFormsSeleccion(QString::number(empleado_), b.desde, b.hasta, this, -1);
    });
}

void FrmAnual::seleccionCambiada() {
    manejarAnual("FlxGrdHor_SelChange", [&] {
        // The current cell goes to the block's top left corner, the block staying.
        const Anual::Bloque b = bloque();
        const QModelIndex actual = grid_->currentIndex();
        if (b.valido() && !b.unaCelda() &&
            (actual.row() + 1 != b.mes1 || actual.column() + 1 != b.dia1))
            grid_->selectionModel()->setCurrentIndex(modelo_->index(b.mes1 - 1, b.dia1 - 1),
                                                     QItemSelectionModel::NoUpdate);
        estadoComandos();
    });
}

void FrmAnual::estadoComandos() {
    const QModelIndex i = grid_->currentIndex();
    const bool fecha = i.isValid() && modelo_->datos().celda(i.row() + 1, i.column() + 1).existe;
    for (const char* n : {"mnuEditarTurno", "mnuEliminarTurno", "mnuCortar"}) MenusAnual::habilitar(n, fecha);
    for (const char* n : {"Turno", "Eliminar", "Cortar"}) accion(QLatin1String(n))->setEnabled(fecha);
    // The comment deletion while the block holds a comment.
    const Anual::Bloque b = bloque();
    bool comentarios = false;
    for (int m = b.mes1; b.valido() && m <= b.mes2 && !comentarios; ++m)
        for (int d = b.dia1; d <= b.dia2 && !comentarios; ++d)
            comentarios = !modelo_->datos().celda(m, d).notas.isEmpty();
    MenusAnual::habilitar("mnuEliminarComentsAnual", comentarios);
    MenusAnual::habilitar("mnuEliminarAnualComentsDcho", comentarios);
}

void FrmAnual::recogerDia(int mes, int dia, bool mover) {
    manejarAnual("FlxGrdHor_MouseDown", [&] {
        recogida_.reset();
        const Anual::Celda& c = modelo_->datos().celda(mes, dia);
        if (!c.existe || empleado_ <= 0) return; // no date: nothing to pick up
        recogida_ = Horario::recoger(modo_, empleado_, c.dia, c.texto, mover);
    });
}

void FrmAnual::soltarEnDia(int mes, int dia) {
    manejarAnual("FlxGrdHor_DragDrop", [&] {
        if (!recogida_) return;
        const Horario::Recogida r = *recogida_;
        recogida_.reset();
        const Anual::Celda& c = modelo_->datos().celda(mes, dia);
        if (!c.existe || c.dia == r.dia) return; // refused: a date that does not exist, or the same day
        const int destino = c.dia;
        const Horario::Soltado s = Horario::soltar(modo_, r, empleado_, destino, c.texto, glbOpciones.CopyDptos);
        if (!s.destino.escrito && !s.origenVaciado) return;
        RellenarGrid();
        Ventanas::RellenaFormsUnitario(empleado_, destino, this, modo_);
        if (s.origenVaciado) Ventanas::RellenaFormsUnitario(r.idEmpleado, r.dia, this, modo_);
    });
}

bool FrmAnual::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == txtAnyo_) {
            AsignarAnyo();
            return true;
        }
        if (o == imgFoto_) {
            ImgFoto_DblClick();
            return true;
        }
    }
    if (o == grid_->viewport()) return ratonGrid(e) || QWidget::eventFilter(o, e);
    // Keys of the grid itself (the cell editor's Enter also reaches it, after the editor).
    if (o == grid_ && e->type() == QEvent::KeyPress && !editando()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        if (m == Qt::ShiftModifier && extenderBloque(k->key())) return true;
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m == Qt::NoModifier) {
            TurnoSinClick();
            return true;
        }
        // Only the characters of a shift or a value open the cell editor.
        const QString t = k->text();
        if (t.size() == 1 && t[0].isPrint() && !(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            !RejillaHorarios::abreEditor(t[0]))
            return true;
    }
    // The headers: the pop-up menu at the right button's release; a double
    // click on a month's name opens that month of the employee's statistics.
    if (o == grid_->verticalHeader()->viewport() || o == grid_->horizontalHeader()->viewport()) {
        const bool pulsado = e->type() == QEvent::MouseButtonPress;
        if ((pulsado || e->type() == QEvent::MouseButtonRelease) &&
            static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (!pulsado && m->modifiers() == Qt::NoModifier) {
                grid_->setFocus();
                MenusAnual::emergente(m->globalPosition().toPoint());
            }
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick && o == grid_->verticalHeader()->viewport()) {
            const int mes = grid_->verticalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(e)->position().toPoint()) + 1;
            if (mes >= 1 && mes <= Anual::kMeses)
                manejarAnual("FlxGrdHor_DblClick",
                             [&] { Ventanas::IrStatAnualIndividual(empleado_, anyo_, mes, QString()); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

bool FrmAnual::ratonGrid(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) pulsandoIzquierdo_ = true;
        const QModelIndex i = grid_->indexAt(m->position().toPoint());
        const bool dia = i.isValid() && modelo_->datos().celda(i.row() + 1, i.column() + 1).existe;
        const bool derecho = m->button() == Qt::RightButton;
        derecho_->pulsado(m, derecho && dia);
        if (!derecho) return false;
        pulsada_ = i;
        recogida_.reset();
        if (!i.isValid()) return true;
        // One cell selected: the press makes its cell the current one. A
        // selected block stays, for the pop-up menu to act on.
        if (bloque().unaCelda()) grid_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        if (dia) recogerDia(i.row() + 1, i.column() + 1, m->modifiers() == Qt::ControlModifier);
        return true;
    }
    case QEvent::MouseMove:
        return derecho_->movido(static_cast<QMouseEvent*>(e));
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            pulsandoIzquierdo_ = false;
            // A block drawn with the mouse has its current cell at the
            // drag's end: once the grid has ended the drag, it goes to the
            // block's top left corner, where a paste starts.
            QMetaObject::invokeMethod(this, [this] { seleccionCambiada(); }, Qt::QueuedConnection);
        }
        if (m->button() != Qt::RightButton) return false;
        if (derecho_->soltado(m)) {
            recogida_.reset();
            grid_->setFocus();
            MenusAnual::emergente(m->globalPosition().toPoint());
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex i = grid_->indexAt(m->position().toPoint());
        if (m->button() != Qt::LeftButton || !i.isValid()) return false;
        manejarAnual("FlxGrdHor_DblClick", [&] { abrirEntrada(i.row() + 1, i.column() + 1); });
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(e);
        if (d->source() == grid_ && d->mimeData()->hasFormat(QLatin1String(kTipoMime))) d->acceptProposedAction();
        else d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        // Only a day of this very grid is written; other drags carry no pick-up.
        if (d->source() != grid_ || !d->mimeData()->hasFormat(QLatin1String(kTipoMime))) return true;
        d->acceptProposedAction();
        const QModelIndex i = grid_->indexAt(d->position().toPoint());
        if (i.isValid()) {
            soltarEnDia(i.row() + 1, i.column() + 1);
        } else {
            recogida_.reset();
            RellenarGrid();
        }
        return true;
    }
    default:
        return false;
    }
}

bool FrmAnual::extenderBloque(int tecla) {
    int dMes = 0, dDia = 0;
    switch (tecla) {
    case Qt::Key_Left: dDia = -1; break;
    case Qt::Key_Right: dDia = 1; break;
    case Qt::Key_Up: dMes = -1; break;
    case Qt::Key_Down: dMes = 1; break;
    default: return false;
    }
    const Anual::Bloque b = bloque();
    if (!b.valido()) return true;
    // A block this did not grow grows from its top left corner.
    const auto esBloque = [&] {
        return std::min(ancla_.y(), extremo_.y()) == b.mes1 && std::max(ancla_.y(), extremo_.y()) == b.mes2 &&
               std::min(ancla_.x(), extremo_.x()) == b.dia1 && std::max(ancla_.x(), extremo_.x()) == b.dia2;
    };
    if (!esBloque()) {
        ancla_ = {b.dia1, b.mes1};
        extremo_ = {b.dia2, b.mes2};
    }
    extremo_ = {std::clamp(extremo_.x() + dDia, 1, Anual::kDias), std::clamp(extremo_.y() + dMes, 1, Anual::kMeses)};
    seleccionar({std::min(ancla_.y(), extremo_.y()), std::max(ancla_.y(), extremo_.y()),
                 std::min(ancla_.x(), extremo_.x()), std::max(ancla_.x(), extremo_.x())});
    grid_->scrollTo(modelo_->index(extremo_.y() - 1, extremo_.x() - 1));
    return true;
}

bool FrmAnual::exportarTexto() {
    manejarAnual("ExpAnualCSV", [&] { Anual::ExpAnualCSV(modelo_->datos()); });
    return true;
}

bool FrmAnual::exportarHoja() {
    manejarAnual("ExpExcelAnual", [&] { Anual::ExpExcelAnual(modelo_->datos()); });
    return true;
}

std::optional<DatosCalendario> FrmAnual::datosCalendario() const {
    DatosCalendario d;
    d.empleados << empleado_;
    std::tie(d.desde, d.hasta) = DespachoExportacion::periodoAnyo(anyo_);
    return d;
}

bool FrmAnual::editando() const {
    const QWidget* foco = QApplication::focusWidget();
    return foco && foco->objectName() == QLatin1String("txtCellEditor") && grid_->isAncestorOf(foco);
}

bool FrmAnual::comando(const QString& nombre) {
    static const std::pair<const char*, void (FrmAnual::*)()> ordenes[] = {
        {"CopiarSel", &FrmAnual::CopiarSel},
        {"CortarSel", &FrmAnual::CortarSel},
        {"PegarSel", &FrmAnual::PegarSel},
        {"EliminarSelAnual", &FrmAnual::EliminarSelAnual},
        {"EliminarComentsAnual", &FrmAnual::EliminarComentsAnual},
        {"TurnoSinClick", &FrmAnual::TurnoSinClick},
        {"Coment_DblClick", &FrmAnual::Coment_DblClick},
        {"AsignarAnyo", &FrmAnual::AsignarAnyo},
        {"BorraTodo", &FrmAnual::BorraTodo},
        {"AlternarColor", &FrmAnual::AlternarColor},
        {"MenusColores", &FrmAnual::MenusColores},
        {"ColorAutoSel", &FrmAnual::ColorAutoSel},
        {"imgDelComent_Click", &FrmAnual::imgDelComent_Click},
    };
    for (const auto& [n, f] : ordenes)
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
            (this->*f)();
            return true;
        }
    if (nombre.compare(QStringLiteral("ExpAnualCSV"), Qt::CaseInsensitive) == 0) return exportarTexto();
    if (nombre.compare(QStringLiteral("ExpExcelAnual"), Qt::CaseInsensitive) == 0) return exportarHoja();
    if (nombre.compare(QStringLiteral("Imprimir"), Qt::CaseInsensitive) == 0) {
        MenusAnual::disparar("mnuImprimir");
        return true;
    }
    if (nombre.compare(QStringLiteral("RellenarComboInci"), Qt::CaseInsensitive) == 0) {
        // After the incidence types changed: the new list, and shifts again.
        RellenarComboInci();
        if (modo_ != 0) setLngModo(0);
        const QSignalBlocker b(cmbIncidencias_);
        cmbIncidencias_->setCurrentIndex(0);
        return true;
    }
    if (nombre.compare(QStringLiteral("RellenarGrid"), Qt::CaseInsensitive) == 0) {
        RellenarGrid();
        return true;
    }
    if (nombre.compare(QStringLiteral("SeleccionarTodo"), Qt::CaseInsensitive) == 0) {
        seleccionar({1, Anual::kMeses, 1, Anual::kDias});
        return true;
    }
    if (nombre.compare(QStringLiteral("AutoGen"), Qt::CaseInsensitive) == 0) {
        MenusAnual::disparar("mnuGenAutoHerr");
        return true;
    }
    return false;
}

void FrmAnual::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (enlazadoMdi_ || !sub || !sub->mdiArea()) return;
    enlazadoMdi_ = true;
    // Never lower than its smallest height, the frame's title included.
    sub->setMinimumSize(Anual::kAnchoMinimo / 15, Anual::kAltoMinimo / 15);
    if (!sub->isMaximized()) sub->resize(sub->sizeHint());
    // "Edición" serves this window while it is the active one.
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* activa) {
        activado(activa == sub);
    });
    activado(sub->mdiArea()->activeSubWindow() == sub);
}

void FrmAnual::activado(bool activa) {
    MenusAnual::habilitar("mnuEdicion", activa);
    if (activa) {
        MenusAnual::habilitar("mnuPegar", !copia_.vacio());
        MenusColores();
        estadoComandos();
    }
}

void FrmAnual::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && !editando()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmAnual::closeEvent(QCloseEvent* e) {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* w = sub ? static_cast<QWidget*>(sub) : this;
    if (!w->isMaximized() && !w->isMinimized()) {
        glbAnchoAnual = width() * 15;
        glbAltoAnual = height() * 15;
    }
    MenusAnual::habilitar("mnuEdicion", false);
    QWidget::closeEvent(e);
}

QWidget* FrmAnual::controlInicial() {
    return grid_;
}
