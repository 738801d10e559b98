#include "shifttypes/frmComentarios.h"

#include "companyfiles/ExportarTexto.h"
#include "core/ContextosAyuda.h"
#include "core/Imagenes.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosEscritura.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "mainwindow/VentanasColocacion.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kLargoMaximo = 250;
}

frmComentarios::frmComentarios(int idEmpleado, int dia, Entrega entrega, QWidget* parent)
    : QDialog(parent), idEmpleado_(idEmpleado), dia_(dia), entrega_(std::move(entrega)),
      label1_(new QLabel(this)), text1_(new QPlainTextEdit(this)),
      aceptar_(new QPushButton(QStringLiteral("&Aceptar"), this)) {
    Ventanas::CentrarAlCargar(this);
    setObjectName(QStringLiteral("frmComentarios"));
    setWindowTitle(QStringLiteral("Comentarios"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ComentariosDia);
    setStyleSheet(QStringLiteral("frmComentarios { background: rgb(229,236,242); }"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    // The clear button stands over the lower right corner of the text.
    borrar_ = new QToolButton(text1_);
    borrar_->setObjectName(QStringLiteral("Picture1"));
    borrar_->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    borrar_->setIconSize(QSize(14, 14));
    borrar_->setFixedSize(14, 14);
    borrar_->setToolTip(QStringLiteral("Borrar el texto"));
    borrar_->setAutoRaise(true);
    borrar_->setCursor(Qt::ArrowCursor);
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(Imagenes::Cargar(QStringLiteral("Comentario")));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    aceptar_->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    auto* capa = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(imagen, 0, Qt::AlignTop);
    cabecera->addWidget(label1_, 1);
    capa->addLayout(cabecera);
    capa->addWidget(text1_);
    auto* botones = new QHBoxLayout;
    botones->addWidget(aceptar_);
    botones->addStretch();
    botones->addWidget(cancelar);
    capa->addLayout(botones);
    resize(268, 174); // 4020 by 2610 twips; grows where its texts need it
    connect(borrar_, &QToolButton::clicked, this, [this] {
        text1_->clear();
        text1_->setFocus();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aceptar_, &QPushButton::clicked, this, &frmComentarios::cmdAceptar);
    text1_->installEventFilter(this);

    ErrorScope ambito("frmComentarios \\ Form_Load");
    if (idEmpleado_ <= 0) {
        text1_->setPlainText(QStringLiteral("Se produjo una excepción.\n\nCierre la ventana y continúe trabajando."));
        aceptar_->setEnabled(false);
        return;
    }
    try {
        label1_->setText(QStringLiteral("Comentarios para ") + BaseDatos::BuscaDatosEmpl(idEmpleado_, 4) +
                         QStringLiteral(" el día ") + Exportar::FechaMedia(dia_));
        strComentario_ = Limpio(BaseDatos::BuscarComentario(idEmpleado_, dia_));
        text1_->setPlainText(strComentario_);
        text1_->moveCursor(QTextCursor::End);
    } catch (...) {
        manejarYSeguir();
    }
    connect(text1_, &QPlainTextEdit::textChanged, this, &frmComentarios::Text1_Change);
}

QString frmComentarios::Limpio(const QString& t) {
    // Blanks only; line breaks stay.
    int a = 0, b = int(t.size());
    while (a < b && t.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && t.at(b - 1) == QLatin1Char(' ')) --b;
    return t.mid(a, b - a);
}

void frmComentarios::Text1_Change() {
    if (text1_->toPlainText().size() > kLargoMaximo)
        MsgBox(QStringLiteral("Ha superado el máximo número de caracteres (250)\rpermitido para un comentario"),
               Msg::Information);
}

void frmComentarios::cmdAceptar() {
    ErrorScope ambito("frmComentarios \\ cmdOK_Click");
    if (!aceptar_->isEnabled()) return;
    const QString nuevo = Limpio(text1_->toPlainText());
    try {
        if (nuevo != strComentario_) {
            if (entrega_) {
                entrega_(nuevo);
            } else {
                BaseDatos::ActualizaComentario(idEmpleado_, dia_, nuevo);
                // Every open view that shows the day reads that employee-day
                // again; the grids show comment marks in every mode.
                Ventanas::RellenaFormsSeleccion(QString::number(idEmpleado_), dia_, dia_, nullptr, -1);
            }
        }
    } catch (...) {
        manejarYSeguir();
    }
    accept();
}

bool frmComentarios::eventFilter(QObject* o, QEvent* e) {
    if (o == text1_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        borrar_->move(text1_->width() - borrar_->width() - 3, text1_->height() - borrar_->height() - 3);
    if (o == text1_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & Qt::ControlModifier)) {
            cmdAceptar();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
