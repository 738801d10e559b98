/*
 * Runs the unit converter window, turning what the user does into calls on estado_, which keeps
 * the data and works out the results. Typing or choosing a unit ends in Convertir(), which shows
 * the result; a tab change refills both lists and selects their first units, which converts as
 * well. cargar() fills the window from the data files, at construction and again when an edit asks
 * for it through despues(). Two flags keep the window from answering its own signals: cargando_
 * while tabs are rebuilt, cambiando_ while the entry is rewritten. Positions count from 1 in
 * estado_ and from 0 in Qt.
 */
#include "calculator/Convertidor.h"

#include "calculator/Abacorvinex.h"
#include "calculator/DialogosConvertidor.h"
#include "calculator/EdicionConvertidor.h"
#include "calculator/ErrorAbx.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/ImagenesConvertidor.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Mensajes.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTabBar>

namespace abx {

namespace {
int tw(int twips) { return Abacorvinex::tw(twips); }
// In twips, like the other sizes here, so it has to pass through tw() before Qt gets it.
constexpr int AnchoVentana = 7575;
} // namespace

// Builds the widgets, then the menus, then the connections, and loads the data last. lienzo_ is
// declared ahead of the widgets that take it as parent, and members are initialised in the order
// of declaration, so that order in the class must stay.
Convertidor::Convertidor(const QString& carpeta)
    : estado_(carpeta), lienzo_(new QWidget(this)), tabStrip_(new QTabBar(lienzo_)), marco_(new QFrame(lienzo_)),
      entrada_(new QLineEdit(lienzo_)), flechas_(new QLabel(QStringLiteral("»"), lienzo_)), salida_(new QLineEdit(lienzo_)) {
    setObjectName(QStringLiteral("Convertidor"));
    setWindowTitle(QStringLiteral("Convertidor de unidades"));
    setCentralWidget(lienzo_);

    tabStrip_->setObjectName(QStringLiteral("TabStrip"));
    tabStrip_->setUsesScrollButtons(true);
    tabStrip_->setExpanding(false);
    tabStrip_->setDrawBase(false);
    tabStrip_->setIconSize(ImagenesConvertidor::kTamano);
    marco_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    for (int i = 0; i < 2; ++i) {
        listas_[i] = new QListWidget(marco_);
        listas_[i]->setObjectName(QStringLiteral("Lista%1").arg(i));
        // The row number of the signal is dropped; elegida() asks the list itself. List 0 stands
        // over the entry and gives the unit converted from, list 1 stands over the result.
        connect(listas_[i], &QListWidget::currentRowChanged, this, [this, i] { elegida(i); });
    }
    entrada_->setObjectName(QStringLiteral("txtEntrada"));
    entrada_->setToolTip(QStringLiteral("Introduzca aquí el valor a convertir"));
    connect(entrada_, &QLineEdit::textChanged, this, &Convertidor::cambioEntrada);
    flechas_->setObjectName(QStringLiteral("Label1"));
    flechas_->setAlignment(Qt::AlignCenter);
    QFont grande = flechas_->font();
    grande.setPointSizeF(15.75);
    grande.setBold(true);
    flechas_->setFont(grande);
    salida_->setObjectName(QStringLiteral("txtSalida"));
    salida_->setReadOnly(true);
    // The Tab key passes over the result, yet a click still reaches it, so its text can be
    // selected and copied.
    salida_->setFocusPolicy(Qt::ClickFocus);
    QFont negrita = salida_->font();
    negrita.setBold(true);
    salida_->setFont(negrita);
    salida_->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(224,224,224); color: black; }"));

    MenusHerramienta::montar(this, Herramienta::Convertidor);
    auto* personalizar = new QMenu(QStringLiteral("&Personalizar"), this);
    personalizar->setObjectName(QStringLiteral("mnuPersonalizar"));
    QAction* addCategoria = personalizar->addAction(QStringLiteral("Añadir categoría"));
    addCategoria->setObjectName(QStringLiteral("mnuAddCategoria"));
    QAction* delCategoria = personalizar->addAction(QStringLiteral("&Eliminar categoría"));
    delCategoria->setObjectName(QStringLiteral("mnuDelCategoria"));
    addUnidad_ = personalizar->addAction(QStringLiteral("Añadir &unidad"));
    addUnidad_->setObjectName(QStringLiteral("mnuAddUnidad"));
    QAction* delUnidad = personalizar->addAction(QStringLiteral("Eliminar u&nidad"));
    delUnidad->setObjectName(QStringLiteral("mnuDelUnidad"));
    // The common menus must be mounted by now, because the help entry is looked up by its object
    // name to put this menu before it. If the lookup found nothing, Qt would add the menu at the
    // end.
    menuBar()->insertMenu(findChild<QAction*>(QStringLiteral("mnuAyuda")), personalizar);

