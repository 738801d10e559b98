#include "statistics/frmEstadEmple.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/ManejoFicherosTexto.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesTexto.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosColecciones.h"
#include "core/VariosListas.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "employees/FotoEmpleado.h"
#include "incidences/FormatoIncidencias.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Collation.h"
#include "platform/Mensajes.h"
#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"
#include "statistics/BarraEstadisticas.h"
#include "statistics/ImpresionResumen.h"
#include "statistics/SelectorPeriodo.h"
#include "statistics/ctlResumenEmple.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
int pixelesEmple(int twips) {
    return twips / 15;
}
} // namespace

frmEstadEmple::frmEstadEmple(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(Clase));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Resumen Empleado"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ResumenEmpleado);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    QToolBar* barra = BarraEstadisticas::Crear(
        this, [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); },
        [this] { ExportaTexto(); }, [this] { exportarHoja(); });

    selector_ = new SelectorPeriodo(this);
    connect(selector_, &SelectorPeriodo::fechaElegida, this, [this](bool inicio) {
        if (inicio)
            setInicio(selector_->desde());
        else
            setFin(selector_->hasta());
    });

    dptos_ = new QComboBox(this);
    dptos_->setObjectName(QStringLiteral("CmbDptos"));
    dptos_->setMinimumWidth(pixelesEmple(2190));
    Varios::RellenaComboDptos(dptos_, true);
    if (dptos_->count() == 0) dptos_->addItem(Varios::TodosLosDepartamentos);
    connect(dptos_, &QComboBox::currentIndexChanged, this, [this] {
        selector_->ocultarCalendarios();
        setDpto(dptos_->currentText());
    });

    foto_ = new QLabel(this);
    foto_->setObjectName(QStringLiteral("ImgFoto"));
    foto_->setFixedSize(pixelesEmple(1800), pixelesEmple(1800));
    foto_->setFrameShape(QFrame::Box);
    foto_->setScaledContents(true);

    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListEmples"));
    lista_->setFixedWidth(pixelesEmple(1800));
    QFont fl = lista_->font();
    fl.setPointSizeF(9.75);
    lista_->setFont(fl);
    std::vector<std::pair<QString, int>> emples;
    for (int i = 1; i <= glbColEmpl.Count(); ++i)
        emples.emplace_back(BaseDatos::BuscaApodo(glbColEmpl.Clave(i).toInt()), glbColEmpl.Clave(i).toInt());
    std::stable_sort(emples.begin(), emples.end(), [](const auto& a, const auto& b) {
        return Collation::comparar(a.first, b.first) < 0;
    });
    for (const auto& [apodo, id] : emples) {
        auto* it = new QListWidgetItem(apodo, lista_);
        it->setData(Qt::UserRole, id);
    }
    connect(lista_, &QListWidget::currentRowChanged, this, [this] { elegirEmpleado(); });

    ctlRes_ = new ctlResumenEmple(this);
    ctlRes_->setDpto(dptos_->currentText());
    connect(ctlRes_, &ctlResumenEmple::OnRefresca, this, [this] {
        setWindowTitle(QStringLiteral("Estadísticas - ") + BaseDatos::BuscaApodoONombre(idEmple()) +
                       QStringLiteral(" (") + FormatoIncidencias::FechaLarga(inicio()) +
                       QStringLiteral(" al ") + FormatoIncidencias::FechaLarga(fin()) + QLatin1Char(')'));
    });

    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("Cerrar"));
    connect(cerrar, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, cerrar, &QPushButton::click);

    refresco_ = new QTimer(this);
    refresco_->setSingleShot(true);
    refresco_->setInterval(150);
    connect(refresco_, &QTimer::timeout, ctlRes_, &ctlResumenEmple::Refresca);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(selector_);
    cabecera->addStretch(1);
    cabecera->addWidget(dptos_);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(foto_);
    izquierda->addWidget(lista_, 1);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda);
    centro->addWidget(ctlRes_, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cerrar);
    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(barra);
    raiz->addLayout(cabecera);
    raiz->addLayout(centro, 1);
    raiz->addLayout(pie);
    resize(pixelesEmple(10660), pixelesEmple(8400));
}

frmEstadEmple::~frmEstadEmple() {
    RegistroVistas::instancia().quitar(this);
}

int frmEstadEmple::inicio() const {
    return ctlRes_->inicio();
}
int frmEstadEmple::fin() const {
    return ctlRes_->fin();
}
int frmEstadEmple::idEmple() const {
    return ctlRes_->idEmple();
}
QString frmEstadEmple::Dpto() const {
    return ctlRes_->Dpto();
}

