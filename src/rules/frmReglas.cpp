#include "rules/frmReglas.h"

#include "core/ContextosAyuda.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/clsErrores.h"
#include "core/modHTMLHelp.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/BotonesVentana.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "rules/ArchivoReglas.h"
#include "rules/DefinirRegla.h"
#include "rules/FrmPeriodo.h"
#include "rules/UltimoArchivoReglas.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

std::vector<Regla>& glbReglas() {
    static std::vector<Regla> reglas;
    return reglas;
}

std::optional<std::pair<int, int>>& glbRevisionPeriodo() {
    static std::optional<std::pair<int, int>> periodo;
    return periodo;
}

namespace {

const QString kFiltro = QStringLiteral("Archivos de Reglas (*.rgl)");
constexpr int kAyudaAbrir = 1033; // the help on opening files

// How loading a rules file fails.
constexpr int kNoEncontrado = 53;                  // no such rules file
constexpr int kNoEsDeReglas = kvObjectError + 513; // a line that is no rule
constexpr int kSinReglas = 9;                      // not one rule in the file
constexpr int kErrorAcceso = 75;                   // the file cannot be read or rewritten

// The line of a rule in the list.
QString lineaLista(const Regla& r) {
    QString t = r.tipo == 21 ? QStringLiteral("Horas máximas en ") + r.diasTexto() + QStringLiteral(" días")
                             : Reglas::CadenaFijaRegla(r.tipo);
    if (r.tipo != 22 && r.tipo != 23) t += QStringLiteral(" = ") + (r.sinValor ? QString() : r.valorTexto());
    if (!r.campoEmpl.isEmpty())
        t += QStringLiteral("  (") + r.campoEmpl + r.opComparacion + r.criterio + QStringLiteral(" )");
    if (!r.excl.isEmpty()) t += QStringLiteral(" (Excluir permisos)");
    return t;
}

} // namespace

frmReglas::frmReglas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Reglas"));
    setWindowTitle(QStringLiteral("Gestión Reglas"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Reglas);
    BotonesVentana::Quitar(this, BotonesVentana::Maximizar);

    barra_ = new QToolBar(this);
    const struct {
        const char* clave;
        QStyle::StandardPixmap icono;
    } botones[] = {
        {"Abrir", QStyle::SP_DialogOpenButton},
        {"Guardar", QStyle::SP_DialogSaveButton},
        {"Revisar", QStyle::SP_FileDialogContentsView},
    };
    for (const auto& b : botones) {
        const QString clave = QString::fromUtf8(b.clave);
        if (clave == QLatin1String("Revisar")) {
            auto* hueco = new QWidget(barra_);
            hueco->setFixedWidth(300 / 15);
            barra_->addWidget(hueco);
        }
        QAction* a = barra_->addAction(style()->standardIcon(b.icono), clave);
        a->setObjectName(clave);
        a->setToolTip(clave);
    }
    connect(boton(QStringLiteral("Abrir")), &QAction::triggered, this, [this] { AbrirRgl(); });
    connect(boton(QStringLiteral("Guardar")), &QAction::triggered, this, [this] { GuardarReg(); });
    connect(boton(QStringLiteral("Revisar")), &QAction::triggered, this, [this] { RevisarRegla(); });

    lista_ = new SinBusqueda<QListWidget>(this);
    lista_->setObjectName(QStringLiteral("List1"));
    // The window's keys reach it through the list, which searches nothing as
    // the planner types.
    lista_->installEventFilter(this);
    mas_ = new QPushButton(QStringLiteral("+"), this);
    mas_->setObjectName(QStringLiteral("AddRegla"));
    mas_->setToolTip(QStringLiteral("Añadir regla"));
    menos_ = new QPushButton(QStringLiteral("-"), this);
    menos_->setObjectName(QStringLiteral("DelRegla"));
    menos_->setToolTip(QStringLiteral("Eliminar regla"));
    for (QPushButton* b : {mas_, menos_}) {
        QFont f = b->font();
        f.setPointSize(14);
        f.setBold(b == menos_);
        b->setFont(f);
        b->setFixedSize(32, 32);
        b->setAutoDefault(false);
    }
    connect(mas_, &QPushButton::clicked, this, [this] { AddRegla(); });
    connect(menos_, &QPushButton::clicked, this, [this] { DelRegla(); });
    aviso_ = new QLabel(QStringLiteral("No hay reglas definidas. Para añadir una regla pulse el botón "
                                       "<span style=\"font-size:18pt\">+</span>"),
                        this);
    aviso_->setObjectName(QStringLiteral("Label1"));
    aviso_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    auto* centro = new QHBoxLayout;
    centro->addWidget(lista_, 1);
    auto* masMenos = new QVBoxLayout;
    masMenos->addWidget(mas_);
    masMenos->addWidget(menos_);
    masMenos->addStretch();
    centro->addLayout(masMenos);
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(4, 0, 4, 4);
    capas->addWidget(barra_);
    capas->addLayout(centro, 1);
    capas->addWidget(aviso_);
    resize(sizeHint());
    // A holiday dragged out of the holidays window and dropped here goes back to it.
    ArrastreFestivos::RecibirEn(this);
    ArrastreFestivos::RecibirEn(lista_);

    // An empty rule set takes the rules file the company remembers (an older
    // one is converted if the planner agrees); a file that is gone or is not
    // a rules file is forgotten without a word.
    ErrorScope scope("Reglas \\ Form_Load");
    const auto olvidar = [](const KvError& e) {
        if (e.numero() == kNoEncontrado || e.numero() == kNoEsDeReglas) UltimoArchivoReglas::Poner(QString());
    };
    if (glbReglas().empty()) {
        const QString ruta = UltimoArchivoReglas::Leer();
        if (!ruta.isEmpty()) {
            try {
                cargar(ruta);
            } catch (const KvError& e) {
                olvidar(e);
            }
        }
    }
    try {
        ReglasAListbox();
    } catch (const KvError& e) {
        olvidar(e);
    }
}