    connect(addCategoria, &QAction::triggered, this, [this] {
        QString nombre, referencia;
        if (!AddCategoria::pedir(this, nombre, referencia)) return;
        AnadirCategoria(nombre, referencia);
    });
    connect(delCategoria, &QAction::triggered, this, &Convertidor::EliminarCategoria);
    connect(addUnidad_, &QAction::triggered, this, [this] {
        QString nombre, valor;
        // The position is taken before the dialog opens and gives it both the caption of the tab
        // and the reference unit to show beside the factor.
        const int p = posicion();
        if (!AddUnidad::pedir(this, tabStrip_->tabText(p - 1), EdicionConvertidor::NombreReferencia(estado_.datos, p),
                              nombre, valor))
            return;
        AnadirUnidad(nombre, valor);
    });
    connect(delUnidad, &QAction::triggered, this, &Convertidor::EliminarUnidad);
    connect(tabStrip_, &QTabBar::currentChanged, this, &Convertidor::cambioPestana);

    // The width is fixed, so a resize by the user changes just the height, and recolocar() has
    // only heights to share out.
    setFixedWidth(tw(AnchoVentana));
    setMinimumHeight(tw(3600));
    resize(tw(AnchoVentana), tw(5400));
    // Loading comes last because it adds tabs, fills lists and switches addUnidad_, all of which
    // must exist and be connected.
    cargar();
}

// The selected tab counted from 1, or 0 when there is no tab, as Qt then gives -1.
int Convertidor::posicion() const { return tabStrip_->currentIndex() + 1; }

// Rebuilds tabs and data from the files. A failure with the categories leaves the converter usable
// without them; a failure with the units ends the load and leaves cargado() false.
void Convertidor::cargar() {
    // Removing and adding tabs moves the current index and emits currentChanged. Without this flag
    // the lists would be filled from a state still half loaded.
    cargando_ = true;
    // A fresh state on the same folder, so nothing chosen or read earlier survives a reload. The
    // folder is taken back from the path of the units file.
    estado_ = EstadoConvertidor(QFileInfo(estado_.datos.strRutaUnidades).path());
    while (tabStrip_->count() > 0) tabStrip_->removeTab(0);
    const QStringList fijas = EstadoConvertidor::categoriasFijas();
    for (int i = 0; i < fijas.size(); ++i) {
        tabStrip_->addTab(fijas.at(i));
        tabStrip_->setTabToolTip(i, EstadoConvertidor::ayudaCategoria(i + 1));
    }
    // A change of the two files cut short is completed or undone first.
    estado_.datos.Recuperar();
    // Cleared on each load, so that one failed read does not go on blocking category edits after a
    // later read succeeds.
    avisoCategorias_.clear();
    try {
        for (const CategoriaUsuario& c : estado_.cargarCategorias()) tabStrip_->addTab(c.Nombre);
    } catch (const ErrorAbx& e) {
        FuncionesAPI::Sonido();
        // 53 means the file is missing. The notice then stays empty, so categoriasIlegibles() lets
        // a category be added later.
        if (e.numero == 53) {
            MsgBox(QStringLiteral("Error:\rNo se ha encontrado un archivo de la aplicación, por lo que no se pueden "
                                  "mostrar las categorías personalizadas"),
                   Msg::OKOnly);
        } else {
            // Shown without its categories, the file must not be written from what the window holds.
            avisoCategorias_ = QStringLiteral("Error:\rNo es posible leer el archivo ") + e.origen + QLatin1Char('\r') +
                               e.descripcion + QStringLiteral("\rNo se pueden mostrar ni cambiar las categorías personalizadas");
            MsgBox(avisoCategorias_, Msg::OKOnly);
        }
    }
    try {
        estado_.cargarUnidades();
    } catch (const ErrorAbx& e) {
        FuncionesAPI::Sonido();
        MsgBox(e.numero == 53 ? QStringLiteral("Error:\rNo se ha encontrado un archivo de configuración.\rNo es posible "
                                               "ejecutar el convertidor de Unidades.")
                              : QStringLiteral("Error:\rNo es posible leer el archivo de configuración ") + e.origen +
                                    QLatin1Char('\r') + e.descripcion +
                                    QStringLiteral("\rNo es posible ejecutar el convertidor de Unidades."),
               Msg::OKOnly);
        cargado_ = false;
        cargando_ = false;
        return;
    }
    cargado_ = true;
    cargando_ = false;
    // Qt emits currentChanged only when the index really changes, and the first tab added becomes
    // current by itself. If the wanted tab is already current, the steps are therefore run
    // directly. cargando_ must be false by now, or the other branch would do nothing.
    if (tabStrip_->currentIndex() == MotorConversion::CategoriaLongitud - 1) pasosCambioPestana();
    else tabStrip_->setCurrentIndex(MotorConversion::CategoriaLongitud - 1);
    Convertir();
}

