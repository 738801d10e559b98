/*
 * Builds a window around a ctlResumenEmple and keeps the employee list, photo and department
 * filter in step with it. The chosen employee, the period and the department are held by that
 * control and read back through it. A choice in the list or the combo goes to setIdEmple or
 * setDpto, which pass it to the control; the control computes and answers with OnRefresca, which
 * renews the caption. Changes of data arrive through refrescarTodo and refrescarCambio and are
 * recomputed by way of refresco_. The exports and the printout take what the control has already
 * computed.
 */
#include "statistics/VentanaResumen.h"

#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/ManejoFicherosTexto.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesTexto.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosColecciones.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "employees/FotoEmpleado.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "platform/Collation.h"
#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"
#include "statistics/BarraEstadisticas.h"
#include "statistics/ctlResumenEmple.h"
#include "mainwindow/EscCierra.h"
#include "platform/SinBusqueda.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Whole pixels at 15 twips each, the fraction dropped: 2190 twips give 146 pixels, 1800 give 120.
int pixelesResumen(int twips) {
    return twips / 15;
}
} // namespace

VentanaResumen::VentanaResumen(const QString& clase, QWidget* parent) : QWidget(parent) {
    setObjectName(clase);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    QToolBar* barra = BarraEstadisticas::Crear(
        this, [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); },
        [this] { ExportaTexto(); }, [this] { ExportaExcel(); });
    // A click on the tool bar closes an open calendar first.
    connect(barra, &QToolBar::actionTriggered, this, [this] { antesDeElegir(); });

    dptos_ = new QComboBox(this);
    dptos_->setObjectName(QStringLiteral("CmbDptos"));
    dptos_->setMinimumWidth(pixelesResumen(2190));
    // Filled before the signal is connected: the handler ends in setDpto, which reads ctlRes_,
    // still null at this point.
    Varios::RellenaComboDptos(dptos_, true);
    // With no department loaded the combo still offers the entry that means no filter, so
    // currentText is not empty.
    if (dptos_->count() == 0) dptos_->addItem(Varios::TodosLosDepartamentos);
    connect(dptos_, &QComboBox::currentIndexChanged, this, [this] {
        antesDeElegir();
        setDpto(dptos_->currentText());
    });

    foto_ = new QLabel(this);
    foto_->setObjectName(QStringLiteral("ImgFoto"));
    foto_->setFixedSize(pixelesResumen(1800), pixelesResumen(1800));
    foto_->setFrameShape(QFrame::Box);
    foto_->setScaledContents(true);

    lista_ = new SinBusqueda<QListWidget>(this);
    lista_->setObjectName(QStringLiteral("ListEmples"));
    lista_->setFixedWidth(pixelesResumen(1800));
    QFont fl = lista_->font();
    fl.setPointSizeF(9.75);
    lista_->setFont(fl);
    // Runs while ctlRes_ is still null, a case that rellenarEmpleados tests for. The list starts
    // with no employee chosen.
    rellenarEmpleados();
    connect(lista_, &QListWidget::currentRowChanged, this, [this] { elegirEmpleado(); });

    ctlRes_ = new ctlResumenEmple(this);
    // Set before OnRefresca is connected: that handler calls titulo, which is pure virtual here
    // and cannot be called until the derived window is built.
    ctlRes_->setDpto(dptos_->currentText());
    connect(ctlRes_, &ctlResumenEmple::OnRefresca, this, [this] { setWindowTitle(titulo()); });
    connect(ctlRes_, &ctlResumenEmple::Click, this, [this] { antesDeElegir(); });
    // The department filter applies to the shifts tab only.
    connect(ctlRes_, &ctlResumenEmple::OnPestanyaCambiada, this,
            [this](int, int nueva) { dptos_->setEnabled(nueva == 0); });

    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("Cerrar"));
    connect(cerrar, &QPushButton::clicked, this, [this] {
        CerrarVista(this);
    });
    // Escape presses the button instead of closing by itself, so both ways out go through
    // CerrarVista.
    EscCierra(this, [b = cerrar] { b->click(); });

    // The shared recomputation of refrescarTodo and refrescarCambio; they ask for it with
    // programar instead of calling the control directly.
    refresco_ = new RellenoDiferido(this, 150, [this] { ctlRes_->Refresca(); });

    cabecera_ = new QHBoxLayout;
    cabecera_->addStretch(1);
    cabecera_->addWidget(dptos_);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(foto_);
    izquierda->addWidget(lista_, 1);
    columna_ = new QVBoxLayout;
    columna_->setSpacing(0);
    columna_->addWidget(ctlRes_, 1);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda);
    centro->addLayout(columna_, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cerrar);
    auto* raiz = new QVBoxLayout(this);
    // As the layout's menu bar, the tool bar sits above the rows and outside the layout's margins.
    raiz->setMenuBar(barra);
    raiz->addLayout(cabecera_);
    raiz->addLayout(centro, 1);
    raiz->addLayout(pie);
}

