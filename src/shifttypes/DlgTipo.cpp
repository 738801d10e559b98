/*
 * Offers the shift types in a list, shows the ranges of the current one as text and on a 24-hour
 * bar, and carries out an action on the choice. The mode, taken from glbModoDlgTipo, decides which
 * types are listed, whether they have check boxes, and which action Aceptar runs. Three of the
 * actions are callbacks kept in function-local statics that all instances share. They must be
 * registered before Aceptar is pressed, or the choice has no effect in those modes.
 */
#include "shifttypes/DlgTipo.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "core/modHTMLHelp.h"
#include "database/Abreviaturas.h"
#include "database/BaseDatosTiposTurno.h"
#include "outside/KVHor.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "platform/Statement.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// Each holder creates its function on first use and returns it by reference, so the setter and
// Aceptar work on the same object. It is empty until a window registers an action.
std::function<void()>& accionFiltrar() {
    static std::function<void()> f;
    return f;
}
std::function<void(const std::vector<TipoParaGenerador>&)>& accionGenerador() {
    static std::function<void(const std::vector<TipoParaGenerador>&)> f;
    return f;
}
std::function<void()>& accionPuestos() {
    static std::function<void()> f;
    return f;
}

QString hora(int minutos) {
    return Fechas::FormateaMinutos(minutos, 0);
}
} // namespace

void DlgTipo::ponerAccionFiltrar(std::function<void()> f) { accionFiltrar() = std::move(f); }
void DlgTipo::ponerAccionGenerador(std::function<void(const std::vector<TipoParaGenerador>&)> f) {
    accionGenerador() = std::move(f);
}
void DlgTipo::ponerAccionPuestos(std::function<void()> f) { accionPuestos() = std::move(f); }

std::vector<DlgTipo::Entrada> DlgTipo::Tipos(int modo) {
    std::vector<Entrada> r;
    Statement s = glbConexion.prepare(
        "SELECT TipoDia, IdTipoDia, Nombre FROM TiposDia WHERE IdTipoDia > ? ORDER BY TipoDia COLLATE ES");
    // Ids 1 to 4 are the absences, so binding 4 leaves them out and binding 0 lets them in.
    s.bindAll(modo >= 2 ? 4 : 0);
    while (s.step())
        r.push_back({s.getInt(1), s.getText(0), s.isNull(2) ? QString() : s.getText(2)});
    return r;
}