frmReglas::~frmReglas() {
    RegistroVistas::instancia().quitar(this);
}

frmReglas* frmReglas::abierta() {
    IVista* v = RegistroVistas::instancia().buscar(QStringLiteral("Reglas"));
    return v ? dynamic_cast<frmReglas*>(v) : nullptr;
}

QAction* frmReglas::boton(const QString& clave) const {
    return barra_->findChild<QAction*>(clave);
}

void frmReglas::ReglasAListbox() {
    lista_->clear();
    for (const Regla& r : glbReglas()) lista_->addItem(lineaLista(r));
    const bool hay = lista_->count() > 0;
    boton(QStringLiteral("Guardar"))->setEnabled(hay);
    boton(QStringLiteral("Guardar"))->setToolTip(hay ? QStringLiteral("Guardar") : QStringLiteral("No hay reglas que guardar"));
    boton(QStringLiteral("Revisar"))->setEnabled(hay);
    boton(QStringLiteral("Revisar"))->setToolTip(hay ? QStringLiteral("Revisar") : QStringLiteral("No hay reglas para revisar"));
    menos_->setEnabled(hay);
    aviso_->setVisible(!hay);
    if (!rechazado_) return;
    // The file last loaded had a line that is no rule: the set it gave was
    // emptied and the listing refuses it.
    rechazado_ = false;
    ErrorScope scope("Reglas \\ ReglasAListBox");
    try {
        throw KvError(kNoEsDeReglas, QStringLiteral("Reglas/ReglasAListBox"),
                      QStringLiteral("Fallo en el método ReglasAListBox"));
    } catch (...) {
        manejarYRelanzar();
    }
}

bool frmReglas::cargar(const QString& ruta) {
    ErrorScope scope("Reglas \\ CargarRgl");
    try {
        const QString fuente = QStringLiteral("Reglas/CargarRgl");
        if (!ArchivoReglas::EsArchivoReglas(ruta))
            throw KvError(kNoEncontrado, fuente, QStringLiteral("No se ha encontrado el archivo ") + ruta);
        if (ArchivoReglas::EsVersionAnterior(ruta)) {
            // An older file is rewritten only with the planner's consent.
            if (MsgBox(QStringLiteral("El archivo de reglas :\r\n") + ruta +
                           QStringLiteral("\r\npertenece a una versión anterior a la actual.\r\n\r\n"
                                          "¿Quiere actualizarlo a la versión actual?"),
                       Msg::YesNo | Msg::Question) != Msg::Yes)
                return false;
            QString error;
            if (!ArchivoReglas::QuitarCabecera(ruta, &error)) throw KvError(kErrorAcceso, fuente, error);
        }
        QString motivo;
        bool lineaRechazada = false;
        const auto reglas = ArchivoReglas::Leer(ruta, &motivo, &lineaRechazada);
        if (!reglas && !lineaRechazada) throw KvError(kErrorAcceso, fuente, motivo);
        if (reglas && reglas->empty())
            throw KvError(kSinReglas, fuente, QStringLiteral("El archivo de reglas no contiene ninguna regla"));
        // A file with a line that is no rule replaces the set all the same;
        // the listing then refuses it, which empties the set.
        glbReglas() = reglas ? *reglas : std::vector<Regla>{};
        rechazado_ = !reglas;
        return true;
    } catch (...) {
        manejarYRelanzar();
    }
}