void Convertidor::seleccionarCategoria(int posicion) { tabStrip_->setCurrentIndex(posicion - 1); }

void Convertidor::cambioPestana(int) {
    // The index is -1 while the strip has no tabs.
    if (cargando_ || tabStrip_->currentIndex() < 0) return;
    pasosCambioPestana();
}

// Brings pictures, entry, lists and state to the current tab. despues() also calls it with the tab
// unchanged, to show edited units, so it must not depend on a real change of tab.
void Convertidor::pasosCambioPestana() {
    const int p = posicion();
    // The tab left shows its plain picture again, the selected one its bright one.
    for (int i = 0; i < tabStrip_->count(); ++i)
        tabStrip_->setTabIcon(i, ImagenesConvertidor::Imagen(ImagenesConvertidor::NumeroDe(i + 1, i + 1 == p)));
    // Set before the units are asked for, since unidadesOrdenadas() is given no category.
    estado_.categoria = p;
    entrada_->setText(QStringLiteral("1"));
    const QList<Unidad> unidades = estado_.unidadesOrdenadas();
    for (QListWidget* l : listas_) {
        // Clearing a list changes its current row, which would call elegida() and convert between
        // units of two categories. The blocker ends with each turn of the loop, so the selections
        // further down do emit.
        const QSignalBlocker bloqueo(l);
        l->clear();
        for (const Unidad& u : unidades) {
            auto* item = new QListWidgetItem(u.Nombre, l);
            // The unit's number travels with the row, because the lists are sorted and a row says
            // nothing of the file order. elegida() turns it back into the text key: "305" is kept
            // as 305 and read as "305".
            item->setData(Qt::UserRole, u.Numero.toInt());
        }
    }
    estado_.cambiarCategoria(p);
    if (listas_[0]->count() > 0 && listas_[1]->count() > 0) {
        // Each selection reaches elegida(), which tells estado_ the unit and converts. A category
        // without units selects nothing.
        listas_[0]->setCurrentRow(0);
        listas_[1]->setCurrentRow(0);
    }
    addUnidad_->setEnabled(estado_.anadirUnidadHabilitado());
}

void Convertidor::elegida(int lista) {
    QListWidgetItem* item = listas_[lista]->currentItem();
    // With no current row the state keeps the unit it had, and the conversion is still run.
    if (item) estado_.elegirUnidad(lista == 0, QString::number(item->data(Qt::UserRole).toInt()));
    Convertir();
}

// Passes the typed text and cursor to estado_, which may answer with a corrected text.
void Convertidor::cambioEntrada(const QString& texto) {
    if (cambiando_) return;
    const auto r = estado_.cambioEntrada(texto, entrada_->cursorPosition());
    if (r.reescrito) {
        // setText() emits textChanged again; the flag makes that inner call return at once, so the
        // conversion runs once, below.
        cambiando_ = true;
        entrada_->setText(r.texto);
        cambiando_ = false;
        // setText() leaves the cursor at the end, so it is put back where the correction wants it,
        // after the text is in place.
        entrada_->setCursorPosition(r.cursor);
    }
    Convertir();
}

// Shows the result for the current entry. The colour is set on each call, so red from an earlier
// entry does not linger; the text is replaced only when the state says so, and otherwise the
// previous result stays.
void Convertidor::Convertir() {
    const auto r = estado_.convertir(entrada_->text());
    salida_->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(224,224,224); color: %1; }")
                               .arg(r.rojo ? QStringLiteral("red") : QStringLiteral("black")));
    if (r.cambia) salida_->setText(r.texto);
    if (r.sonido) FuncionesAPI::Sonido();
}

