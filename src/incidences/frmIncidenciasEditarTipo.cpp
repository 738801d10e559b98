#include "incidences/frmIncidenciasEditarTipo.h"

#include "core/ContextosAyuda.h"
#include "core/Varios.h"
#include "incidences/CabeceraDegradada.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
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

    auto* nombre = new QLabel(QStringLiteral("Nombre"), this);
    QFont f = nombre->font();
    f.setBold(true);
    nombre->setFont(f);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(15);
    nombre->setBuddy(text1_);

    auto* ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &frmIncidenciasEditarTipo::cmdOK_Click);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* fila = new QHBoxLayout;
    fila->addWidget(nombre);
    fila->addWidget(text1_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 8);
    raiz->addWidget(cabecera);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(12, 4, 12, 0);
    cuerpo->addLayout(fila);
    cuerpo->addLayout(botones);
    raiz->addLayout(cuerpo);
    setFixedSize(246, 135);
}

void frmIncidenciasEditarTipo::ponerPregunta(const QString& texto) {
    pregunta_->setText(texto);
}

void frmIncidenciasEditarTipo::cmdOK_Click() {
    const QString t = text1_->text().trimmed();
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
    d.Text1()->selectAll();
    if (d.exec() != QDialog::Accepted || d.NuevoNombre().isEmpty()) return std::nullopt;
    return d.NuevoNombre();
}
