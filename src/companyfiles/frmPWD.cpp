/*
 * Runs one password prompt from request to answer. Solicitar builds the window, ponerSolicitud
 * splits the prompt into path and label, and exec blocks until done() has run. Accepting,
 * cancelling and closing all end in done(), which keeps the typed text in respuesta_ only on
 * acceptance and empties the box. The answer therefore has to be taken after the close and before
 * the window is destroyed.
 */
#include "companyfiles/frmPWD.h"

#include "companyfiles/CampoClave.h"
#include "companyfiles/IndicadorBloqMayus.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Colocacion.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString CaptionDiseno = QStringLiteral("&Introduzca la contraseña:");
// Matched against the start of a prompt line without regard to case. It has no "&" and no colon,
// so a line that goes on with a file name still matches.
const QString InicioEtiqueta = QStringLiteral("Introduzca la contraseña");
constexpr int AnchoArchivo = 380;
constexpr int LineasArchivo = 3;
constexpr int LadoIcono = 16;
// Draws nothing, but lets the label break a long path that has no spaces.
constexpr QChar CorteInvisible(u'\u200B'); // zero-width space: a place to wrap

void vaciar(QLineEdit* campo) {
    // setText, unlike clear(), also drops the box's undo history.
    campo->setText(QString());
}

} // namespace

frmPWD::frmPWD(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      LblArchivo(new QLabel(this)), Label1(new QLabel(CaptionDiseno, this)),
      Text1(nuevoCampoClave(this)), indicador(new IndicadorBloqMayus(this)) {
    setObjectName(QStringLiteral("frmPWD"));
    setWindowTitle(QStringLiteral("Solicitud de contraseña"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Contrasena);

    LblArchivo->setObjectName(QStringLiteral("LblArchivo"));
    // With the default format, a path or name that looks like markup would be rendered instead of
    // shown as it is.
    LblArchivo->setTextFormat(Qt::PlainText);
    LblArchivo->setWordWrap(true);
    LblArchivo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblArchivo->setFixedWidth(AnchoArchivo);
    // The height is fixed in text lines, so the window keeps its size whatever the path: a line
    // spacing of 16 pixels gives 48. What needs more lines is cut off here, and the tool tip still
    // has it whole.
    LblArchivo->setFixedHeight(LblArchivo->fontMetrics().lineSpacing() * LineasArchivo);

    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-password"),
                                       style()->standardIcon(QStyle::SP_MessageBoxQuestion))
                          .pixmap(LadoIcono, LadoIcono));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    // The buddy makes the caption's "&" shortcut move the focus to the password box.
    Label1->setBuddy(Text1);

    Text1->setObjectName(QStringLiteral("Text1"));
    indicador->vigilar(Text1);

    auto* cmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the password box accepts. The other two buttons have autoDefault off, so taking the
    // focus does not make them the default button.
    cmdOK->setDefault(true);
    auto* Command1 = new QPushButton(QStringLiteral("* * *"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Muestra o esconde los caracteres introducidos"));
    Command1->setAutoDefault(false);
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmPWD::cmdOK_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPWD::Command1_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPWD::cmdCancel_Click);

    auto* etiqueta = new QHBoxLayout;
    etiqueta->addWidget(Image1);
    etiqueta->addWidget(Label1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdOK);
    botones->addWidget(Command1);
    botones->addWidget(cmdCancel);

    auto* todo = new QVBoxLayout(this);
    // Ties the window to the size its contents ask for, so a longer label widens it and the user
    // cannot resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);
    todo->addWidget(LblArchivo);
    todo->addLayout(etiqueta);
    todo->addWidget(Text1);
    todo->addWidget(indicador, 0, Qt::AlignLeft);
    todo->addLayout(botones);
    Text1->setFocus();
    Colocacion::centrarAlMostrar(this, parent);
}

// Covers a window destroyed without being closed and an answer nobody took. Text1 is still alive
// here, because child widgets are deleted later, by the base class destructor.
frmPWD::~frmPWD() {
    vaciar(Text1);
    if (respuesta_) borrarTexto(*respuesta_);
}

// The result of exec is not needed: respuesta_ already tells an accepted empty text from a
// cancelled prompt.
std::optional<QString> frmPWD::Solicitar(const EntradaSolicitud& solicitud) {
    frmPWD ventana(ventanaPropietaria());
    ventana.ponerSolicitud(solicitud);
    ventana.exec();
    return ventana.tomarRespuesta();
}

void frmPWD::ponerSolicitud(const EntradaSolicitud& solicitud) {
    QStringList ruta;
    QString etiqueta;
    for (const QString& linea : solicitud.texto.split(QLatin1Char('\n'))) {
        if (etiqueta.isEmpty() && linea.startsWith(InicioEtiqueta, Qt::CaseInsensitive))
            etiqueta = linea;
        else if (!linea.trimmed().isEmpty())
            ruta << linea;
    }
    ponerArchivo(ruta.join(QLatin1Char('\n')));
    if (!etiqueta.isEmpty()) ponerEtiqueta(etiqueta);
    if (!solicitud.porDefecto.isEmpty()) Text1->setText(solicitud.porDefecto);
}

void frmPWD::ponerArchivo(const QString& ruta) {
    QString visible = ruta;
    visible.replace(QLatin1Char('/'), QString(QLatin1Char('/')) + CorteInvisible);
    visible.replace(QLatin1Char('\\'), QString(QLatin1Char('\\')) + CorteInvisible);
    LblArchivo->setText(visible);
    LblArchivo->setToolTip(ruta);
}

void frmPWD::ponerEtiqueta(const QString& texto) {
    // The label is the box's buddy: a "&" of a file name is shown, not taken
    // for a shortcut.
    QString caption = texto;
    // "A&B" is set as "A&&B" and shows as "A&B". A label set here has no shortcut, unlike the
    // design caption.
    Label1->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
}

std::optional<QString> frmPWD::tomarRespuesta() {
    std::optional<QString> r = std::move(respuesta_);
    // Moving from an optional leaves it holding an emptied string, so without the reset a second
    // call would return an empty password instead of nullopt.
    respuesta_.reset();
    return r;
}

// The order matters: an answer left from an earlier close is dropped first, the text is read
// before the box is emptied, and the base class comes last because it emits the closing signals,
// by which time the answer is ready. The echo mode goes back to hidden in case the window is shown
// again.
void frmPWD::done(int resultado) {
    if (respuesta_) borrarTexto(*respuesta_);
    respuesta_.reset();
    if (resultado == QDialog::Accepted) respuesta_ = Text1->text();
    vaciar(Text1);
    Text1->setEchoMode(QLineEdit::Password);
    QDialog::done(resultado);
}

void frmPWD::cmdOK_Click() {
    ErrorScope scope("frmPWD \\ cmdOK_Click");
    intentar([this] { accept(); });
}

void frmPWD::cmdCancel_Click() {
    ErrorScope scope("frmPWD \\ cmdCancel_Click");
    intentar([this] { reject(); });
}

void frmPWD::Command1_Click() {
    ErrorScope scope("frmPWD \\ Command1_Click");
    intentar([this] {
        Text1->setEchoMode(Text1->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                    : QLineEdit::Password);
    });
}
