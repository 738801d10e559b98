#include "calculator/Estadisticas.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/EleccionArchivo.h"
#include "calculator/EstadisticasCalculo.h"
#include "calculator/EstadisticasGrafico.h"
#include "calculator/EstadisticasImportacion.h"
#include "calculator/EtiquetaEnlace.h"
#include "calculator/InfBdd.h"
#include "calculator/Mensajes.h"

#include <QMenu>
#include <QMenuBar>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

namespace abx {

Estadisticas::Estadisticas(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Estadísticas"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QMenu* utilidades = MenusHerramienta::montar(this, Herramienta::Estadisticas);
    auto* opciones = new QMenu(QStringLiteral("&Opciones"), this);
    QMenu* importar = opciones->addMenu(QStringLiteral("&Importar"));
    connect(importar->addAction(QStringLiteral("desde &base de datos")), &QAction::triggered, this,
            &Estadisticas::importarBaseDatos);
    connect(importar->addAction(QStringLiteral("desde fichero de &texto")), &QAction::triggered, this,
            &Estadisticas::importarTexto);
    connect(opciones->addAction(QStringLiteral("&Grafico")), &QAction::triggered, this, &Estadisticas::grafico);
    // "&Opciones" stands between "&Utilidades" and "Ayu&da".
    const auto acciones = menuBar()->actions();
    const qsizetype i = acciones.indexOf(utilidades->menuAction());
    if (i >= 0 && i + 1 < acciones.size()) menuBar()->insertMenu(acciones.at(i + 1), opciones);
    else menuBar()->addMenu(opciones);

    auto* c = new QWidget(this);
    c->setAutoFillBackground(true);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    c->setPalette(pal);
    auto* g = new QGridLayout(c);
    g->setContentsMargins(4, 8, 4, 4);
    g->setHorizontalSpacing(5);
    const auto fuente = [](double puntos) {
        QFont f(QStringLiteral("Verdana"));
        f.setPointSizeF(puntos);
        return f;
    };
    auto* rotulo = new QLabel(QStringLiteral("&Datos:"), c);
    rotulo->setFont(fuente(9.75));
    text1_ = new QLineEdit(c);
    text1_->setAlignment(Qt::AlignCenter);
    QFont grande(QStringLiteral("MS Sans Serif"));
    grande.setPointSizeF(12);
    text1_->setFont(grande);
    rotulo->setBuddy(text1_);
    g->addWidget(rotulo, 0, 0);
    g->addWidget(text1_, 0, 1);

    modelo_ = new QStringListModel(this);
    lista_ = new QListView(c);
    lista_->setModel(modelo_);
    lista_->setFont(fuente(9));
    lista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setUniformItemSizes(true);
    lista_->setFixedWidth(1545 / 15);
    g->addWidget(lista_, 1, 0);

    auto* resultados = new QVBoxLayout;
    const char* rotulos[] = {"Media", "Desviación", "Mínimo", "Máximo", "Nº de valores"};
    for (int k = 0; k < 5; ++k) {
        auto* titulo = new QLabel(QString::fromUtf8(rotulos[k]), c);
        if (k == 0) titulo->setFont(fuente(8.25));
        resultados->addWidget(titulo);
        stats_[k] = new QLabel(c);
        if (k == 0) stats_[k]->setFont(fuente(9));
        stats_[k]->setFrameShape(QFrame::Box);
        stats_[k]->setMinimumHeight(20);
        stats_[k]->setMinimumWidth(1440 / 15);
        stats_[k]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (k == 4) stats_[k]->setAlignment(Qt::AlignCenter);
        resultados->addWidget(stats_[k]);
    }
    resultados->addStretch();
    g->addLayout(resultados, 1, 1);

    auto* botones = new QHBoxLayout;
    const char* textos[] = {"&Añadir", "&Quitar", "&Borrar"};
    void (Estadisticas::*acciones3[])() = {&Estadisticas::anadir, &Estadisticas::quitar, &Estadisticas::borrar};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(QString::fromUtf8(textos[k]), c);
        connect(b, &QPushButton::clicked, this, acciones3[k]);
        botones->addWidget(b);
    }
    g->addLayout(botones, 2, 0, 1, 2);
    etiqueta_ = new EtiquetaEnlace(100, c);
    g->addWidget(etiqueta_, 3, 0, 1, 2);
    setCentralWidget(c);
    c->installEventFilter(this);
    for (QWidget* w : c->findChildren<QWidget*>()) w->installEventFilter(this);
    c->setMouseTracking(true);
    // A fixed window of 3165 x 4395 twips, larger only where its texts
    // would not fit.
    setFixedSize(minimumSizeHint().expandedTo(QSize(3165 / 15, 4395 / 15)));
}

