#include "companyfiles/frmPWDEstablecer.h"

#include "companyfiles/IndicadorBloqMayus.h"
#include "companyfiles/ManejoFicherosClave.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* campoClave(QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setEchoMode(QLineEdit::Password);
    return e;
}
} // namespace

frmPWDEstablecer::frmPWDEstablecer(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Establecer contraseña"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Contrasena);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    txtOldPwd = campoClave(this);
    txtPwd1 = campoClave(this);
    TxtPwd2 = campoClave(this);
    const bool conClave = ManejoFicheros::EmpresaConClave();
    auto* indicador = new IndicadorBloqMayus(this);
    for (QLineEdit* e : {txtOldPwd, txtPwd1, TxtPwd2})
        indicador->vigilar(e);

    auto* campos = new QFormLayout;
    if (conClave)
        campos->addRow(QStringLiteral("Act&ual contraseña:"), txtOldPwd);
    else
        txtOldPwd->hide();
    campos->addRow(conClave ? QStringLiteral("&Nueva contraseña:") : QStringLiteral("Co&ntraseña"),
                   txtPwd1);
    campos->addRow(QStringLiteral("&Repetir nueva contraseña:"), TxtPwd2);

    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto* mostrar = new QPushButton(QStringLiteral("* * *"), this);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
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
}

frmPWDEstablecer::~frmPWDEstablecer() {
    vaciar();
}

void frmPWDEstablecer::done(int resultado) {
    vaciar();
    QDialog::done(resultado);
}

void frmPWDEstablecer::vaciar() {
    // setText, unlike clear(), also drops each box's undo history.
    for (QLineEdit* e : {txtOldPwd, txtPwd1, TxtPwd2}) {
        e->setText(QString());
        e->setEchoMode(QLineEdit::Password);
    }
}

void frmPWDEstablecer::cmdOK_Click() {
    if (ManejoFicheros::EstablecerClave(txtOldPwd->text(), txtPwd1->text(), TxtPwd2->text())) {
        accept();
        return;
    }
    // A refused current password is typed again from the start, in its box.
    if (!txtOldPwd->isHidden() && ManejoFicheros::EmpresaConClave() &&
        txtOldPwd->text() != glbPwdEmpresa) {
        txtOldPwd->setText(QString());
        txtOldPwd->setFocus(Qt::OtherFocusReason);
    }
}

void frmPWDEstablecer::Command1_Click() {
    const auto modo =
        txtPwd1->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password;
    for (QLineEdit* e : {txtOldPwd, txtPwd1, TxtPwd2})
        e->setEchoMode(modo);
}
