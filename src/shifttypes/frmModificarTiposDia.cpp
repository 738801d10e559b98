#include "shifttypes/frmModificarTiposDia.h"

#include "core/ContextosAyuda.h"
#include "core/Imagenes.h"
#include "mainwindow/VentanasColocacion.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "shifttypes/DlgTipo.h"
#include "shifttypes/RefrescoTipos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QLabel* marca(QWidget* padre) {
    auto* l = new QLabel(QStringLiteral("\u25CF"), padre);
    l->setStyleSheet(QStringLiteral("color: red"));
    QSizePolicy sp = l->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    l->setSizePolicy(sp);
    l->setVisible(false);
    return l;
}
} // namespace

frmModificarTiposDia::frmModificarTiposDia(QWidget* parent)
    : QDialog(parent), text1_(new QLineEdit(this)), text2_(new QLineEdit(this)), marca0_(marca(this)),
      marca1_(marca(this)), label3_(new QLabel(this)), list1_(new SinBusqueda<QListWidget>(this)),
      auto_(new QCheckBox(this)), lblColorSolido_(new QLabel(QStringLiteral("Color sólido"), this)),
      picColor_(new QPushButton(this)) {
    ErrorScope ambito("frmModificarTiposDia \\ Form_Load");
    Ventanas::CentrarAlCargar(this, true);
    setObjectName(QStringLiteral("frmModificarTiposDia"));
    setWindowTitle(QStringLiteral("Modificar Tipo de Turno"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ModificarTipoTurno);
    setStyleSheet(QStringLiteral("frmModificarTiposDia { background: #E5ECF2; }"));
    auto* capa = new QVBoxLayout(this);
    auto* cabecera = new QLabel(
        QStringLiteral("En esta ventana puede modificar la abreviatura, el nombre y el color de un Tipo de Turno. "
                       "Pulse F1 para más info"),
        this);
    cabecera->setWordWrap(true);
    // The header band: the dialog's picture and its text over a gradient.
    auto* banda = new QWidget(this);
    banda->setObjectName(QStringLiteral("Picture1"));
    banda->setStyleSheet(QStringLiteral(
        "#Picture1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #E5ECF2, stop:1 white); }"));
    auto* capaBanda = new QHBoxLayout(banda);
    auto* imagen = new QLabel(banda);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(Imagenes::Cargar(QStringLiteral("TipoTurno")));
    cabecera->setParent(banda);
    cabecera->setStyleSheet(QStringLiteral("padding: 6px"));
    capaBanda->addWidget(imagen, 0, Qt::AlignTop);
    capaBanda->addWidget(cabecera, 1);
    capa->addWidget(banda);
    auto* rejilla = new QGridLayout;
    auto* l1 = new QLabel(QStringLiteral("A&breviatura"), this);
    l1->setBuddy(text1_);
    auto* l2 = new QLabel(QStringLiteral("&Nombre"), this);
    l2->setBuddy(text2_);
    QFont negrita = text1_->font();
    negrita.setBold(true);
    text1_->setFont(negrita);
    text1_->setMaxLength(3);
    text2_->setMaxLength(15);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setStyleSheet(QStringLiteral("background: #E0E0E0"));
    list1_->setSortingEnabled(true);
    list1_->setMaximumHeight(110);
    rejilla->addWidget(l1, 0, 1);
    rejilla->addWidget(marca0_, 1, 0);
    rejilla->addWidget(text1_, 1, 1);
    rejilla->addWidget(l2, 2, 1);
    rejilla->addWidget(marca1_, 3, 0);
    rejilla->addWidget(text2_, 3, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Horario"), this), 0, 2);
    rejilla->addWidget(list1_, 1, 2, 3, 1);
    capa->addLayout(rejilla);
    auto* colores = new QGridLayout;
    colores->addWidget(new QLabel(QStringLiteral("Color"), this), 1, 0);
    colores->addWidget(new QLabel(QStringLiteral("Auto"), this), 0, 1);
    colores->addWidget(auto_, 1, 1);
    colores->addWidget(lblColorSolido_, 0, 2);
    picColor_->setObjectName(QStringLiteral("picColor"));
    picColor_->setMinimumWidth(90);
    colores->addWidget(picColor_, 1, 2);
    colores->setColumnStretch(3, 1);
    capa->addLayout(colores);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setStyleSheet(QStringLiteral("color: red"));
    label3_->setAlignment(Qt::AlignCenter);
    capa->addWidget(label3_);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    QPushButton* cancelar = botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    aceptar->setObjectName(QStringLiteral("cmdBtn0"));
    cancelar->setObjectName(QStringLiteral("cmdBtn1"));
    aceptar->setDefault(true);
    capa->addWidget(botones);
    connect(aceptar, &QPushButton::clicked, this, [this] {
        if (Aceptar()) accept();
    });
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(auto_, &QCheckBox::toggled, this, [this](bool v) {
        picColor_->setVisible(!v);
        lblColorSolido_->setVisible(!v);
    });
    connect(picColor_, &QPushButton::clicked, this, &frmModificarTiposDia::elegirColor);
    connect(text1_, &QLineEdit::textChanged, this, &frmModificarTiposDia::Text1_Change);
    connect(text2_, &QLineEdit::textChanged, this, &frmModificarTiposDia::Text2_Change);
    // The character check as the focus moves on to another box of the dialog.
    // Not on the way to Cancelar, which always cancels, nor to Aceptar, which
    // checks for itself; nor when the dialog itself loses the focus.
    connect(text1_, &QLineEdit::editingFinished, this, [this, aceptar, cancelar] {
        QWidget* destino = QApplication::focusWidget();
        if (!destino || destino == text1_ || destino == aceptar || destino == cancelar || !isAncestorOf(destino))
            return;
        if (auto c = ModificarTipo::CaracterInvalido(text1_->text())) {
            MsgBox(QStringLiteral("'") + *c + QStringLiteral("' no es un carácter válido"), Msg::Information);
            text1_->setFocus();
        }
    });
    // A release of a mouse button anywhere over the list tells that the
    // ranges cannot be changed here; a disabled list gets no release.
    list1_->viewport()->installEventFilter(this);

    try {
        if (!tipo_.Cargar(glbIdTipoDiaElegido))
            throw KvError(kvObjectError + 516, QStringLiteral("frmModificarTiposDia"),
                          QStringLiteral("No se encontró la abreviatura "));
        // An automatic type's box shows the window background, held as the
        // reference to that system colour, until a colour is chosen.
        ponerColor(tipo_.colorInicial() != 0 ? tipo_.colorInicial() : Varios::ColorVentanaSistema);
        auto_->setChecked(tipo_.colorInicial() == 0);
        picColor_->setVisible(tipo_.colorInicial() != 0);
        lblColorSolido_->setVisible(tipo_.colorInicial() != 0);
        text1_->setText(tipo_.abrev());
        text2_->setText(tipo_.nombre());
        list1_->addItems(tipo_.tramos());
        list1_->setEnabled(!tipo_.tramos().isEmpty());
        cargado_ = true;
    } catch (const KvError& e) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Excepción nº ") + QString::number(e.numero()) + QStringLiteral("\r\n") + e.descripcion(),
               Msg::Information | Msg::HelpButton, {}, 1033);
    } catch (...) {
        manejarYSeguir();
    }
}

