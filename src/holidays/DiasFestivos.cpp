/*
 * Runs the holiday editing panel: six month calendars, a tree of dated holidays, a list of yearly
 * ones, three edit buttons, a right-click menu and drag and drop among them. Clicks, keys and
 * drops end in calls on logica_, which calls back alCambiar to repaint the calendars and rebuild
 * the tree and list. intControlFoco_ holds which control the buttons serve (0 calendar, 1 tree, 2
 * list), and intCalFoco_ holds the calendar in use counted from 1, with 0 for none. datArrastre_
 * carries the date picked by a press or click to the drop code, so it has to be set before a drop
 * is handled. Left drags go through Qt's drag events, while right-button drags are followed by
 * hand in eventFilter.
 */
#include "holidays/DiasFestivos.h"

#include "companyfiles/ExportarTexto.h"
#include "core/ContextosAyuda.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasRefresco.h"
#include "outside/CalendarioMes.h"
#include "platform/BotonesVentana.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "printing/ExportarExcel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Raised by Command2_Click when an edit is asked for while no calendar is in use (intCalFoco_
// below 1).
constexpr int ErrSinCalendario = kvObjectError + 630;
const QColor ColorFestivo(255, 0, 0);
const QColor ColorDescanso(202, 202, 202);
const QColor ColorCeldas(226, 226, 226);
const QColor ColorFondoVentana(231, 251, 250);

// Positions are designed in twips; at 96 dots per inch 15 twips make a pixel.
QRect tw(int x, int y, int w, int h) {
    // Integer division cuts the fraction off: a y of 280 twips gives 18 pixels, not 18.67. The
    // small adjusted() corrections in construir are in pixels, applied after this conversion.
    return {x / 15, y / 15, w / 15, h / 15};
}

// A null node gives an empty key, so callers can pass currentItem() or itemAt() without testing it
// first.
QString claveDe(const QTreeWidgetItem* nodo) {
    return nodo ? nodo->data(0, Varios::RolClave).toString() : QString();
}

bool esNodoDia(const QTreeWidgetItem* nodo) {
    // Tells day nodes by key length alone: year and month keys are shorter, as nodoClic reads the
    // month from positions 6 and 7 of a key of at least 8 characters. A null node has an empty key
    // and so is not a day.
    return claveDe(nodo).size() > 9;
}

// The drag picture, 32 x 32: the mouse arrow over a small stack of calendar
// sheets with blue lines and a red 12, white where a drop would do nothing and
// yellow where it would act. The arrow's tip is the hot spot (0, 0).
QPixmap iconoArrastre(bool activo) {
    return Imagenes::Cargar(activo ? QStringLiteral("ArrastreFestivoActivo") : QStringLiteral("ArrastreFestivo"));
}

// Maps the control name carried by a drag back to its origin. The value returned for an unknown
// name is a filler, so valido has to be tested before the result is used.
OrigenFestivo origenDe(const QString& control, bool* valido) {
    *valido = true;
    if (control == QLatin1String("TV")) return OrigenFestivo::Arbol;
    if (control == QLatin1String("List1Fest")) return OrigenFestivo::Lista;
    if (control == QLatin1String("CalendarioMes1")) return OrigenFestivo::Calendario;
    *valido = false;
    return OrigenFestivo::Calendario;
}

} // namespace

namespace Festivos {

DiasFestivos::DiasFestivos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiasFestivos"));
    setWindowTitle(QStringLiteral("Festivos"));
    // construir comes after this block's setup and before logica_.cargar and the fill calls,
    // because those write into the calendars, tree and list that it creates.
    modHTMLHelp::PonerContexto(this, ContextosAyuda::DiasFestivos);
    BotonesVentana::Quitar(this, BotonesVentana::Ambos);
    construir();
    logica_.alCambiar = [this] { alCambiar(); };
    ErrorScope scope("DiasFestivos \\ Form_Load");
    try {
        logica_.cargar();
        SincronizarCalendarios(DiaNumero::hoy());
        // Months is the starting step of the arrows. setChecked does not emit clicked, so
        // pasoCasilla does not run here.
        check1_[0]->setChecked(true);
        RellenarLista();
        quitarEtiquetas();
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Error nº ") + QString::number(glbErrores.ErrorNumber()) +
                   QLatin1Char('\n') + QStringLiteral("Error al cargar el formulario DiasFestivos."),
               Msg::Exclamation);
    }
    // Registration happens after the try block, so the window is registered even when loading
    // failed and the message was shown.
    ponerDiasFestivos(this);
}

DiasFestivos::~DiasFestivos() {
    // The global pointer is cleared only if it still points to this window, so that another
    // instance registered meanwhile keeps its place.
    if (::DiasFestivos() == this) ponerDiasFestivos(nullptr);
    RegistroVistas::instancia().quitar(this);
    ErrorScope scope("DiasFestivos \\ Form_Unload");
    intentar([] { Utilidades::RestStatusBar(); });
    intentar([] { Fechas::FestivosAMatriz(); });
    // Other windows are refilled only when an edit was made here, and after FestivosAMatriz has
    // run.
    if (logica_.modificado()) {
        glbModificado = true;
        intentar([] { Ventanas::RellenaFormularios(); });
    }
}