VentanaResumen::~VentanaResumen() {
    // Covers a window destroyed without a close event. After a normal close this is the second
    // call, since closeEvent has already made one.
    RegistroVistas::instancia().quitar(this);
}

void VentanaResumen::ponerTamanoDiseno(QSize twips) {
    diseno_ = QSize(pixelesResumen(twips.width()), pixelesResumen(twips.height()));
    resize(diseno_);
}

QSize VentanaResumen::sizeHint() const {
    // diseno_ starts as an invalid QSize, so Qt's own hint serves until ponerTamanoDiseno has been
    // called.
    return diseno_.isValid() ? diseno_ : QWidget::sizeHint();
}

int VentanaResumen::inicio() const {
    return ctlRes_->inicio();
}
int VentanaResumen::fin() const {
    return ctlRes_->fin();
}
int VentanaResumen::idEmple() const {
    return ctlRes_->idEmple();
}
QString VentanaResumen::Dpto() const {
    return ctlRes_->Dpto();
}

// The control takes the new id before the row is selected. Selecting it fires currentRowChanged,
// and elegirEmpleado calls back here with the same id, which the first line stops. In the opposite
// order the nested call would do the change first. An id that is not in the list leaves the
// selected row as it was.
void VentanaResumen::setIdEmple(int id) {
    if (id == idEmple()) return;
    ctlRes_->setIdEmple(id);
    for (int i = 0; i < lista_->count(); ++i)
        if (lista_->item(i)->data(Qt::UserRole).toInt() == id) {
            lista_->setCurrentRow(i);
            break;
        }
    mostrarFoto(id);
}

// Same order as setIdEmple: the control first, so that the combo's signal comes back with an equal
// department and ends at the first line. A name the combo does not have leaves its selection
// unchanged.
void VentanaResumen::setDpto(const QString& dpto) {
    if (dpto == Dpto()) return;
    ctlRes_->setDpto(dpto);
    const int i = dptos_->findText(dpto, Qt::MatchExactly);
    if (i >= 0) dptos_->setCurrentIndex(i);
}

void VentanaResumen::elegirEmpleado() {
    antesDeElegir();
    const QListWidgetItem* it = lista_->currentItem();
    // No row is current when the list has been emptied.
    if (!it) return;
    setIdEmple(it->data(Qt::UserRole).toInt());
    // setIdEmple returns early for the employee already shown, so the photo is asked for here as
    // well.
    mostrarFoto(it->data(Qt::UserRole).toInt());
}

QString VentanaResumen::empleadoElegido() const {
    const QListWidgetItem* it = lista_->currentItem();
    return it ? it->text() : QString();
}

QString VentanaResumen::sufijoDpto() const {
    const QString dpto = dptos_->currentText();
    return dpto.isEmpty() || dpto == Varios::TodosLosDepartamentos ? QString() : QStringLiteral(" - Dpto= ") + dpto;
}

// Errors end here, so an unreadable photo does not interrupt the change of employee that asked for
// it. The image is requested at the label's fixed size of 120 by 120 pixels.
void VentanaResumen::mostrarFoto(int id) {
    ErrorScope pila(objectName() + QStringLiteral(" \\ ListEmples_Click"));
    try {
        const QString ruta = BaseDatos::BuscaDatosEmpl(id, kvRutaFoto);
        foto_->setPixmap(QPixmap::fromImage(FotoEmpleado::ParaMostrar(ruta, foto_->size())));
    } catch (...) {
        manejarYSeguir();
    }
}

AmbitoVista VentanaResumen::ambito() const {
    AmbitoVista a;
    a.empleado = idEmple();
    a.desde = inicio();
    a.hasta = fin();
    return a;
}

