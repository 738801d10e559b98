/*
 * Asks for a name through a modal dialog with a header prompt and a single text box. Pedir is the
 * usual way in: it builds the dialog on the stack, sets prompt and starting text, runs it and
 * turns the outcome into an optional. cmdOK_Click is where nuevoNombre_ gets its value, so a
 * cancelled dialog leaves it empty.
 */
#include "incidences/frmIncidenciasEditarTipo.h"

#include "core/ContextosAyuda.h"
#include "core/Varios.h"
#include "incidences/CabeceraDegradada.h"
#include "incidences/CuerpoUnValor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmIncidenciasEditarTipo::frmIncidenciasEditarTipo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIncidenciasEditarTipo"));
    setWindowTitle(QStringLiteral("Editar Tipo de Incidencia"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Incidencias);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondoIncidencias());
    setPalette(pal);
    setAutoFillBackground(true);

    auto* cabecera = new CabeceraDegradada(this);
    pregunta_ = new QLabel(QStringLiteral("Introduzca el nombre del tipo de incidencia"), cabecera);
    pregunta_->setAlignment(Qt::AlignCenter);
    auto* maximo = new QLabel(QStringLiteral("(máximo 15 caracteres)"), cabecera);
    maximo->setAlignment(Qt::AlignCenter);
    auto* lc = new QVBoxLayout(cabecera);
    lc->addWidget(pregunta_);
    lc->addWidget(maximo);

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(15);
    QPushButton* ok = CuerpoUnValor::montar(this, cabecera, QStringLiteral("Nombre"), text1_);
    connect(ok, &QPushButton::clicked, this, &frmIncidenciasEditarTipo::cmdOK_Click);
    ajustarTamano();
}

// Its design size, wider when the prompt needs it: the prompt shows whole.
void frmIncidenciasEditarTipo::ajustarTamano() {
    // expandedTo takes the larger of each dimension separately: a size hint of 300 x 120 gives 300
    // x 135. It has to run again after each change of the prompt, since the fixed size would
    // otherwise cut a longer text.
    setFixedSize(QSize(246, 135).expandedTo(sizeHint()));
}

void frmIncidenciasEditarTipo::ponerPregunta(const QString& texto) {
    pregunta_->setText(texto);
    ajustarTamano();
}

void frmIncidenciasEditarTipo::cmdOK_Click() {
    const QString t = text1_->text().trimmed();
    // A box holding only spaces counts as blank; the dialog stays open for another try.
    if (t.isEmpty()) {
        Varios::Sonido(0);
        return;
    }
    nuevoNombre_ = t;
    accept();
}

std::optional<QString> frmIncidenciasEditarTipo::Pedir(QWidget* parent, const QString& pregunta,
                                                       const QString& inicial) {
    frmIncidenciasEditarTipo d(parent);
    d.ponerPregunta(pregunta);
    d.Text1()->setText(inicial);
    // With the starting text selected, the first key typed replaces it whole.
    d.Text1()->selectAll();
    if (d.exec() != QDialog::Accepted || d.NuevoNombre().isEmpty()) return std::nullopt;
    return d.NuevoNombre();
}