void DiasFestivos::construir() {
    setFixedSize(11400 / 15, 6210 / 15);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondoVentana);
    setPalette(pal);
    setAcceptDrops(true);

    // The index order 0 normal, 1 global, 2 delete is shared by these arrays, Command2_Click, the
    // flags in mostrarEtiqueta and the actions of menu_. Changing it in one place means changing
    // it in all of them.
    const char* textos[] = {"Hacer festivo no&rmal", "Hacer festivo glo&bal", "E&liminar"};
    const char* ayudas[] = {"Crea un festivo normal (sólo para ese año)",
                            "Crea un festivo global (que se repite todos los años)",
                            "Elimina un festivo (normal o global)"};
    const QRect sitios[] = {tw(810, 90, 1680, 330), tw(3735, 90, 1680, 330),
                            tw(6885, 90, 1050, 330)};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(textos[i]), this);
        b->setObjectName(QStringLiteral("Command2_%1").arg(i));
        b->setToolTip(QString::fromUtf8(ayudas[i]));
        // The first two buttons grow by 40 pixels and the third by 10. The first then covers x 54
        // to 206 (112 + 40 wide), still clear of the second, which starts at 249.
        b->setGeometry(sitios[i].adjusted(0, 0, i == 2 ? 10 : 40, 2));
        connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        command2_[std::size_t(i)] = b;
    }

    for (int i = 0; i < 6; ++i) {
        auto* c = new CalendarioMes(this);
        c->setObjectName(QStringLiteral("CalendarioMes1_%1").arg(i));
        // Two rows of three. Columns are 195 pixels apart (2925 / 15) and each calendar is 196
        // wide, so neighbours share a one-pixel border; the second row starts at 183, exactly
        // where the first ends (35 + 148).
        c->setGeometry(tw(150 + 2925 * (i % 3), i < 3 ? 525 : 2745, 2940, 2220));
        c->setMostrarBotones(false);
        c->setColorearSel(false);
        c->setColorFondo(ColorCeldas);
        c->setColorTxtDias(QColor(0, 0, 128));
        c->setColorAnyoMes(QColor(34, 14, 158));
        connect(c, &CalendarioMes::GotFocus, this, [this, i] { calendarioFoco(i); });
        // Relabels only for a change made in a focused calendar while the calendars are the active
        // control. Without the test, the day that nodoClic sets from the tree would also run this
        // path.
        connect(c, &CalendarioMes::SelChange, this, [this, i](const QString& texto) {
            if (intControlFoco_ == 0 && !texto.isEmpty() && cal_[std::size_t(i)]->hasFocus())
                Etiquetas(i);
        });
        connect(c, &CalendarioMes::DblClick, this, [this, i] { calendarioDobleClic(i); });
        connect(c, &CalendarioMes::KeyDown, this,
                [this, i](int tecla, Qt::KeyboardModifiers mods, bool* consumida) {
                    calendarioTecla(i, tecla, mods, consumida);
                });
        connect(c, &CalendarioMes::MouseDown, this,
                [this, i](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint& pos) {
                    calendarioPulsado(i, boton, pos);
                });
        // The filter sees the calendar's mouse moves and releases, which start a left drag and
        // follow or end a right one.
        c->installEventFilter(this);
        cal_[std::size_t(i)] = c;
    }

    tv_ = new SinBusqueda<QTreeWidget>(this);
    tv_->setObjectName(QStringLiteral("TV"));
    tv_->setGeometry(tw(9045, 525, 2250, 3330));
    tv_->setHeaderHidden(true);
    tv_->setIndentation(14);
    // With drops refused here and on the viewport, Qt hands the drag events to the window, which
    // finds the target from the position in lugarEn. The list is set up the same way.
    tv_->setAcceptDrops(false);
    tv_->viewport()->setAcceptDrops(false);
    // Both filters are needed: mouse events arrive at the viewport, while keys and focus arrive at
    // the tree itself.
    tv_->viewport()->installEventFilter(this);
    tv_->installEventFilter(this);
    connect(tv_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { nodoClic(n); });
    // Only nodes with image 1 change between the open and closed folder; the others keep the icon
    // RellenarLista gave them.
    const auto icono = [this](QTreeWidgetItem* n, bool abierto) {
        if (n->data(0, Varios::RolImagen).toInt() == 1)
            n->setIcon(0, style()->standardIcon(abierto ? QStyle::SP_DirOpenIcon
                                                        : QStyle::SP_DirClosedIcon));
    };
    connect(tv_, &QTreeWidget::itemExpanded, this, [icono](QTreeWidgetItem* n) { icono(n, true); });
    connect(tv_, &QTreeWidget::itemCollapsed, this,
            [icono](QTreeWidgetItem* n) { icono(n, false); });

    label5_ = new QLabel(QStringLiteral("FESTIVOS &GLOBALES"), this);
    label5_->setGeometry(tw(9075, 4065, 2175, 195).adjusted(0, -2, 0, 2));
    label5_->setAlignment(Qt::AlignCenter);

    lista_ = new SinBusqueda<QListWidget>(this);
    lista_->setObjectName(QStringLiteral("List1Fest"));
    lista_->setGeometry(tw(9045, 4290, 2250, 1785));
    lista_->setAcceptDrops(false);
    lista_->viewport()->setAcceptDrops(false);
    lista_->viewport()->installEventFilter(this);
    lista_->installEventFilter(this);
    // As the label's buddy, the list takes the focus when the label's mnemonic, Alt+G, is pressed.
    label5_->setBuddy(lista_);
    connect(lista_, &QListWidget::itemClicked, this, [this] { ControlesList(); });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] {
        // The date is read before the deletion because the rebuild in RellenarLista destroys the
        // list's items. With nothing chosen it is 0 and nothing is deleted.
        const int fecha = fechaListaElegida();
        if (fecha && logica_.eliminarAnual(fecha)) quitarEtiquetas();
    });

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // A little wider than designed: the step boxes' captions need the room.
    frame->setGeometry(tw(3525, 5160, 2250, 945).adjusted(-10, 0, 10, 0));
    const QRect flechas[] = {tw(135, 280, 255, 315), tw(2025, 280, 375, 315)};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(i == 0 ? QStringLiteral("◀") : QStringLiteral("▶"), frame);
        b->setObjectName(QStringLiteral("cmdFlecha_%1").arg(i));
        b->setGeometry(flechas[i].adjusted(0, 0, 6, 0));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdFlecha_Click(i); });
        flecha_[std::size_t(i)] = b;
    }
    const char* pasos[] = {"&Meses", "Añ&os", "&Semestres"};
    // These are tops in twips, not heights, and they don't follow the index order: the boxes land
    // at y 8, 39 and 23, so on screen the order is months, semesters, years, while index 1 remains
    // years for cmdFlecha_Click.
    const int alturas[] = {135, 600, 360};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(pasos[i]), frame);
        c->setObjectName(QStringLiteral("Check1_%1").arg(i));
        c->setGeometry(36, alturas[i] / 15 - 1, 92, 16);
        c->installEventFilter(this);
        connect(c, &QCheckBox::clicked, this, [this, i] { pasoCasilla(i); });
        check1_[std::size_t(i)] = c;
    }

    lblTipo_ = new QLabel(this);
    lblTipo_->setObjectName(QStringLiteral("lblTipo"));
    lblTipo_->setGeometry(tw(300, 5730, 2850, 285).adjusted(0, -2, 20, 2));
    QPalette rojo = lblTipo_->palette();
    rojo.setColor(QPalette::WindowText, ColorFestivo);
    lblTipo_->setPalette(rojo);

    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("Command1"));
    cerrar_->setGeometry(tw(7200, 5715, 1200, 330));
    // When the panel sits inside a parent, the parent is the window to close; closing the panel
    // alone would leave an empty frame.
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        if (QWidget* w = parentWidget())
            w->close();
        else
            close();
    });

    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("Crear festivo"), this, [this] { Command2_Click(0); });
    menu_->addAction(QStringLiteral("Hacer global"), this, [this] { Command2_Click(1); });
    menu_->addAction(QStringLiteral("Eliminar festivo"), this, [this] { Command2_Click(2); });
}

