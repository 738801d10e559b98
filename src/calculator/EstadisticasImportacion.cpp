/*
 * Shows a file's text for editing, cuts it at the chosen separator and hands the numeric pieces to
 * the statistics window. The constructor builds the dialog as a child of that window and wires the
 * import button to importar, which works on what the two boxes hold at that moment. The cutting
 * and the number test are done in EstadisticasCalculo; the list and its results stay in the
 * statistics window.
 */
#include "calculator/EstadisticasImportacion.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/Estadisticas.h"
#include "calculator/EstadisticasCalculo.h"
#include "calculator/Mensajes.h"

#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace abx {

// The target must not be null: importar calls it without a test.
ImpTexto::ImpTexto(const QString& texto, Estadisticas* destino) : QDialog(destino), destino_(destino) {
    setWindowTitle(QStringLiteral("Abacorvinex: Importar fichero de texto"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);
    auto* g = new QGridLayout(this);
    text1_ = new QPlainTextEdit(texto, this);
    text1_->setToolTip(QStringLiteral("Texto con los valores a calcular"));
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    g->addWidget(text1_, 0, 0, 5, 1);
    auto* ok = new QPushButton(QStringLiteral("&Importar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(ok, &QPushButton::clicked, this, &ImpTexto::importar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    g->addWidget(ok, 0, 1);
    g->addWidget(cancelar, 1, 1);
    // The empty row 2 takes the spare height, keeping the buttons at the top and the separator at
    // the bottom.
    g->setRowStretch(2, 1);
    g->addWidget(new QLabel(QStringLiteral("Separador:"), this), 3, 1);
    combo_ = new QComboBox(this);
    combo_->setEditable(true);
    // A separator typed by the user is used but not added to the list.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->addItems({QStringLiteral("espacio"), QStringLiteral(";"), QStringLiteral(":"), QStringLiteral("salto de linea"),
                      QStringLiteral("0"), QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("="),
                      QStringLiteral("_"), QStringLiteral("*")});
    combo_->setCurrentText(QStringLiteral(";"));
    combo_->setToolTip(QStringLiteral("Signo separador de los valores"));
    g->addWidget(combo_, 4, 1);
    resize(6030 / 15, 3195 / 15);
}

void ImpTexto::importar() {
    auto sep = EstadisticasCalculo::SeparadorDe(combo_->currentText());
    if (sep.largo) {
        FuncionesAPI::Sonido();
        MsgBox(QStringLiteral("No es posible emplear un separador de más de un carácter"), Msg::OKOnly,
               QStringLiteral("Abacorvinex"), this);
    }
    const auto t = EstadisticasCalculo::Trocear(text1_->toPlainText(), sep);
    destino_->anadirEntradas(t.numeros);
    // Appending comes first, since Calcular works on the list as it stands.
    destino_->Calcular();
    // The dialog closes before the notice about skipped pieces, which therefore has the statistics
    // window as its parent.
    accept();
    if (t.omitidos)
        MsgBox(QStringLiteral("Se han intentado importar caracteres no numéricos, los cuales se omitieron"), Msg::OKOnly,
               QStringLiteral("Abacorvinex"), destino_);
}

} // namespace abx
