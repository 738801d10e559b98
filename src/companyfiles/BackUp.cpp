#include "companyfiles/BackUp.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusCopias.h"
#include "companyfiles/RestauraRapido.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/clsErrores.h"
#include "platform/Colocacion.h"
#include "platform/Mensajes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

BackUp::BackUp(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Copias de Seguridad"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::CopiasSeguridad);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Colocacion::centrarAlMostrar(this);
    auto* metodo = new QGroupBox(QStringLiteral("Método"), this);
    Option1 = new QRadioButton(QStringLiteral("Rápi&do"), metodo);
    Option2 = new QRadioButton(QStringLiteral("C&ompleto"), metodo);
    Option1->setChecked(true);
    // The group's title underlined, its options not.
    QFont titulo = metodo->font();
    QFont opcion = titulo;
    opcion.setUnderline(false); // set, so that it is not taken from the group
    titulo.setUnderline(true);
    metodo->setFont(titulo);
    Option1->setFont(opcion);
    Option2->setFont(opcion);
    auto* opciones = new QVBoxLayout(metodo);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);

    auto* copiar = new QPushButton(QStringLiteral("Hacer copia de &seguridad"), this);
    auto* restaurar = new QPushButton(QStringLiteral("&Restaurar copia"), this);
    auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
    connect(copiar, &QPushButton::clicked, this, &BackUp::Command1_Click);
    connect(restaurar, &QPushButton::clicked, this, &BackUp::Command2_Click);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QVBoxLayout;
    botones->addWidget(copiar);
    botones->addWidget(restaurar);
    botones->addWidget(salir);
    auto* principal = new QHBoxLayout(this);
    principal->addWidget(metodo);
    principal->addLayout(botones);
}

void BackUp::Command1_Click() {
    try {
        hide();
        if (Option1->isChecked())
            CopiasSeguridad::HacerCopiaRapida();
        else
            CopiasSeguridad::HacerCopiaCompleta();
    } catch (...) {
        manejarYSeguir();
    }
    accept();
}

void BackUp::Command2_Click() {
    try {
        if (Option1->isChecked()) {
            RestauraRapido lista(this);
            lista.exec();
            accept();
            return;
        }
        const QString ruta = ManejoFicheros::DialogoArchivo(
            false, QStringLiteral("Kavrelo - Elija Copia de Seguridad"),
            QStringLiteral("Copias de Seguridad de Kavrelo (*.kvg;*.old;*.kva)"),
            QStringLiteral("*.kvg;*.old;*.kva"));
        if (ruta.isEmpty()) {
            MsgBox(QStringLiteral("Ha cancelado la operación o no ha introducido ningún nombre"),
                   Msg::Information, QStringLiteral("Kavrelo"));
            return;
        }
        if (Varios::RestaurarElegida(ruta)) accept();
    } catch (...) {
        manejarYSeguir();
    }
}

void BackUp::done(int r) {
    EnlacesPrincipal::textoEstado({});
    QDialog::done(r);
}
