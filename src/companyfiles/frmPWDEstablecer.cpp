/*
 * Collects the current password and the new one typed twice, and hands the three texts to
 * EstablecerClave, which decides whether they are taken. The window closes as accepted only when
 * that call returns true. Every close goes through done(), which empties the boxes, so the texts
 * have to be used before accept() is called.
 */
#include "companyfiles/frmPWDEstablecer.h"

#include "companyfiles/CampoClave.h"
#include "companyfiles/IndicadorBloqMayus.h"
#include "companyfiles/ManejoFicherosClave.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "platform/Colocacion.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPWDEstablecer::frmPWDEstablecer(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Establecer contraseña"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Contrasena);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    txtOldPwd = nuevoCampoClave(this);
    txtPwd1 = nuevoCampoClave(this);
    TxtPwd2 = nuevoCampoClave(this);
    // Asked once, when the window is built: it decides both the first row and the caption of the
    // second.
    const bool conClave = ManejoFicheros::EmpresaConClave();
    auto* indicador = new IndicadorBloqMayus(this);
    for (QLineEdit* e : {txtOldPwd, txtPwd1, TxtPwd2})
        indicador->vigilar(e);

    auto* campos = new QFormLayout;
    // Without a password the old box is hidden but still exists, so the loops over the three boxes
    // and cmdOK_Click need no special case; it hands over an empty text.
    if (conClave)
        campos->addRow(QStringLiteral("Act&ual contraseña:"), txtOldPwd);
    else
        txtOldPwd->hide();
    // The shortcut letters in the window differ from one another: the short caption uses "n"
    // because "C" belongs to Cancelar.
    campos->addRow(conClave ? QStringLiteral("&Nueva contraseña:") : QStringLiteral("Co&ntraseña"),
                   txtPwd1);
    campos->addRow(QStringLiteral("&Repetir nueva contraseña:"), TxtPwd2);

    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto* mostrar = new QPushButton(QStringLiteral("* * *"), this);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    // Enter accepts from any box; autoDefault is off on the other two buttons so that focus does
    // not make them the default.
    aceptar->setDefault(true);
    mostrar->setToolTip(QStringLiteral("Muestra o esconde los caracteres introducidos"));
    mostrar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, &frmPWDEstablecer::cmdOK_Click);
    connect(mostrar, &QPushButton::clicked, this, &frmPWDEstablecer::Command1_Click);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botones = new QHBoxLayout;
    botones->addWidget(aceptar);
    botones->addWidget(mostrar);
    botones->addWidget(cancelar);
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addWidget(indicador, 0, Qt::AlignRight);
    principal->addLayout(campos);
    principal->addLayout(botones);
    Colocacion::centrarAlMostrar(this, parent);
}

// Reaches the boxes of a window destroyed without passing through done(); after a normal close it
// finds them empty already.
frmPWDEstablecer::~frmPWDEstablecer() {
    vaciar();
}

// Wiped before the base class emits the closing signals, so whoever reacts to them finds empty
// boxes.
void frmPWDEstablecer::done(int resultado) {
    vaciar();
    QDialog::done(resultado);
}

void frmPWDEstablecer::vaciar() {
    // setText, unlike clear(), also drops each box's undo history.
    for (QLineEdit* e : {txtOldPwd, txtPwd1, TxtPwd2}) {
        e->setText(QString());
        // Characters left visible by Command1_Click are hidden again for the next use.
        e->setEchoMode(QLineEdit::Password);
    }
}

void frmPWDEstablecer::cmdOK_Click() {
    // A refusal keeps every box as typed.
    if (ManejoFicheros::EstablecerClave(txtOldPwd->text(), txtPwd1->text(), TxtPwd2->text()))
        accept();
}

void frmPWDEstablecer::Command1_Click() {
    // The first new-password box decides for all three, so they change together and cannot end up
    // in different modes.
    const auto modo =
        txtPwd1->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password;
    for (QLineEdit* e : {txtOldPwd, txtPwd1, TxtPwd2})
        e->setEchoMode(modo);
}
