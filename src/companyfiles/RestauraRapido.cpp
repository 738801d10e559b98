#include "companyfiles/RestauraRapido.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

RestauraRapido::RestauraRapido(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kavrelo-Restaurar"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::CopiasSeguridad);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    File1 = new SinBusqueda<QListWidget>(this);
    Label1 = new QLabel(QStringLiteral("No hay copias de seguridad disponibles"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: red"));
    Label2 = new QLabel(this);
    Command1 = new QPushButton(QStringLiteral("&Restaurar"), this);
    auto* salir = new QPushButton(QStringLiteral("&Salir"), this);

    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(salir);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Label1);
    principal->addWidget(File1);
    principal->addWidget(Label2);
    principal->addLayout(botones);

    copias_ = CopiasSeguridad::ListarCopias();
    for (const auto& c : copias_)
        File1->addItem(c.nombre);
    Label1->setVisible(copias_.isEmpty());
    Command1->setEnabled(!copias_.isEmpty());

    connect(File1, &QListWidget::currentRowChanged, this, &RestauraRapido::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &RestauraRapido::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &RestauraRapido::Command1_Click);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
}

void RestauraRapido::File1_Click() {
    const int fila = File1->currentRow();
    Label2->setText(fila >= 0 ? CopiasSeguridad::TextoFecha(copias_.at(fila)) : QString());
}

void RestauraRapido::Command1_Click() {
    try {
        const int fila = File1->currentRow();
        if (fila < 0) {
            MsgBox(QStringLiteral("No hay seleccionada ninguna copia de seguridad."),
                   Msg::Information | Msg::HelpButton, {}, 1008);
            return;
        }
        const QString ruta = copias_.at(fila).ruta;
        if (Varios::RestaurarElegida(ruta)) accept();
    } catch (...) {
        manejarYSeguir();
    }
}
