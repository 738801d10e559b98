/*
 * Builds the caption and buttons around a heading and an edit box that the caller supplies, and
 * nests the layouts that hold them. Only "&Cancelar" is connected here; the returned button does
 * nothing until the dialog connects it.
 */
#include "incidences/CuerpoUnValor.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace CuerpoUnValor {

QPushButton* montar(QDialog* dialogo, QWidget* cabecera, const QString& rotulo, QLineEdit* caja) {
    auto* etiqueta = new QLabel(rotulo, dialogo);
    QFont f = etiqueta->font();
    f.setBold(true);
    etiqueta->setFont(f);
    // Lets a mnemonic in rotulo, an "&" before a letter, move the focus to caja.
    etiqueta->setBuddy(caja);

    auto* ok = new QPushButton(QStringLiteral("&Aceptar"), dialogo);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), dialogo);
    cancelar->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);

    auto* fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(caja, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(12, 6, 12, 8);
    cuerpo->addLayout(fila);
    cuerpo->addLayout(botones);
    // Installing this layout makes the dialog the parent, and so the owner, of cabecera and caja.
    // Its zero margins let the heading reach the edges, while cuerpo brings its own.
    auto* raiz = new QVBoxLayout(dialogo);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(cabecera);
    raiz->addLayout(cuerpo);
    return ok;
}

} // namespace CuerpoUnValor
