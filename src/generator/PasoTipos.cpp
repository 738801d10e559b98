/*
 * Builds the wizard page that edits a list of shift-type rows and turns them into the generator's
 * types. The vector filas_ holds the rows in the order shown, and colocar brings the layout and
 * the tab order into line with it, so a change of order or an erased row has to be followed by
 * that call. The selection is kept in the rows themselves, and whatever the range editor returns
 * goes to the row selected at that moment. Siguiente copies the rows to plain data, checks it,
 * writes it back to the rows and, when valid, builds tipos_ and maxPuestos_ from it.
 */
#include "generator/PasoTipos.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "generator/ColoresAsistente.h"
#include "generator/FilaTipoTurno.h"
#include "generator/ExcepcionGen.h"
#include "generator/OrdenesAsistente.h"
#include "generator/frmIntroTipo.h"
#include "outside/KVHor.h"
#include "platform/Mensajes.h"
#include "shifttypes/DlgTipo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

namespace {
// The fixed width keeps a heading over its column whatever the length of its text; fromUtf8 is
// needed for the accents in texts and tips.
QLabel* cabeceraColumna(const char* texto, const char* tip, int ancho, QWidget* p) {
    auto* l = new QLabel(QString::fromUtf8(texto), p);
    l->setToolTip(QString::fromUtf8(tip));
    l->setFixedWidth(ancho);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

// lista_ is built on lienzo_, so lienzo_ has to stay declared before it in the class. lienzo_
// starts without a parent and passes to the scroll area at setWidget.
PasoTipos::PasoTipos(QWidget* parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), lienzo_(new QWidget), lista_(new QVBoxLayout(lienzo_)) {
    auto* l = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    cab->setSpacing(4);
    // The columns stand over the rows' boxes, which sit inside the list's
    // frame and margin.
    cab->addSpacing(18 + 2 + scroll_->frameWidth());
    cab->addWidget(cabeceraColumna("Abrev", "Abreviatura (máx 3 letras)", 44, this));
    cab->addWidget(cabeceraColumna("Nombre", "Nombre del tipo de turno", 130, this));
    cab->addWidget(cabeceraColumna("Nº Empl", "Número de puestos diarios con este tipo de turno", 64, this));
    cab->addWidget(cabeceraColumna("Horario", "Horario del tipo de turno", 220, this));
    cab->addWidget(cabeceraColumna("Desc", "Días de descanso tras efectuar este tipo de turno", 40, this));
    const char* dias[][2] = {{"F", "¿se realizará los días festivos?"}, {"L", "¿se realizará los lunes?"},
                             {"M", "¿se realizará los martes?"},        {"X", "¿se realizará los miércoles?"},
                             {"J", "¿se realizará los jueves?"},        {"V", "¿se realizará los viernes?"},
                             {"S", "¿se realizará los sábados?"},       {"D", "¿se realizará los domingos?"}};
    for (const auto& d : dias) cab->addWidget(cabeceraColumna(d[0], d[1], 20, this));
    cab->addStretch();
    l->addLayout(cab);
    lista_->setContentsMargins(2, 4, 2, 4);
    lista_->setSpacing(6);
    // This stretch stays the last item, because colocar inserts the rows from index 0; it takes
    // the spare height and keeps the rows together at the top.
    lista_->addStretch();
    ColoresAsistente::PonerBlanco(lienzo_);
    scroll_->setWidget(lienzo_);
    scroll_->setWidgetResizable(true);
    l->addWidget(scroll_, 1);
    auto* ordenes = new QHBoxLayout;
    const auto boton = [&](const char* texto, QStyle::StandardPixmap imagen, const char* tip, auto accion) {
        connect(OrdenesAsistente::Anadir(ordenes, this, texto, imagen, tip), &QPushButton::clicked, this, accion);
    };
    boton("Nuevo", QStyle::SP_FileIcon, "Nuevo Tipo de Turno", [this] { Nuevo(); });
    boton("Buscar", QStyle::SP_FileDialogContentsView, "Elegir un tipo de turno existente", [this] { Buscar(); });
    // The selection is read at the moment of the click. With no row selected it is -1, which
    // Elimina, Sube and Baja turn away in their range checks.
    boton("Eliminar", QStyle::SP_TrashIcon, "", [this] { Elimina(seleccionada()); });
    boton("Subir", QStyle::SP_ArrowUp, "", [this] { Sube(seleccionada()); });
    boton("Bajar", QStyle::SP_ArrowDown, "", [this] { Baja(seleccionada()); });
    ordenes->addStretch();
    l->addLayout(ordenes);
    auto* n = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(n, &QShortcut::activated, this, [this] { Nuevo(); });
    auto* b = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this);
    connect(b, &QShortcut::activated, this, [this] { Buscar(); });
}

// Finds the first row with its selector set; seleccionar clears the others, so there is at most
// one after it runs.
int PasoTipos::seleccionada() const {
    for (std::size_t i = 0; i < filas_.size(); ++i)
        if (filas_[i]->selector()) return int(i);
    return -1;
}

void PasoTipos::seleccionar(FilaTipoTurno* f) {
    for (auto* x : filas_) x->ponerSelector(x == f);
}

void PasoTipos::colocar() {
    // All rows leave the layout before any goes back, so that index i in the vector is also index
    // i in the layout. Taking a row out does not destroy it or change its parent.
    for (auto* f : filas_) lista_->removeWidget(f);
    for (std::size_t i = 0; i < filas_.size(); ++i) lista_->insertWidget(int(i), filas_[i]);
    // Tab and Shift+Tab go through the rows in the order they are shown.
    QWidget* antes = nullptr;
    for (auto* f : filas_)
        for (QWidget* w : f->cajas()) {
            // The first box has no predecessor; from there each box is chained to the one before,
            // across the limits between rows too.
            if (antes) QWidget::setTabOrder(antes, w);
            antes = w;
        }
}

// Adds the row at the end, selects it and gives it the focus. FillTipExist counts on filas_.back()
// being this row afterwards.
void PasoTipos::NuevoTipo() {
    auto* f = new FilaTipoTurno(lienzo_);
    f->barra()->setRedondeo(glbRedondeoMin > 0 ? glbRedondeoMin : 15);
    filas_.push_back(f);
    colocar();
    // The handlers hold the row's pointer and not its index, since indexes shift when rows are
    // moved or removed. The connection ends with the row that sends the signal.
    connect(f, &FilaTipoTurno::GotFocus, this, [this, f] { seleccionar(f); });
    connect(f, &FilaTipoTurno::Change, this, [this] { RestFore(); });
    connect(f, &FilaTipoTurno::ClickPict, this, [this, f] {
        // Selecting comes first because the editor's result is applied to the selected row, not to
        // a row passed along.
        seleccionar(f);
        RestFore();
        abrirEditor();
    });
    connect(f, &FilaTipoTurno::ChangeLocked, this, [] {
        MsgBox(QStringLiteral("Este Tipo de Turno se utiliza en el programa y no es posible modificar su horario, "
                              "abreviatura ni nombre."),
               Msg::Information);
    });
    f->show();
    seleccionar(f);
    f->abrev()->setFocus();
    // The scroll bar's maximum takes in the new row only after the layout has been worked out, so
    // the jump to the bottom waits for the event loop.
    QTimer::singleShot(0, this, [this] { scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->maximum()); });
}