// The employees of the company by nickname; the one shown stays chosen.
void VentanaResumen::rellenarEmpleados() {
    std::vector<std::pair<QString, int>> emples;
    // The collection is numbered from 1, and its keys are the employee ids as text.
    for (int i = 1; i <= glbColEmpl.Count(); ++i)
        emples.emplace_back(BaseDatos::BuscaApodo(glbColEmpl.Clave(i).toInt()), glbColEmpl.Clave(i).toInt());
    // Stable, so employees with equal nicknames keep the order of the collection.
    std::stable_sort(emples.begin(), emples.end(), [](const auto& a, const auto& b) {
        return Collation::comparar(a.first, b.first) < 0;
    });
    const int actual = ctlRes_ ? idEmple() : 0;
    // Clearing and reselecting would fire currentRowChanged and run elegirEmpleado halfway through
    // the refill, calling antesDeElegir and perhaps changing the employee.
    const QSignalBlocker bloqueo(lista_);
    lista_->clear();
    for (const auto& [apodo, id] : emples) {
        auto* it = new QListWidgetItem(apodo, lista_);
        it->setData(Qt::UserRole, id);
        // When the employee shown is no longer in the collection, no item becomes current;
        // refrescarTodo relies on that to notice it.
        if (id == actual) lista_->setCurrentItem(it);
    }
}

void VentanaResumen::refrescarTodo() {
    // The employees may have changed: one deleted goes from the list, and
    // when he was the one shown the first employee takes his place.
    const int antes = idEmple();
    rellenarEmpleados();
    // An id of 0 means that nobody was shown, so nobody needs replacing. The signals work again by
    // now, and selecting row 0 goes through elegirEmpleado to the control, which makes the
    // deferred refresh unnecessary.
    if (antes != 0 && !lista_->currentItem() && lista_->count() > 0) {
        lista_->setCurrentRow(0); // shows that employee, computed at once
        return;
    }
    refresco_->programar();
}

void VentanaResumen::refrescarCambio(const CambioBloque&) {
    refresco_->programar();
}

QString VentanaResumen::textoExportado() const {
    // With the control invalidated the heading is still written, followed by "SIN DATOS".
    return cabeceraTexto() + ctlRes_->ATexto();
}

bool VentanaResumen::ExportaTexto() {
    ErrorScope pila(objectName() + QStringLiteral(" \\ ExportaTexto"));
    try {
        // Composed before the dialog opens, so a failure here shows before the user has been asked
        // for a name.
        const QString texto = textoExportado();
        const QString ruta = ManejoFicheros::DialogoArchivo(
            true, QStringLiteral("Guardar Archivo"), QStringLiteral("Archivos de Texto (*.txt)"),
            QStringLiteral("*.txt"), QStringLiteral("txt"));
        // No name chosen: the user is told that nothing was exported and the caller gets false.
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

bool VentanaResumen::ExportaExcel() {
    ErrorScope pila(objectName() + QStringLiteral(" \\ Toolbar1_ButtonClick"));
    try {
        std::unique_ptr<LibroExcel> libro = ctlRes_->AExcel();
        // The control gives no workbook while it is invalidated; this ends without a message.
        if (!libro) return false;
        ExportarExcel::ExportaXLDesdeCtlResumenEmple(std::move(libro));
        return true;
    } catch (...) {
        BarraEstadisticas::AvisarFallo();
        return false;
    }
}

ImpresionResumen::DatosCabecera VentanaResumen::datosImpresion() const {
    ImpresionResumen::DatosCabecera c;
    // The full name is looked up by id; otherwise the text of the selected row is used, which is
    // empty when no row is selected.
    c.empleado = prnNombre ? BaseDatos::NombreApellidos(idEmple()) : empleadoElegido();
    c.departamento = dptos_->currentText();
    c.inicio = inicio();
    c.fin = fin();
    return c;
}

void VentanaResumen::ImprimeMe() {
    // Kept in a variable because constData points into it and must stay valid during the whole
    // call to Imprimir.
    const QByteArray procedimiento = (objectName() + QStringLiteral(" \\ ImprimeMe")).toUtf8();
    ImpresionResumen::Imprimir(ctlRes_->resumen(), datosImpresion(),
                               procedimiento.constData());
}

void VentanaResumen::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

void VentanaResumen::closeEvent(QCloseEvent* e) {
    Utilidades::RestStatusBar();
    // With WA_DeleteOnClose the object is deleted later, from the event loop. Leaving the register
    // now keeps a closed window from being listed in the meantime.
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