void frmModificarTiposDia::ponerColor(int color) {
    color_ = color;
    picColor_->setStyleSheet(QStringLiteral("background: %1").arg(Varios::ColorAQColor(color).name()));
}

void frmModificarTiposDia::elegirColor() {
    ErrorScope ambito("frmModificarTiposDia \\ picColor_Click");
    try {
        const int c = Utilidades::Abrir_CommonDialog_Color(color_, this);
        if (c != -1) ponerColor(c);
    } catch (...) {
        manejarYSeguir();
    }
}

// The message of the flag just set; when a flag is cleared, that of the
// other flag if it is still set.
void frmModificarTiposDia::mensaje(bool puesto, const QString& propio, bool otroPuesto, const QString& otro) {
    const QString texto = puesto ? propio : otroPuesto ? otro : QString();
    label3_->setText(texto);
    if (texto.isEmpty())
        Utilidades::RestStatusBar();
    else
        Utilidades::PonerTextoStatusBar(texto);
}

void frmModificarTiposDia::setAbrevAsignada(bool v) {
    if (v == abrevAsignada_) return;
    marca0_->setVisible(v);
    mensaje(v, QStringLiteral("Abreviatura ya asignada."), nombreAsignado_, QStringLiteral("Nombre ya asignado."));
    abrevAsignada_ = v;
}

