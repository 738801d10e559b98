#include "calculator/InfBdd.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/Estadisticas.h"
#include "calculator/EtiquetaEnlace.h"
#include "calculator/Mensajes.h"

#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace abx {

namespace {
InfBdd::RespondedorClave& respondedorClave() {
    static InfBdd::RespondedorClave r;
    return r;
}

void fondo(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// The password dialog: the key is typed hidden and lives only in memory.
class FormContrasenas : public QDialog {
public:
    explicit FormContrasenas(QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Introduce la contraseña"));
        auto* v = new QVBoxLayout(this);
        auto* aviso = new QLabel(
            QStringLiteral("Han surgido problemas al abrir la base de datos. Es posible que se necesite una contraseña"), this);
        aviso->setWordWrap(true);
        v->addWidget(aviso);
        v->addWidget(new QLabel(QStringLiteral("Introduce la contraseña:"), this));
        clave = new QLineEdit(this);
        clave->setEchoMode(QLineEdit::Password);
        v->addWidget(clave);
        auto* botones = new QDialogButtonBox(this);
        botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
        botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
        connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
        v->addWidget(botones);
        clave->setFocus();
    }
    QLineEdit* clave;
};
} // namespace

void InfBdd::ponerRespondedorClave(RespondedorClave r) { respondedorClave() = std::move(r); }

InfBdd::InfBdd(const QString& ruta, Estadisticas* destino) : QDialog(destino), ruta_(ruta), destino_(destino) {
    setWindowTitle(QStringLiteral("Información de Bases de Datos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    auto* v = new QVBoxLayout(this);
    auto* listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Tablas"), this), 0, 0);
    listas->addWidget(new QLabel(QStringLiteral("Campos"), this), 0, 1);
    tablas_ = new QListWidget(this);
    tablas_->setToolTip(QStringLiteral("Tablas existentes en la base de datos"));
    columnas_ = new QListWidget(this);
    columnas_->setToolTip(QStringLiteral("Campos existentes en la tabla seleccionada"));
    columnas_->setSortingEnabled(true);
    listas->addWidget(tablas_, 1, 0);
    listas->addWidget(columnas_, 1, 1);
    v->addLayout(listas);
    connect(tablas_, &QListWidget::currentTextChanged, this, &InfBdd::elegirTabla);
    connect(columnas_, &QListWidget::currentTextChanged, this, &InfBdd::elegirColumna);

    filtro_ = new QCheckBox(QStringLiteral("Filtrar registros"), this);
    filtro_->setToolTip(QStringLiteral("Condiciones para filtrar registros"));
    connect(filtro_, &QCheckBox::toggled, this, &InfBdd::ponerFiltro);
    v->addWidget(filtro_);

    marco_ = new QFrame(this);
    marco_->setFrameShape(QFrame::StyledPanel);
    marco_->setAutoFillBackground(true);
    QPalette pm = marco_->palette();
    pm.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    marco_->setPalette(pm);
    auto* g = new QGridLayout(marco_);
    g->addWidget(new QLabel(QStringLiteral("Campo para filtrar"), marco_), 0, 0);
    combo_ = new QComboBox(marco_);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setToolTip(QStringLiteral("Campo que se filtrará"));
    g->addWidget(combo_, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Criterio:"), marco_), 0, 1, 1, 3, Qt::AlignCenter);
    const char* rotulos[] = {"Menor de", "Mayor de", "Entre", "Igual a", "Que contenga"};
    for (int k = 0; k < 6; ++k) {
        valores_[k] = new QLineEdit(marco_);
        valores_[k]->setAlignment(Qt::AlignCenter);
        valores_[k]->installEventFilter(this);
        connect(valores_[k], &QLineEdit::textChanged, this, [this, k] {
            if (limpiando_) return;
            const int c = k == 5 ? InfBddDatos::Entre : k;
            if (!opciones_[c]->isChecked()) opciones_[c]->setChecked(true);
        });
    }
    for (int k = 0; k < 5; ++k) {
        opciones_[k] = new QRadioButton(QString::fromUtf8(rotulos[k]), marco_);
        g->addWidget(opciones_[k], k + 1, 1);
        connect(opciones_[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) elegirCriterio(k);
        });
        if (k == InfBddDatos::Entre) {
            auto* entre = new QHBoxLayout;
            entre->addWidget(valores_[2]);
            entre->addWidget(new QLabel(QStringLiteral("Y"), marco_));
            entre->addWidget(valores_[5]);
            g->addLayout(entre, k + 1, 2);
        } else {
            g->addWidget(valores_[k], k + 1, 2);
        }
    }
    opciones_[InfBddDatos::Contiene]->setChecked(true);
    v->addWidget(marco_);

    auto* pie = new QHBoxLayout;
    etiqueta_ = new EtiquetaEnlace(200, this);
    etiqueta_->setWordWrap(true);
    pie->addWidget(etiqueta_, 1);
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    aceptar_->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    aceptar_->installEventFilter(this);
    connect(aceptar_, &QPushButton::clicked, this, &InfBdd::importar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    pie->addWidget(aceptar_);
    pie->addWidget(cancelar);
    v->addLayout(pie);
    // The current criterion's box blinks with the message.
    connect(etiqueta_, &EtiquetaEnlace::parpadeo, this, [this](bool rojo) {
        fondo(cajaDelCriterio(), rojo ? QColor(Qt::red) : QColor(Qt::white));
    });
    ponerFiltro(false);
    setFixedWidth(5190 / 15 + 40);
}

InfBdd::~InfBdd() { datos_.cerrar(); }

std::optional<QString> InfBdd::pedirClave() {
    if (respondedorClave()) return respondedorClave()();
    FormContrasenas d(this);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    QString clave = d.clave->text();
    d.clave->clear();
    return clave;
}

bool InfBdd::abrir() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tablas_->clear();
    const auto a = datos_.abrir(ruta_, [this] { return pedirClave(); });
    QApplication::restoreOverrideCursor();
    switch (a) {
    case InfBddDatos::Apertura::Abierta: break;
    case InfBddDatos::Apertura::Cancelada: return false;
    case InfBddDatos::Apertura::ClaveErronea:
        FuncionesAPI::Sonido();
        MsgBox(QStringLiteral("No es posible abrir la base de datos. Posiblemente la contraseña sea errónea o la base no "
                              "sea válida"),
               Msg::OKOnly, QStringLiteral("Abacorvinex"), this);
        return false;
    case InfBddDatos::Apertura::NoAbre:
        FuncionesAPI::Sonido();
        MsgBox(QStringLiteral("No es posible abrir la base de datos"), Msg::OKOnly, QStringLiteral("Abacorvinex"), this);
        return false;
    }
    tablas_->addItems(datos_.tablas());
    if (tablas_->count() > 0) tablas_->setCurrentRow(0);
    return true;
}

void InfBdd::elegirTabla(const QString& tabla) {
    columnas_->clear();
    combo_->clear();
    if (tabla.isEmpty()) return;
    for (const auto& c : datos_.columnas(tabla)) {
        columnas_->addItem(c.nombre);
        combo_->addItem(c.nombre);
    }
    if (columnas_->count() > 0) columnas_->setCurrentRow(0);
}

void InfBdd::elegirColumna(const QString& columna) {
    if (!columna.isEmpty()) combo_->setCurrentText(columna);
}

void InfBdd::ponerFiltro(bool activo) {
    if (filtro_->isChecked() != activo) filtro_->setChecked(activo);
    marco_->setVisible(activo);
    marco_->setEnabled(activo);
    adjustSize();
}

void InfBdd::elegirCriterio(int k) {
    criterio_ = k;
    limpiando_ = true;
    for (int i = 0; i < 6; ++i)
        if (i != k && !(k == InfBddDatos::Entre && i == 5)) valores_[i]->clear();
    limpiando_ = false;
}

QLineEdit* InfBdd::cajaDelCriterio() const { return valores_[criterio_]; }

bool InfBdd::comprobarCaja(int i) {
    etiqueta_->mostrarDireccion();
    fondo(cajaDelCriterio(), Qt::white);
    const QString m = InfBddDatos::ComprobarValor(i, valores_[i]->text(), valores_[2]->text(), valores_[5]->text());
    if (m.isEmpty()) return true;
    etiqueta_->mostrarMensaje(m);
    limpiando_ = true;
    valores_[i]->clear();
    limpiando_ = false;
    FuncionesAPI::Sonido();
    return false;
}

bool InfBdd::eventFilter(QObject* o, QEvent* e) {
    if (o == aceptar_ && e->type() == QEvent::MouseButtonPress && rechazoEnCurso_) {
        // The press that took the focus from a refused box does not import.
        return true;
    }
    for (int i = 0; i < 6; ++i) {
        if (o != valores_[i]) continue;
        if (e->type() == QEvent::FocusIn) retencion_.llega(o);
        if (e->type() != QEvent::FocusOut) break;
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason || retencion_.pasaPorAlto(o)) break;
        if (!comprobarCaja(i)) {
            rechazoEnCurso_ = true;
            QTimer::singleShot(0, this, [this] { rechazoEnCurso_ = false; });
            retencion_.retener(valores_[i]);
        }
        break;
    }
    return QDialog::eventFilter(o, e);
}

bool InfBdd::importar() {
    // A value box with the focus is checked as leaving it would.
    for (int i = 0; i < 6; ++i)
        if (valores_[i]->hasFocus() && !comprobarCaja(i)) return false;
    InfBddDatos::Filtro f;
    f.activo = filtro_->isChecked();
    f.campo = combo_->currentText();
    f.criterio = criterio_;
    f.valor = valores_[criterio_]->text();
    f.superior = valores_[5]->text();
    const QString tabla = tablas_->currentItem() ? tablas_->currentItem()->text() : QString();
    const QString columna = columnas_->currentItem() ? columnas_->currentItem()->text() : QString();
    const auto r = datos_.importar(tabla, columna, f);
    if (!r.ok) {
        FuncionesAPI::Sonido();
        MsgBox(r.mensaje, Msg::OKOnly, QStringLiteral("Abacorvinex"), this);
        return false;
    }
    destino_->anadirEntradas(r.valores);
    destino_->Calcular();
    accept();
    if (r.omitidos) {
        FuncionesAPI::Sonido();
        MsgBox(QStringLiteral("Se han intentado importar caracteres no numéricos, los cuales se omitieron"), Msg::OKOnly,
               QStringLiteral("Abacorvinex"), destino_);
    }
    return true;
}

} // namespace abx