// The row exists before the editor opens, and cancelling the editor leaves it in the list.
void PasoTipos::Nuevo() {
    NuevoTipo();
    abrirEditor();
    // Colours are refreshed after the editor, as ranges that match a company type give the row an
    // id above 0.
    RestFore();
}

void PasoTipos::abrirEditor() {
    frmIntroTipo dlg(this);
    if (dlg.exec() == QDialog::Accepted) modificaTramoActual(dlg.resultado());
}

void PasoTipos::Buscar() {
    // Mode and action are set outside the dialog object, so both have to be in place before it
    // runs.
    glbModoDlgTipo = 2;
    DlgTipo::ponerAccionGenerador([this](const std::vector<TipoParaGenerador>& tipos) { FillTipExist(tipos); });
    DlgTipo dlg(this);
    dlg.exec();
}

void PasoTipos::FillTipExist(const std::vector<TipoParaGenerador>& tipos) {
    try {
        for (const auto& t : tipos) {
            NuevoTipo();
            // Starting from the new row's own data keeps the values of the fields not replaced
            // below.
            FilaTipoGen d = filas_.back()->datos();
            d.id = t.idTipoDia;
            d.abrev = t.tipoDia;
            d.nombre = t.nombre;
            d.tramos = t.tramos;
            d.locked = true;
            filas_.back()->ponerDatos(d);
        }
    } catch (...) {
        // The rows already added stay.
        glbErrores.ManejoError();
        MsgBox(ExcepcionGen("GenTurnos", "FillTipExist"), Msg::Exclamation);
    }
}

