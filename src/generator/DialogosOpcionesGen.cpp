#include "generator/DialogosOpcionesGen.h"

#include "platform/Mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// A weekend count as the planner types it: a number of up to three digits
// stays as typed, however large, and an emptied box stays empty (held as -1),
// so that Aceptar checks the pair typed instead of an earlier value brought
// back or a number the planner never typed.
class CajaFinesDe : public QSpinBox {
public:
    static constexpr int Maximo = 999;
    explicit CajaFinesDe(QWidget* parent) : QSpinBox(parent) { setRange(-1, Maximo); }

protected:
    QValidator::State validate(QString& texto, int& pos) const override {
        return texto.isEmpty() ? QValidator::Acceptable : QSpinBox::validate(texto, pos);
    }
    int valueFromText(const QString& texto) const override {
        return texto.isEmpty() ? -1 : QSpinBox::valueFromText(texto);
    }
    QString textFromValue(int v) const override { return v < 0 ? QString() : QSpinBox::textFromValue(v); }
    // The arrows go from 0 to the largest; down from 0 is no step.
    StepEnabled stepEnabled() const override {
        StepEnabled r = QSpinBox::stepEnabled();
        if (value() <= 0) r &= ~StepDownEnabled;
        return r;
    }
};
} // namespace

DlgOpcionGen::DlgOpcionGen(Clase clase, OpcionesGen& opciones, bool restoSabadoDomingo, QWidget* parent)
    : QDialog(parent), clase_(clase), opciones_(opciones), restoSD_(restoSabadoDomingo) {
    setWindowTitle(QStringLiteral("Generación automática"));
    auto* l = new QVBoxLayout(this);
    auto* cab = new QLabel(this);
    cab->setWordWrap(true);
    cab->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ffffff, "
                                      "stop:1 #e5ecf2); padding: 6px"));
    l->addWidget(cab);
    const auto combo = [&](const char* titulo, QStringList entradas, int valor) {
        auto* t = new QLabel(QString::fromUtf8(titulo), this);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        l->addWidget(t);
        lista_ = new QComboBox(this);
        lista_->addItems(entradas);
        lista_->setCurrentIndex(valor >= 0 && valor < entradas.size() ? valor : 0);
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
        vacs_[std::clamp(opciones.ModoVacs, 1, 3) - 1]->setChecked(true);
        break;
    }
    case FinesDe: {
        cab->setText(QStringLiteral("Fines de semana a librar por cada empleado. Por ejemplo, de cada 4 fines de "
                                    "semana librar al menos uno"));
        alternar_ = new QCheckBox(QStringLiteral("Alternar fines de semana libres"), this);
        l->addWidget(alternar_);
        auto* fila = new QHBoxLayout;
        n_ = new CajaFinesDe(this);
        m_ = new CajaFinesDe(this);
        n_->setValue(std::clamp(opciones.FinDeNum, 1, CajaFinesDe::Maximo));
        m_->setValue(std::clamp(opciones.FinDeTot, 2, CajaFinesDe::Maximo));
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
        marco->setVisible(!restoSD_);
        const auto habilitar = [this, cada](bool v) {
            for (QWidget* w : {static_cast<QWidget*>(n_), static_cast<QWidget*>(m_), static_cast<QWidget*>(cada),
                               static_cast<QWidget*>(sabDom_), static_cast<QWidget*>(semanales_)})
                w->setEnabled(v);
        };
        connect(alternar_, &QCheckBox::toggled, this, habilitar);
        alternar_->setChecked(opciones.FinDeSaltar != 0);
        habilitar(alternar_->isChecked());
        break;
    }
    }
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    connect(botones, &QDialogButtonBox::accepted, this, &DlgOpcionGen::Aceptar);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(botones);
}

void DlgOpcionGen::Aceptar() {
    switch (clase_) {
    case Omitir: opciones_.OmitFest = lista_->currentIndex(); break;
    case Rotar: opciones_.RotarTiposTurno = lista_->currentIndex(); break;
    case Recuperar: opciones_.Recuperar = lista_->currentIndex(); break;
    case Vacs:
        for (int i = 0; i < 3; ++i)
            if (vacs_[i]->isChecked()) opciones_.ModoVacs = i + 1;
        break;
    case FinesDe:
        if (!alternar_->isChecked()) {
            opciones_.FinDeSaltar = 0;
            break;
        }
        if (const auto error = OpcionesGeneracion::ValidarFinesDe(n_->cleanText(), m_->cleanText())) {
            MsgBox(*error, Msg::Information);
            return;
        }
        opciones_.FinDeNum = n_->value();
        opciones_.FinDeTot = m_->value();
        opciones_.FinDeSaltar = OpcionesGeneracion::ModoFinesDe(restoSD_, sabDom_->isChecked());
        break;
    }
    accept();
}
