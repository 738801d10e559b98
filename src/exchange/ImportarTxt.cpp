#include "exchange/ImportarTxt.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ImportarOrigen.h"
#include "companyfiles/MenusEstados.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/ContextosAyuda.h"
#include "core/Imagenes.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosColecciones.h"
#include "core/clsErrores.h"
#include "exchange/EscrituraImportacion.h"
#include "exchange/ModeloVistaPrevia.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kApodoVentana = 4;
constexpr int AyudaImportar = ContextosAyuda::ImportarEmpleadosTexto;
const QString kSaltoVentana = QStringLiteral("\r\n");

// Twips as pixels of a 96-dpi screen: the preview's columns are 1200 to 4200
// twips wide.
constexpr int Twips(int t) {
    return t * 96 / 1440;
}
// Rows measured for the column widths: enough to see the file's shape.
constexpr std::size_t FilasMedidas = 2000;

} // namespace

void ImportarTxt::Mostrar(const QString& archivo) {
    ErrorScope pila("ImportarTxt \\ Form_Load");
    const ArchivoImportacion::Lectura l = ArchivoImportacion::leer(archivo);
    if (!l.rechazo.isEmpty()) {
        MsgBox(l.rechazo, Msg::Exclamation);
        Importar::CierreImportacion();
        return;
    }
    auto datos = std::make_unique<ImportacionTexto>(l.bytes);
    if (!datos->esTexto()) {
        MsgBox(QStringLiteral("El archivo no es un archivo de texto:") + kSaltoVentana + archivo, Msg::Exclamation);
        Importar::CierreImportacion();
        return;
    }
    bool importado = false;
    {
        ImportarTxt ventana(archivo, std::move(datos), ventanaPropietaria());
        importado = ventana.exec() == QDialog::Accepted;
    }
    if (!Menus::HayEmpleados()) Utilidades::CerrarFormularios();
    Importar::CierreImportacion();
    if (importado) BaseDatos::Actualizar();
}