QString DlgTipo::TextoTramos(int idTipoDia) {
    QString t;
    // Absences have no ranges to show, so no query is run for them.
    if (idTipoDia <= 4) return t;
    Statement s = glbConexion.prepare("SELECT Desde, Hasta FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
    s.bindAll(idTipoDia);
    while (s.step()) {
        const int hasta = s.getInt(1);
        // An end at midnight is stored as 0 and is written as 24:00, so that a range from 16:00
        // does not seem to end before it starts.
        t += hora(s.getInt(0)) + QStringLiteral("   a   ") + (hasta == 0 ? QStringLiteral("24:00") : hora(hasta)) +
             QStringLiteral("\r\n");
    }
    return t;
}

// Runs one prepared query per id and keeps the order of ids in the result. An error is passed on
// to the caller, so a partly filled list is never handed over.
std::vector<TipoParaGenerador> DlgTipo::PasaTiposAGenTurnos(const std::vector<int>& ids) {
    ErrorScope ambito("DlgTipo \\ PasaTiposAGenTurnos");
    std::vector<TipoParaGenerador> r;
    try {
        Statement s = glbConexion.prepare(
            "SELECT TiposDia.TipoDia, TiposDia.Nombre, Tramos.Desde, Tramos.Hasta "
            "FROM TiposDia INNER JOIN Tramos ON TiposDia.IdTipoDia = Tramos.IdTipoDia "
            "WHERE Tramos.IdTipoDia = ? ORDER BY Tramos.Desde");
        for (int id : ids) {
            // The statement is used again for each id and has to be reset before the next bind.
            s.reset();
            s.bindAll(id);
            TipoParaGenerador t;
            t.idTipoDia = id;
            while (s.step()) {
                // Every joined row repeats the abbreviation and name, so they are read from the
                // first one only.
                if (t.tramos.empty()) {
                    t.tipoDia = s.getText(0);
                    t.nombre = s.isNull(1) ? QString() : s.getText(1);
                }
                const int a = s.getInt(2);
                int b = s.getInt(3);
                // A range that ends at or before its start runs into the next day: 22:00 to 06:00
                // is 1320 and 360, and becomes 1320 to 1800. Equal ends give a full day, so 0 and
                // 0 become 0 to 1440.
                if (a >= b) b += 1440;
                t.tramos.emplace_back(a, b);
            }
            if (!t.tramos.empty()) r.push_back(std::move(t));
        }
    } catch (...) {
        manejarYRelanzar();
    }
    return r;
}

// The mode is copied from the global once, here, so the opener must set glbModoDlgTipo before
// creating the dialog; later changes to it do not affect this instance.
DlgTipo::DlgTipo(QWidget* parent)
    : QDialog(parent), modo_(glbModoDlgTipo), lista_(new SinBusqueda<QListWidget>(this)), lblCabecera_(new QLabel(this)),
      lblHor_(new QLabel(this)), barra_(new KVHor(this)) {
    ErrorScope ambito("DlgTipo \\ Form_Load");
    setObjectName(QStringLiteral("DlgTipo"));
    static const char* titulos[] = {"Filtrar Tipo Turno", "Modificar Tipo Turno", "Tipos de Turno", "Tipos de Turno"};
    // The clamp keeps a mode outside 0 to 3 from reading past the four titles; the help topics
    // below are indexed the same way.
    setWindowTitle(QString::fromUtf8(titulos[std::clamp(modo_, 0, 3)]));
    setStyleSheet(QStringLiteral("DlgTipo { background: rgb(229,236,242); }"));
    auto* label1 = new QLabel(modo_ >= 2 ? QStringLiteral("Elija los Tipos de Turno")
                                         : QStringLiteral("&Seleccione el tipo de turno"),
                              this);
    QFont negrita = label1->font();
    negrita.setBold(true);
    label1->setFont(negrita);
    label1->setBuddy(lista_);
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(Imagenes::Cargar(QStringLiteral("Gafas")));
    imagen->setAlignment(Qt::AlignCenter);
    lblCabecera_->setAlignment(Qt::AlignCenter);
    lblHor_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    barra_->setBloqueado(KVHor::Bloqueado);
    barra_->setColortramosel(10040115);
    barra_->setRedondeo(glbRedondeoMin);
    barra_->setMinimumHeight(24);
    // The bar is connected to itself, so its MouseTramo signal calls its own SeleccionaTramo.
    connect(barra_, &KVHor::MouseTramo, barra_, &KVHor::SeleccionaTramo);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(label1, 0, 0);
    rejilla->addWidget(lista_, 1, 0, 3, 1);
    rejilla->addWidget(imagen, 1, 1);
    rejilla->addWidget(lblCabecera_, 2, 1);
    rejilla->addWidget(lblHor_, 3, 1);
    auto* horas = new QHBoxLayout;
    for (const char* h : {"00", "06", "12", "18", "24"}) {
        horas->addWidget(new QLabel(QLatin1String(h), this));
        // There is stretch between the labels but none after the last, which spreads them evenly
        // from the left edge to the right one.
        if (QLatin1String(h) != QLatin1String("24")) horas->addStretch();
    }
    rejilla->addLayout(horas, 4, 0, 1, 2);
    rejilla->addWidget(barra_, 5, 0, 1, 2);
    // Aceptar on the left, Ayuda in the middle, Cancelar on the right.
    auto* botones = new QHBoxLayout;
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto* ayuda = new QPushButton(QStringLiteral("A&yuda"), this);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (QPushButton* b : {aceptar, ayuda, cancelar}) {
        if (b != aceptar) botones->addStretch();
        botones->addWidget(b);
    }
    aceptar->setDefault(true);
    // The list starts without a current type: it takes no focus until used.
    aceptar->setFocus();
    rejilla->addLayout(botones, 6, 0, 1, 2);
    connect(aceptar, &QPushButton::clicked, this, [this] {
        if (Aceptar()) accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Help topics by mode, in the same order as the titles. The array is static, so the lambda can
    // use it after the constructor has returned.
    static const int temas[] = {7, 4, 9, 14};
    connect(ayuda, &QPushButton::clicked, this, [this] { modHTMLHelp::MuestraAyuda(temas[std::clamp(modo_, 0, 3)]); });
    // F1 opens the page of the help button.
    modHTMLHelp::PonerContexto(this, modHTMLHelp::ContextoDeTema(temas[std::clamp(modo_, 0, 3)]));
    // Two signals lead to LB_Click: the first covers moves with the keyboard, the second a click
    // on the item that is already current. A click on another item can run it twice, which does no
    // harm as it fills the same labels and bar again.
    connect(lista_, &QListWidget::currentItemChanged, this, &DlgTipo::LB_Click);
    connect(lista_, &QListWidget::itemClicked, this, &DlgTipo::LB_Click);
    // In mode 2 the choice is made with the check boxes, so a double click must not accept the
    // dialog there.
    if (modo_ != 2)
        connect(lista_, &QListWidget::itemDoubleClicked, this, [this] {
            if (Aceptar()) accept();
        });
    resize(420, 360);

    try {
        const QFontMetrics fm(lista_->font());
        // The names start 800 twips from the left, at 1440 twips an inch: 53 pixels on a 96 dpi
        // screen.
        const int columna = 800 * logicalDpiX() / 1440;
        for (const Entrada& e : Tipos(modo_)) {
            QString texto = e.tipoDia;
            if (!e.nombre.isEmpty()) {
                while (fm.horizontalAdvance(texto) < columna) texto += QLatin1Char(' ');
                // The spaces added above bring the abbreviation to the column. One that is already
                // wider gets none, and the name follows it directly.
                texto += e.nombre;
            }
            auto* item = new QListWidgetItem(texto, lista_);
            item->setData(Qt::UserRole, e.idTipoDia);
            // Setting a check state is what gives the item its box. Items of the other modes have
            // none and report Unchecked, so Aceptar collects no ticks from them.
            if (modo_ == 2) item->setCheckState(Qt::Unchecked);
        }
        // No type is current at the start, so outside mode 2 Aceptar asks for a choice until the
        // user makes one.
        lista_->setCurrentRow(-1);
    } catch (...) {
        manejarYSeguir();
        MsgBox(QStringLiteral("Ocurrió una excepción.\r\nEs posible que no se muestren correctamente los Tipos de Turno."),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
    }
}

// Shows the abbreviation and name of the current type, then its ranges as text and on the bar. The
// range text is cleared first, so nothing of the previous type stays beside an absence.
void DlgTipo::LB_Click() {
    ErrorScope ambito("DlgTipo \\ LB_Click");
    QListWidgetItem* item = lista_->currentItem();
    // The current item is null when the selection has been taken away, and the labels then keep
    // their text.
    if (!item) return;
    try {
        const int id = item->data(Qt::UserRole).toInt();
        lblHor_->clear();
        lblCabecera_->setText(BaseDatos::BuscaStrTipoDia(id) + QStringLiteral("\r\n") +
                              BaseDatos::BuscaNombreTipoDia(id));
        if (id <= 4) {
            barra_->Limpiar();
            return;
        }
        // Trimming drops the line break that TextoTramos puts after the last range.
        lblHor_->setText(TextoTramos(id).trimmed());
        Varios::RellenaKVHor(id, barra_, true);
    } catch (...) {
        manejarYSeguir();
    }
}

// Checks that there is a choice, publishes it in glbIdTipoDiaElegido, hides the dialog and runs
// the action of the mode. It does not close the dialog itself: the button and the double click
// call accept when it returns true.
bool DlgTipo::Aceptar() {
    ErrorScope ambito("DlgTipo \\ Boton_Click");
    if (lista_->count() == 0) {
        MsgBox(QStringLiteral("No hay tipos de turno introducidos."), Msg::Information | Msg::HelpButton, {}, 1170);
        // With no types there is nothing to choose, so true lets the dialog close without running
        // any action.
        return true;
    }
    std::vector<int> marcados;
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->checkState() == Qt::Checked) marcados.push_back(lista_->item(i)->data(Qt::UserRole).toInt());
    // Mode 2 needs at least one tick and ignores the current row; the other modes need a current
    // row.
    const bool sinEleccion = modo_ == 2 ? marcados.empty() : lista_->currentItem() == nullptr;
    if (sinEleccion) {
        MsgBox(QStringLiteral("Ha de chequear al menos un tipo de turno."), Msg::Information);
        return false;
    }
    // The actions of modes 0, 1 and 3 take no argument, so the global is set before they run. In
    // mode 2 there can be ticks without a current row, and the global then keeps its earlier
    // value.
    if (lista_->currentItem()) glbIdTipoDiaElegido = lista_->currentItem()->data(Qt::UserRole).toInt();
    // The dialog is out of sight before the action starts, so anything the action shows does not
    // compete with it.
    hide();
    try {
        switch (modo_) {
        case 0:
            // Calling an empty std::function throws, so an action that was not registered is
            // skipped.
            if (accionFiltrar()) accionFiltrar()();
            break;
        case 1:
            Abreviaturas::ModificarTipos();
            break;
        case 2:
            if (accionGenerador()) accionGenerador()(PasaTiposAGenTurnos(marcados));
            break;
        case 3:
            if (accionPuestos()) accionPuestos()();
            break;
        default:
            break;
        }
    } catch (...) {
        // A failed action is handled here and true is still returned, so the hidden dialog gets
        // closed as after a success.
        manejarYSeguir();
    }
    return true;
}
