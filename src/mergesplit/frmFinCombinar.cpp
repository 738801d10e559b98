#include "mergesplit/frmFinCombinar.h"

#include "core/UtilidadesVentanas.h"
#include "core/Varios.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Mensajes.h"
#include "platform/MensajesRespondidos.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <QLabel>
#include <QPushButton>

namespace {
const QString Titulo = QStringLiteral("Operación finalizada");

constexpr QChar CorteInvisible(u'\u200B'); // zero-width space: a place to wrap

// The width of the text's widest word, its lines split at blanks and at the
// places to wrap.
int palabraMasAncha(const QString& texto, const QFont& fuente) {
    const QFontMetrics fm(fuente);
    int ancho = 0;
    for (const QString& linea : texto.split(QLatin1Char('\n')))
        for (const QString& palabra : linea.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            for (const QString& trozo : palabra.split(CorteInvisible, Qt::SkipEmptyParts))
                ancho = std::max(ancho, fm.horizontalAdvance(trozo));
    return ancho;
}

// The width the window may take: the screen's, less a margin for its frame.
int anchoDisponible() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry().width() - 40 : 1024;
}
} // namespace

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
    // tall as the text; a word wider than the text's place (a file path)
    // makes it wider, up to the screen's width, so that no word is cut.
    const int arriba = conInforme ? 12 : 33;
    const int maximo = anchoDisponible() - 21;
    if (palabraMasAncha(texto, label1_->font()) + 2 > maximo) {
        // Wider than the screen: the paths also wrap after each folder.
        QString visible = texto;
        visible.replace(QLatin1Char('/'), QString(QLatin1Char('/')) + CorteInvisible);
        visible.replace(QLatin1Char('\\'), QString(QLatin1Char('\\')) + CorteInvisible);
        label1_->setText(visible);
    }
    const int anchoTexto = std::max(280, std::min(palabraMasAncha(label1_->text(), label1_->font()) + 2, maximo));
    const int alto = std::max(142, label1_->heightForWidth(anchoTexto));
    label1_->setGeometry(9, arriba, anchoTexto, alto);
    const int ancho = std::max(84, btInforme_->sizeHint().width());
    btInforme_->setGeometry(anchoTexto + 11 - ancho, arriba + alto + 8, ancho, 25);
    setFixedSize(anchoTexto + 21, conInforme ? arriba + alto + 8 + 25 + 9 : arriba + alto + 21);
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
