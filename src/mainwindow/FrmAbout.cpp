#include "mainwindow/FrmAbout.h"

#include "core/ContextosAyuda.h"
#include "core/InfoSistemaInforme.h"
#include "core/UtilidadesLanzar.h"
#include "core/VersionPrograma.h"
#include "core/clsErrores.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Colocacion.h"
#include "platform/Mensajes.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Acerca de Kavrelo"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::AcercaDe);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(229, 236, 242); }"));
    Ventanas::CentrarAlCargar(this);
    auto* icono = new QLabel;
    icono->setObjectName(QStringLiteral("picIcon"));
    icono->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* titulo = new QLabel(QStringLiteral("Kavrelo"));
    titulo->setObjectName(QStringLiteral("lblTitle"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    auto* version = new QLabel(
        lineaVersion(VersionPrograma::Mayor, VersionPrograma::Menor, VersionPrograma::Revision));
    version->setObjectName(QStringLiteral("lblVersion"));
    const QString web = Utilidades::DireccionWeb(1);
    auto* enlace = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: rgb(0,0,192);\">%1</a>")
                                  .arg(web.toHtmlEscaped()));
    enlace->setObjectName(QStringLiteral("Label6"));
    enlace->setCursor(Qt::PointingHandCursor);
    connect(enlace, &QLabel::linkActivated, this, &FrmAbout::Label6_Click);
    auto* ok = new QPushButton(QStringLiteral("&Aceptar"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* sysinfo = new QPushButton(QStringLiteral("&Info. del sistema..."));
    sysinfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(sysinfo, &QPushButton::clicked, this, &FrmAbout::cmdSysInfo_Click);

    auto* textos = new QVBoxLayout;
    textos->addWidget(titulo);
    textos->addWidget(version);
    textos->addWidget(enlace);
    textos->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(icono, 0, Qt::AlignTop);
    arriba->addLayout(textos, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(ok);
    botones->addWidget(sysinfo);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(botones);
}

QString FrmAbout::lineaVersion(int mayor, int menor, int revision) {
    return QStringLiteral("Versión %1.%2.%3").arg(mayor).arg(menor).arg(revision);
}

void FrmAbout::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return; // Esc does not close the box
    QDialog::keyPressEvent(e);
}

void FrmAbout::StartSysInfo() {
    ErrorScope scope("frmAbout \\ StartSysInfo");
    try {
        QDialog informe(this);
        Colocacion::centrarAlMostrar(&informe, this);
        informe.setWindowTitle(QStringLiteral("Info. del sistema"));
        auto* texto = new QPlainTextEdit(InfoSistema::InformeSistema());
        texto->setReadOnly(true);
        auto* cerrar = new QDialogButtonBox(QDialogButtonBox::Close);
        connect(cerrar, &QDialogButtonBox::rejected, &informe, &QDialog::reject);
        auto* l = new QVBoxLayout(&informe);
        l->addWidget(texto);
        l->addWidget(cerrar);
        informe.resize(640, 480);
        informe.exec();
    } catch (...) {
        manejarYRelanzar();
    }
}

void FrmAbout::cmdSysInfo_Click() {
    ErrorScope scope("frmAbout \\ cmdSysInfo_Click");
    try {
        StartSysInfo();
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Excepcion nº ") + QString::number(glbErrores.ErrorNumber()) +
                   QStringLiteral("\n") + glbErrores.ErrorDescription(),
               Msg::Exclamation, QStringLiteral(" "));
    }
}

void FrmAbout::Label6_Click() {
    ErrorScope scope("frmAbout \\ Label6_Click");
    intentar([] { Utilidades::IrWeb(1); });
}

void FrmAbout::Mostrar() {
    FrmAbout a(ventanaPropietaria());
    a.exec();
}
