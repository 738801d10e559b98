/*
 * Runs a three-page wizard whose result is a period, a set of employees and a set of shift types.
 * Each pair of lists holds the available items at index 0 and the chosen ones at index 1, and the
 * arrows, double-clicks and Enter all go through the same click handlers. The database id travels
 * inside each item, so eleccion can read the choice straight from the right-hand lists.
 * Command2_Click checks a step with NoValido before going forward, and the last button hands the
 * choice to GrafTipos2. HuboError records a failure in filling the lists or in opening the chart.
 */
#include "charts/ParaGrafTipoD.h"

#include "charts/GrafTipos2.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/Varios.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "mainwindow/SelectorPeriodo.h"
#include "platform/SinBusqueda.h"
#include "mainwindow/VentanasColocacion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Checked in cmdFlecha_Click before a single move. The pair of type lists has no "all over" arrow,
// so no other handler adds to the chosen types.
constexpr int MaxTipos = 5;

QWidget* panel(QWidget* padre, const QString& titulo, QWidget* contenido) {
    auto* w = new QWidget(padre);
    auto* v = new QVBoxLayout(w);
    auto* t = new QLabel(titulo, w);
    QFont f = t->font();
    f.setPointSizeF(9.75);
    t->setFont(f);
    t->setAlignment(Qt::AlignCenter);
    // The panel's icon at its top-left, the title centred beside it.
    auto* icono = new QLabel(w);
    icono->setObjectName(QStringLiteral("Image1"));
    icono->setPixmap(Imagenes::Cargar(QStringLiteral("GraficoTipos")));
    // Sizes are written in twips at 15 to the pixel: 480 is 32 pixels.
    icono->setFixedSize(480 / 15, 480 / 15);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(icono);
    cabecera->addWidget(t, 1);
    // A gap as wide as the icon on the other side keeps the title centred over the whole panel.
    cabecera->addSpacing(480 / 15);
    v->addLayout(cabecera);
    v->addWidget(contenido, 1);
    return w;
}

// Two lists side by side with their column of arrows between them.
QWidget* pareja(QWidget* padre, QListWidget* (&listas)[2], const QString& nombre, int flechas,
                const std::function<void(int)>& clic) {
    auto* w = new QWidget(padre);
    auto* h = new QHBoxLayout(w);
    auto* col = new QVBoxLayout;
    col->addStretch(1);
    // Filled triangles, single and double, as the arrows are drawn.
    static const char* Textos[] = {"\u25BA\u25BA", "\u25BA", "\u25C4", "\u25C4\u25C4"};
    // With fewer than four arrows the first ones are left out but the rest keep their numbers: 3
    // arrows give 1, 2 and 3, the numbers the click handlers switch on.
    for (int i = 4 - flechas; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(Textos[i]), w);
        QFont fb = b->font();
        fb.setPointSizeF(11.25);
        b->setFont(fb);
        // The two pairs need different button names, told apart here by the name of their lists.
        b->setObjectName(QStringLiteral("%1_%2").arg(nombre == QLatin1String("List1") ? "cmdFlecha2" : "cmdFlecha").arg(i));
        b->setFixedWidth(705 / 15);
        // The handler is copied into the connection, because the reference passed in is to a
        // temporary that ends with the call to pareja.
        QObject::connect(b, &QPushButton::clicked, w, [clic, i] { clic(i); });
        col->addWidget(b);
    }
    col->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        // The array is the caller's member, passed by reference, so the new lists are stored
        // directly in the dialog.
        listas[i] = new SinBusqueda<QListWidget>(w);
        listas[i]->setObjectName(QStringLiteral("%1_%2").arg(nombre).arg(i));
        listas[i]->setFixedWidth(2175 / 15);
        // A double-click in the left list acts as arrow 1 (one over), in the right list as arrow 2
        // (one back).
        QObject::connect(listas[i], &QListWidget::itemDoubleClicked, w, [clic, i] { clic(i == 0 ? 1 : 2); });
    }
    h->addWidget(listas[0]);
    h->addLayout(col);
    h->addWidget(listas[1]);
    return w;
}

} // namespace