void PasoTipos::modificaTramoActual(const FilaTipoGen::Tramos& tramos) {
    const int i = seleccionada();
    if (i < 0) return;
    try {
        FilaTipoGen d = filas_[std::size_t(i)]->datos();
        d.tramos = tramos;
        ConsultaTiposEmpresa consulta(glbConexion);
        const int id = consulta.existeHor(tramos);
        // An id above 0 means that a company type already has these ranges; the row then takes
        // that type's identity. Otherwise only its ranges change.
        if (id > 0) {
            d.id = id;
            d.abrev = consulta.abrevDe(id);
            d.nombre = consulta.nombreDe(id);
            d.locked = true;
        }
        filas_[std::size_t(i)]->ponerDatos(d);
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(ExcepcionGen("GenTurnos", "modificaTramoActual"), Msg::Exclamation);
    }
}

void PasoTipos::Elimina(int i) {
    if (i < 0 || i >= numFilas()) return;
    try {
        FilaTipoTurno* f = filas_[std::size_t(i)];
        filas_.erase(filas_.begin() + i);
        // The row is already out of filas_, so colocar will not place it again. Deletion waits for
        // the event loop, which keeps the pointer valid for hide().
        f->deleteLater();
        f->hide();
        colocar();
        // The row that takes its place, or the one before it, gets the focus
        // and with it the selection.
        FilaTipoTurno* siguiente = i < numFilas() ? filas_[std::size_t(i)] : i > 0 ? filas_[std::size_t(i - 1)] : nullptr;
        // Removing index 2 of three rows leaves two, so row 1 is chosen; removing the only row
        // leaves nothing to select.
        if (siguiente) {
            seleccionar(siguiente);
            siguiente->abrev()->setFocus(Qt::OtherFocusReason);
        }
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(ExcepcionGen("GenTurnos", "Elimina"), Msg::Exclamation);
    }
}

// The first row cannot go higher. The selection travels with the row, so repeated calls with
// seleccionada() keep moving the same one.
void PasoTipos::Sube(int i) {
    if (i <= 0 || i >= numFilas()) return;
    std::swap(filas_[std::size_t(i)], filas_[std::size_t(i - 1)]);
    colocar();
}

void PasoTipos::Baja(int i) {
    if (i < 0 || i + 1 >= numFilas()) return;
    std::swap(filas_[std::size_t(i)], filas_[std::size_t(i + 1)]);
    colocar();
}

void PasoTipos::RestFore() {
    for (auto* f : filas_) f->ponerColorTexto(f->datos().id > 0 ? FilaTipoTurno::ColorEmpresa : 0);
}

std::vector<FilaTipoGen> PasoTipos::leerFilas() const {
    std::vector<FilaTipoGen> r;
    for (auto* f : filas_) r.push_back(f->datos());
    return r;
}

// Surplus rows go from the end and the rest are overwritten in order: with four rows and three
// entries, row 3 goes and rows 0 to 2 take the entries. No rows are added, so the argument must
// not be longer than filas_.
void PasoTipos::ponerFilas(const std::vector<FilaTipoGen>& filas) {
    while (numFilas() > int(filas.size())) Elimina(numFilas() - 1);
    for (std::size_t i = 0; i < filas.size(); ++i) filas_[i]->ponerDatos(filas[i]);
}

bool PasoTipos::Siguiente() {
    if (filas_.empty()) {
        MsgBox(QStringLiteral("No hay Tipos de turno.   "), Msg::Exclamation);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto filas = leerFilas();
        ConsultaTiposEmpresa consulta(glbConexion);
        const auto r = ValidacionTipos::Validar(filas, consulta);
        // Codes are assigned only once the whole list has passed the check.
        if (r.valido) ValidacionTipos::AsignarCodigos(filas, consulta);
        // The rows are rewritten even when the check fails, so they show the data as it stands
        // after it.
        ponerFilas(filas);
        // The wait cursor comes off before a message box can open.
        QApplication::restoreOverrideCursor();
        if (!r.valido) {
            MsgBox(r.mensaje, r.estilo);
            return false;
        }
        // Reached only with valid rows; a failed check leaves the types of an earlier pass in
        // place. The maximum is worked out from the new types, so it comes second.
        tipos_ = ValidacionTipos::Construir(filas);
        maxPuestos_ = ValidacionTipos::MaxPuestosDiarios(tipos_);
        return true;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        glbErrores.ManejoError();
        MsgBox(ExcepcionGen("GenTurnos", "cmdSig_Click"), Msg::Exclamation);
        return false;
    }
}