// ------------------------------------------------------------- filling

void DiasFestivos::SincronizarCalendarios(int fecha) {
    ErrorScope scope("DiasFestivos \\ SincronizarCalendarios");
    // primerMes_ is the first of six consecutive months and the base from which cmdFlecha_Click
    // steps. addMonths carries over the year end: from November, i = 2 gives January of the next
    // year.
    primerMes_ = CalendariosFestivos::primerMesDe(DiaNumero::aFecha(fecha));
    for (int i = 0; i < 6; ++i) {
        const QDate m = primerMes_.addMonths(i);
        cal_[std::size_t(i)]->setMes(m.month());
        cal_[std::size_t(i)]->setAnyo(m.year());
    }
    // Colours belong to day cells, not dates, so they have to be set again once the calendars show
    // other months.
    ColorearFest();
}

// Sets the colour of each day of the six months, ordinary days included, so a day that has stopped
// being a holiday loses its red.
void DiasFestivos::ColorearFest() {
    ErrorScope scope("DiasFestivos \\ ColorearFest");
    for (CalendarioMes* c : cal_) {
        for (int d = 1; d <= c->DiasMes(); ++d) {
            const int fecha = DiaNumero::deFecha(QDate(c->Anyo(), c->Mes(), d));
            QColor color = c->ColorFondo();
            // The holiday test comes first: a holiday that falls on a weekly rest day shows red,
            // not grey.
            if (Fechas::EsFestivoNoSemanal(fecha))
                color = ColorFestivo;
            else if (Fechas::EsDescansoSemanal(fecha))
                color = ColorDescanso;
            c->setColorCelda(d, color);
        }
    }
}

// Rebuilds the tree and the list from logica_'s table, then restores the open nodes and both
// selections. With conservarMeses, used after an edit, months left empty stay in the tree and the
// list keeps its order; without it, both come purely from the table.
void DiasFestivos::RellenarLista(bool conservarMeses) {
    ErrorScope scope("DiasFestivos \\ RellenarLista");
    QSet<QString> abiertos;
    std::vector<std::pair<int, int>> meses; // (year, month) of each month node
    // All that must survive is copied as keys and dates before clear(), which deletes the items
    // and leaves pointers to them dangling.
    for (QTreeWidgetItemIterator it(tv_); *it; ++it) {
        if ((*it)->isExpanded()) abiertos.insert(claveDe(*it));
        // The levels are root, year, month, day. A node with a grandparent is a month or a day,
        // and the key length rules out the days; a year's parent is the root, which has no parent.
        QTreeWidgetItem* padre = (*it)->parent();
        if (conservarMeses && padre && padre->parent() && !esNodoDia(*it))
            meses.emplace_back(padre->data(0, Varios::RolTag).toInt(), (*it)->data(0, Varios::RolTag).toInt());
    }
    const QString elegida = claveDe(tv_->currentItem());
    const int fechaLista = fechaListaElegida();
    std::vector<int> listaAntes;
    for (int i = 0; i < lista_->count(); ++i) listaAntes.push_back(lista_->item(i)->data(Qt::UserRole).toInt());

    tv_->clear();
    lista_->clear();
    auto* raiz = new QTreeWidgetItem(tv_, {QStringLiteral("FESTIVOS")});
    raiz->setData(0, Varios::RolClave, QStringLiteral("Root"));
    QFont negrita = raiz->font(0);
    negrita.setBold(true);
    raiz->setFont(0, negrita);

    std::vector<int> anuales;
    // Yearly holidays go to the list and dated ones to the tree; AddNodo gets only the date and
    // the tree.
    for (const FilaFestivo& f : logica_.tabla().filas()) {
        if (f.anual)
            anuales.push_back(f.fecha);
        else
            Varios::AddNodo(f.fecha, tv_);
    }
    if (conservarMeses) {
        // The items the list held keep their places; a new one comes last.
        std::vector<int> orden;
        for (int fecha : listaAntes) {
            const auto it = std::find(anuales.begin(), anuales.end(), fecha);
            if (it == anuales.end()) continue;
            orden.push_back(fecha);
            // Taking out each date found leaves just the new ones for the append below. With 30,
            // 10 listed before and 10, 20, 30 in the table, the result is 30, 10, 20. A deleted
            // date is not found and drops out.
            anuales.erase(it);
        }
        orden.insert(orden.end(), anuales.begin(), anuales.end());
        anuales = std::move(orden);
    }
    for (int fecha : anuales) {
        auto* item = new QListWidgetItem(DiasFestivosLogica::textoAnual(fecha), lista_);
        item->setData(Qt::UserRole, fecha);
    }
    // A month left without holidays by an edit keeps its node (and its year's).
    for (const auto& [anyo, mes] : meses)
        if (!Varios::ExisteNodo(Varios::ClaveMes(anyo, mes), tv_)) Varios::AddNodoMes(anyo, mes, tv_);
    for (QTreeWidgetItemIterator it(tv_); *it; ++it) {
        QTreeWidgetItem* n = *it;
        const int imagen = n->data(0, Varios::RolImagen).toInt();
        if (imagen == 3) n->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        // The root is skipped because it is opened unconditionally after the loop, whatever its
        // earlier state.
        if (n == raiz) continue;
        n->setExpanded(abiertos.contains(claveDe(n)));
        // The icon is set here too because setExpanded emits no signal when the state doesn't
        // change, so a node that was closed and stays closed would get no folder icon from the
        // handlers in construir.
        if (imagen == 1)
            n->setIcon(0, style()->standardIcon(n->isExpanded() ? QStyle::SP_DirOpenIcon
                                                                : QStyle::SP_DirClosedIcon));
        if (!elegida.isEmpty() && claveDe(n) == elegida) tv_->setCurrentItem(n);
    }
    raiz->setExpanded(true);
    // A date of 0 means nothing was chosen and ends the loop at once. setCurrentRow does not emit
    // itemClicked, so ControlesList is not run and the labels stay as they are.
    for (int i = 0; fechaLista && i < lista_->count(); ++i)
        if (lista_->item(i)->data(Qt::UserRole).toInt() == fechaLista) lista_->setCurrentRow(i);
}