void frmModificarTiposDia::setNombreAsignado(bool v) {
    if (v == nombreAsignado_) return;
    marca1_->setVisible(v);
    mensaje(v, QStringLiteral("Nombre ya asignado."), abrevAsignada_, QStringLiteral("Abreviatura ya asignada."));
    nombreAsignado_ = v;
}

bool frmModificarTiposDia::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == list1_->viewport() && evento->type() == QEvent::MouseButtonRelease && list1_->isEnabled() &&
        list1_->viewport()->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
        ErrorScope ambito("frmModificarTiposDia \\ List1_MouseUp");
        MsgBox(QStringLiteral("No es posible modificar el horario de un tipo de turno existente.\r\n"
                              "Sólo puede cambiar su nombre y abreviatura.\r\n\r\n"
                              "Pulse el botón Ayuda para más información."),
               Msg::Information | Msg::HelpButton, {}, 1078);
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmModificarTiposDia::Text1_Change() {
    ErrorScope ambito("frmModificarTiposDia \\ Text1_Change");
    const QString limpio = text1_->text().toUpper().trimmed();
    if (limpio != text1_->text()) {
        const int cursor = text1_->cursorPosition();
        text1_->setText(limpio);
        text1_->setCursorPosition(std::min(cursor, int(limpio.size())));
        return;
    }
    try {
        setAbrevAsignada(tipo_.AbrevAsignada(limpio));
    } catch (...) {
        manejarYSeguir();
    }
}

void frmModificarTiposDia::Text2_Change() {
    ErrorScope ambito("frmModificarTiposDia \\ Text2_Change");
    // The name keeps the blanks typed (between words too); it is trimmed when
    // accepted, and compared trimmed meanwhile.
    try {
        setNombreAsignado(tipo_.NombreAsignado(text2_->text().trimmed()));
    } catch (...) {
        manejarYSeguir();
    }
}

bool frmModificarTiposDia::Aceptar() {
    ErrorScope ambito("frmModificarTiposDia \\ cmdBtn_Click");
    if (!cargado_) return true;
    if (auto c = ModificarTipo::CaracterInvalido(text1_->text())) {
        MsgBox(QStringLiteral("'") + *c + QStringLiteral("' no es un carácter válido"), Msg::Information);
        return false;
    }
    try {
        bool escrito = false;
        const int color = auto_->isChecked() ? 0 : color_;
        const QString refusal = tipo_.Aceptar(text1_->text(), text2_->text().trimmed(), color, &escrito);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, Msg::Information | Msg::HelpButton, {}, 1078);
            return false;
        }
        if (escrito) RefrescarVistasTipos();
    } catch (...) {
        manejarYSeguir();
        return false;
    }
    return true;
}

namespace {
QPointer<frmModificarTiposDia>& instancia() {
    static QPointer<frmModificarTiposDia> p;
    return p;
}
} // namespace

void frmModificarTiposDia::Mostrar() {
    const QPointer<QWidget> origen = ventanaActual();
    {
        frmModificarTiposDia dlg(origen);
        if (!dlg.cargado()) return;
        instancia() = &dlg;
        dlg.exec();
        instancia() = nullptr;
    }
    if (origen && origen->isVisible()) origen->activateWindow();
    Utilidades::RestStatusBar();
}

frmModificarTiposDia* frmModificarTiposDia::abierto() { return instancia(); }

void frmModificarTiposDia::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || !cargado_) return;
    try {
        if (tipo_.Existe()) return;
    } catch (...) {
        manejarYSeguir();
        return;
    }
    cargado_ = false;
    QTimer::singleShot(0, this, [this] {
        MsgBox(QStringLiteral("No existe el Tipo de Turno seleccionado"), Msg::Information);
        reject();
    });
}

void frmModificarTiposDia::seguirEstado(Qt::WindowStates estadoLista) {
    if (estadoLista & Qt::WindowMinimized)
        showMinimized();
    else
        showNormal();
}
