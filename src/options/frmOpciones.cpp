/*
 * Builds and runs the modal options dialog: three pages in a stacked widget under a strip of
 * imitation tabs. The constructor creates the pages, fills them with cargar and only then calls
 * conectarMarcas, so that loading does not count as a change; later edits set flags in marcas_.
 * CerrarGuardando collects the controls with valores, checks the review-rows box and passes
 * values, flags and page to ConjuntoOpciones::Guardar, and the dialog closes only when the answer
 * is Guardado. The posts list lives in its own model and receives new rows through a callback
 * given to DlgTipo.
 */
#include "options/frmOpciones.h"

#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/Varios.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/clsErrores.h"
#include "core/modHTMLHelp.h"
#include "database/BaseDatosTiposTurno.h"
#include "options/ModeloPuestos.h"
#include "options/TiraPaginas.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "rules/Revisiones.h"
#include "shifttypes/DlgTipo.h"
#include "mainwindow/VentanasColocacion.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <QStyle>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor FondoOpciones(0xE5, 0xEC, 0xF2); // &H00F2ECE5

// The caption is decoded as UTF-8 because it may carry accents, as in "miércoles"; the object name
// is plain ASCII.
QCheckBox* casilla(QWidget* padre, const char* nombre, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

QRadioButton* opcion(QWidget* padre, const char* nombre, const char* texto) {
    auto* r = new QRadioButton(QString::fromUtf8(texto), padre);
    r->setObjectName(QString::fromLatin1(nombre));
    return r;
}

// A number box changed only by its arrows (or the arrow keys), within its
// range and by its step. A stored value outside the range is still shown as
// it is (for the dialog to refuse); the first step brings it back inside.
class NumeroConFlechas : public QSpinBox {
public:
    // The limits are kept apart from QSpinBox's own range because mostrar may widen that range.
    NumeroConFlechas(QWidget* padre, int minimo, int maximo) : QSpinBox(padre), minimo_(minimo), maximo_(maximo) {
        setRange(minimo, maximo);
    }
    // With limits 10 to 100 and a stored 500, the range becomes 10 to 500 and the box shows 500.
    // Without the widening, setValue would silently cut it to 100 and there would be nothing left
    // to refuse.
    void mostrar(int valor) {
        setRange(std::min(valor, minimo_), std::max(valor, maximo_));
        setValue(valor);
    }
    void stepBy(int pasos) override {
        // The new value is worked out before the range is restored. From 500, with limits 10 to
        // 100 and a step of 10, one step down gives 490, clamped to 100. Restoring the range first
        // would cut the value to 100 and then step on to 90.
        const int v = std::clamp(value() + pasos * singleStep(), minimo_, maximo_);
        setRange(minimo_, maximo_);
        setValue(v);
    }

private:
    int minimo_, maximo_;
};

NumeroConFlechas* numeroConFlechas(QWidget* padre, const char* nombre, int minimo, int maximo, int paso) {
    auto* s = new NumeroConFlechas(padre, minimo, maximo);
    s->setObjectName(QString::fromLatin1(nombre));
    s->setSingleStep(paso);
    s->setAlignment(Qt::AlignCenter);
    // Only the inner text field is made read-only. Making the spin box itself read-only would
    // disable its arrows as well.
    if (auto* e = s->findChild<QLineEdit*>()) e->setReadOnly(true);
    return s;
}

QLabel* titulo(QWidget* padre, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmOpciones::frmOpciones(QWidget* parent) : QDialog(parent) {
    Ventanas::CentrarAlCargar(this);
    ErrorScope scope("frmOpciones \\ Form_Load");
    setObjectName(QStringLiteral("frmOpciones"));
    setWindowTitle(QStringLiteral("Opciones"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::OpcionesGenerales);
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FondoOpciones);
    setPalette(pal);

    // The pages under a strip that looks like tabs: a click shows a page; the
    // strip takes no keyboard input.
    tira_ = new TiraPaginas(this);
    tabs_ = new QStackedWidget(this);
    tabs_->setObjectName(QStringLiteral("Pestanas"));
    // The order of these three calls fixes the page numbers 0, 1 and 2. The strip, the help
    // topics, glbTabOpciones and the jump to page 1 in FilasAceptables all rely on it.
    tabs_->addWidget(crearGenerales());
    tabs_->addWidget(crearRevision());
    tabs_->addWidget(crearImprimir());
    // A click travels from the strip to the stack and comes back as currentChanged, which repaints
    // the strip. Page changes made by code therefore move the strip too, and the circle ends there
    // because seleccionar emits nothing.
    connect(tira_, &TiraPaginas::pulsada, tabs_, &QStackedWidget::setCurrentIndex);
    connect(tabs_, &QStackedWidget::currentChanged, tira_, &TiraPaginas::seleccionar);
    // The pages in the dialog's own colour.
    for (int i = 0; i < tabs_->count(); ++i) {
        QWidget* hoja = tabs_->widget(i);
        hoja->setPalette(pal);
        hoja->setAutoFillBackground(true);
    }

    auto* ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancelar_ = cancelar;
    auto* ayuda = new QPushButton(QStringLiteral("A&yuda"), this);
    ayuda->setObjectName(QStringLiteral("cmdAyuda"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them. With these settings Enter does not close the dialog.
    for (QPushButton* b : {ok, cancelar, ayuda}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ok, &QPushButton::clicked, this, [this] { CerrarGuardando(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The help topic follows the page shown: 11 for the first, 12 for the second, 13 for the
    // third.
    connect(ayuda, &QPushButton::clicked, this, [this] { modHTMLHelp::MuestraAyuda(11 + pagina()); });

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    botones->addWidget(ayuda);
    // The strip at the inner area's top and left edges, the pages 500 twips
    // down.
    auto* capas = new QVBoxLayout(this);
    // The layout's own margins are handed to the button row, so the strip and the pages can touch
    // the edges while the buttons keep their distance.
    const QMargins m = capas->contentsMargins();
    capas->setContentsMargins(0, 0, 0, m.bottom());
    capas->setSpacing(0);
    capas->addWidget(tira_);
    capas->addWidget(tabs_);
    botones->setContentsMargins(m.left(), m.top(), m.right(), 0);
    capas->addLayout(botones);

    // The order matters: the controls are filled and the page chosen while no change signal is
    // connected yet, so marcas_ is not touched by either.
    cargar(ConjuntoOpciones::Cargar());
    // A remembered page outside 0 to 2 is ignored and the first page stays.
    if (glbTabOpciones >= 0 && glbTabOpciones <= 2) tabs_->setCurrentIndex(glbTabOpciones);
    conectarMarcas();
}

QWidget* frmOpciones::crearGenerales() {
    // The page is created without a parent; the stacked widget takes ownership when the
    // constructor adds it.
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("picGenerales"));
    auto* g = new QGridLayout(p);

    auto* festivos = new QGroupBox(QStringLiteral("Festivos semanales"), p);
    auto* lf = new QGridLayout(festivos);
    // Here the week starts on Sunday, index 0, unlike the posts list, whose first weekday is
    // Monday. The index is also the position in festSem.
    const char* dias[] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
    for (int i = 0; i < 7; ++i) {
        chkFestSem_[std::size_t(i)] = casilla(festivos, "chkFestSem", dias[i]);
        // All seven boxes share one object name, so the property is what tells them apart.
        chkFestSem_[std::size_t(i)]->setProperty("indice", i);
        // The boxes run down four rows and then start a second column: viernes, index 5, goes to
        // row 1, column 1.
        lf->addWidget(chkFestSem_[std::size_t(i)], i % 4, i / 4);
    }

    auto* redondeo = new QGroupBox(QStringLiteral("Redondeo minutos al introducir horarios"), p);
    auto* lr = new QHBoxLayout(redondeo);
    optRedondeo_ = new QButtonGroup(this);
    const char* ayudas[] = {"5 minutos", "10 minutos", "15 minutos (opción por defecto)", "30 minutos"};
    for (int i = 0; i < 4; ++i) {
        const int paso = ConjuntoOpciones::PasosRedondeo[i];
        auto* r = new QRadioButton(QString::number(paso), redondeo);
        r->setObjectName(QStringLiteral("optRedondeo%1").arg(i));
        r->setToolTip(QString::fromUtf8(ayudas[i]));
        // The minutes themselves serve as the button's id, so cargar finds the button by the
        // stored value and valores reads the value back without a table. The tooltips above must
        // keep the order of PasosRedondeo.
        optRedondeo_->addButton(r, paso);
        lr->addWidget(r);
    }

    auto* noche = new QGroupBox(QStringLiteral("Inicio y fin del periodo nocturno"), p);
    auto* ln = new QHBoxLayout(noche);
    cmbIniNoche_ = new QComboBox(noche);
    cmbIniNoche_->setObjectName(QStringLiteral("cmbIniNoche"));
    // The combo boxes are filled from the same lists that cargar searches, so an index found there
    // is also the index in the box.
    cmbIniNoche_->addItems(ConjuntoOpciones::EntradasIniNoche());
    cmbFinNoche_ = new QComboBox(noche);
    cmbFinNoche_->setObjectName(QStringLiteral("cmbFinNoche"));
    cmbFinNoche_->addItems(ConjuntoOpciones::EntradasFinNoche());
    ln->addWidget(cmbIniNoche_);
    ln->addWidget(cmbFinNoche_);

    auto* inicio = new QGroupBox(QStringLiteral("Formulario de inicio"), p);
    auto* li = new QHBoxLayout(inicio);
    cmbFrmInicio_ = new QComboBox(inicio);
    cmbFrmInicio_->setObjectName(QStringLiteral("cmbFrmInicio"));
    cmbFrmInicio_->addItems(ConjuntoOpciones::EntradasFrmInicio());
    li->addWidget(cmbFrmInicio_);

    chkMostrarTips_ = casilla(p, "ChkMostrarTips", "Mostrar sugerencias al inicio");
    chkAutoBackUp_ = casilla(p, "chkAutoBackUp", "Hacer copia de seguridad automática al abrir una empresa");
    txtDiasEliminar_ = numeroConFlechas(p, "txtDiasEliminar", ConjuntoOpciones::DiasMin, ConjuntoOpciones::DiasMax, 1);
    auto* dias2 = new QHBoxLayout;
    dias2->addWidget(new QLabel(QStringLiteral("Eliminar copias de seguridad automáticas y archivos temporales pasados"), p));
    dias2->addWidget(txtDiasEliminar_);
    dias2->addWidget(new QLabel(QStringLiteral("días"), p));
    dias2->addStretch();
    chkGuardarSiempre_ = casilla(p, "chkGuardarSiempre", "Guardar siempre los cambios al cerrar (no preguntar)");
    chkCopiarDptos_ = casilla(p, "chkCopiarDptos", "Copia&r departamentos trabajados al pegar y arrastrar turnos");
    chkGenDptos_ = casilla(p, "chkGenDptos", "Generación automática: Asignar Dptos por defecto al generar");

    g->addWidget(inicio, 0, 0);
    g->addWidget(festivos, 0, 1, 3, 1);
    g->addWidget(redondeo, 1, 0);
    g->addWidget(noche, 2, 0);
    // The groups above occupy rows 0 to 2. The counter places the rest one under another and ends
    // on an empty row, which takes the spare height.
    int fila = 3;
    for (QWidget* w : std::initializer_list<QWidget*>{chkMostrarTips_, chkAutoBackUp_}) g->addWidget(w, fila++, 0, 1, 2);
    g->addLayout(dias2, fila++, 0, 1, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{chkGuardarSiempre_, chkCopiarDptos_, chkGenDptos_})
        g->addWidget(w, fila++, 0, 1, 2);
    g->setRowStretch(fila, 1);
    return p;
}

QWidget* frmOpciones::crearRevision() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("PicRevisionStats"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(titulo(p, "Reglas de Revisión"));
    chkDiaSig_ = casilla(p, "ChkDiaSigEspecialRev", "Permitir trabajar al día siguiente de un turno especial");
    auto* comprobar = new QPushButton(QStringLiteral("Comprobar.."), p);
    comprobar->setObjectName(QStringLiteral("cmdComprobarDiaSig"));
    comprobar->setToolTip(QStringLiteral("Comprobar días en los que se trabaja al día siguiente de un turno especial"));
    // Like the buttons at the foot, this one must not become the one that Enter presses.
    comprobar->setAutoDefault(false);
    connect(comprobar, &QPushButton::clicked, this, [this] { cmdComprobarDiaSig_Click(); });
    auto* diaSig = new QHBoxLayout;
    diaSig->addWidget(chkDiaSig_);
    diaSig->addWidget(comprobar);
    diaSig->addStretch();
    v->addLayout(diaSig);
    chkTramosContiguos_ = casilla(p, "ChkTramosContiguosRev", "Tramos contiguos al revisar.");
    chkTramosContiguos_->setToolTip(QStringLiteral("Considerar tramos contiguos como uno sólo al revisar"));
    v->addWidget(chkTramosContiguos_);
    txtFilasMax_ = numeroConFlechas(p, "TxtFilasMaxRev", ConjuntoOpciones::FilasMin, ConjuntoOpciones::FilasMax,
                                    ConjuntoOpciones::FilasPaso);
    // The filter lets the dialog see the keys typed in this box and the moment the focus leaves
    // it.
    txtFilasMax_->installEventFilter(this);
    auto* filas = new QHBoxLayout;
    filas->addWidget(new QLabel(QStringLiteral("Numero máximo de filas devueltas:"), p));
    filas->addWidget(txtFilasMax_);
    filas->addStretch();
    v->addLayout(filas);

    v->addWidget(new QLabel(QStringLiteral("Puestos mínimos diarios"), p));
    // A view does not take ownership of its model or its delegates, so the dialog owns the model
    // and the view is made parent of the delegate.
    modelo_ = new ModeloPuestos(this);
    puestos_ = new VistaPuestos(p);
    puestos_->setObjectName(QStringLiteral("PicPuestos"));
    puestos_->setModel(modelo_);
    puestos_->setItemDelegateForColumn(ModeloPuestos::ColNum, new DelegadoNumeroPuestos(puestos_));
    puestos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    puestos_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key on a number starts editing it, as do a double click, the edit key and a click
    // on a row already selected. Cells that are not editable ignore these.
    puestos_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    puestos_->verticalHeader()->hide();
    puestos_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    puestos_->horizontalHeader()->setSectionResizeMode(ModeloPuestos::ColTipo, QHeaderView::Stretch);
    // The number column as wide as its longest number (three digits) or its
    // heading, whatever the font.
    {
        const int margen = 2 * (puestos_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, puestos_) + 1);
        const int cifras = puestos_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + margen + 8;
        const int cabecera = puestos_->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Nº")) + 16;
        // The column has to leave the ResizeToContents mode set for all sections above, or the
        // header would go on choosing the width itself and the computed one would not hold.
        puestos_->horizontalHeader()->setSectionResizeMode(ModeloPuestos::ColNum, QHeaderView::Fixed);
        puestos_->horizontalHeader()->resizeSection(ModeloPuestos::ColNum, std::max(cifras, cabecera));
    }
    // Rows 375 twips apart, in a window of 1575 (a little over four rows)
    // under the headings; a fifth row brings the scroll bar. 15 twips to the
    // pixel.
    puestos_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The rows come to 25 pixels. The minimum is lowered first so that a larger one from the style
    // does not prevail.
    puestos_->verticalHeader()->setMinimumSectionSize(375 / 15);
    puestos_->verticalHeader()->setDefaultSectionSize(375 / 15);
    puestos_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The rows get 105 pixels, room for 4.2 of them; the heading and the frame on both sides are
    // added because the fixed height covers the whole widget.
    puestos_->setFixedHeight(1575 / 15 + puestos_->horizontalHeader()->sizeHint().height() + 2 * puestos_->frameWidth());
    auto* nuevo = new QToolButton(p);
    nuevo->setObjectName(QStringLiteral("ImgNuevoPuestos"));
    nuevo->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    nuevo->setToolTip(QStringLiteral("Nuevo"));
    auto* eliminar = new QToolButton(p);
    eliminar->setObjectName(QStringLiteral("ImgEliminarPuestos"));
    eliminar->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    eliminar->setToolTip(QStringLiteral("Eliminar"));
    connect(nuevo, &QToolButton::clicked, this, [this] { ImgNuevoPuestos_Click(); });
    connect(eliminar, &QToolButton::clicked, this, [this] { ImgEliminarPuestos_Click(); });
    auto* imagenes = new QVBoxLayout;
    imagenes->addWidget(nuevo);
    imagenes->addWidget(eliminar);
    imagenes->addStretch();
    auto* lista = new QHBoxLayout;
    lista->addLayout(imagenes);
    lista->addWidget(puestos_, 1);
    v->addLayout(lista);

    v->addWidget(titulo(p, "Estadísticas"));
    chkMostrarNombre_ = casilla(p, "ChkMostrarNombre", "Mostrar el Nombre en vez del Apodo en los resultados");
    v->addWidget(chkMostrarNombre_);
    v->addWidget(new QLabel(QStringLiteral("Al hacer doble clic en la fila:"), p));
    // These two are the only radio buttons placed directly on this page, and sharing a parent
    // makes them exclude each other without a button group.
    optDobleClicStats_ = opcion(p, "OptDobleClicStats", "Mostrar estadísticas del empleado");
    optDobleClicTurnos_ = opcion(p, "OptDobleClicTurnos", "Mostrar turnos del empleado");
    auto* dobleClic = new QHBoxLayout;
    dobleClic->addWidget(optDobleClicStats_);
    dobleClic->addWidget(optDobleClicTurnos_);
    dobleClic->addStretch();
    v->addLayout(dobleClic);
    chkEspecialesTodasFest_ =
        casilla(p, "ChkEspecialesTodasFest", "Turnos especiales: considerar todas las horas festivas o laborables.");
    v->addWidget(chkEspecialesTodasFest_);
    return p;
}

QWidget* frmOpciones::crearImprimir() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("PicImprimirExportar"));
    auto* v = new QVBoxLayout(p);
    auto* imprimir = new QGroupBox(QStringLiteral("Imprimir"), p);
    auto* li = new QGridLayout(imprimir);
    li->addWidget(new QLabel(QStringLiteral("Interlineado"), imprimir), 0, 0);
    auto* interlinea = new QButtonGroup(imprimir);
    optEstrecho_ = opcion(imprimir, "OptInterlineaEstrecho", "Estrecho");
    optNormal_ = opcion(imprimir, "OptInterlineaNormal", "Normal");
    optAncho_ = opcion(imprimir, "OptInterlineaAncho", "Ancho");
    int c = 1;
    // The column counter starts at 1 because the "Interlineado" label fills column 0.
    for (QRadioButton* r : {optEstrecho_, optNormal_, optAncho_}) {
        interlinea->addButton(r);
        li->addWidget(r, 0, c++);
    }
    chkFechaImpresion_ = casilla(imprimir, "ChkFechaImpresion", "Mostrar fecha de impresión");
    chkRecordarPie_ = casilla(imprimir, "ChkRecordarPie", "Utilizar último pie de página");
    li->addWidget(chkFechaImpresion_, 1, 0, 1, 4);
    li->addWidget(chkRecordarPie_, 2, 0, 1, 4);
    v->addWidget(imprimir);

    auto* exportar = new QGroupBox(QStringLiteral("Exportar"), p);
    auto* le = new QVBoxLayout(exportar);
    auto* texto = new QGroupBox(QStringLiteral("Texto"), exportar);
    auto* lt = new QVBoxLayout(texto);
    // This pair has its own group box as parent, so choosing one here does not affect the line
    // spacing buttons.
    optExportAncho_ = opcion(texto, "OptExportAncho", "Separación con ancho fijo");
    optExportTabs_ = opcion(texto, "optExportTabs", "Separación con tabulaciones");
    chkExportCabeceras_ = casilla(texto, "chkExportCabeceras", "Incluir cabeceras");
    lt->addWidget(optExportAncho_);
    lt->addWidget(optExportTabs_);
    lt->addWidget(chkExportCabeceras_);
    le->addWidget(texto);
    auto* html = new QGroupBox(QStringLiteral("HTML"), exportar);
    auto* lh = new QGridLayout(html);
    // The position in this array is the bit in pagsHTML: the main page is 1, the employees page 2
    // and the shifts page 4. Reordering the boxes would change the meaning of stored values.
    chkHTML_ = {casilla(html, "chkHTMLPrincipal", "Página principal"), casilla(html, "chkHTMLEmples", "Página empleados"),
                casilla(html, "chkHTMLTurnos", "Página turnos")};
    for (int i = 0; i < 3; ++i) lh->addWidget(chkHTML_[std::size_t(i)], 0, i);
    lh->addWidget(new QLabel(QStringLiteral("Dónde guardar los archivos"), html), 1, 0, 1, 3);
    txtHTMLDonde_ = new QLineEdit(html);
    txtHTMLDonde_->setObjectName(QStringLiteral("TxtHTMLDonde"));
    // Through the filter the folder is checked again whenever the focus enters or leaves the box.
    txtHTMLDonde_->installEventFilter(this);
    auto* explorar = new QPushButton(QStringLiteral("..."), html);
    explorar->setObjectName(QStringLiteral("cmdHTMLExplorar"));
    explorar->setAutoDefault(false);
    connect(explorar, &QPushButton::clicked, this, [this] { cmdHTMLExplorar_Click(); });
    auto* donde = new QHBoxLayout;
    donde->addWidget(txtHTMLDonde_, 1);
    donde->addWidget(explorar);
    lh->addLayout(donde, 2, 0, 1, 3);
    le->addWidget(html);
    v->addWidget(exportar);
    v->addStretch();
    return p;
}

void frmOpciones::cargar(const ValoresOpciones& v) {
    for (int i = 0; i < 7; ++i) chkFestSem_[std::size_t(i)]->setChecked(v.festSem[std::size_t(i)]);
    // A stored step that matches no button leaves all four unchecked, and valores then answers 0.
    if (QAbstractButton* b = optRedondeo_->button(v.redondeo)) b->setChecked(true);
    // A text missing from its list gives -1, which leaves the combo box with nothing chosen and
    // makes valores read an empty text.
    cmbIniNoche_->setCurrentIndex(int(ConjuntoOpciones::EntradasIniNoche().indexOf(v.iniNoche)));
    cmbFinNoche_->setCurrentIndex(int(ConjuntoOpciones::EntradasFinNoche().indexOf(v.finNoche)));
    cmbFrmInicio_->setCurrentIndex(int(ConjuntoOpciones::EntradasFrmInicio().indexOf(v.frmInicio)));
    chkMostrarTips_->setChecked(v.mostrarTips);
    chkAutoBackUp_->setChecked(v.autoBackUp);
    // The cast holds because numeroConFlechas created both number boxes. Going through mostrar
    // keeps an out-of-range value visible.
    static_cast<NumeroConFlechas*>(txtDiasEliminar_)->mostrar(v.diasEliminar);
    chkGuardarSiempre_->setChecked(v.guardarSiempre);
    chkCopiarDptos_->setChecked(v.copiarDptos);
    chkGenDptos_->setChecked(v.genDptos);

    chkDiaSig_->setChecked(v.diaSigPermitido);
    chkTramosContiguos_->setChecked(v.tramosContiguos);
    static_cast<NumeroConFlechas*>(txtFilasMax_)->mostrar(v.filasMax);
    // ponerFilas resets the model, which clears the selection, so the row is selected afterwards.
    // With three rows the last one, row 2, is chosen; an empty list has none to select.
    modelo_->ponerFilas(v.puestos);
    if (!v.puestos.empty()) puestos_->selectRow(int(v.puestos.size()) - 1);
    chkMostrarNombre_->setChecked(v.mostrarNombre);
    (v.dobleClicStats ? optDobleClicStats_ : optDobleClicTurnos_)->setChecked(true);
    chkEspecialesTodasFest_->setChecked(v.especialesTodasFest);

    (v.interLinea == 30 ? optEstrecho_ : v.interLinea == 210 ? optAncho_ : optNormal_)->setChecked(true);
    chkFechaImpresion_->setChecked(v.printFecha);
    chkRecordarPie_->setChecked(v.recordarPie);
    (v.exportAncho ? optExportAncho_ : optExportTabs_)->setChecked(true);
    chkExportCabeceras_->setChecked(v.exportCabeceras);
    // A value of 5 (binary 101) checks the main page and the shifts page and leaves the employees
    // page unchecked.
    for (int i = 0; i < 3; ++i) chkHTML_[std::size_t(i)]->setChecked(v.pagsHTML & (1 << i));
    txtHTMLDonde_->setText(v.guardarHTML);
    // During loading no signal is connected to the path box, so its colour has to be set by hand.
    ForeColorValidezCarpeta();
}

// Connects every group of controls to the flags that Guardar receives. Each change marks its page,
// and the weekly holidays, the rounding, the night period and the posts also have a flag of their
// own. It must run after cargar, or filling the controls would already mark them as changed.
void frmOpciones::conectarMarcas() {
    auto generales = [this] { marcas_.generales = true; };
    auto revision = [this] { marcas_.revision = true; };
    auto imprimir = [this] { marcas_.imprimir = true; };
    for (int i = 0; i < 7; ++i)
        connect(chkFestSem_[std::size_t(i)], &QCheckBox::toggled, this, [this, i] { chkFestSem_Click(i); });
    // idClicked answers to the user's click and not to setChecked, so a click on the step already
    // chosen marks it as well.
    connect(optRedondeo_, &QButtonGroup::idClicked, this, [this] { marcas_.generales = marcas_.redondeo = true; });
    for (QComboBox* c : {cmbIniNoche_, cmbFinNoche_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { marcas_.generales = marcas_.noche = true; });
    connect(cmbFrmInicio_, &QComboBox::currentIndexChanged, this, generales);
    for (QCheckBox* c : {chkMostrarTips_, chkAutoBackUp_, chkGuardarSiempre_, chkCopiarDptos_, chkGenDptos_})
        connect(c, &QCheckBox::toggled, this, generales);
    connect(txtDiasEliminar_, &QSpinBox::valueChanged, this, generales);

    for (QCheckBox* c : {chkDiaSig_, chkTramosContiguos_, chkMostrarNombre_, chkEspecialesTodasFest_})
        connect(c, &QCheckBox::toggled, this, revision);
    // One button of the pair is enough: choosing the other switches this one off, which also emits
    // toggled.
    connect(optDobleClicStats_, &QRadioButton::toggled, this, revision);
    connect(txtFilasMax_, &QSpinBox::valueChanged, this, [this] {
        marcas_.revision = true;
        // Any new value removes the red of an earlier refusal; the range is checked again when the
        // focus leaves or on Aceptar.
        pintarFilas(false);
    });
    // Any change of the list (a row added, removed or edited) is stored.
    connect(modelo_, &ModeloPuestos::editado, this, [this] { marcas_.revision = marcas_.puestos = true; });

    // optExportTabs needs no connection of its own, since it changes only together with
    // optExportAncho.
    for (QRadioButton* r : {optEstrecho_, optNormal_, optAncho_, optExportAncho_})
        connect(r, &QRadioButton::toggled, this, imprimir);
    for (QCheckBox* c : {chkFechaImpresion_, chkRecordarPie_, chkExportCabeceras_, chkHTML_[0], chkHTML_[1], chkHTML_[2]})
        connect(c, &QCheckBox::toggled, this, imprimir);
    // Each change of the text returns it to the normal colour without looking for the folder, so a
    // half-typed path does not show red. The folder is looked for when the focus enters or leaves
    // the box.
    connect(txtHTMLDonde_, &QLineEdit::textChanged, this, [this] {
        marcas_.imprimir = true;
        QPalette p = txtHTMLDonde_->palette();
        p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        txtHTMLDonde_->setPalette(p);
    });
}

void frmOpciones::chkFestSem_Click(int indice) {
    ErrorScope scope("frmOpciones \\ chkFestSem_Click");
    marcas_.generales = marcas_.festivos = true;
    // Removing a mark cannot break the limit of two, so only a new mark is counted.
    if (!chkFestSem_[std::size_t(indice)]->isChecked()) return;
    int marcados = 0;
    for (QCheckBox* c : chkFestSem_) marcados += c->isChecked() ? 1 : 0;
    if (marcados <= 2) return;
    MsgBox(QStringLiteral("No es posible elegir más de 2 festivos semanales.") + QChar(13) +
               QStringLiteral("Quite las marcas de verificación antes de introducir nuevos festivos."),
           Msg::Information);
    // With domingo and sábado marked, adding lunes makes three and lunes is taken off again. This
    // call emits toggled and so enters the method once more, where the isChecked test ends it.
    chkFestSem_[std::size_t(indice)]->setChecked(false);
}

// Shows the path in red when its folder does not exist. The colour is only a hint: CerrarGuardando
// does not consult it.
void frmOpciones::ForeColorValidezCarpeta() {
    QPalette p = txtHTMLDonde_->palette();
    p.setColor(QPalette::Text, ManejoFicheros::ExisteCarpeta(txtHTMLDonde_->text()) ? palette().color(QPalette::WindowText)
                                                                                   : QColor(Qt::red));
    txtHTMLDonde_->setPalette(p);
}

void frmOpciones::cmdHTMLExplorar_Click() {
    ErrorScope scope("frmOpciones \\ cmdHTMLExplorar_Click");
    try {
        const QString ruta = ManejoFicheros::BrowseForFolder(
            this, QStringLiteral("Elija una carpeta donde guardar los archivos ..."), txtHTMLDonde_->text());
        // An empty path or a folder that does not exist leaves the box as it was.
        if (ruta.isEmpty() || !ManejoFicheros::ExisteCarpeta(ruta)) return;
        txtHTMLDonde_->setText(ruta);
        // This has to follow setText, whose textChanged signal resets the colour.
        ForeColorValidezCarpeta();
    } catch (...) {
        manejarYSeguir();
    }
}

void frmOpciones::pintarFilas(bool rechazo) {
    // An empty style sheet gives the box back its normal look.
    txtFilasMax_->setStyleSheet(rechazo ? QStringLiteral("QSpinBox { background: red; }") : QString());
}

// The review-rows box refuses a value outside its range: red, the prompt,
// and the focus back in it on its own page. Asked both when the focus leaves
// the box and by Aceptar; while the prompt shows a second ask only refuses.
bool frmOpciones::FilasAceptables() {
    ErrorScope scope("frmOpciones \\ txtFilasmaxRev_Validate");
    const QString rechazo = ConjuntoOpciones::RechazoFilasMax(txtFilasMax_->value());
    if (rechazo.isEmpty()) {
        pintarFilas(false);
        return true;
    }
    // The message box runs its own event loop, and the focus changes around it can bring a second
    // request here. The flag refuses that request without a second message.
    if (avisandoFilas_) return false;
    avisandoFilas_ = true;
    // The box can take the focus only when its page is showing, so the page is changed first.
    tabs_->setCurrentIndex(1);
    pintarFilas(true);
    txtFilasMax_->setFocus(Qt::OtherFocusReason);
    MsgBox(rechazo, Msg::Information);
    // The focus is asked for again once the message is gone, and the flag is lowered only after
    // that, so these focus changes do not start another check.
    txtFilasMax_->setFocus(Qt::OtherFocusReason);
    avisandoFilas_ = false;
    return false;
}

bool frmOpciones::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == txtHTMLDonde_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        ForeColorValidezCarpeta();
    // Only a key for which txtFilasMax_KeyPress answers true is swallowed; the others go on to the
    // spin box.
    if (objeto == txtFilasMax_ && e->type() == QEvent::KeyPress && txtFilasMax_KeyPress(*static_cast<QKeyEvent*>(e)))
        return true;
    // Leaving the review-rows box checks it, unless the planner cancels or
    // only another window took the keyboard.
    if (objeto == txtFilasMax_ && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        // The check waits for a zero timer because the widget that receives the focus is not
        // settled yet during FocusOut. By the time it runs, focusWidget tells whether the planner
        // went to Cancelar.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && !avisandoFilas_)
            QTimer::singleShot(0, this, [this] {
                // Besides Cancelar, a dialog already closed or another modal window on top drops
                // the check. With the dialog as context object, the timer does nothing once the
                // dialog is destroyed.
                if (isVisible() && QApplication::focusWidget() != cmdCancelar_ && QApplication::activeModalWidget() == this)
                    FilasAceptables();
            });
    }
    return QDialog::eventFilter(objeto, e);
}

// The review-rows box takes only its arrows: any other character but a digit
// or backspace clicks, and Enter is swallowed after its click.
bool frmOpciones::txtFilasMax_KeyPress(const QKeyEvent& k) {
    ErrorScope scope("frmOpciones \\ txtFilasmaxRev_KeyPress");
    const bool intro = k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
    const QString t = k.text();
    // An "a" clicks; a "5" does not, nor does backspace, whose text is not printable. The digit
    // still changes nothing, because the inner field is read-only.
    if (intro || (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit())) Varios::Sonido(0);
    return intro;
}

int frmOpciones::pagina() const { return tabs_->currentIndex(); }

// Reads the controls back into the structure that cargar shows, so an option added to one of the
// two methods needs its line in the other.
ValoresOpciones frmOpciones::valores() const {
    ValoresOpciones v;
    for (int i = 0; i < 7; ++i) v.festSem[std::size_t(i)] = chkFestSem_[std::size_t(i)]->isChecked();
    // checkedId is -1 when no button is checked; that is turned into 0.
    v.redondeo = optRedondeo_->checkedId() > 0 ? optRedondeo_->checkedId() : 0;
    v.iniNoche = cmbIniNoche_->currentText();
    v.finNoche = cmbFinNoche_->currentText();
    v.frmInicio = cmbFrmInicio_->currentText();
    v.mostrarTips = chkMostrarTips_->isChecked();
    v.autoBackUp = chkAutoBackUp_->isChecked();
    v.diasEliminar = txtDiasEliminar_->value();
    v.guardarSiempre = chkGuardarSiempre_->isChecked();
    v.copiarDptos = chkCopiarDptos_->isChecked();
    v.genDptos = chkGenDptos_->isChecked();
    v.diaSigPermitido = chkDiaSig_->isChecked();
    v.tramosContiguos = chkTramosContiguos_->isChecked();
    v.filasMax = txtFilasMax_->value();
    v.puestos = modelo_->filas();
    v.mostrarNombre = chkMostrarNombre_->isChecked();
    v.dobleClicStats = optDobleClicStats_->isChecked();
    v.especialesTodasFest = chkEspecialesTodasFest_->isChecked();
    // Narrow is 30, wide is 210 and anything else is written as 90. cargar likewise shows any
    // value other than 30 and 210 as normal.
    v.interLinea = optEstrecho_->isChecked() ? 30 : optAncho_->isChecked() ? 210 : 90;
    v.printFecha = chkFechaImpresion_->isChecked();
    v.recordarPie = chkRecordarPie_->isChecked();
    v.exportAncho = optExportAncho_->isChecked();
    v.exportCabeceras = chkExportCabeceras_->isChecked();
    v.pagsHTML = 0;
    // Main page and shifts page checked give 1 | 4 = 5.
    for (int i = 0; i < 3; ++i) v.pagsHTML |= chkHTML_[std::size_t(i)]->isChecked() ? (1 << i) : 0;
    v.guardarHTML = txtHTMLDonde_->text();
    return v;
}

// Answers whether the dialog was stored and closed, which cmdComprobarDiaSig_Click passes on. A
// refused row count or any result other than Guardado leaves the dialog open with its contents.
bool frmOpciones::CerrarGuardando() {
    const ValoresOpciones v = valores();
    if (!FilasAceptables()) return false;
    if (ConjuntoOpciones::Guardar(v, marcas_, pagina()) != ConjuntoOpciones::Resultado::Guardado) return false;
    accept();
    return true;
}

void frmOpciones::ImgNuevoPuestos_Click() {
    ErrorScope scope("frmOpciones \\ ImgNuevoPuestos_Click");
    marcas_.revision = marcas_.puestos = true;
    try {
        glbModoDlgTipo = 3;
        // The callback is held by the DlgTipo class and captures this dialog, so it is removed on
        // both ways out, normal and by exception. Left in place, it could later be called for a
        // dialog that no longer exists.
        DlgTipo::ponerAccionPuestos([this] { AddTipo(); });
        DlgTipo dlg(this);
        dlg.exec();
        DlgTipo::ponerAccionPuestos({});
    } catch (...) {
        DlgTipo::ponerAccionPuestos({});
        manejarYSeguir();
    }
}

void frmOpciones::AddTipo() {
    ErrorScope scope("frmOpciones \\ AddTipo");
    // Takes the shift type from glbIdTipoDiaElegido, which must be set before the callback runs.
    // The row starts with one post on every weekday, and anadir emits editado, which marks the
    // posts as changed.
    const int fila = modelo_->anadir(PuestosOpciones::NuevaFila(glbConexion, glbIdTipoDiaElegido));
    puestos_->selectRow(fila);
    puestos_->scrollTo(modelo_->index(fila, 0));
    puestos_->setFocus();
}

void frmOpciones::ImgEliminarPuestos_Click() {
    ErrorScope scope("frmOpciones \\ ImgEliminarPuestos_Click");
    const QModelIndexList elegidas = puestos_->selectionModel()->selectedRows();
    if (elegidas.isEmpty()) return;
    const int fila = elegidas.front().row();
    modelo_->quitar(fila);
    const int n = modelo_->rowCount();
    if (n == 0) return;
    // The row that followed the removed one has moved into its place and is selected. Removing row
    // 1 of four selects the new row 1; removing row 3, the last, leaves three rows and selects row
    // 2.
    puestos_->selectRow(fila < n ? fila : n - 1);
    puestos_->setFocus();
}

// Reviews every shift of the company against the rule of work on the day
// after a special shift. The results window shows only once this dialog is
// gone, so with findings it closes first, storing or not as the planner says.
void frmOpciones::cmdComprobarDiaSig_Click() {
    ErrorScope scope("frmOpciones \\ cmdComprobarDiaSig_Click");
    const int primero = BaseDatos::PrimerTurno();
    const int ultimo = BaseDatos::UltimoTurno();
    // A first day of 0 means there are no shifts, so there is nothing to review.
    if (primero == 0) {
        MsgBox(QStringLiteral("Aún no hay ningún turno en esta empresa."), Msg::Information);
        return;
    }
    Regla regla;
    regla.tipo = 22;
    // The function passed in answers whether this dialog is closing: true after reject, and
    // otherwise whatever CerrarGuardando answers, which is false when a value was refused or the
    // options were not stored.
    const ResultadoRevision r = Revisiones::Revisar({regla}, primero, ultimo, [this] {
        const int respuesta =
            MsgBox(QStringLiteral("Ha de cerrarse este formulario para mostrar los días incompletos\n"
                                  "¿Quiere guardar los cambios realizados en las opciones de este formulario?"),
                   Msg::YesNo | Msg::Question);
        if (respuesta != Msg::Yes) {
            reject();
            return true;
        }
        // A refused value keeps the dialog open with everything typed in it;
        // the results wait for the next check.
        return CerrarGuardando();
    });
    // This still runs after the dialog has closed, since reject and accept hide it without
    // destroying it. Errors take precedence, and the message that no shift breaks the rule needs
    // both an empty result and a review that was not stopped.
    if (!r.errores.isEmpty())
        MsgBox(QStringLiteral("No se pudieron revisar estas reglas:\n") + r.errores.join(QLatin1Char('\n')),
               Msg::Exclamation);
    else if (r.filas.empty() && !r.detenida)
        MsgBox(QStringLiteral("Revisión efectuada: No hay turnos que incumplan la regla."), Msg::Information);
}