ImportarTxt::ImportarTxt(const QString& archivo, std::unique_ptr<ImportacionTexto> datos, QWidget* parent)
    : QDialog(parent), archivo_(archivo), datos_(std::move(datos)) {
    setObjectName(QStringLiteral("ImportarTxt"));
    setWindowTitle(QStringLiteral("Importar empleados"));
    modHTMLHelp::PonerContexto(this, AyudaImportar);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(fondo);
    resize(Twips(10000), Twips(6000));

    auto* raiz = new QVBoxLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Elija el tipo de formato que mejor describa la forma de los datos:"), this);
    QFont negrita = label1->font();
    negrita.setBold(true);
    label1->setFont(negrita);
    raiz->addWidget(label1);

    auto* formato = new QGridLayout;
    optDelimitado_ = new QRadioButton(
        QStringLiteral("&Delimitados    - Caracteres como la tabulacion o comas separan los campos"), this);
    optFijo_ = new QRadioButton(
        QStringLiteral("&Ancho fijo      - Los campos están alineados en columnas separadas por espacios"), this);
    formato->addWidget(optDelimitado_, 0, 0);
    formato->addWidget(optFijo_, 1, 0);
    label2_ = new QLabel(QStringLiteral("De&limitador"), this);
    cmbDelimitador_ = new QComboBox(this);
    cmbDelimitador_->setEditable(true);
    cmbDelimitador_->addItems(TablaImportacion::nombresDelimitadores());
    cmbDelimitador_->setCurrentIndex(0);
    label2_->setBuddy(cmbDelimitador_);
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setPixmap(Imagenes::Cargar(QStringLiteral("Monigote")));
    // The picture stands in the place of the delimiter, and the place keeps
    // its width in both formats, so that the options' texts fit in either.
    formato->addWidget(label2_, 0, 1);
    formato->addWidget(cmbDelimitador_, 1, 1);
    formato->addWidget(image1_, 0, 1, 2, 1, Qt::AlignCenter);
    for (QWidget* w : std::initializer_list<QWidget*>{label2_, cmbDelimitador_, image1_}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    formato->setColumnStretch(0, 1);
    raiz->addLayout(formato);

    auto* fila = new QHBoxLayout;
    auto* label3 = new QLabel(QStringLiteral("Co&menzar a importar en la fila"), this);
    txtFila1_ = new QSpinBox(this);
    txtFila1_->setRange(1, 20);
    txtFila1_->setAlignment(Qt::AlignCenter);
    // The first row changes by its arrows only.
    if (auto* e = txtFila1_->findChild<QLineEdit*>()) e->setReadOnly(true);
    label3->setBuddy(txtFila1_);
    fila->addWidget(label3);
    fila->addWidget(txtFila1_);
    fila->addStretch();
    auto* label6 = new QLabel(QStringLiteral("C&odificación"), this);
    cmbCodificacion_ = new QComboBox(this);
    for (int i = 0; i < ArchivoImportacion::NumCodificaciones; ++i) {
        const auto c = ArchivoImportacion::Codificacion(i);
        QString texto = ArchivoImportacion::nombre(c);
        if (c == ArchivoImportacion::Codificacion::Automatica)
            texto += QStringLiteral(" (") + ArchivoImportacion::nombre(datos_->detectada()) + QLatin1Char(')');
        cmbCodificacion_->addItem(texto);
    }
    label6->setBuddy(cmbCodificacion_);
    fila->addWidget(label6);
    fila->addWidget(cmbCodificacion_);
    raiz->addLayout(fila);
    // The two lines over the preview wrap rather than widen the window.
    for (const QString& texto :
         {QStringLiteral("Vista previa del modo en que se situarán los datos en las columnas. "
                         "Puede cambiar el campo de una columna u omitirla:"),
          QStringLiteral("También puede combinar una columna con la anterior si el tipo de formato es \"Ancho fijo\"")}) {
        auto* l = new QLabel(texto, this);
        l->setWordWrap(true);
        raiz->addWidget(l);
    }

    // The field choices stand in a strip above the preview's columns and
    // move with them.
    tira_ = new QWidget(this);
    for (int k = 0; k < TablaImportacion::NumColumnas; ++k) {
        auto* c = new QComboBox(tira_);
        c->setObjectName(QStringLiteral("cmbCampo%1").arg(k));
        cmbCampo_[std::size_t(k)] = c;
        connect(c, &QComboBox::activated, this, [this, k, c](int i) { cmbCampo_Click(k, c->itemData(i).toInt()); });
    }
    tira_->setFixedHeight(cmbCampo_[0]->sizeHint().height());
    raiz->addWidget(tira_);
    modelo_ = new ModeloVistaPrevia(this);
    vista_ = new SinBusqueda<QTableView>(this);
    vista_->setModel(modelo_);
    vista_->horizontalHeader()->hide();
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    vista_->verticalHeader()->setDefaultSectionSize(vista_->fontMetrics().height() + 4);
    raiz->addWidget(vista_, 1);
    connect(vista_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocarCombos(); });
    connect(vista_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { colocarCombos(); });
    // The row numbers' width moves the columns when the rows change.
    connect(vista_->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { colocarCombos(); });

    auto* botones = new QHBoxLayout;
    auto* cmdOK = new QPushButton(QStringLiteral("&Importar"), this);
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    botones->addWidget(cmdOK);
    botones->addStretch();
    botones->addWidget(cmdCancel);
    raiz->addLayout(botones);

    connect(optDelimitado_, &QRadioButton::clicked, this, &ImportarTxt::optDelimitado_Click);
    connect(optFijo_, &QRadioButton::clicked, this, &ImportarTxt::optFijo_Click);
    connect(cmbDelimitador_, &QComboBox::activated, this,
            [this](int i) { cmbDelimitador_Click(cmbDelimitador_->itemText(i)); });
    connect(cmbCodificacion_, &QComboBox::activated, this, &ImportarTxt::cmbCodificacion_Click);
    connect(txtFila1_, &QSpinBox::valueChanged, this, &ImportarTxt::UpDown1_Change);
    connect(cmdOK, &QPushButton::clicked, this, &ImportarTxt::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Column 0 starts as the nickname, every other column skipped; the
    // format the columns allow is chosen and fills the preview.
    llenarCombos(false);
    cmbCampo_[0]->setCurrentIndex(1);
    const bool fijo = datos_->anchoFijoPosible();
    optFijo_->setEnabled(fijo);
    (fijo ? optFijo_ : optDelimitado_)->setChecked(true);
    fijo ? optFijo_Click() : optDelimitado_Click();
    cargado_ = true;
    // The window sees every key first: Up and Down anywhere give the list the
    // keyboard.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool ImportarTxt::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
    auto* w = qobject_cast<QWidget*>(objeto);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (!w || w->window() != this) return QDialog::eventFilter(objeto, e);
    const bool enLista = w == vista_ || w == vista_->viewport();
    if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && !enLista) {
        vista_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (enLista && ListView1_KeyDown(*k)) return true;
    return QDialog::eventFilter(objeto, e);
}

// Enter moves the row cursor one row down; Left and Right scroll the preview
// 100 twips, and nearer the ends they do nothing.
bool ImportarTxt::ListView1_KeyDown(const QKeyEvent& k) {
    ErrorScope pila("ImportarTxt \\ ListView1_KeyDown");
    const bool intro = k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
    if (intro && !(k.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        const int fila = vista_->currentIndex().isValid() ? vista_->currentIndex().row() : 0;
        if (fila + 1 < modelo_->rowCount()) vista_->selectRow(fila + 1);
        return true;
    }
    QScrollBar* h = vista_->horizontalScrollBar();
    const int paso = Twips(100);
    if (k.key() == Qt::Key_Left) {
        if (h->value() >= paso) h->setValue(h->value() - paso);
        return true;
    }
    if (k.key() == Qt::Key_Right) {
        if (h->value() <= h->maximum() - paso) h->setValue(h->value() + paso);
        return true;
    }
    return false;
}

ImportarTxt::~ImportarTxt() = default;

void ImportarTxt::llenarCombos(bool conCombinar) {
    for (QComboBox* c : cmbCampo_) {
        c->clear();
        if (conCombinar) c->addItem(QStringLiteral("Combinar"), ValidacionImportacion::Combinar);
        c->addItem(QStringLiteral("Omitir"), ValidacionImportacion::Omitir);
        Varios::FillComboCamposEmple(c, true);
    }
}

bool ImportarTxt::fijo() const {
    return optFijo_->isChecked();
}

bool ImportarTxt::fijoDisponible() const {
    return optFijo_->isEnabled();
}

int ImportarTxt::codigoColumna(int k) const {
    return cmbCampo_[std::size_t(k)]->currentData().toInt();
}

void ImportarTxt::guardarEleccion(QList<int>& en) const {
    en.clear();
    for (int k = 0; k < TablaImportacion::NumColumnas; ++k) en << codigoColumna(k);
}

QList<ValidacionImportacion::Columna> ImportarTxt::columnas() const {
    QList<ValidacionImportacion::Columna> r;
    for (QComboBox* c : cmbCampo_) r.push_back({c->currentData().toInt(), c->currentText()});
    return r;
}

void ImportarTxt::optDelimitado_Click() {
    if (!datos_->legible()) {
        MsgBox(QStringLiteral("No ha sido posible importar el archivo:") + kSaltoVentana + archivo_, Msg::Exclamation);
        return;
    }
    if (!optDelimitado_->isChecked()) return;
    label2_->show();
    cmbDelimitador_->show();
    image1_->hide();
    if (cargado_) guardarEleccion(eleccionFijo_);
    const QList<int> antes = cargado_ ? eleccionFijo_ : QList<int>{kApodoVentana};
    llenarCombos(false);
    // Until the format has choices of its own it keeps those of the other.
    const QList<int>& poner = eleccionDelim_.isEmpty() ? antes : eleccionDelim_;
    for (int k = 0; k < TablaImportacion::NumColumnas; ++k) {
        const int codigo = k < poner.size() && poner[k] != ValidacionImportacion::Combinar ? poner[k]
                                                                                          : ValidacionImportacion::Omitir;
        cmbCampo_[std::size_t(k)]->setCurrentIndex(qMax(0, cmbCampo_[std::size_t(k)]->findData(codigo)));
    }
    rellenar();
    if (cargado_) NoHighlight();
}

void ImportarTxt::optFijo_Click() {
    if (!datos_->legible()) {
        MsgBox(QStringLiteral("No ha sido posible importar el archivo:") + kSaltoVentana + archivo_, Msg::Exclamation);
        return;
    }
    if (!optFijo_->isChecked()) return;
    label2_->hide();
    cmbDelimitador_->hide();
    image1_->show();
    QList<int> antes;
    if (cargado_) guardarEleccion(eleccionDelim_);
    antes = cargado_ ? eleccionDelim_ : QList<int>{kApodoVentana};
    llenarCombos(true);
    const QList<int>& poner = eleccionFijo_.isEmpty() ? antes : eleccionFijo_;
    for (int k = 0; k < TablaImportacion::NumColumnas; ++k) {
        const int codigo = k < poner.size() ? poner[k] : ValidacionImportacion::Omitir;
        cmbCampo_[std::size_t(k)]->setCurrentIndex(qMax(0, cmbCampo_[std::size_t(k)]->findData(codigo)));
    }
    rellenar();
    if (cargado_) NoHighlight();
}

// Each field choice takes the keyboard in turn, so that none stays marked
// as chosen; the keyboard ends on the last one.
void ImportarTxt::NoHighlight() {
    for (QComboBox* c : cmbCampo_) c->setFocus(Qt::OtherFocusReason);
}

void ImportarTxt::cmbDelimitador_Click(const QString& nombre) {
    cmbDelimitador_->setCurrentText(nombre);
    if (!fijo()) rellenar();
}

void ImportarTxt::cmbCodificacion_Click(int indice) {
    cmbCodificacion_->setCurrentIndex(indice);
    datos_->ponerCodificacion(ArchivoImportacion::Codificacion(indice));
    if (!datos_->esTexto()) {
        modelo_->ponerFilas({});
        MsgBox(QStringLiteral("El archivo no se puede leer como texto en la codificación ") +
                   ArchivoImportacion::nombre(ArchivoImportacion::Codificacion(indice)) + QLatin1Char('.'),
               Msg::Exclamation);
        return;
    }
    // The columns were looked for again in the new text.
    const bool puede = datos_->anchoFijoPosible();
    optFijo_->setEnabled(puede);
    if (fijo() && !puede) {
        optDelimitado_->setChecked(true);
        optDelimitado_Click();
        return;
    }
    rellenar();
}

void ImportarTxt::cmbCampo_Click(int k, int codigo) {
    QComboBox* c = cmbCampo_[std::size_t(k)];
    c->setCurrentIndex(qMax(0, c->findData(codigo)));
    if (codigo == ValidacionImportacion::Combinar && fijo() && datos_->combinar(k)) rellenar();
}

void ImportarTxt::UpDown1_Change(int fila) {
    txtFila1_->setValue(fila);
    rellenar();
}

void ImportarTxt::rellenar() {
    ErrorScope pila(fijo() ? "ImportarTxt \\ ImportarAnchoFijo" : "ImportarTxt \\ ImportarDelimitado");
    const int seleccionada = vista_->currentIndex().isValid() ? vista_->currentIndex().row() : -1;
    const int arriba = vista_->rowAt(0);
    const int x = vista_->horizontalScrollBar()->value();
    if (fijo() && datos_->separadores().isEmpty()) {
        modelo_->ponerFilas({});
        MsgBox(QStringLiteral("No es posible importar el archivo en formato de ancho fijo"), Msg::Exclamation);
        return;
    }
    modelo_->ponerFilas(datos_->filas(fijo() ? ImportacionTexto::Modo::AnchoFijo : ImportacionTexto::Modo::Delimitado,
                                      cmbDelimitador_->currentText(), txtFila1_->value()));
    anchosFinales();
    const int filas = modelo_->rowCount();
    if (seleccionada >= 0 && seleccionada < filas) vista_->selectRow(seleccionada);
    if (arriba >= 0 && filas > 0) vista_->scrollTo(modelo_->index(qMin(arriba, filas - 1), 0),
                                                  QAbstractItemView::PositionAtTop);
    vista_->horizontalScrollBar()->setValue(x);
    colocarCombos();
}

void ImportarTxt::anchosFinales() {
    const QFontMetrics fm = vista_->fontMetrics();
    const auto& filas = modelo_->filas();
    for (int c = 0; c < TablaImportacion::NumColumnas; ++c) {
        int ancho = 0;
        for (std::size_t f = 0; f < filas.size() && f < FilasMedidas; ++f)
            ancho = qMax(ancho, fm.horizontalAdvance(filas[f][std::size_t(c)]));
        vista_->setColumnWidth(c, qBound(Twips(1000), ancho, Twips(4000)) + Twips(200));
    }
}

void ImportarTxt::colocarCombos() {
    const QHeaderView* h = vista_->horizontalHeader();
    const int origen = vista_->viewport()->mapTo(this, QPoint(0, 0)).x() - tira_->mapTo(this, QPoint(0, 0)).x();
    for (int k = 0; k < TablaImportacion::NumColumnas; ++k)
        cmbCampo_[std::size_t(k)]->setGeometry(origen + h->sectionViewportPosition(k), 0, h->sectionSize(k),
                                               tira_->height());
}

void ImportarTxt::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    colocarCombos();
}

void ImportarTxt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    colocarCombos();
}

