#include "employees/DlgFiltro.h"

#include "core/ContextosAyuda.h"
#include "core/FechasTexto.h"
#include "core/Varios.h"
#include "core/VariosColecciones.h"
#include "platform/Mensajes.h"
#include "mainwindow/VentanasColocacion.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor FondoClaro(231, 251, 250);

// A small funnel: the dialog's mark in its top right corner (210 twips).
QPixmap Embudo() {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(30, 60, 120), 1));
    g.setBrush(QColor(90, 150, 220));
    const QPointF embudo[] = {{1, 2}, {13, 2}, {8.5, 8}, {8.5, 13}, {5.5, 11.5}, {5.5, 8}};
    g.drawPolygon(embudo, 6);
    return p;
}

// Two stick figures: the picture beside the field list.
QPixmap Monigotes() {
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor colores[2] = {QColor(40, 90, 170), QColor(200, 80, 40)};
    for (int i = 0; i < 2; ++i) {
        const qreal x = 20 + i * 24;
        g.setPen(QPen(colores[i], 3, Qt::SolidLine, Qt::RoundCap));
        g.setBrush(colores[i]);
        g.drawEllipse(QPointF(x, 14), 6, 6);
        g.drawLine(QPointF(x, 20), QPointF(x, 40));
        g.drawLine(QPointF(x - 9, 28), QPointF(x + 9, 28));
        g.drawLine(QPointF(x, 40), QPointF(x - 7, 56));
        g.drawLine(QPointF(x, 40), QPointF(x + 7, 56));
    }
    return p;
}

QString vacioTexto() { return QStringLiteral("No puede dejar el campo vacío."); }
QString fechaTexto() { return QStringLiteral("Introduzca valores de fecha en este campo"); }
QString ordenTexto() {
    return QStringLiteral("La fecha a la izquierda ha de ser anterior que la de la derecha");
}

} // namespace

// ---------------------------------------------------------------- logic

std::variant<FiltroEmpleado, QString, DlgFiltro::FechaIlegible>
DlgFiltro::Construir(int campo, OperadorFiltro operador, const Valores& v) {
    const bool fecha = Varios::EsCampoFecha(campo);
    switch (operador) {
    case OperadorFiltro::Entre: {
        if (v.desde.trimmed().isEmpty() || v.hasta.trimmed().isEmpty()) return vacioTexto();
        if (!fecha)
            return QStringLiteral("Excepción. Se utiliza el operador <ENTRE> sin ser un campo de "
                                  "fecha.");
        const auto d = Fechas::LeerFechaTecleada(v.desde), h = Fechas::LeerFechaTecleada(v.hasta);
        if (!d || !h) return FechaIlegible{};
        return FiltroEmpleado::entre(campo, *d, *h);
    }
    case OperadorFiltro::IgualA: {
        const QString t = v.igual.trimmed();
        if (t.isEmpty()) return vacioTexto();
        if (fecha) {
            const auto d = Fechas::LeerFechaTecleada(t);
            if (!d) return FechaIlegible{};
            return FiltroEmpleado::igualAFecha(campo, *d);
        }
        return FiltroEmpleado::igualA(campo, t);
    }
    case OperadorFiltro::Contiene: {
        const QString t = v.contiene.trimmed();
        if (t.isEmpty()) return vacioTexto();
        return FiltroEmpleado::contiene(campo, t);
    }
    }
    return vacioTexto();
}

