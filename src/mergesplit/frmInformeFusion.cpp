#include "mergesplit/frmInformeFusion.h"

#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/modHTMLHelp.h"
#include "mergesplit/InformeTexto.h"
#include "platform/Mensajes.h"
#include "printing/Imprimir.h"
#include "printing/frmImpresora.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLocale>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

frmInformeFusion::frmInformeFusion(const QString& titulo, const QString& tituloImpreso, const QString& texto,
                                   int contextoAyuda, QWidget* parent)
    : QDialog(parent), txt_(new QPlainTextEdit(this)), tituloImpreso_(tituloImpreso) {
    setObjectName(QStringLiteral("frmInformeFusion"));
    setWindowTitle(titulo);
    txt_->setReadOnly(true);
    txt_->setPlainText(texto);
    txt_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* botones = new QDialogButtonBox(this);
    QPushButton* imprimirB = botones->addButton(QStringLiteral("&Imprimir"), QDialogButtonBox::ActionRole);
    imprimirB->setObjectName(QStringLiteral("cmdImprimir"));
    connect(imprimirB, &QPushButton::clicked, this, [this] { imprimirInforme(); });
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

void frmInformeFusion::imprimirInforme() {
    frmImpresora::Opciones o;
    o.ocultarMostrar = true;
    frmImpresora::Mostrar(*this, o);
}

void frmInformeFusion::imprimir(DestinoImpresion& d) {
    const double x = 800 + d.lngOffsetX();
    const double ancho = d.impresora().ScaleWidth;
    auto cabecera = [&] {
        d.setFontBold(false);
        d.CurrentY = d.lngOffsetY() + 200;
        const QString pag = QStringLiteral("pág ") + QString::number(d.Pagina() + 1);
        d.CurrentX = ancho - d.TextWidth(pag) - 100 + d.lngOffsetX();
        d.Print(pag);
        d.setFontBold(true);
        d.CurrentX = (ancho - d.TextWidth(glbNombreEmpresa)) / 2 + d.lngOffsetX();
        d.Print(glbNombreEmpresa);
        d.CurrentY += 100;
        d.CurrentX = x;
        d.Print(tituloImpreso_ + QStringLiteral("  (") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                QLatin1Char(')'));
        d.CurrentY += 400;
        d.setFontBold(false);
    };
    cabecera();
    QStringList lineas = texto().split(QLatin1Char('\n'));
    while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    for (const QString& linea : lineas) {
        if (d.CurrentY - d.lngOffsetY() + d.TextHeight(QStringLiteral("M")) > d.impresora().ScaleHeight - 600) {
            Imprimir::FinPagina(d);
            cabecera();
        }
        d.setFontBold(esTituloInforme(linea));
        d.CurrentX = x;
        d.Print(linea);
        d.setFontBold(false);
        d.CurrentY += glbOpciones.InterLinea;
    }
    Imprimir::FinImpresion(d, x, false);
}