void ImportarTxt::cmdOK_Click() {
    ErrorScope pila("ImportarTxt \\ cmdOK_Click");
    try {
        const QList<ValidacionImportacion::Columna> cols = columnas();
        const ValidacionImportacion::Problema p = ValidacionImportacion::validar(modelo_->filas(), cols, AyudaImportar);
        if (!p.texto.isEmpty()) {
            MsgBox(p.texto, Msg::Information | (p.contextoAyuda ? Msg::HelpButton : 0), {}, p.contextoAyuda);
            return;
        }
        glbModificado = true;
        if (modelo_->rowCount() == 0) {
            MsgBox(QStringLiteral("No hay filas para importar"), Msg::Information);
            return;
        }
        bool conApodo = false;
        for (const auto& c : cols) conApodo = conApodo || c.codigo == kApodoVentana;
        if (!conApodo)
            MsgBox(QStringLiteral("No hay ninguna columna con el Apodo del empleado.\rSe asignaran Apodos "
                                  "arbitrarios a cada empleado (Apodo1, Apodo2, etc)"),
                   Msg::Information | Msg::HelpButton, {}, AyudaImportar);
        EscrituraImportacion::Resultado r;
        {
            EnlacesPrincipal::RelojArena reloj;
            BarraProgresoPrincipal barra;
            r = EscrituraImportacion::escribir(glbConexion, modelo_->filas(), cols, AyudaImportar,
                                               [&barra](int pc) { barra.poner(pc); });
        }
        if (!r.hecho) {
            if (r.mensaje.isEmpty())
                MsgBox(QStringLiteral("No hay filas para importar"), Msg::Information);
            else
                MsgBox(r.mensaje, Msg::Exclamation | (r.contextoAyuda ? Msg::HelpButton : 0), {}, r.contextoAyuda);
            return;
        }
        MsgBox(QStringLiteral("La importación ha finalizado."), Msg::Information);
        Utilidades::NuevaColEmpl();
        accept();
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("El proceso de importación arrojó una excepción y no se importaron los datos."),
               Msg::Critical);
    }
}
