#include "comments/frmResComentarios.h"
#include "core/ContextosAyuda.h"
#include "mainwindow/AbridoresCelda.h"

#include "comments/ComentariosDia.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "printing/ListaEnPantalla.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int MaxComentario = 250;
const QColor FondoResultados(0xE5, 0xEC, 0xF2); // &H00F2ECE5
} // namespace

frmResComentarios::frmResComentarios(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmResComentarios"));
    setWindowTitle(QStringLiteral("Turnos. Búsqueda en comentarios"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::BuscarComentarios);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FondoResultados);
    setPalette(pal);
    resize(7575 / 15, 5640 / 15);

    barra_ = new QToolBar(this);
    ListaEnPantalla::ponerBotones(barra_,
                                  {
                                      {"Imprimir", "Imprime la estadistica actual", ListaEnPantalla::IconoImprimir},
                                      {"Exportar", "Exporta en formato texto", QStyle::SP_FileIcon},
                                      {"ExpExcel", "", QStyle::SP_FileDialogDetailedView},
                                      {"Editar", "Modificar comentario", QStyle::SP_FileDialogContentsView},
                                      {"Eliminar", "Eliminar comentario", QStyle::SP_TrashIcon},
                                  },
                                  [this](const QString& clave) { botonBarra(clave); });

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumWidth(1905 / 15);
    connect(combo1_, &QComboBox::activated, this, [this](int i) { elegirEmpleado(i); });

    modelo_ = new ModeloComentarios(this);
    listView1_ = new SinBusqueda<QTableView>(this);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setModel(modelo_);
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->verticalHeader()->hide();
    listView1_->verticalHeader()->setDefaultSectionSize(listView1_->fontMetrics().height() + 6);
    listView1_->setShowGrid(false);
    listView1_->setWordWrap(false);
    listView1_->horizontalHeader()->setStretchLastSection(true);
    listView1_->setColumnWidth(0, 1440 / 15);
    listView1_->setColumnWidth(1, 1440 / 15);
    listView1_->setContextMenuPolicy(Qt::CustomContextMenu);
    listView1_->installEventFilter(this);
    // The list's background: light grey to white.
    QLinearGradient degradado(0, 0, 1, 0);
    degradado.setCoordinateMode(QGradient::ObjectBoundingMode);
    degradado.setColorAt(0, QColor(0xDD, 0xDD, 0xDD));
    degradado.setColorAt(1, Qt::white);
    QPalette pl = listView1_->palette();
    pl.setBrush(QPalette::Base, QBrush(degradado));
    listView1_->setPalette(pl);
    connect(listView1_, &QTableView::doubleClicked, this, [this] { ListView1_DblClick(); });
    connect(listView1_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { modelo_->clicCabecera(c); });

    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("Modificar"), this, [this] { ListView1_DblClick(); });
    menu_->addAction(QStringLiteral("Eliminar"), this, [this] { EliminarCom(); });
    connect(listView1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (modelo_->rowCount() > 0) menu_->popup(listView1_->viewport()->mapToGlobal(p));
    });

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("LblStatus"));
    lblStatus_->setMinimumHeight(675 / 15);
    lblStatus_->setWordWrap(true);
    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("Command1"));
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        if (QWidget* w = parentWidget())
            w->close();
        else
            close();
    });

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(9, 0, 9, 6);
    capas->addWidget(barra_);
    auto* arriba = new QHBoxLayout;
    arriba->addStretch();
    arriba->addWidget(combo1_);
    arriba->addStretch();
    capas->addLayout(arriba);
    capas->addWidget(listView1_, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(lblStatus_, 1);
    abajo->addWidget(cerrar_, 0, Qt::AlignTop);
    capas->addLayout(abajo);

    llenarEmpleados();
}

frmResComentarios::~frmResComentarios() {
    RegistroVistas::instancia().quitar(this);
}

void frmResComentarios::llenarEmpleados() {
    ErrorScope scope("frmResComentarios \\ Form_Load");
    combo1_->clear();
    // "Todos los empleados" heads the list of a company with employees; a
    // failed read leaves it alone in the list.
    QList<QPair<QString, int>> empleados;
    const bool leidos = intentar([&] {
        Statement s = glbConexion.prepare(
            "SELECT Apodo, IdEmpleado FROM Empleados ORDER BY Apodo COLLATE ES");
        while (s.step())
            empleados.append({s.getText(0), s.getInt(1)});
    });
    if (!leidos || !empleados.isEmpty()) combo1_->addItem(QStringLiteral("Todos los empleados"), 0);
    for (const auto& [apodo, id] : empleados) combo1_->addItem(apodo, id);
    combo1_->setCurrentIndex(-1);
}

void frmResComentarios::elegirEmpleado(int indice) {
    combo1_->setCurrentIndex(indice);
    RellenarComents();
}

void frmResComentarios::RellenarComents() {
    BusquedaComentarios::Parametros p{dat1, dat2, optTexto, Cadena, 0};
    if (combo1_->currentIndex() > 0) p.idEmpleado = combo1_->currentData().toInt();
    const BusquedaComentarios::Resultado r = BusquedaComentarios::buscar(p);
    modelo_->poner(r.filas);
    lblStatus_->setText(r.estado);
    if (!r.filas.empty()) listView1_->setFocus();
}