// The year is opened as well as the month, since a month node inside a closed year stays out of
// sight. A node that doesn't exist is passed over.
void DiasFestivos::expandirMes(int anyo, int mes) {
    if (QTreeWidgetItem* a = Varios::BuscaNodo(Varios::ClaveAnyo(anyo), tv_)) a->setExpanded(true);
    if (QTreeWidgetItem* m = Varios::BuscaNodo(Varios::ClaveMes(anyo, mes), tv_))
        m->setExpanded(true);
}

// ------------------------------------------------------------- labels

void DiasFestivos::mostrarEtiqueta(const EstadoEtiqueta& e, int indice) {
    const bool visibles[] = {e.botonNormal, e.botonGlobal, e.botonEliminar};
    // A button that goes while it holds the focus (the one just clicked)
    // hands it to the calendar of the day first: left to itself the focus
    // would move on to the first calendar and label that one's day instead.
    // The same when a question of the edit has the keyboard: the window
    // gives the focus back to its own focused control once it is answered.
    for (std::size_t b = 0; b < 3; ++b)
        if (!visibles[b] && focusWidget() == command2_[b]) cal_[std::size_t(indice)]->setFocus(Qt::OtherFocusReason);
    for (std::size_t b = 0; b < 3; ++b) command2_[b]->setVisible(visibles[b]);
    lblTipo_->setText(e.texto);
    lblTipo_->setVisible(e.visible);
    // Actions are taken by position, so they must be added to menu_ in the order create, global,
    // delete. They are set along with the buttons, which keeps the menu in step with the day
    // labelled.
    const QList<QAction*> items = menu_->actions();
    items[0]->setEnabled(e.menuCrear);
    items[1]->setEnabled(e.menuGlobal);
    items[2]->setEnabled(e.menuEliminar);
}

// Shows the buttons, label and menu state for the chosen day of one calendar. With no day chosen
// it falls to quitarEtiquetas, which sets intCalFoco_ to 0, so callers that need that field set it
// after this call.
void DiasFestivos::Etiquetas(int indice) {
    ErrorScope scope("DiasFestivos \\ Etiquetas");
    intentar([&] {
        const int fecha = cal_[std::size_t(indice)]->FechaSel();
        if (fecha <= 0) {
            quitarEtiquetas();
            return;
        }
        mostrarEtiqueta(logica_.etiqueta(fecha), indice);
    });
}

// Besides hiding the buttons and label it forgets the calendar in use. After that Command2_Click
// raises ErrSinCalendario in calendar mode until a calendar takes the focus or a key handler sets
// intCalFoco_.
void DiasFestivos::quitarEtiquetas() {
    for (QPushButton* b : command2_)
        b->hide();
    lblTipo_->hide();
    intCalFoco_ = 0;
}

// Returns 0 when the list has no current item; callers treat 0 as no date.
int DiasFestivos::fechaListaElegida() const {
    const QListWidgetItem* item = lista_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Makes the list the active control and leaves only the delete button. datArrastre_ is set here
// because that button goes through DropDesdeListView, which deletes the date held there and does
// not look at the list's selection.
void DiasFestivos::ControlesList() {
    bolArrastre_ = false;
    intControlFoco_ = 2;
    const QListWidgetItem* item = lista_->currentItem();
    if (!item) return;
    datArrastre_ = item->data(Qt::UserRole).toInt();
    command2_[0]->hide();
    command2_[1]->hide();
    command2_[2]->show();
    lblTipo_->setText(QStringLiteral("Festivo global = ") + item->text());
    lblTipo_->show();
}

// ------------------------------------------------------------- edits

void DiasFestivos::alCambiar() {
    // Called by logica_ through the hook set in the constructor. It passes true so that an edit
    // doesn't make month nodes vanish or list items move under the user.
    ColorearFest();
    RellenarLista(true);
    // The dated holiday just made shows in the tree.
    const QDate d = DiaNumero::aFecha(logica_.ultimaFecha());
    // Opens the month only if the day now has a node of its own; otherwise the tree keeps the
    // state RellenarLista restored.
    if (Varios::ExisteNodo(Varios::ClaveDia(d), tv_)) expandirMes(d.year(), d.month());
}

void DiasFestivos::Command2_Click(int indice) {
    ErrorScope scope("DiasFestivos \\ Command2_Click");
    try {
        // With the list active the only edit is deleting, and it acts on datArrastre_, not on a
        // calendar. With the tree active the calendar path below still applies, since nodoClic
        // points intCalFoco_ at the calendar showing the day clicked.
        if (intControlFoco_ == 2) {
            if (indice == 2) DropDesdeListView();
            return;
        }
        if (intCalFoco_ < 1)
            throw KvError(ErrSinCalendario, QStringLiteral("DiasFestivos/Command2_Click"),
                          QStringLiteral("No hay CalendarioMes con el foco"));
        // The index is copied before the edit because the refresh may reset intCalFoco_ to 0 when
        // no day is chosen. Writing it back after Etiquetas lets the next button press act on the
        // same calendar.
        const int i = intCalFoco_ - 1;
        const int fecha = cal_[std::size_t(i)]->FechaSel();
        if (indice == 0)
            logica_.hacerFechado(fecha);
        else if (indice == 1)
            logica_.hacerAnual(fecha);
        else if (indice == 2)
            logica_.eliminar(fecha);
        Etiquetas(i);
        intCalFoco_ = i + 1;
    } catch (...) {
        manejarYSeguir();
    }
}

void DiasFestivos::calendarioDobleClic(int indice) {
    ErrorScope scope("DiasFestivos \\ CalendarioMes1_DblClick");
    // Read outside the try so that the message in the catch can name the day.
    const int fecha = cal_[std::size_t(indice)]->FechaSel();
    try {
        logica_.alternar(fecha);
        Etiquetas(indice);
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Excepción nº ") + QString::number(glbErrores.ErrorNumber()) +
                   QStringLiteral(" al actualizar el dia ") +
                   DiasFestivosLogica::fechaMedia(fecha) + QStringLiteral(".\n\n") +
                   glbErrores.ErrorDescription(),
               Msg::Exclamation);
    }
}