ParaGrafTipoD::ParaGrafTipoD(QWidget* parent) : QDialog(parent) {
    Ventanas::CentrarAlCargar(this);
    setObjectName(QStringLiteral("ParaGrafTipoD"));
    setWindowTitle(QStringLiteral("Gráfico Tipos de Turno"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::AsistenteTipos);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    pasos_ = new QStackedWidget(this);
    selector_ = new SelectorPeriodo(this);
    const QDate hoy = DiaNumero::aFecha(glbPrimerDia);
    // The period offered runs from one month before glbPrimerDia up to that day. addMonths stays
    // inside the shorter month, so 31 March goes back to the last day of February.
    selector_->ponerPeriodo(DiaNumero::deFecha(hoy.addMonths(-1)), glbPrimerDia);
    auto* paso0 = new QWidget(this);
    auto* v0 = new QVBoxLayout(paso0);
    v0->addStretch(1);
    v0->addWidget(selector_, 0, Qt::AlignCenter);
    v0->addStretch(2);
    // The order in which the panels are added gives the step numbers 0, 1 and 2 used by paso,
    // NoValido and ActivaBotones.
    pasos_->addWidget(panel(this, QStringLiteral("Seleccione las fechas inicial y final del período"), paso0));
    pasos_->addWidget(panel(this, QStringLiteral("Seleccione los empleados que aparecerán en el gráfico"),
                            pareja(this, empleados_, QStringLiteral("List1"), 4,
                                   [this](int i) { cmdFlecha2_Click(i); })));
    pasos_->addWidget(panel(this, QStringLiteral("Seleccione hasta 5 Tipos de Turno"),
                            pareja(this, tipos_, QStringLiteral("List2"), 3, [this](int i) { cmdFlecha_Click(i); })));
    // The dialog sees the lists' key presses first, so Enter moves an item instead of reaching the
    // default button.
    for (QListWidget* l : {empleados_[0], empleados_[1], tipos_[0], tipos_[1]}) l->installEventFilter(this);

    static const char* Textos[] = {"&Cancelar", "<  &Anterior", "&Siguiente >", "&Dibujar"};
    static const char* Tips[] = {"Cerrar esta ventana", "Ir al paso anterior", "Ir al siguiente paso",
                                 "Mostrar el gráfico"};
    auto* fila = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        botones_[i] = new QPushButton(QString::fromUtf8(Textos[i]), this);
        botones_[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        botones_[i]->setToolTip(QString::fromUtf8(Tips[i]));
        // Without this a button would become the default when it takes the focus, and Enter would
        // press it in place of "&Dibujar".
        botones_[i]->setAutoDefault(false);
        connect(botones_[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        fila->addWidget(botones_[i]);
        if (i == 0) fila->addStretch(1);
    }
    botones_[3]->setDefault(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(pasos_, 1);
    raiz->addLayout(fila);
    setFixedSize(6700 / 15, 4755 / 15);

    // The stack starts at page 0, so this leaves "&Anterior" and "&Dibujar" disabled from the
    // start.
    ActivaBotones();
    try {
        // On failure HuboError is already set when the exception arrives here, and Abrir reads it
        // before showing the dialog.
        RellenaListas();
    } catch (...) {
        manejarYSeguir();
    }
}

void ParaGrafTipoD::Abrir() {
    ErrorScope scope("Principal \\ mnuGrafTiposDia_Click");
    // The check comes before the dialog is built, so nothing is read from the database when a
    // chart is already open.
    if (RegistroVistas::instancia().abierta(QString::fromLatin1(GrafTipos2::Clase))) {
        MsgBox(QStringLiteral("Ya está abierto el gráfico de Tipos de Turno.\nCiérrelo antes si quiere volver a calcular el gráfico."),
               Msg::Information);
        return;
    }
    ParaGrafTipoD dlg(ventanaPropietaria());
    // A failed load may leave the lists empty or half filled, so the wizard is dropped without
    // being shown.
    if (dlg.HuboError) {
        MsgBox(QStringLiteral("Ocurrió una excepción durante el proceso y no es posible mostrar los resultados."),
               Msg::Exclamation | Msg::HelpButton, {}, ContextosAyuda::AsistenteTipos);
        return;
    }
    dlg.exec();
}

void ParaGrafTipoD::RellenaListas() {
    ErrorScope scope("ParaGrafTipoD \\ RellenaListas");
    try {
        Statement e = glbConexion.prepare("SELECT Apodo, IdEmpleado FROM Empleados ORDER BY Apodo COLLATE ES");
        while (e.step()) {
            // Building the item with a list as its parent adds it to that list, which then owns
            // it.
            auto* it = new QListWidgetItem(e.getText(0), empleados_[0]);
            // This id, not the visible text, identifies the employee later; it stays with the item
            // when it changes lists.
            it->setData(Qt::UserRole, e.getInt(1));
        }
        Statement t = glbConexion.prepare("SELECT TipoDia, Nombre, IdTipoDia FROM TiposDia ORDER BY TipoDia COLLATE ES");
        while (t.step()) {
            auto* it = new QListWidgetItem(CuentaTiposTurno::textoTipo(t.getText(0), t.getText(1)), tipos_[0]);
            it->setData(Qt::UserRole, t.getInt(2));
        }
    } catch (...) {
        glbErrores.ManejoError();
        // The flag is needed besides the rethrow, since a constructor that catches the exception
        // has no other way to tell its caller.
        HuboError = true;
        throw;
    }
}

int ParaGrafTipoD::paso() const {
    return pasos_->currentIndex();
}

// Looks at the step alone. Whether a shift type has been chosen is applied afterwards by
// Command2_Click and cmdFlecha_Click.
void ParaGrafTipoD::ActivaBotones() {
    const int p = paso();
    botones_[1]->setEnabled(p != 0);
    botones_[2]->setEnabled(p != 2);
    botones_[3]->setEnabled(p == 2);
}

void ParaGrafTipoD::mostrarPaso(int p) {
    pasos_->setCurrentIndex(p);
    ActivaBotones();
}

bool ParaGrafTipoD::NoValido() {
    ErrorScope scope("ParaGrafTipoD \\ NoValido");
    QString texto;
    switch (paso()) {
    case 0:
        // Equal dates pass, which gives a period of one day.
        if (selector_->desde() > selector_->hasta())
            texto = QStringLiteral("La fecha inicial no puede ser posterior a la final");
        break;
    case 1:
        if (empleados_[1]->count() == 0) texto = QStringLiteral("Ha de seleccionar al menos un empleado");
        break;
    // Stands for step 2, the last one, where "&Dibujar" runs the same check.
    default:
        if (tipos_[1]->count() == 0) texto = QStringLiteral("Ha de seleccionar al menos un Tipo de Turno");
        break;
    }
    if (texto.isEmpty()) return false;
    MsgBox(texto, Msg::Information);
    return true;
}

void ParaGrafTipoD::Command2_Click(int indice) {
    ErrorScope scope("ParaGrafTipoD \\ Command2_Click");
    switch (indice) {
    case 0: reject(); break;
    case 1:
        // Going back needs no validation, and what was chosen in the later steps stays in its
        // lists.
        if (paso() == 0)
            Varios::Sonido(0);
        else
            mostrarPaso(paso() - 1);
        if (paso() == 0) selector_->ocultarCalendarios();
        break;
    case 2:
        if (paso() == 2) {
            Varios::Sonido(0);
            break;
        }
        // NoValido has already told the user the reason, so the step simply stays.
        if (NoValido()) break;
        selector_->ocultarCalendarios();
        mostrarPaso(paso() + 1);
        // On reaching step 2 mostrarPaso has just enabled "&Dibujar"; with no type chosen it is
        // disabled again until cmdFlecha_Click moves one over. On reaching step 1 it is disabled
        // already.
        if (tipos_[1]->count() == 0) botones_[3]->setEnabled(false);
        break;
    case 3:
        if (paso() != 2) {
            Varios::Sonido(0);
            break;
        }
        if (NoValido()) break;
        // GraficarTiposDia rethrows after setting HuboError; the exception is stopped here so that
        // it does not leave the slot and the message below can be shown.
        try {
            GraficarTiposDia();
        } catch (...) {
            glbErrores.ManejoError();
        }
        if (HuboError)
            MsgBox(QStringLiteral("Ocurrió una excepción durante el proceso.\nProceso anulado."),
                   Msg::Critical | Msg::HelpButton, {}, ContextosAyuda::AsistenteTipos);
        // The wizard closes after a failure as well, once the message has been read.
        accept();
        break;
    default: break;
    }
}

// Employees and types come out in the order of the right-hand lists, which is the order in which
// they were moved there.
CuentaTiposTurno::Eleccion ParaGrafTipoD::eleccion() const {
    CuentaTiposTurno::Eleccion e;
    e.desde = selector_->desde();
    e.hasta = selector_->hasta();
    for (int i = 0; i < empleados_[1]->count(); ++i)
        e.empleados.push_back({empleados_[1]->item(i)->data(Qt::UserRole).toInt(), empleados_[1]->item(i)->text()});
    for (int i = 0; i < tipos_[1]->count(); ++i)
        e.tipos.push_back({tipos_[1]->item(i)->data(Qt::UserRole).toInt(), tipos_[1]->item(i)->text()});
    return e;
}

void ParaGrafTipoD::GraficarTiposDia() {
    ErrorScope scope("ParaGrafTipoD \\ GraficarTiposDia");
    // NoValido at the last step looks only at the types, so the employees are checked again here.
    // These two returns leave HuboError untouched.
    if (empleados_[1]->count() == 0) {
        MsgBox(QStringLiteral("No es posible dibujar la gráfica si no se han seleccionado empleados"), Msg::Information);
        return;
    }
    if (tipos_[1]->count() == 0) {
        MsgBox(QStringLiteral("No es posible dibujar la gráfica si no se ha seleccionado ningún Tipo de Turno"),
               Msg::Information);
        return;
    }
    try {
        GrafTipos2::abrir(eleccion());
    } catch (...) {
        glbErrores.ManejoError();
        HuboError = true;
        throw;
    }
}

// Moves the current item, or the first when none is current. takeItem releases the item without
// deleting it and addItem gives it to the other list, at the end, so an item sent back does not
// return to its alphabetical place.
void ParaGrafTipoD::moverUno(QListWidget* desde, QListWidget* hacia) {
    if (desde->count() == 0) {
        Varios::Sonido(0);
        return;
    }
    const int fila = desde->currentRow() >= 0 ? desde->currentRow() : 0;
    hacia->addItem(desde->takeItem(fila));
}

void ParaGrafTipoD::moverTodos(QListWidget* desde, QListWidget* hacia) {
    if (desde->count() == 0) {
        Varios::Sonido(0);
        return;
    }
    while (desde->count() > 0) hacia->addItem(desde->takeItem(0));
}

void ParaGrafTipoD::cmdFlecha2_Click(int indice) {
    ErrorScope scope("ParaGrafTipoD \\ cmdFlecha2_Click");
    switch (indice) {
    case 0: moverTodos(empleados_[0], empleados_[1]); break;
    case 1: moverUno(empleados_[0], empleados_[1]); break;
    case 2: moverUno(empleados_[1], empleados_[0]); break;
    case 3: moverTodos(empleados_[1], empleados_[0]); break;
    default: break;
    }
}

// Arrow 0 has no case because the type lists are built without that button.
void ParaGrafTipoD::cmdFlecha_Click(int indice) {
    ErrorScope scope("ParaGrafTipoD \\ cmdFlecha_Click");
    switch (indice) {
    case 1:
        // With four types chosen a fifth still goes over; with five the message appears and
        // nothing moves.
        if (tipos_[1]->count() >= MaxTipos)
            MsgBox(QStringLiteral("No es posible seleccionar más de 5 Tipos de Turno"), Msg::Information);
        else
            moverUno(tipos_[0], tipos_[1]);
        break;
    case 2: moverUno(tipos_[1], tipos_[0]); break;
    case 3: moverTodos(tipos_[1], tipos_[0]); break;
    default: break;
    }
    // Evaluated after every arrow, since taking the last type back must disable the button. The
    // step is tested too, as the handler is public and can be called from another step.
    botones_[3]->setEnabled(tipos_[1]->count() > 0 && paso() == 2);
}

void ParaGrafTipoD::keyPressEvent(QKeyEvent* e) {
    // QDialog would reject on Esc; accepting the event here ends it without closing. Esc with a
    // modifier goes on to QDialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) return e->accept();
    QDialog::keyPressEvent(e);
}

bool ParaGrafTipoD::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main key as Return and the one on the keypad as Enter, so both are
        // tested.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter in a list moves its item as a double-click does.
            for (int i = 0; i < 2; ++i) {
                if (o == empleados_[i]) {
                    // Returning true after the move stops the key, so neither the list nor the
                    // dialog acts on it again.
                    cmdFlecha2_Click(i == 0 ? 1 : 2);
                    return true;
                }
                if (o == tipos_[i]) {
                    cmdFlecha_Click(i == 0 ? 1 : 2);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