int frmResComentarios::filaElegida() const {
    const QModelIndex i = listView1_->currentIndex();
    return i.isValid() && listView1_->selectionModel()->isRowSelected(i.row(), {}) ? i.row() : -1;
}

void frmResComentarios::elegirFila(int fila) {
    listView1_->selectRow(fila);
    listView1_->setCurrentIndex(modelo_->index(fila, 0));
}

void frmResComentarios::ListView1_DblClick() {
    ErrorScope scope("frmResComentarios \\ ListView1_DblClick");
    intentar([&] {
        const int fila = filaElegida();
        const int tag = modelo_->tag(fila);
        if (fila < 0 || tag <= 0) return;
        const auto c = ComentariosDia::leer(tag);
        if (!c) return;
        // The comment editor of the grids when it is there; the editor writes
        // and refreshes the grids itself, so only the row is read again.
        if (AbridoresCelda::AbrirComentario(c->idEmpleado, c->dia)) {
            const auto tras = ComentariosDia::leer(tag);
            const QString texto = tras ? tras->notas : QString();
            if (texto.isEmpty()) {
                RellenarComents();
                modelo_->reordenar();
                const int n = modelo_->rowCount();
                if (n > 0) elegirFila(std::min(fila, n - 1));
            } else if (texto != c->notas) {
                modelo_->ponerComentario(fila, texto);
            }
            return;
        }
        const QString etiqueta =
            QStringLiteral("Comentarios para ") + modelo_->index(fila, 0).data().toString() +
            QStringLiteral(" el día ") +
            QLocale().toString(DiaNumero::aFecha(c->dia), QStringLiteral("dd-MMM-yy"));
        const std::optional<QString> nuevo = InputBox(etiqueta, {}, c->notas);
        if (!nuevo) return;
        QString texto = nuevo->trimmed();
        if (texto.size() > MaxComentario) {
            MsgBox(QStringLiteral("Ha superado el máximo número de caracteres (250)\n"
                                  "permitido para un comentario"),
                   Msg::Exclamation);
            texto.truncate(MaxComentario);
        }
        if (texto == c->notas) return;
        if (ComentariosDia::escribir(tag, texto, this)) modelo_->ponerComentario(fila, texto);
    });
}

void frmResComentarios::EliminarCom() {
    ErrorScope scope("frmResComentarios \\ EliminarCom");
    intentar([&] {
        const int fila = filaElegida();
        const int tag = modelo_->tag(fila);
        if (fila < 0 || tag < 1) return;
        if (!ComentariosDia::eliminar(tag, this)) return;
        RellenarComents();
        modelo_->reordenar();
        listView1_->setFocus();
        const int n = modelo_->rowCount();
        if (n > 0) elegirFila(std::min(fila, n - 1));
    });
}

QString frmResComentarios::tituloImpresion() const {
    const QString texto = combo1_->currentText();
    const QString empleados =
        texto.isEmpty() ||
                texto.compare(QStringLiteral("Todos los empleados"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("todos los empleados")
            : QLatin1Char('"') + texto + QLatin1Char('"');
    const auto corta = [](int d) {
        return QLocale().toString(DiaNumero::aFecha(d), QLocale::ShortFormat);
    };
    return QStringLiteral("Resultados al buscar comentarios de ") + empleados +
           QStringLiteral(" del ") + corta(dat1) + QStringLiteral(" al ") + corta(dat2);
}

void frmResComentarios::ImprimeMe() {
    ErrorScope scope("frmResComentarios \\ ImprimeMe");
    try {
        salida().imprimir(tituloImpresion());
    } catch (...) {
        manejarYRelanzar();
    }
}

void frmResComentarios::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

double frmResComentarios::tamanoFuenteImpresion() const {
    return salida().tamanoFuente();
}

bool frmResComentarios::exportarTexto() {
    salida().exportarTexto();
    return true;
}

void frmResComentarios::exportarExcel() {
    salida().exportarHoja();
}

void frmResComentarios::botonBarra(const QString& clave) {
    ErrorScope scope("frmResComentarios \\ Toolbar1_ButtonClick");
    intentar([&] {
        if (salida().boton(clave)) return;
        if (clave == QLatin1String("Editar"))
            ListView1_DblClick();
        else if (clave == QLatin1String("Eliminar"))
            EliminarCom();
    });
}

ListaEnPantalla frmResComentarios::salida() const {
    return {listView1_, ExportarListas::VentanaInforme::ResComentarios};
}

bool frmResComentarios::comando(const QString& nombre) {
    if (nombre == QLatin1String("ListView1_DblClick")) {
        ListView1_DblClick();
        return true;
    }
    if (nombre == QLatin1String("EliminarCom")) {
        EliminarCom();
        return true;
    }
    return false;
}

bool frmResComentarios::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == listView1_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ListView1_DblClick();
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            EliminarCom();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

void frmResComentarios::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cerrar_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}