// Keyboard route to the same edits as the buttons. intCalFoco_ is set first because Command2_Click
// takes its calendar from it. Keys not handled here leave *consumida untouched.
void DiasFestivos::calendarioTecla(int indice, int tecla, Qt::KeyboardModifiers mods,
                                   bool* consumida) {
    if (tecla == Qt::Key_Delete) {
        intCalFoco_ = indice + 1;
        Command2_Click(2);
        *consumida = true;
    } else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        intCalFoco_ = indice + 1;
        // Enter alone makes a dated holiday; with Shift, Ctrl or Alt held it makes a yearly one.
        const bool global = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        Command2_Click(global ? 1 : 0);
        *consumida = true;
    } else if (tecla == Qt::Key_Plus || tecla == Qt::Key_Minus) {
        cmdFlecha_Click(tecla == Qt::Key_Plus ? 1 : 0);
        *consumida = true;
    }
}

void DiasFestivos::calendarioFoco(int indice) {
    ErrorScope scope("DiasFestivos \\ CalendarioMes1_GotFocus");
    const CalendarioMes* c = cal_[std::size_t(indice)];
    intentar([&] { expandirMes(c->Anyo(), c->Mes()); });
    // Etiquetas goes before the two assignments because it can reset intCalFoco_ to 0. Leaving
    // intControlFoco_ at 0 brings the buttons back to the calendars after the tree or list was in
    // use.
    Etiquetas(indice);
    intCalFoco_ = indice + 1;
    intControlFoco_ = 0;
}

void DiasFestivos::calendarioPulsado(int indice, Qt::MouseButton boton, const QPoint& pos) {
    ErrorScope scope("DiasFestivos \\ CalendarioMes1_MouseDown");
    intentar([&] {
        CalendarioMes* c = cal_[std::size_t(indice)];
        const int fecha = c->fechaEn(pos);
        // A press off the days gives 0 and changes nothing, so the date of an earlier pick stays
        // in datArrastre_.
        if (!fecha) return;
        datArrastre_ = fecha;
        if (boton == Qt::RightButton) {
            // A drag as well: released over this same calendar it opens the
            // holiday menu for the pressed day (soltarDerecho).
            c->setFocus();
            c->setFecha(fecha);
            // Called again although setFocus may already have triggered it: that call would come
            // before setFecha and label the previous day, and a calendar that already has the
            // focus gets no focus event at all.
            calendarioFoco(indice);
            arrastreDcho_ = indice;
            dchoActivo_ = false;
            // This override cursor must be matched by one restoreOverrideCursor. soltarDerecho
            // does it on release, and hideEvent does it if the window goes first; arrastreDcho_ >=
            // 0 marks that it is still pending.
            QApplication::setOverrideCursor(QCursor(iconoArrastre(false), 0, 0));
            return;
        }
        if (boton == Qt::LeftButton) {
            // The press only arms the drag; eventFilter starts it once the pointer has moved far
            // enough, so a plain click or double click still works.
            bolArrastre_ = true;
            inicioArrastre_ = pos;
            fuenteArrastre_ = c;
            origenArrastre_ = OrigenFestivo::Calendario;
        }
    });
}

// ------------------------------------------------------------- navigation

void DiasFestivos::pasoCasilla(int indice) {
    // Keeps at most one step box ticked. Clicking the ticked box clears it and leaves none, which
    // cmdFlecha_Click reads as Paso::Ninguno.
    if (cambiandoCasillas_) return;
    cambiandoCasillas_ = true;
    for (int i = 0; i < 3; ++i)
        if (i != indice) check1_[std::size_t(i)]->setChecked(false);
    cambiandoCasillas_ = false;
}

// Moves the six calendars one step, with index 1 forward and 0 back. The arrow buttons, plus and
// minus, and Page Up and Page Down on the step boxes all come here.
void DiasFestivos::cmdFlecha_Click(int indice) {
    ErrorScope scope("DiasFestivos \\ cmdFlecha_Click");
    intentar([&] {
        using CalendariosFestivos::Paso;
        Paso paso = Paso::Ninguno;
        if (check1_[0]->isChecked())
            paso = Paso::Meses;
        else if (check1_[1]->isChecked())
            paso = Paso::Anyos;
        else if (check1_[2]->isChecked())
            paso = Paso::Semestres;
        primerMes_ = CalendariosFestivos::mover(primerMes_, paso, indice == 1);
        for (int i = 0; i < 6; ++i) {
            const QDate m = primerMes_.addMonths(i);
            cal_[std::size_t(i)]->setMes(m.month());
            cal_[std::size_t(i)]->setAnyo(m.year());
        }
        ColorearFest();
        // The labelled day belonged to the months shown before, so its buttons are withdrawn
        // together with the calendar in use.
        quitarEtiquetas();
    });
}

