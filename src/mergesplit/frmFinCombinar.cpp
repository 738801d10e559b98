#include "mergesplit/frmFinCombinar.h"

#include "core/UtilidadesVentanas.h"
#include "core/Varios.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Mensajes.h"
#include "platform/MensajesRespondidos.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QPushButton>

namespace {
const QString Titulo = QStringLiteral("Operación finalizada");
}

frmFinCombinar::frmFinCombinar(const QString& texto, bool conInforme, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      label1_(new QLabel(texto, this)), btInforme_(new QPushButton(QStringLiteral("Ver &Informe ..."), this)),
      conInforme_(conInforme) {
    setObjectName(QStringLiteral("frmFinCombinar"));
    setWindowTitle(Titulo);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(229, 236, 242));
    setPalette(fondo);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btInforme_->setObjectName(QStringLiteral("btInforme"));
    btInforme_->setDefault(true);
    btInforme_->setVisible(conInforme);
    connect(btInforme_, &QPushButton::clicked, this, [this] {
        verInforme_ = true;
        accept();
    });
    // 4515 x 2940 twips; the text moves down when it stands alone. A longer
    // text (a failure with what the system said) makes the window taller, as
    // tall as the text, never wider.
    const int arriba = conInforme ? 12 : 33;
    const int alto = std::max(142, label1_->heightForWidth(280));
    label1_->setGeometry(9, arriba, 280, alto);
    const int ancho = std::max(84, btInforme_->sizeHint().width());
    btInforme_->setGeometry(291 - ancho, arriba + alto + 8, ancho, 25);
    setFixedSize(301, conInforme ? arriba + alto + 8 + 25 + 9 : arriba + alto + 21);
}

// Esc presses the report button too; the close box only closes.
void frmFinCombinar::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && conInforme_) {
        btInforme_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmFinCombinar::Mostrar(const QString& texto, bool conInforme) {
    if (mensajesRespondidos())
        return MsgBox(texto, conInforme ? Msg::YesNo | Msg::Information : Msg::OKOnly | Msg::Exclamation, Titulo) ==
               Msg::Yes;
    Varios::Sonido(0);
    frmFinCombinar fin(texto, conInforme, ventanaPropietaria());
    if (QWidget* principal = ventanaPropietaria()) Ventanas::CentrarVentana(&fin, principal, false);
    fin.exec();
    return fin.verInforme();
}
