/*
 * Edits the list of incidence types on a pending copy that the constructor loads from the open
 * company. Adding, renaming and deleting change pendientes_ and then call RellenaList, which
 * rebuilds the visible lines from it, so the list widget is never the source of the data. Each
 * line carries its type id, and id 0 marks a type that has not been saved yet. cmdOK_Click saves
 * the set, reloads the global collection and tells the open grids, in that order.
 */
#include "incidences/frmIncidenciasTipos.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/Varios.h"
#include "core/clsErrores.h"
#include "incidences/CabeceraDegradada.h"
#include "incidences/ConsultasIncidencias.h"
#include "incidences/VistasIncidencias.h"
#include "incidences/frmIncidenciasEditarTipo.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Auto-default is switched off here and on the two bottom buttons because a QDialog otherwise lets
// Enter press one of its push buttons; with it off, Enter in the list triggers none of them.
QPushButton* botonCuadrado(const QString& texto, const QString& ayuda, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setToolTip(ayuda);
    b->setFixedSize(36, 36);
    QFont f = b->font();
    f.setPointSize(14);
    f.setBold(true);
    b->setFont(f);
    b->setAutoDefault(false);
    return b;
}

// The description is the last argument substituted, so a percent sign followed by a digit inside
// it is not taken for another placeholder.
void excepcion(const KvError& e) {
    MsgBox(QStringLiteral("Excepción nº %1\r\n%2").arg(e.numero()).arg(e.descripcion()),
           Msg::Exclamation | Msg::HelpButton, {}, 1033);
}

} // namespace

frmIncidenciasTipos::frmIncidenciasTipos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIncidenciasTipos"));
    setWindowTitle(QStringLiteral("Incidencias"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Incidencias);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The name prompt is a replaceable function, so the add and edit steps can run without showing
    // a dialog. Whatever replaces it must return nullopt for a cancelled prompt.
    pedirNombre = [this](const QString& pregunta, const QString& inicial) {
        return frmIncidenciasEditarTipo::Pedir(this, pregunta, inicial);
    };

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* estad = barra->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                      QStringLiteral("Estadísticas"));
    estad->setObjectName(QStringLiteral("Estadisticas"));
    estad->setToolTip(QStringLiteral("Muestra las estadisticas anuales de Incidencias"));
    connect(estad, &QAction::triggered, this, &frmIncidenciasTipos::Estadisticas_Click);

    auto* cabecera = new CabeceraDegradada(this);
    auto* texto = new QLabel(
        QStringLiteral("En este formulario puede modificar, añadir o eliminar cualquier tipo de "
                       "incidencia."),
        cabecera);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    auto* lc = new QVBoxLayout(cabecera);
    lc->addWidget(texto);

    lista_ = new SinBusqueda<QListWidget>(this);
    lista_->setObjectName(QStringLiteral("lstIncidencias"));
    QFont fl = lista_->font();
    fl.setPointSizeF(9.75);
    lista_->setFont(fl);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });

    auto* add = botonCuadrado(QStringLiteral("+"), QStringLiteral("Añadir"), this);
    auto* edit = botonCuadrado(QStringLiteral("..."), QStringLiteral("Modificar"), this);
    auto* del = botonCuadrado(QStringLiteral("-"), QStringLiteral("Eliminar"), this);
    add->setObjectName(QStringLiteral("cmdAdd"));
    edit->setObjectName(QStringLiteral("cmdEdit"));
    del->setObjectName(QStringLiteral("cmdDel"));
    connect(add, &QPushButton::clicked, this, &frmIncidenciasTipos::cmdAdd_Click);
    connect(edit, &QPushButton::clicked, this, &frmIncidenciasTipos::cmdEdit_Click);
    connect(del, &QPushButton::clicked, this, &frmIncidenciasTipos::cmdDel_Click);

    auto* ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdClose"));
    cancelar->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmIncidenciasTipos::cmdOK_Click);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* columna = new QVBoxLayout;
    columna->addWidget(add);
    columna->addWidget(edit);
    columna->addWidget(del);
    columna->addStretch(1);
    auto* centro = new QHBoxLayout;
    centro->addWidget(lista_, 1);
    centro->addLayout(columna);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(ok);
    pie->addWidget(cancelar);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(12, 8, 12, 12);
    cuerpo->addLayout(centro, 1);
    cuerpo->addLayout(pie);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    // Set as the layout's menu bar, the toolbar sits above the gradient header and outside the
    // layout's ordinary rows.
    raiz->setMenuBar(barra);
    raiz->addWidget(cabecera);
    raiz->addLayout(cuerpo, 1);
    setFixedSize(267, 351);

    intentar([this] {
        ErrorScope pila("frmIncidenciasTipos \\ Form_Load");
        pendientes_.cargar(glbConexion);
    });
    RellenaList();
}

