/*
 * Shows the available backup copies in a modal-style dialog and restores the one picked. The
 * constructor reads the copies once into copias_ and adds one list line for each, so a line's row
 * is also its index in copias_. The date label and the restore both go through filaElegida to turn
 * the selection into that index.
 */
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

    // The list must keep this order: sorting or filtering File1 alone would make a row point at
    // another copy.
    copias_ = CopiasSeguridad::ListarCopias();
    for (const auto& c : copias_)
        File1->addItem(c.nombre);
    Label1->setVisible(copias_.isEmpty());
    Command1->setEnabled(!copias_.isEmpty());

    // No copy is chosen until the planner picks one: the focus alone, which
    // puts the list's cursor on its first line, chooses none.
    connect(File1, &QListWidget::itemSelectionChanged, this, &RestauraRapido::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &RestauraRapido::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &RestauraRapido::Command1_Click);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
}

// Asks for the selection, not the current row, which focus alone can set.
int RestauraRapido::filaElegida() const {
    const QList<QListWidgetItem*> elegidas = File1->selectedItems();
    return elegidas.isEmpty() ? -1 : File1->row(elegidas.first());
}

// Runs on deselection too: the row is then -1 and the date is cleared.
void RestauraRapido::File1_Click() {
    const int fila = filaElegida();
    Label2->setText(fila >= 0 ? CopiasSeguridad::TextoFecha(copias_.at(fila)) : QString());
}

void RestauraRapido::Command1_Click() {
    // Qt does not support exceptions that leave a slot, so they end here.
    try {
        const int fila = filaElegida();
        if (fila < 0) {
            MsgBox(QStringLiteral("No hay seleccionada ninguna copia de seguridad."),
                   Msg::Information | Msg::HelpButton, {}, 1008);
            return;
        }
        const QString ruta = copias_.at(fila).ruta;
        // Closes only on true; otherwise the dialog stays open for another choice.
        if (Varios::RestaurarElegida(ruta)) accept();
    } catch (...) {
        manejarYSeguir();
    }
}