// Brings the calendars to the clicked node's date and, for a day node, selects that day in the
// calendar showing its month, so the edit buttons serve it.
void DiasFestivos::nodoClic(QTreeWidgetItem* nodo) {
    ErrorScope scope("DiasFestivos \\ TV_NodeClick");
    intentar([&] {
        intControlFoco_ = 1;
        const QString clave = claveDe(nodo);
        if (clave.size() < 5 || clave == QLatin1String("Root")) return;
        // The year is at positions 1 to 4 and the month at 6 and 7: digits 2024 and 03 there give
        // 1 March 2024. A year key is too short to hold a month, so it takes January.
        const int anyo = clave.mid(1, 4).toInt();
        const int mes = clave.size() >= 8 ? clave.mid(6, 2).toInt() : 1;
        SincronizarCalendarios(DiaNumero::deFecha(QDate(anyo, mes, 1)));
        quitarEtiquetas();
        if (esNodoDia(nodo)) {
            const int fecha = nodo->data(0, Varios::RolTag).toInt();
            const QDate d = DiaNumero::aFecha(fecha);
            datArrastre_ = fecha;
            for (int i = 0; i < 6; ++i) {
                CalendarioMes* c = cal_[std::size_t(i)];
                if (c->Mes() == d.month() && c->Anyo() == d.year()) {
                    c->setDia(d.day());
                    // Labels the day and records its calendar as the one in use. It also sets
                    // intControlFoco_ to 0, which is why that field is set to 1 again below and
                    // the focus returned to the tree.
                    calendarioFoco(i);
                    break;
                }
            }
        }
        intControlFoco_ = 1;
        tv_->setFocus();
        tv_->setCurrentItem(nodo);
    });
}

void DiasFestivos::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Escape goes through the button's click so that it takes the same path as Cerrar, closing
        // the parent when there is one.
        cerrar_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Sees events of the calendars, tree, list and step boxes before they do. Returning true keeps the
