/*
 * Asks for one value and stores it for the employee, day and incidence type that the opener has
 * put in the public fields. Keystrokes in the box pass through an event filter that may replace
 * them, and the OK button leads to cmdOK_Click, which parses the text, writes the value, refreshes
 * the other views and closes. The opener must set strOldValor together with the text of the box,
 * because the comparison of the two decides whether anything is written.
 */
#include "incidences/frmIncidenciaValor.h"

#include "core/ContextosAyuda.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEscritura.h"
#include "incidences/CabeceraDegradada.h"
#include "incidences/CuerpoUnValor.h"
#include "incidences/ValorIncidencia.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Mensajes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmIncidenciaValor::frmIncidenciaValor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIncidenciaValor"));
    setWindowTitle(QStringLiteral("Incidencias"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Incidencias);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondoIncidencias());
    setPalette(pal);
    setAutoFillBackground(true);

    auto* cabecera = new CabeceraDegradada(this);
    lblIncidencia_ = new QLabel(cabecera);
    lblIncidencia_->setObjectName(QStringLiteral("lblIncidencia"));
    QFont fi = lblIncidencia_->font();
    fi.setBold(true);
    fi.setPointSize(12);
    lblIncidencia_->setFont(fi);
    lblNombre_ = new QLabel(cabecera);
    lblNombre_->setObjectName(QStringLiteral("lblNombre"));
    lblFecha_ = new QLabel(cabecera);
    lblFecha_->setObjectName(QStringLiteral("lblFecha"));
    for (QLabel* l : {lblIncidencia_, lblNombre_, lblFecha_})
        l->setAlignment(Qt::AlignCenter);
    auto* lc = new QVBoxLayout(cabecera);
    lc->setSpacing(2);
    lc->addWidget(lblIncidencia_);
    lc->addWidget(lblNombre_);
    lc->addWidget(lblFecha_);

    txtValor_ = new QLineEdit(this);
    txtValor_->setObjectName(QStringLiteral("txtValor"));
    txtValor_->setMaxLength(10);
    txtValor_->installEventFilter(this);
    QPushButton* ok = CuerpoUnValor::montar(this, cabecera, QStringLiteral("Valor:"), txtValor_);
    connect(ok, &QPushButton::clicked, this, &frmIncidenciaValor::cmdOK_Click);
    setFixedSize(246, 153);
}

// When Tecla gives back something other than what was typed, its result goes in at the cursor and
// returning true keeps the original key from reaching the box as well. Unchanged text follows the
// normal path.
bool frmIncidenciaValor::eventFilter(QObject* o, QEvent* e) {
    if (o == txtValor_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        const QString nuevo = ValorIncidencia::Tecla(t);
        if (nuevo != t) {
            txtValor_->insert(nuevo);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmIncidenciaValor::cmdOK_Click() {
    ErrorScope pila("frmIncidenciaValor \\ cmdOK_Click");
    const QString texto = txtValor_->text();
    // An untouched box closes as accepted without parsing or writing, so opening a day with no
    // value and pressing OK stores nothing.
    if (texto == strOldValor) {
        accept();
        return;
    }
    const std::optional<float> valor = ValorIncidencia::Leer(texto);
    if (!valor) {
        MsgBox(QStringLiteral("Ha de introducir un valor numérico correcto."), Msg::Information);
        return;
    }
    try {
        // The write comes before the refresh so that the views are refilled after the change. An
        // exception in either skips accept(), and the dialog stays open with the typed text.
        BaseDatos::ActualizaIncidencia(idEmple, datFecha, IdIncidencia, *valor);
        Ventanas::RellenaFormsUnitario(idEmple, datFecha, nullptr, IdIncidencia);
        accept();
    } catch (...) {
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        MsgBox(QStringLiteral("Excepción nº %1\r\n%2").arg(e.numero()).arg(e.descripcion()),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
        manejarYSeguir();
    }
}
