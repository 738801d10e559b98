/*
 * Serves five small option dialogs from one class, with clase deciding which controls are built
 * and which options are written. The constructor presets the controls from the options, and
 * Aceptar, switching on the same clase_, writes back only the fields of that kind; cancelling
 * writes nothing. The three list kinds share one combo and the tecleado_ flag, which elegida turns
 * into an index or -1. Controls of the other kinds are not created, so each branch may touch only
 * its own.
 */
#include "generator/DialogosOpcionesGen.h"

#include "generator/ColoresAsistente.h"
#include "platform/Mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// A weekend count: the box takes no typing, its arrows (and the arrow keys)
// step it by one between its limits.
class CajaFinesDe : public QSpinBox {
public:
    CajaFinesDe(QWidget* parent, int minimo, int maximo, int valor) : QSpinBox(parent) {
        setRange(minimo, maximo);
        setValue(std::clamp(valor, minimo, maximo));
        // Only the inner line edit is made read-only; doing it to the spin box itself would
        // disable the arrows too.
        lineEdit()->setReadOnly(true);
    }
};
} // namespace

DlgOpcionGen::DlgOpcionGen(Clase clase, OpcionesGen& opciones, bool restoSabadoDomingo, QWidget* parent)
    : QDialog(parent), clase_(clase), opciones_(opciones), restoSD_(restoSabadoDomingo) {
    setWindowTitle(QStringLiteral("Generación automática"));
    // The omit dialog is a fixed one, without minimise or maximise box; the
    // others can be resized.
    if (clase == Omitir)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    ColoresAsistente::PonerFondo(this);
    auto* l = new QVBoxLayout(this);
    auto* cab = new QLabel(this);
    cab->setWordWrap(true);
    cab->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ffffff, "
                                      "stop:1 #e5ecf2); padding: 6px"));
    l->addWidget(cab);
    // Adds a bold title and the list. It overwrites lista_, so a dialog can call it only once, and
    // the order of the entries is the value stored in the option.
    const auto combo = [&](const char* titulo, QStringList entradas, int valor) {
        auto* t = new QLabel(QString::fromUtf8(titulo), this);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        l->addWidget(t);
        lista_ = new QComboBox(this);
        lista_->addItems(entradas);
        // The box also takes typed text, which chooses no entry. Without a
        // preset the list shows its designed text with no entry chosen;
        // either way Aceptar then writes -1.
        lista_->setEditable(true);
        // Without this, Enter would add the typed text as a new entry whose index means nothing to
        // the generator.
        lista_->setInsertPolicy(QComboBox::NoInsert);
        // An editable combo gets a completer by default, which could turn the first letters typed
        // into a listed entry.
        lista_->setCompleter(nullptr);
        // A stored -1, left by an earlier typed text, fails this test and shows the list with
        // nothing chosen again.
        if (valor >= 0 && valor < entradas.size()) {
            lista_->setCurrentIndex(valor);
        } else {
            lista_->setCurrentIndex(-1);
            lista_->setEditText(entradas.front());
            // Set by hand because the signals are connected further down, so that presetting the
            // list does not trigger them.
            tecleado_ = true;
        }
        // textEdited reports only the user's typing, not text set by the program, so choosing an
        // entry does not raise the flag.
        connect(lista_->lineEdit(), &QLineEdit::textEdited, this, [this] { tecleado_ = true; });
        // Needed besides the next handler: picking the entry that was already current leaves the
        // index unchanged, yet it has to cancel the typed text.
        connect(lista_, &QComboBox::activated, this, [this] { tecleado_ = false; });
        // Covers index changes made without picking from the list, where an index below 0 again
        // means no entry.
        connect(lista_, &QComboBox::currentIndexChanged, this, [this](int i) { tecleado_ = i < 0; });
        l->addWidget(lista_);
    };
    switch (clase) {
    case Omitir:
        cab->setText(QStringLiteral("Indique si desea omitir los días laborables o los festivos, de tal modo que "
                                    "éstos no se modifiquen ni sobreescriban al realizar la generación."));
        combo("Omitir", {QStringLiteral("No omitir"), QStringLiteral("Todos los festivos"),
                         QStringLiteral("Todos los laborables"), QStringLiteral("Festivos semanales"),
                         QStringLiteral("Días hábiles de la semana")},
              opciones.OmitFest);
        break;
    case Rotar:
        cab->setText(QStringLiteral("Periodo en el que cada empleado realizará el mismo tipo de turno "));
        combo("Rotar tipos de turno", {QStringLiteral("No rotar"), QStringLiteral("Semanalmente"),
                                       QStringLiteral("Decenalmente"), QStringLiteral("Quincenalmente"),
                                       QStringLiteral("Mensualmente"), QStringLiteral("Trimestralmente")},
              opciones.RotarTiposTurno);
        break;
    case Recuperar:
        cab->setText(QStringLiteral("Indique cómo desea recuperar los turnos no realizados por algún empleado por "
                                    "haberlos omitido en los pasos previos (p. ej, porque no haga noches)"));
        combo("Recuperar", {QStringLiteral("No recuperar"), QStringLiteral("Recuperar días"),
                            QStringLiteral("Recuperar horas")},
              opciones.Recuperar);
        break;
    case Vacs: {
        cab->setText(QStringLiteral("Comportamiento del generador cuando intente asignar un turno a un empleado "
                                    "con tipos de turno vacíos (vacaciones, etc)"));
        const char* t[] = {"Rellenar con otro empleado", "No rellenar", "Ignorar"};
        for (int i = 0; i < 3; ++i) {
            vacs_[i] = new QRadioButton(QString::fromUtf8(t[i]), this);
            l->addWidget(vacs_[i]);
        }
        // The modes run from 1 to 3 and the buttons from 0 to 2. A stored value out of range goes
        // to the nearest one, so 0 selects "Rellenar con otro empleado".
        vacs_[std::clamp(opciones.ModoVacs, 1, 3) - 1]->setChecked(true);
        break;
    }
    case FinesDe: {
        cab->setText(QStringLiteral("Fines de semana a librar por cada empleado. Por ejemplo, de cada 4 fines de "
                                    "semana librar al menos uno"));
        alternar_ = new QCheckBox(QStringLiteral("Alternar fines de semana libres"), this);
        l->addWidget(alternar_);
        auto* fila = new QHBoxLayout;
        // The limits of the two boxes overlap, so a pair such as 10 of every 2 can be set; Aceptar
        // has the pair checked before storing it.
        n_ = new CajaFinesDe(this, 1, 10, opciones.FinDeNum);
        m_ = new CajaFinesDe(this, 2, 20, opciones.FinDeTot);
        auto* cada = new QLabel(QStringLiteral("cada"), this);
        fila->addWidget(n_);
        fila->addWidget(cada);
        fila->addWidget(m_);
        fila->addStretch();
        l->addLayout(fila);
        auto* marco = new QGroupBox(QStringLiteral("Considerar fin de semana"), this);
        auto* ml = new QVBoxLayout(marco);
        sabDom_ = new QRadioButton(QStringLiteral("sábado-domingo"), marco);
        semanales_ = new QRadioButton(QStringLiteral("festivos semanales"), marco);
        for (auto* r : {sabDom_, semanales_}) {
            r->setToolTip(QStringLiteral("¿Cómo considerar el fin de semana?"));
            ml->addWidget(r);
        }
        (opciones.FinDeSaltar == 1 ? semanales_ : sabDom_)->setChecked(true);
        l->addWidget(marco);
        // The buttons are created and preset even when the frame is hidden, because Aceptar reads
        // sabDom_ in either case.
        marco->setVisible(!restoSD_);
        // Captures the label by value, as the local pointer is gone by the time the signal calls
        // this.
        const auto habilitar = [this, cada](bool v) {
            for (QWidget* w : {static_cast<QWidget*>(n_), static_cast<QWidget*>(m_), static_cast<QWidget*>(cada),
                               static_cast<QWidget*>(sabDom_), static_cast<QWidget*>(semanales_)})
                w->setEnabled(v);
        };
        connect(alternar_, &QCheckBox::toggled, this, habilitar);
        alternar_->setChecked(opciones.FinDeSaltar != 0);
        // Called directly because setChecked(false) on a new box changes nothing and emits no
        // signal, which would leave the controls enabled.
        habilitar(alternar_->isChecked());
        break;
    }
    }
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    // Goes to Aceptar and not straight to accept, so a refused pair can keep the dialog open.
    connect(botones, &QDialogButtonBox::accepted, this, &DlgOpcionGen::Aceptar);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(botones);
    // Ties the window to the size its layout asks for, so it cannot be dragged larger or smaller.
    if (clase == Omitir) l->setSizeConstraint(QLayout::SetFixedSize);
}

