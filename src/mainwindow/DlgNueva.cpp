#include "mainwindow/DlgNueva.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

DlgNueva::DlgNueva(QWidget* parent)
    : QDialog(parent), introducir_(new QRadioButton(QStringLiteral("I&ntroducir"), this)),
      importar_(new QRadioButton(QStringLiteral("I&mportar"), this)) {
    setObjectName(QStringLiteral("DlgNueva"));
    setWindowTitle(QStringLiteral("Kavrelo"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::NuevaEmpresa);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("QDialog, QPushButton, QRadioButton { background-color: "
                                 "rgb(231, 251, 250); }"));
    auto* label1 =
        new QLabel(QStringLiteral("A continuación debe introducir al menos un empleado."));
    label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = label1->font();
    negrita.setBold(true);
    label1->setFont(negrita);
    label1->setWordWrap(true);
    auto* label2 =
        new QLabel(QStringLiteral("Puede introducirlo manualmente o importar empleados "
                                  "de otra empresa de Kavrelo o de un fichero de texto."));
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    auto* imagen = new QLabel;
    imagen->setObjectName(QStringLiteral("Image2"));
    imagen->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(32, 32));
    introducir_->setObjectName(QStringLiteral("Option1_0"));
    importar_->setObjectName(QStringLiteral("Option1_1"));
    introducir_->setChecked(true);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"));
    aceptar->setObjectName(QStringLiteral("Command1"));
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &DlgNueva::Command1_Click);

    auto* textos = new QVBoxLayout;
    textos->addWidget(label1);
    textos->addWidget(label2);
    textos->addWidget(introducir_);
    textos->addWidget(importar_);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(imagen, 0, Qt::AlignTop);
    arriba->addLayout(textos, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(aceptar, 0, Qt::AlignRight);
    setFixedWidth(420);
}

void DlgNueva::Command1_Click() {
    ErrorScope scope("DlgNueva \\ Command1_Click");
    try {
        glbImportarEmpleados = !introducir_->isChecked();
        accept();
    } catch (...) {
        manejarYSeguir();
    }
}

void DlgNueva::Mostrar() {
    DlgNueva dlg(ventanaPropietaria());
    dlg.exec();
}