// Carries out what an edit asks for. Recargar reads the files again and returns to the length tab;
// Listas stays on the tab and refills it from the units in memory, with the entry back at 1. The
// outcome comes as an int, which keeps its enum out of the class header.
void Convertidor::despues(int accion) {
    switch (static_cast<EdicionConvertidor::Despues>(accion)) {
    case EdicionConvertidor::Despues::Recargar: cargar(); break;
    case EdicionConvertidor::Despues::Listas: pasosCambioPestana(); break;
    case EdicionConvertidor::Despues::Nada: break;
    }
}

bool Convertidor::categoriasIlegibles() const {
    if (avisoCategorias_.isEmpty()) return false;
    FuncionesAPI::Sonido();
    MsgBox(avisoCategorias_, Msg::OKOnly);
    return true;
}

void Convertidor::AnadirCategoria(const QString& nombre, const QString& udReferencia) {
    // After an unreadable category file the tabs lack the user's categories, and an edit based on
    // them could lose what the file still holds.
    if (categoriasIlegibles()) return;
    QStringList pestanas;
    // The captions of the fixed tabs are included, in tab order.
    for (int i = 0; i < tabStrip_->count(); ++i) pestanas.append(tabStrip_->tabText(i));
    despues(int(EdicionConvertidor::AnadirCategoria(estado_.datos, pestanas, nombre, udReferencia)));
}

void Convertidor::EliminarCategoria() {
    if (categoriasIlegibles()) return;
    despues(int(EdicionConvertidor::EliminarCategoria(estado_.datos, posicion(), tabStrip_->tabText(tabStrip_->currentIndex()))));
}

void Convertidor::AnadirUnidad(const QString& nombre, const QString& valor) {
    // The menu entry is disabled in the same case, but this method is public and can be called
    // without the menu.
    if (!estado_.anadirUnidadHabilitado()) return;
    despues(int(EdicionConvertidor::AnadirUnidad(estado_.datos, posicion(), nombre, valor)));
}

void Convertidor::EliminarUnidad() {
    QListWidgetItem* item = listas_[0]->currentItem();
    // The unit to remove is the one selected in the left list. With no selection the key is a null
    // string, and EdicionConvertidor decides what to do with it.
    const QString clave = item ? QString::number(item->data(Qt::UserRole).toInt()) : QString();
    despues(int(EdicionConvertidor::EliminarUnidad(estado_.datos, clave, tabStrip_->tabText(tabStrip_->currentIndex()))));
}

void Convertidor::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    recolocar();
}

void Convertidor::recolocar() {
    // The tab strip fills the height but for the entry row; the lists fill its page.
    const int alto = lienzo_->height() - tw(800);
    const int izquierda = tw(120), arriba = tw(180), ancho = tw(7215);
    const int altoPestanas = tabStrip_->sizeHint().height();
    tabStrip_->setGeometry(izquierda, arriba, ancho, altoPestanas);
    // The frame starts one pixel higher than the strip ends, so that tabs and page join. The lower
    // limits here and below keep heights positive in a very low window.
    marco_->setGeometry(izquierda, arriba + altoPestanas - 1, ancho, std::max(tw(600), alto - altoPestanas));
    const int altoListas = std::max(tw(300), marco_->height() - tw(200));
    // The lists are children of the frame, not of the canvas, so the frame's left edge is
    // subtracted from their horizontal place.
    listas_[0]->setGeometry(tw(360) - izquierda, tw(100), tw(3135), altoListas);
    listas_[1]->setGeometry(tw(3900) - izquierda, tw(100), tw(3135), altoListas);
    // Follows the frame's lower edge, with a gap of 100 twips, so the entry row moves down as the
    // window grows.
    const int fila = arriba + std::max(tw(600), alto) + tw(100);
    entrada_->setGeometry(tw(780), fila, tw(2415), tw(285) + 4);
    // The arrows use a larger font than the boxes, so their label begins 6 pixels higher and ends
    // 2 pixels lower.
    flechas_->setGeometry(tw(3420), fila - 6, tw(855), tw(285) + 12);
    salida_->setGeometry(tw(4320), fila, tw(2415), tw(285) + 4);
}

} // namespace abx