// Typing does not move the current index: with entry 2 chosen and a letter then typed,
// currentIndex() may still say 2, and the flag is what makes the answer -1. Valid only for the
// three list kinds, as the others have no lista_.
int DlgOpcionGen::elegida() const {
    return tecleado_ ? -1 : lista_->currentIndex();
}

void DlgOpcionGen::Aceptar() {
    switch (clase_) {
    case Omitir: opciones_.OmitFest = elegida(); break;
    case Rotar: opciones_.RotarTiposTurno = elegida(); break;
    case Recuperar: opciones_.Recuperar = elegida(); break;
    case Vacs:
        // The inverse of the constructor's preset: button 0 stores 1 and button 2 stores 3.
        for (int i = 0; i < 3; ++i)
            if (vacs_[i]->isChecked()) opciones_.ModoVacs = i + 1;
        break;
    case FinesDe:
        if (!alternar_->isChecked()) {
            // Turning the option off stores only the mode; the two counts keep their earlier
            // values and appear again next time.
            opciones_.FinDeSaltar = 0;
            break;
        }
        // Checked before any of the three fields is written, so a refusal shows its message and
        // leaves both the options and the dialog as they were.
        if (const auto error = OpcionesGeneracion::ValidarFinesDe(n_->cleanText(), m_->cleanText())) {
            MsgBox(*error, Msg::Information);
            return;
        }
        opciones_.FinDeNum = n_->value();
        opciones_.FinDeTot = m_->value();
        // The mode depends on restoSD_ as well as on the button, since the choice between the two
        // buttons is hidden when restoSD_ is true.
        opciones_.FinDeSaltar = OpcionesGeneracion::ModoFinesDe(restoSD_, sabDom_->isChecked());
        break;
    }
    accept();
}