void frmEstadEmple::setInicio(int dia) {
    if (dia == inicio()) return;
    ctlRes_->setInicio(dia);
    selector_->ponerFecha(true, dia);
}

void frmEstadEmple::setFin(int dia) {
    if (dia == fin()) return;
    ctlRes_->setFin(dia);
    selector_->ponerFecha(false, dia);
}

void frmEstadEmple::setIdEmple(int id) {
    if (id == idEmple()) return;
    ctlRes_->setIdEmple(id);
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->data(Qt::UserRole).toInt() == id) {
            lista_->setCurrentRow(i);
            break;
        }
    mostrarFoto(id);
}

void frmEstadEmple::setDpto(const QString& dpto) {
    if (dpto == Dpto()) return;
    ctlRes_->setDpto(dpto);
    const int i = dptos_->findText(dpto, Qt::MatchExactly);
    if (i >= 0) dptos_->setCurrentIndex(i);
}

void frmEstadEmple::preajustar(const Preajuste& v) {
    // The three values are one change: the summary is computed once.
    ctlRes_->setInValidado(true);
    if (v.desde > 0) setInicio(v.desde);
    if (v.hasta > 0) setFin(v.hasta);
    if (v.empleado > 0) setIdEmple(v.empleado);
    ctlRes_->setInValidado(false);
}

void frmEstadEmple::elegirEmpleado() {
    selector_->ocultarCalendarios();
    const QListWidgetItem* it = lista_->currentItem();
    if (!it) return;
    setIdEmple(it->data(Qt::UserRole).toInt());
    mostrarFoto(it->data(Qt::UserRole).toInt());
}

void frmEstadEmple::mostrarFoto(int id) {
    ErrorScope pila("frmEstadEmple \\ ListEmples_Click");
    try {
        const QString ruta = BaseDatos::BuscaDatosEmpl(id, kvRutaFoto);
        foto_->setPixmap(QPixmap::fromImage(FotoEmpleado::ParaMostrar(ruta, foto_->size())));
    } catch (...) {
        manejarYSeguir();
    }
}

AmbitoVista frmEstadEmple::ambito() const {
    AmbitoVista a;
    a.empleado = idEmple();
    a.desde = inicio();
    a.hasta = fin();
    return a;
}

void frmEstadEmple::refrescarTodo() {
    refresco_->start();
}

QString frmEstadEmple::textoExportado() const {
    const QListWidgetItem* it = lista_->currentItem();
    return QStringLiteral("Estadisticas Generales\r\nEmpleado: ") + (it ? it->text() : QString()) +
           QStringLiteral("\r\nPeriodo: ") + FormatoIncidencias::FechaMedia(inicio()) +
           QStringLiteral(" al ") + FormatoIncidencias::FechaMedia(fin()) + QStringLiteral("\r\n\r\n") +
           ctlRes_->ATexto();
}

bool frmEstadEmple::ExportaTexto() {
    ErrorScope pila("frmEstadEmple \\ ExportaTexto");
    try {
        const QString texto = textoExportado();
        const QString ruta = ManejoFicheros::DialogoArchivo(
            true, QStringLiteral("Guardar Archivo"), QStringLiteral("Archivos de Texto (*.txt)"),
            QStringLiteral("*.txt"), QStringLiteral("txt"));
        if (ruta.isEmpty()) {
            Utilidades::MBErrGuardar(QStringLiteral("No se han podido exportar los datos."));
            return false;
        }
        ManejoFicheros::WriteUnicodeFile(ruta, texto, true);
        return true;
    } catch (...) {
        BarraEstadisticas::AvisarFallo();
        return false;
    }
}

bool frmEstadEmple::exportarTexto() {
    return ExportaTexto();
}

bool frmEstadEmple::exportarHoja() {
    ErrorScope pila("frmEstadEmple \\ Toolbar1_ButtonClick");
    try {
        std::unique_ptr<LibroExcel> libro = ctlRes_->resumen().AExcel();
        if (!libro) return false;
        ExportarExcel::ExportaXLDesdeCtlResumenEmple(std::move(libro));
        return true;
    } catch (...) {
        BarraEstadisticas::AvisarFallo();
        return false;
    }
}

void frmEstadEmple::ImprimeMe() {
    ImpresionResumen::DatosCabecera c;
    const QListWidgetItem* it = lista_->currentItem();
    c.empleado = prnNombre ? BaseDatos::NombreApellidos(idEmple()) : (it ? it->text() : QString());
    c.departamento = dptos_->currentText();
    c.inicio = inicio();
    c.fin = fin();
    ImpresionResumen::Imprimir(ctlRes_->resumen(), c);
}

void frmEstadEmple::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

void frmEstadEmple::closeEvent(QCloseEvent* e) {
    Utilidades::RestStatusBar();
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