void Estadisticas::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    text1_->setFocus();
}

bool Estadisticas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            enterPulsado_ = true;
            if (o == text1_) return true; // no beep; the release adds
        }
    }
    // Some controls keep the release to themselves; the flag makes one add of
    // a release seen on its way up through several of them.
    if (e->type() == QEvent::KeyRelease) soltarTecla(static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::MouseMove) etiqueta_->apagar();
    return QMainWindow::eventFilter(o, e);
}

// Enter released anywhere in the window adds the entry (after a button's own
// click). Only an Enter pressed in this window counts: the release of the
// Enter that closed a message box or a dialog adds nothing.
void Estadisticas::keyReleaseEvent(QKeyEvent* e) {
    if (!soltarTecla(e)) QMainWindow::keyReleaseEvent(e);
}

bool Estadisticas::soltarTecla(QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (enterPulsado_ && !e->isAutoRepeat()) {
        enterPulsado_ = false;
        anadir();
    }
    return true;
}

QStringList Estadisticas::entradas() const { return modelo_->stringList(); }

void Estadisticas::anadirEntradas(const QStringList& textos) {
    if (textos.isEmpty()) return;
    if (textos.size() == 1) {
        const int fila = modelo_->rowCount();
        modelo_->insertRows(fila, 1);
        modelo_->setData(modelo_->index(fila), textos.first());
        return;
    }
    // An import comes in one piece, however long.
    modelo_->setStringList(modelo_->stringList() + textos);
}

void Estadisticas::Calcular() {
    const QStringList r = EstadisticasCalculo::Resultados(entradas());
    if (r.isEmpty()) return;
    for (int k = 0; k < 5; ++k) stats_[k]->setText(r.at(k));
}

void Estadisticas::vaciarResultados() {
    for (QLabel* l : stats_) l->clear();
}

void Estadisticas::anadir() {
    if (const auto t = EstadisticasCalculo::EntradaTecleada(text1_->text())) {
        etiqueta_->mostrarDireccion();
        anadirEntradas({*t});
        Calcular();
    } else {
        etiqueta_->mostrarMensaje(QStringLiteral("Valor erróneo del dato"));
    }
    text1_->clear();
    text1_->setFocus();
}

void Estadisticas::quitar() {
    etiqueta_->mostrarDireccion();
    QList<int> filas;
    for (const QModelIndex& i : lista_->selectionModel()->selectedIndexes()) filas << i.row();
    std::sort(filas.begin(), filas.end(), std::greater<int>());
    for (int f : filas) modelo_->removeRows(f, 1);
    if (modelo_->rowCount() == 0) {
        vaciarResultados();
        return;
    }
    lista_->setCurrentIndex(modelo_->index(modelo_->rowCount() - 1));
    lista_->selectionModel()->select(modelo_->index(modelo_->rowCount() - 1), QItemSelectionModel::ClearAndSelect);
    Calcular();
}

void Estadisticas::borrar() {
    modelo_->setStringList({});
    vaciarResultados();
    etiqueta_->mostrarDireccion();
    text1_->clear();
    text1_->setFocus();
}

void Estadisticas::grafico() {
    if (modelo_->rowCount() == 0) return;
    GraficosEstadisticas g(entradas(), this);
    g.exec();
}

void Estadisticas::importarTexto() {
    const QString ruta = EleccionArchivo::abrir(
        this, QStringLiteral("Todos los ficheros (*);;Ficheros de texto (*.txt)"), QStringLiteral("Ficheros de texto (*.txt)"));
    if (ruta.isEmpty()) return;
    QString error;
    const auto texto = EstadisticasCalculo::LeerArchivoTexto(ruta, &error);
    if (!texto) {
        FuncionesAPI::Sonido();
        MsgBox(error, Msg::OKOnly, QStringLiteral("Abacorvinex"), this);
        return;
    }
    ImpTexto d(*texto, this);
    d.exec();
}

void Estadisticas::importarBaseDatos() {
    const QString ruta = EleccionArchivo::abrir(
        this, QStringLiteral("Todos los ficheros (*);;Bases de datos (*.kvn *.db *.sqlite *.sqlite3)"),
        QStringLiteral("Bases de datos (*.kvn *.db *.sqlite *.sqlite3)"));
    if (ruta.isEmpty()) return;
    InfBdd visor(ruta, this);
    if (visor.abrir()) visor.exec();
}

} // namespace abx