// Rebuilds the lines and restores the selection by position, not by id. The row is read first
// because clear() resets it. After deleting row 2 of five, row 2 is selected again and now shows
// the following type; after deleting row 4, the last, only rows 0 to 3 remain and nothing is
// selected.
void frmIncidenciasTipos::RellenaList() {
    const int fila = lista_->currentRow();
    lista_->clear();
    for (const auto& t : pendientes_.visibles()) {
        auto* it = new QListWidgetItem(t.nombre.trimmed(), lista_);
        it->setData(Qt::UserRole, t.id);
    }
    if (fila >= 0 && fila < lista_->count()) lista_->setCurrentRow(fila);
}

void frmIncidenciasTipos::cmdAdd_Click() {
    ErrorScope pila("frmIncidenciasTipos \\ cmdAdd_Click");
    try {
        const std::optional<QString> nombre =
            pedirNombre(QStringLiteral("Nuevo tipo de incidencia"), QString());
        if (nombre && !nombre->trimmed().isEmpty()) NuevoTipoIncidencia(*nombre);
    } catch (...) {
        manejarYSeguir();
    }
}

void frmIncidenciasTipos::NuevoTipoIncidencia(const QString& nombre) {
    // A name already taken leaves the set and the list as they were.
    if (pendientes_.anyadir(nombre) == TiposIncidenciaPendientes::Resultado::NombreExiste) {
        MsgBox(QStringLiteral("Ese nombre ya existe."), Msg::Information);
        return;
    }
    RellenaList();
    // Relies on visibles() listing the type just added at the end.
    lista_->setCurrentRow(lista_->count() - 1);
}

// Checks in turn that the list has lines, that the current one is really selected (a current item
// can be unselected) and that its type is already saved. Callers may use currentItem() without a
// null check once they get an id. The text of `accion` is a Spanish infinitive that the message
// joins to "lo": "editar" gives "editarlo" and "eliminar" gives "eliminarlo".
std::optional<int> frmIncidenciasTipos::seleccionParaCambiar(const char* accion) {
    if (lista_->count() == 0) {
        Varios::Sonido(0);
        return std::nullopt;
    }
    QListWidgetItem* it = lista_->currentItem();
    if (!it || !it->isSelected()) {
        MsgBox(QStringLiteral("Ha de seleccionar algún tipo de incidencia."), Msg::Information);
        return std::nullopt;
    }
    const int id = it->data(Qt::UserRole).toInt();
    if (id == 0) {
        MsgBox(QStringLiteral("No es posible editar este tipo de incidencia porque acaba de ser "
                              "añadido.\r\nPara %1lo, acepte o cancele todos los cambios y vuelva "
                              "a abrir este formulario")
                   .arg(QLatin1String(accion)),
               Msg::Information);
        return std::nullopt;
    }
    return id;
}

void frmIncidenciasTipos::cmdEdit_Click() {
    ErrorScope pila("frmIncidenciasTipos \\ cmdEdit_Click");
    try {
        const std::optional<int> id = seleccionParaCambiar("editar");
        if (!id) return;
        const QString anterior = lista_->currentItem()->text();
        const std::optional<QString> nombre =
            pedirNombre(QStringLiteral("Modificar el nombre del tipo de incidencia"), anterior);
        if (nombre) EditaNombreIncidencia(*id, anterior, *nombre);
    } catch (...) {
        manejarYSeguir();
    }
}