// event from the control; focus changes, presses and most moves are noted and passed on.
bool DiasFestivos::eventFilter(QObject* objeto, QEvent* e) {
    // Keys the window looks at before its controls.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool casilla = std::find(check1_.begin(), check1_.end(), objeto) != check1_.end();
        if (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus) {
            cmdFlecha_Click(k->key() == Qt::Key_Plus ? 1 : 0);
            return true;
        }
        if (casilla && (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown)) {
            cmdFlecha_Click(k->key() == Qt::Key_PageDown ? 1 : 0);
            return true;
        }
        if (objeto == tv_ && k->key() == Qt::Key_Delete) {
            ErrorScope scope("DiasFestivos \\ TV_KeyDown");
            QTreeWidgetItem* n = tv_->currentItem();
            // Only day nodes can be deleted from the tree. The key is consumed even on a year or
            // month node, where it does nothing.
            if (esNodoDia(n)) intentar([&] { logica_.eliminarFechado(n->data(0, Varios::RolTag).toInt()); });
            return true;
        }
        if (objeto == lista_ && k->key() == Qt::Key_Delete) {
            ErrorScope scope("DiasFestivos \\ List1Fest_KeyDown");
            const int fecha = fechaListaElegida();
            if (fecha) intentar([&] {
                    if (logica_.eliminarAnual(fecha)) quitarEtiquetas();
                });
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        if (objeto == tv_) intControlFoco_ = 1;
        if (objeto == lista_) {
            intControlFoco_ = 2;
            bolArrastre_ = false;
        }
    }

    // Drags out of the tree and the list.
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint pos = m->position().toPoint();
        if (objeto == tv_->viewport() && m->button() == Qt::LeftButton) {
            QTreeWidgetItem* n = tv_->itemAt(pos);
            // Only day nodes start a drag; a press on a year, a month or empty space leaves the
            // fields alone.
            if (esNodoDia(n)) {
                bolArrastre_ = true;
                datArrastre_ = n->data(0, Varios::RolTag).toInt();
                inicioArrastre_ = pos;
                // The viewport is stored, not the tree, because the moves arrive there and
                // inicioArrastre_ is in its coordinates.
                fuenteArrastre_ = tv_->viewport();
                origenArrastre_ = OrigenFestivo::Arbol;
            }
        } else if (objeto == lista_->viewport() && m->button() == Qt::LeftButton) {
            if (QListWidgetItem* item = lista_->itemAt(pos)) {
                bolArrastre_ = true;
                datArrastre_ = item->data(Qt::UserRole).toInt();
                inicioArrastre_ = pos;
                fuenteArrastre_ = lista_->viewport();
                origenArrastre_ = OrigenFestivo::Lista;
            }
        }
    } else if (e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (arrastreDcho_ >= 0 && objeto == cal_[std::size_t(arrastreDcho_)] && (m->buttons() & Qt::RightButton))
            iconoDerecho(m->globalPosition().toPoint());
        // The distance is the sum of both axes: with a start distance of 10 pixels, 6 across and 4
        // down start the drag.
        if (bolArrastre_ && objeto == fuenteArrastre_ && (m->buttons() & Qt::LeftButton) &&
            (m->position().toPoint() - inicioArrastre_).manhattanLength() >=
                QApplication::startDragDistance()) {
            // These names are the ones origenDe recognises when the drag comes back as a drop.
            const char* control = origenArrastre_ == OrigenFestivo::Arbol   ? "TV"
                                  : origenArrastre_ == OrigenFestivo::Lista ? "List1Fest"
                                                                            : "CalendarioMes1";
            arrastrar(fuenteArrastre_, QLatin1String(control));
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        // Any release seen here disarms a left drag that never got under way, so a later move
        // cannot start it with an old date.
        bolArrastre_ = false;
        auto* m = static_cast<QMouseEvent*>(e);
        if (arrastreDcho_ >= 0 && m->button() == Qt::RightButton &&
            objeto == cal_[std::size_t(arrastreDcho_)]) {
            // Qt sends the release to the widget that was pressed even when the pointer is
            // elsewhere, so the real target is looked up from the global position.
            soltarDerecho(m->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

// Ends a right-button drag according to what lies under the pointer: the pressed calendar opens
// the menu, another calendar does nothing, the rest of this window acts as a drop, and another
// window gets simulated drop events.
void DiasFestivos::soltarDerecho(const QPoint& global) {
    ErrorScope scope("DiasFestivos \\ CalendarioMes1_DragDrop");
    const int indice = arrastreDcho_;
    // Cleared together with the cursor before any return, so hideEvent cannot restore the cursor a
    // second time.
    arrastreDcho_ = -1;
    QApplication::restoreOverrideCursor();
    QWidget* w = QApplication::widgetAt(global);
    if (!w) return;
    for (std::size_t i = 0; i < cal_.size(); ++i) {
        // widgetAt returns the deepest widget, which may be a child inside the calendar, hence the
        // ancestor test.
        if (w != cal_[i] && !cal_[i]->isAncestorOf(w)) continue;
        // Over a calendar: the menu only over the one pressed.
        if (int(i) == indice && intCalFoco_ == indice + 1) menu_->popup(global);
        return;
    }
    if (w->window() == window()) return soltarEn(QStringLiteral("CalendarioMes1"), mapFromGlobal(global));
    // Another window: its own drop handler takes it as it takes a drag.
    const std::unique_ptr<QMimeData> datos(ArrastreFestivos::datos(QStringLiteral("CalendarioMes1")));
    // Climbs from the widget under the pointer to the first ancestor that accepts the enter event
    // and sends the drop there. sendEvent is synchronous, so datos outlives both events and is
    // freed on return; no QDrag owns it here.
    for (QWidget* t = w; t; t = t->parentWidget()) {
        if (!t->acceptDrops()) continue;
        const QPoint p = t->mapFromGlobal(global);
        QDragEnterEvent entra(p, Qt::MoveAction, datos.get(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t, &entra);
        if (!entra.isAccepted()) continue;
        QDropEvent suelta(QPointF(p), Qt::MoveAction, datos.get(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t, &suelta);
        return;
    }
}

// A right-button drag tells, as a left one does, whether releasing the
// button at the pointer would act.
void DiasFestivos::iconoDerecho(const QPoint& global) {
    bool activo = false;
    if (QWidget* w = QApplication::widgetAt(global)) {
        if (w->window() == window()) {
            activo = aceptaEn(QStringLiteral("CalendarioMes1"), mapFromGlobal(global));
        } else {
            for (QWidget* t = w; t && !activo; t = t->parentWidget())
                if (t->acceptDrops())
                    activo = logica_.activo(OrigenFestivo::Calendario, DestinoFestivo::Fuera, datArrastre_);
        }
    }
    // The cursor is replaced only when the answer changes, not on each mouse move.
    if (activo == dchoActivo_) return;
    dchoActivo_ = activo;
    QApplication::changeOverrideCursor(QCursor(iconoArrastre(activo), 0, 0));
}

// ------------------------------------------------------------- drag and drop

void DiasFestivos::arrastrar(QWidget* fuente, const QString& control) {
    // Disarmed before exec, which runs its own event loop until the button is released; a move
    // handled with the flag still set could start a second drag.
    bolArrastre_ = false;
    auto* drag = new QDrag(fuente);
    // The data is built from the control's name alone. The date stays in datArrastre_, where the
    // drop code reads it.
    drag->setMimeData(ArrastreFestivos::datos(control));
    // The pointer is the drag icon: over this window a place where a drop
    // acts takes the move (the active icon), any other place the copy (the
    // neutral one). No picture of its own goes beside it: a clear pixel under
    // the pointer's tip.
    QPixmap nada(1, 1);
    nada.fill(Qt::transparent);
    drag->setPixmap(nada);
    drag->setHotSpot(QPoint(0, 0));
    // State left by an earlier drag is cleared so that this one starts with the neutral icon and
    // no place entered.
    iconoActivo_ = false;
    lugarIcono_.reset();
    drag->setDragCursor(iconoArrastre(true), Qt::MoveAction);
    drag->setDragCursor(iconoArrastre(false), Qt::CopyAction);
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// Turns a position into a drop target. Background, label and the other controls count as Fuera,
// the same target iconoDerecho uses for another window.
DestinoFestivo DiasFestivos::destinoEn(const QPoint& pos) const {
    // The drop targets are the places of the drag's icon that take a drop.
    switch (lugarEn(pos)) {
    case LugarIcono::Calendario: return DestinoFestivo::Calendario;
    case LugarIcono::Arbol: return DestinoFestivo::Arbol;
    case LugarIcono::Lista: return DestinoFestivo::Lista;
    case LugarIcono::BotonNormal: return DestinoFestivo::BotonNormal;
    case LugarIcono::BotonGlobal: return DestinoFestivo::BotonGlobal;
    case LugarIcono::BotonEliminar: return DestinoFestivo::BotonEliminar;
    case LugarIcono::Fondo:
    case LugarIcono::Etiqueta:
    case LugarIcono::Otro: break;
    }
    return DestinoFestivo::Fuera;
}

void DiasFestivos::dragEnterEvent(QDragEnterEvent* e) {
    // Here it is enough that the drag names a control; whether the name is known is settled in
    // dragMoveEvent and soltarEn.
    if (!ArrastreFestivos::controlDe(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

bool DiasFestivos::aceptaEn(const QString& control, const QPoint& pos) const {
    bool valido = false;
    const OrigenFestivo origen = origenDe(control, &valido);
    if (!valido) return false;
    const DestinoFestivo destino = destinoEn(pos);
    // The list takes its own item back (it only stays chosen).
    return (origen == OrigenFestivo::Lista && destino == DestinoFestivo::Lista) ||
           logica_.activo(origen, destino, datArrastre_);
}

void DiasFestivos::dragMoveEvent(QDragMoveEvent* e) {
    const QString control = ArrastreFestivos::controlDe(e->mimeData());
    if (control.isEmpty()) {
        e->ignore();
        return;
    }
    bool valido = false;
    const OrigenFestivo origen = origenDe(control, &valido);
    if (!valido) {
        e->ignore();
        return;
    }
    // The place left sets its icon first, then the place entered or moved
    // over; where a place sets none, the icon set last stays.
    const LugarIcono lugar = lugarEn(e->position().toPoint());
    // An empty lugarIcono_ differs from every place, so the first move also enters here, and
    // dejarLugar then returns at once.
    if (lugarIcono_ != lugar) dejarLugar(origen);
    lugarIcono_ = lugar;
    if (const auto activo = logica_.icono(origen, lugar, false, datArrastre_)) iconoActivo_ = *activo;
    // The action chosen selects one of the two cursors set in arrastrar. The move is accepted even
    // with the neutral icon, so the drop still arrives and soltarEn decides what it does.
    e->setDropAction(iconoActivo_ ? Qt::MoveAction : Qt::CopyAction);
    e->accept();
}

void DiasFestivos::dragLeaveEvent(QDragLeaveEvent* e) {
    // A leave event carries no data, so the origin comes from the field set at the press.
    dejarLugar(origenArrastre_);
    QWidget::dragLeaveEvent(e);
}

// Applies the icon for leaving the last place, then forgets the place, so a second call without a
// new entry does nothing.
void DiasFestivos::dejarLugar(OrigenFestivo origen) {
    if (!lugarIcono_) return;
    if (const auto activo = logica_.icono(origen, *lugarIcono_, true, datArrastre_)) iconoActivo_ = *activo;
    lugarIcono_.reset();
}

// Climbs from the deepest child at the position until a known control matches, since calendars,
// tree and list may have inner widgets. The frame is known by its object name because no field
// holds it. Positions with no match count as background.
LugarIcono DiasFestivos::lugarEn(const QPoint& pos) const {
    for (QWidget* w = childAt(pos); w && w != this; w = w->parentWidget()) {
        for (const CalendarioMes* c : cal_)
            if (w == c) return LugarIcono::Calendario;
        if (w == tv_) return LugarIcono::Arbol;
        if (w == lista_) return LugarIcono::Lista;
        if (w == command2_[0] && w->isVisible()) return LugarIcono::BotonNormal;
        if (w == command2_[1] && w->isVisible()) return LugarIcono::BotonGlobal;
        if (w == command2_[2] && w->isVisible()) return LugarIcono::BotonEliminar;
        if (w == lblTipo_) return LugarIcono::Etiqueta;
        if (w == label5_) return LugarIcono::Fondo;
        if (w == cerrar_ || w == flecha_[0] || w == flecha_[1] || w == check1_[0] || w == check1_[1] ||
            w == check1_[2] || w->objectName() == QLatin1String("Frame1"))
            return LugarIcono::Otro;
    }
    return LugarIcono::Fondo;
}

void DiasFestivos::dropEvent(QDropEvent* e) {
    const QString control = ArrastreFestivos::controlDe(e->mimeData());
    if (control.isEmpty()) return;
    e->acceptProposedAction();
    soltarEn(control, e->position().toPoint());
}

void DiasFestivos::soltarEn(const QString& control, const QPoint& pos) {
    ErrorScope scope("DiasFestivos \\ DragDrop");
    bool valido = false;
    const OrigenFestivo origen = origenDe(control, &valido);
    if (!valido) return;
    const DestinoFestivo destino = destinoEn(pos);
    intentar([&] {
        // An item let go over its own list is treated as a click on it, so it becomes the chosen
        // one and nothing is edited.
        if (origen == OrigenFestivo::Lista && destino == DestinoFestivo::Lista) {
            ControlesList();
            return;
        }
        logica_.soltar(origen, destino, datArrastre_);
        // After a drop on the normal or global button the calendar in use is labelled again, so
        // the buttons match the day's new state; other drops withdraw the labels.
        if (intCalFoco_ > 0 && (destino == DestinoFestivo::BotonNormal ||
                                destino == DestinoFestivo::BotonGlobal))
            Etiquetas(intCalFoco_ - 1);
        else
            quitarEtiquetas();
    });
}

void DiasFestivos::DropDesdeCalMes() {
    ErrorScope scope("DiasFestivos \\ DropDesdeCalMes");
    intentar([&] {
        // For drops that land outside this window: the caller passes no date, so the one in
        // datArrastre_ from the last press is used.
        logica_.soltar(OrigenFestivo::Calendario, DestinoFestivo::Fuera, datArrastre_);
        quitarEtiquetas();
    });
}

void DiasFestivos::DropDesdeTV() {
    ErrorScope scope("DiasFestivos \\ DropDesdeTV");
    bolArrastre_ = false;
    try {
        logica_.soltar(OrigenFestivo::Arbol, DestinoFestivo::Fuera, datArrastre_);
        quitarEtiquetas();
    } catch (...) {
        // The tree variant passes its failure to manejarYRelanzar, unlike the calendar and list
        // variants, which use intentar.
        manejarYRelanzar();
    }
}

// Serves both a list item dropped outside and the delete button in list mode, where ControlesList
// has set datArrastre_. The labels go only when soltar reports true.
void DiasFestivos::DropDesdeListView() {
    ErrorScope scope("DiasFestivos \\ DropDesdeListView");
    bolArrastre_ = false;
    intentar([&] {
        if (logica_.soltar(OrigenFestivo::Lista, DestinoFestivo::Fuera, datArrastre_))
            quitarEtiquetas();
    });
}

// ------------------------------------------------------------- view

void DiasFestivos::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The hint stays in the status bar while the panel is visible; hideEvent takes it away.
    intentar([] {
        Utilidades::PonerTextoStatusBar(QStringLiteral(
            "Doble clic en un día del calendario para alternar entre festivo y laborable. "
            "También puede arrastrar los días."));
    });
}

void DiasFestivos::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (arrastreDcho_ >= 0) { // closed in the middle of a right-button drag
        arrastreDcho_ = -1;
        QApplication::restoreOverrideCursor();
    }
    intentar([] { Utilidades::RestStatusBar(); });
}

// A cancelled export arrives as a KvError with its own number and is passed over without a
// message; other failures are handled here. True is returned in each case, so it doesn't tell
// whether a file was written.
bool DiasFestivos::exportarTexto() {
    ErrorScope scope("DiasFestivos \\ ExportarTexto");
    try {
        Menus::ExpFestCSV();
    } catch (const KvError& e) {
        if (e.numero() != Menus::ErrExportacionCancelada) manejarYSeguir();
    } catch (...) {
        manejarYSeguir();
    }
    return true;
}

bool DiasFestivos::exportarHoja() {
    ExportarExcel::ExpFestXL(); // reports its own failures
    return true;
}

// Reloads the table and redraws with the same six months in view. RellenarLista is called without
// conservarMeses, so month nodes kept only because of earlier edits go, and the list returns to
// the table's order.
void DiasFestivos::refrescarTodo() {
    ErrorScope scope("DiasFestivos \\ Refrescar");
    intentar([&] {
        logica_.cargar();
        RellenarLista();
        ColorearFest();
    });
}

// Runs an edit by text name: "Command2_Click(2)" matches at i = 2 and deletes as the button would.
// An unknown name returns false and does nothing.
bool DiasFestivos::comando(const QString& nombre) {
    for (int i = 0; i < 3; ++i)
        if (nombre == QStringLiteral("Command2_Click(%1)").arg(i)) {
            Command2_Click(i);
            return true;
        }
    return false;
}

} // namespace Festivos