std::optional<QString> DlgFiltro::ComprobarCaja(int campo, QString& texto, const QString& otra,
                                                bool esHasta) {
    if (!Varios::EsCampoFecha(campo) || texto.trimmed().isEmpty()) return std::nullopt;
    const auto dia = Fechas::LeerFechaTecleada(texto);
    if (!dia) {
        texto.clear();
        return fechaTexto();
    }
    texto = Fechas::TextoFecha(*dia);
    if (!otra.trimmed().isEmpty()) {
        if (const auto o = Fechas::LeerFechaTecleada(otra)) {
            const bool alReves = esHasta ? *dia < *o : *o < *dia;
            if (alReves) {
                texto.clear();
                return ordenTexto();
            }
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- window

std::optional<FiltroEmpleado> DlgFiltro::pedir(QWidget* padre, int campoInicial) {
    DlgFiltro dlg(padre ? padre : ventanaPropietaria());
    if (!dlg.elegirCampo(campoInicial)) dlg.elegirCampo(kvApodo);
    dlg.exec();
    return dlg.resultado();
}

DlgFiltro::DlgFiltro(QWidget* padre) : QDialog(padre) {
    Ventanas::CentrarAlCargar(this);
    setObjectName(QStringLiteral("DlgFiltro"));
    setWindowTitle(QStringLiteral("Filtrar Empleados"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::FiltrarEmpleados);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setFrameShape(QFrame::StyledPanel);
    marco->setAutoFillBackground(true);
    QPalette pal = marco->palette();
    pal.setColor(QPalette::Window, FondoClaro);
    marco->setPalette(pal);

    auto* lblCampo = new QLabel(QStringLiteral("Ca&mpo para filtrar"), marco);
    lblCampo->setAlignment(Qt::AlignCenter);
    combo_ = new QComboBox(marco);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setToolTip(QStringLiteral("Campo por el que se filtrará"));
    lblCampo->setBuddy(combo_);
    Varios::FillComboCamposEmple(combo_, false);

    auto* monigotes = new QLabel(marco);
    monigotes->setObjectName(QStringLiteral("imgMonigotes"));
    monigotes->setPixmap(Monigotes());
    monigotes->setAlignment(Qt::AlignCenter);

    static const char* const nombres[3] = {"&Entre", "&Igual a", "C&ontiene"};
    auto* grupo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        operadores_[i] = new QRadioButton(QString::fromUtf8(nombres[i]), marco);
        operadores_[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        grupo->addButton(operadores_[i], i);
    }
    operadores_[1]->setChecked(true);

    auto* criterio = new QLabel(QStringLiteral("Criterio:"), marco);
    QFont fc = criterio->font();
    fc.setUnderline(true);
    criterio->setFont(fc);
    criterio->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 4; ++i) {
        cajas_[i] = new QLineEdit(marco);
        cajas_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        cajas_[i]->setAlignment(Qt::AlignCenter);
        cajas_[i]->installEventFilter(this);
        connect(cajas_[i], &QLineEdit::textChanged, this, [this, i] {
            operadores_[i == 0 || i == 1 ? 0 : i - 1]->setChecked(true);
        });
    }
    y_ = new QLabel(QStringLiteral("Y"), marco);
    y_->setAlignment(Qt::AlignCenter);

    auto* aceptarBtn = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptarBtn->setObjectName(QStringLiteral("Command1_0"));
    aceptarBtn->setDefault(true);
    auto* cancelarBtn = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelarBtn->setObjectName(QStringLiteral("Command1_1"));
    mensaje_ = new QLabel(this);
    mensaje_->setObjectName(QStringLiteral("Label6"));
    QFont fm = mensaje_->font();
    fm.setBold(true);
    mensaje_->setFont(fm);
    mensaje_->setWordWrap(true);

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(Embudo());

    // Every control at its place on the fixed dialog (pixels of 15 twips).
    const auto poner = [](QWidget* w, int x, int y, int ancho, int alto) {
        w->setGeometry(x / 15, y / 15, ancho / 15, alto / 15);
    };
    poner(marco, 180, 270, 6135, 2325);
    poner(lblCampo, 120, 60, 1455, 270);
    poner(combo_, 120, 315, 1515, 315);
    poner(monigotes, 300, 960, 1095, 1035);
    poner(operadores_[0], 1710 + 45, 780 + 90, 960, 300);
    poner(operadores_[1], 1710 + 45, 780 + 555, 960, 300);
    poner(operadores_[2], 1710 + 45, 780 + 1020, 960, 300);
    poner(criterio, 4035, 465, 660, 255);
    poner(cajas_[0], 2745, 855, 1420, 285);
    poner(y_, 4200, 915, 255, 255);
    poner(cajas_[1], 4485, 855, 1420, 285);
    poner(cajas_[2], 2745, 1305, 3165, 285);
    poner(cajas_[3], 2745, 1755, 3165, 285);
    poner(image1, 5760, 120, 210, 210);
    poner(aceptarBtn, 180, 2775, 1005, 340);
    poner(cancelarBtn, 1350, 2775, 1005, 340);
    // Where this font needs more room than the places give, the controls
    // grow into the free space beside them, clear of their neighbours.
    lblCampo->setFixedWidth(std::max(lblCampo->width(), lblCampo->minimumSizeHint().width()));
    combo_->setFixedWidth(std::max(combo_->width(), combo_->minimumSizeHint().width()));
    const int criterioAncho = std::max(criterio->width(), criterio->minimumSizeHint().width());
    criterio->setGeometry(criterio->geometry().center().x() - criterioAncho / 2, criterio->y(),
                          criterioAncho, criterio->height());
    int opAncho = operadores_[0]->width();
    for (QRadioButton* o : operadores_)
        opAncho = std::max(opAncho, o->minimumSizeHint().width());
    const int opX = std::max(monigotes->geometry().right() + 2,
                             std::min(operadores_[0]->x(), cajas_[0]->x() - 4 - opAncho));
    for (QRadioButton* o : operadores_)
        o->setGeometry(opX, o->y(), opAncho, o->height());
    const int botonAncho = std::max({aceptarBtn->width(), aceptarBtn->minimumSizeHint().width(),
                                     cancelarBtn->minimumSizeHint().width()});
    const int hueco = cancelarBtn->x() - aceptarBtn->geometry().right() - 1;
    aceptarBtn->setFixedWidth(botonAncho);
    cancelarBtn->setGeometry(aceptarBtn->x() + botonAncho + hueco, cancelarBtn->y(), botonAncho,
                             cancelarBtn->height());

    // The message line runs from its place to the dialog's right edge and
    // down to its foot: three lines of the longest message.
    poner(mensaje_, 3510, 2640, 6450 - 3510, 3315 - 2640);
    mensaje_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ajustarMensaje();

    connect(aceptarBtn, &QPushButton::clicked, this, &DlgFiltro::aceptar);
    connect(cancelarBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(combo_, &QComboBox::currentIndexChanged, this, &DlgFiltro::campoElegido);

    temporizador_ = new QTimer(this);
    temporizador_->setInterval(400);
    connect(temporizador_, &QTimer::timeout, this, &DlgFiltro::parpadear);
    temporizador_->start();

    setFixedSize(6510 / 15, 3315 / 15);

    campoElegido();
    Varios::Sonido(0);
}

// The message line's bold font, smaller where the longest message would not
// fit its place otherwise.
void DlgFiltro::ajustarMensaje() {
    const QString largo = ordenTexto();
    QFont f = mensaje_->font();
    f.setBold(true);
    const QRect sitio(0, 0, mensaje_->width(), mensaje_->height());
    for (qreal puntos = f.pointSizeF(); puntos > 5; puntos -= 0.5) {
        f.setPointSizeF(puntos);
        const QRect necesario = QFontMetrics(f).boundingRect(sitio, Qt::TextWordWrap, largo);
        if (necesario.width() <= sitio.width() && necesario.height() <= sitio.height()) break;
    }
    mensaje_->setFont(f);
}

bool DlgFiltro::elegirCampo(int campo) {
    const int i = combo_->findData(campo);
    if (i < 0) return false;
    if (i == combo_->currentIndex()) campoElegido();
    else combo_->setCurrentIndex(i);
    return true;
}

int DlgFiltro::campo() const {
    return combo_->currentData().toInt();
}

OperadorFiltro DlgFiltro::operador() const {
    for (int i = 0; i < 3; ++i)
        if (operadores_[i]->isChecked() && operadores_[i]->isVisibleTo(this))
            return OperadorFiltro(i);
    return OperadorFiltro::IgualA;
}

void DlgFiltro::ponerOperador(OperadorFiltro operador) {
    operadores_[int(operador)]->setChecked(true);
}

void DlgFiltro::ponerValores(const Valores& v) {
    cajas_[0]->setText(v.desde);
    cajas_[1]->setText(v.hasta);
    cajas_[2]->setText(v.igual);
    cajas_[3]->setText(v.contiene);
}

void DlgFiltro::campoElegido() {
    for (QLineEdit* c : cajas_)
        c->clear();
    const bool fecha = Varios::EsCampoFecha(campo());
    for (QWidget* w : {static_cast<QWidget*>(cajas_[0]), static_cast<QWidget*>(cajas_[1]),
                       static_cast<QWidget*>(operadores_[0]), static_cast<QWidget*>(y_)})
        w->setVisible(fecha);
    operadores_[2]->setVisible(!fecha);
    cajas_[3]->setVisible(!fecha);
    if ((fecha && operadores_[2]->isChecked()) || (!fecha && operadores_[0]->isChecked()))
        operadores_[1]->setChecked(true);
    mensaje_->clear();
    parpadeo_ = false;
}

bool DlgFiltro::validarCaja(int i) {
    parpadeo_ = false;
    cajas_[i]->setStyleSheet(QString());
    rojo_ = false;
    cajaError_ = i;
    QString texto = cajas_[i]->text();
    QString otra;
    if (i == 0) otra = cajas_[1]->text();
    else if (i == 1) otra = cajas_[0]->text();
    const auto rechazo = ComprobarCaja(campo(), texto, otra, i == 1);
    {
        const QSignalBlocker b(cajas_[i]);
        cajas_[i]->setText(texto);
    }
    if (rechazo) {
        mensaje_->setText(*rechazo);
        parpadeo_ = true;
        return false;
    }
    mensaje_->clear();
    return true;
}

void DlgFiltro::parpadear() {
    if (!parpadeo_) {
        if (rojo_) {
            rojo_ = false;
            cajas_[cajaError_]->setStyleSheet(QString());
            mensaje_->setStyleSheet(QString());
        }
        return;
    }
    rojo_ = !rojo_;
    cajas_[cajaError_]->setStyleSheet(rojo_ ? QStringLiteral("background-color: rgb(255,0,0);")
                                            : QString());
    mensaje_->setStyleSheet(rojo_ ? QStringLiteral("color: rgb(255,0,0);") : QString());
}

bool DlgFiltro::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        for (int i = 0; i < 4; ++i) {
            if (objeto != cajas_[i]) continue;
            // Leaving towards "Cancelar" or out of the dialog checks nothing.
            QWidget* destino = QApplication::focusWidget();
            if (destino && destino->objectName() == QLatin1String("Command1_1")) break;
            if (destino && destino->window() != this) break;
            // The box Tab had reached hands the focus back to a refused box:
            // no check of its own, so the refusal's message and blink stay.
            if (devolviendo_) break;
            if (!validarCaja(i)) {
                QLineEdit* caja = cajas_[i];
                QTimer::singleShot(0, caja, [this, caja] {
                    devolviendo_ = true;
                    caja->setFocus(Qt::OtherFocusReason);
                    devolviendo_ = false;
                });
            }
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void DlgFiltro::aceptar() {
    const Valores v{cajas_[0]->text(), cajas_[1]->text(), cajas_[2]->text(), cajas_[3]->text()};
    const auto r = Construir(campo(), operador(), v);
    if (const auto* texto = std::get_if<QString>(&r)) {
        MsgBox(*texto, Msg::Information);
        return;
    }
    if (std::holds_alternative<FechaIlegible>(r)) {
        ErrorScope pila("DlgFiltro \\ Command1_Click");
        glbErrores.ManejoError(
            KvError(13, QStringLiteral("DlgFiltro"), QStringLiteral("No coinciden los tipos")));
        resultado_.reset();
        reject();
        return;
    }
    resultado_ = std::get<FiltroEmpleado>(r);
    accept();
}
