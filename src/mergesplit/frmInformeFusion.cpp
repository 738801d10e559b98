#include "mergesplit/frmInformeFusion.h"

#include "core/ManejoFicherosDialogos.h"
#include "core/modHTMLHelp.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

frmInformeFusion::frmInformeFusion(const QString& titulo, const QString& texto, int contextoAyuda, QWidget* parent)
    : QDialog(parent), txt_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("frmInformeFusion"));
    setWindowTitle(titulo);
    txt_->setReadOnly(true);
    txt_->setPlainText(texto);
    txt_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* botones = new QDialogButtonBox(this);
    QPushButton* exportar = botones->addButton(QStringLiteral("&Exportar a texto"), QDialogButtonBox::ActionRole);
    QPushButton* copiarB = botones->addButton(QStringLiteral("&Copiar"), QDialogButtonBox::ActionRole);
    QPushButton* cerrar = botones->addButton(QStringLiteral("C&errar"), QDialogButtonBox::RejectRole);
    exportar->setObjectName(QStringLiteral("cmdExportar"));
    copiarB->setObjectName(QStringLiteral("cmdCopiar"));
    connect(exportar, &QPushButton::clicked, this, [this] { exportarInforme(); });
    connect(copiarB, &QPushButton::clicked, this, [this] { copiar(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(txt_);
    capa->addWidget(botones);
    resize(720, 520);
    modHTMLHelp::PonerContexto(this, contextoAyuda);
}

QString frmInformeFusion::texto() const { return txt_->toPlainText(); }

bool frmInformeFusion::exportarInforme() {
    const QString ruta = ManejoFicheros::DialogoArchivo(true, QStringLiteral("Exportar el informe"),
                                                        QStringLiteral("Archivos de Texto (*.txt)"),
                                                        QStringLiteral("*.txt"), QStringLiteral("txt"));
    if (ruta.isEmpty()) return false;
    QSaveFile f(ruta);
    QString t = texto();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (!f.open(QIODevice::WriteOnly) || f.write(t.toUtf8()) < 0 || !f.commit()) {
        MsgBox(QStringLiteral("No se ha podido escribir ") + ruta, Msg::Exclamation);
        return false;
    }
    return true;
}

void frmInformeFusion::copiar() { QApplication::clipboard()->setText(texto()); }