void frmReglas::AbrirRgl() {
    const QString ruta = ManejoFicheros::DialogoArchivo(false, QStringLiteral("Cargar Reglas"), kFiltro,
                                                        QStringLiteral("*.rgl"), QStringLiteral("rgl"));
    if (ruta.isEmpty()) return;
    ErrorScope scope("Reglas \\ AbrirRgl");
    try {
        // An older file left as it is still becomes the remembered one, and
        // so does a file the listing refuses: the path is stored before.
        cargar(ruta);
        UltimoArchivoReglas::Poner(ruta);
        ReglasAListbox();
    } catch (const KvError& e) {
        if (e.numero() == kNoEsDeReglas)
            MsgBox(QStringLiteral("El archivo:\r\n\"") + ruta +
                       QStringLiteral("\"\r\n\r\nno parece ser un archivo de reglas correcto."),
                   Msg::Exclamation);
        else
            MsgBox(e.numero() == kNoEncontrado ? QStringLiteral("Hubo un error al abrir el archivo de reglas")
                                               : QStringLiteral("Error nº:") + QString::number(e.numero()) +
                                                     QStringLiteral("\r\n") + e.descripcion(),
                   Msg::Exclamation | Msg::HelpButton, {}, kAyudaAbrir);
    }
}

void frmReglas::GuardarReg() {
    if (glbReglas().empty()) {
        MsgBox(QStringLiteral("No hay reglas definidas para guardar"), Msg::Information);
        return;
    }
    const QString ruta = ManejoFicheros::DialogoArchivo(true, QStringLiteral("Guardar Reglas"), kFiltro,
                                                        QStringLiteral("*.rgl"), QStringLiteral("rgl"));
    if (ruta.isEmpty()) return;
    QString error;
    if (!ArchivoReglas::Escribir(ruta, glbReglas(), &error)) {
        MsgBox(error, Msg::Exclamation);
        return;
    }
    UltimoArchivoReglas::Poner(ruta);
}

void frmReglas::RevisarRegla() {
    if (glbReglas().empty()) return;
    FrmPeriodo dlg(this);
    dlg.exec();
    if (IVista* v = RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar"))) {
        QWidget* w = v->widget()->parentWidget() ? v->widget()->parentWidget() : v->widget();
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

void frmReglas::AddRegla() {
    DefinirRegla dlg(this);
    dlg.exec();
}

void frmReglas::DelRegla() {
    auto& reglas = glbReglas();
    if (lista_->count() == 0 || reglas.empty()) return;
    int i = lista_->currentRow();
    if (i < 0 || !lista_->currentItem() || !lista_->currentItem()->isSelected()) i = 0;
    if (i >= int(reglas.size())) return;
    reglas.erase(reglas.begin() + i);
    ReglasAListbox();
    if (lista_->count() > 0) lista_->setCurrentRow(std::max(i, 1) - 1);
}

bool frmReglas::teclaVentana(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        if (QWidget* marco = parentWidget())
            marco->close();
        else
            close();
        return true;
    case Qt::Key_Plus: // the main keyboard's and the keypad's
        AddRegla();
        return true;
    case Qt::Key_Delete:
        DelRegla();
        return true;
    default:
        return false;
    }
}

void frmReglas::keyPressEvent(QKeyEvent* e) {
    if (!teclaVentana(e)) QWidget::keyPressEvent(e);
}

bool frmReglas::eventFilter(QObject* o, QEvent* e) {
    if (o == lista_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (teclaVentana(k)) return true;
        // No type-ahead search: a printable key moves nothing.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) return true;
    }
    return QWidget::eventFilter(o, e);
}

void frmReglas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (centrada_) return;
    centrada_ = true;
    // Centred in the main window once its child window has its size.
    QTimer::singleShot(0, this, [this] { Ventanas::CentrarVentana(this, ventanaPropietaria(), true); });
}