void frmIncidenciasTipos::EditaNombreIncidencia(int id, const QString& anterior, const QString& nombre) {
    const QString n = nombre.trimmed();
    // A blank name or one that differs only in case is dropped silently: "Baja" to "BAJA" changes
    // nothing. `anterior` comes from the list line, which is already trimmed, so both sides
    // compare without outer spaces.
    if (n.isEmpty() || n.compare(anterior, Qt::CaseInsensitive) == 0) return;
    if (pendientes_.renombrar(id, n) == TiposIncidenciaPendientes::Resultado::NombreExiste) {
        MsgBox(QStringLiteral("Ese nombre ya existe."), Msg::Information);
        return;
    }
    RellenaList();
}

void frmIncidenciasTipos::cmdDel_Click() {
    ErrorScope pila("frmIncidenciasTipos \\ cmdDel_Click");
    try {
        const std::optional<int> id = seleccionParaCambiar("eliminar");
        if (!id) return;
        const QString nombre = lista_->currentItem()->text();
        // The count comes from the database, and the question appears only when values use the
        // type; an unused one goes without asking. Either way the deletion is only noted in the
        // pending set, so cancelling the window still undoes it.
        const int cuenta = ConsultasIncidencias::CuentaValores(glbConexion, *id);
        if (cuenta > 0) {
            const int r = MsgBox(QStringLiteral("El Tipo de Incidencia \"%1\" está siendo usado %2 "
                                                "veces.\r\n\r\n¿Seguro que quiere eliminarlo?")
                                     .arg(nombre)
                                     .arg(cuenta),
                                 Msg::Question | Msg::YesNo);
            if (r != Msg::Yes) return;
        }
        pendientes_.borrar(*id);
        RellenaList();
    } catch (...) {
        manejarYSeguir();
    }
}

void frmIncidenciasTipos::cmdOK_Click() {
    ErrorScope pila("frmIncidenciasTipos \\ cmdOK_Click");
    try {
        glbModificado = true;
        // Both statistics views are closed before the types they were opened with change
        // underneath them.
        VistasIncidencias::Cerrar(QStringLiteral("frmResAnualIncis"));
        VistasIncidencias::Cerrar(QStringLiteral("frmEstadInci"));
        pendientes_.guardar(glbConexion);
        // Set as soon as the save has returned, so it stays true even if one of the refreshes
        // below throws.
        aceptado_ = true;
        // The global collection must be rebuilt before the grids refill their incidence combos in
        // the loop below. accept() comes last, so an exception at any step keeps the window open.
        Utilidades::NuevaColIncid();
        // The grids go back to showing shifts, with the new list of types.
        for (const char* clase : {"Horarios", "FrmAnual"})
            if (IVista* v = RegistroVistas::instancia().buscar(QLatin1String(clase)))
                v->comando(QStringLiteral("RellenarComboInci"));
        accept();
    } catch (...) {
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        excepcion(e);
        manejarYSeguir();
    }
}

void frmIncidenciasTipos::Estadisticas_Click() {
    ErrorScope pila("frmIncidenciasTipos \\ Toolbar1_ButtonClick");
    try {
        // This counts the global collection, which only cmdOK_Click rebuilds here, so types added
        // but not yet accepted do not count. When there are types, reject() hides this modal
        // window before the statistics view opens, and pending changes are dropped with it.
        if (glbColIncid.Count() > 0) {
            reject();
            Ventanas::AbrirVista(QStringLiteral("frmResAnualIncis"));
        } else {
            MsgBox(QStringLiteral("No hay ningún Tipo de Incidencia registrado en la "
                                  "aplicación.\r\n\r\nDesde el menú <Herramientas/Tipos de "
                                  "Incidencia> puede añadir \r\ncualquier Tipo de Incidencia (Hs "
                                  "extra, etc)"),
                   Msg::Information);
        }
    } catch (...) {
        manejarYSeguir();
    }
}

// Delete acts like the "-" button, with the same checks and question. It arrives here when the
// focused control has not used the key itself.
void frmIncidenciasTipos::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete) {
        cmdDel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The window lives on the stack for the length of exec(), so its pending set ends with it. Without
// a parent it takes the one from ventanaPropietaria().
void frmIncidenciasTipos::Mostrar(QWidget* parent) {
    frmIncidenciasTipos w(parent ? parent : ventanaPropietaria());
    w.exec();
}
