#include "grids/weekly/MenusSemanal.h"

#include "grids/monthly/MenusHorarios.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <utility>

namespace {

struct ItemOrdenSem {
    const char* barra;
    const char* emerg;
    const char* titulo;
    const char* tituloEmerg;
    int campo;
};

const ItemOrdenSem kOrdenSem[] = {
    {"mnuApodo", "mnuApodoDchoSem", "Ap&odo", "Apodo", 4},
    {"mnuNombre", "mnuNombreDchoSem", "&Nombre", "Nombre", 2},
    {"mnuApellidos", "mnuApellidosDchoSem", "&Apellidos", "Apellidos", 3},
    {"mnuDpto", "mnuDptoDchoSem", "&Dpto. asignado", "Dpto.asignado", 1},
    {"mnuNacimiento", "mnuNacimientoDchoSem", "&Fecha de nacimiento", "Fecha de nacimiento", 5},
    {"mnuFechaAntig", "mnuAntiguedadDchoSem", "Ant&igüedad", "Antigüedad", 6},
    {"mnuCese", "mnuCeseDchoSem", "Fecha de &cese", "Fecha de cese", 7},
    {"mnuCalle", "mnuCalleDchoSem", "Ca&lle", "Ca&lle", 8},
    {"mnuCiudad", "mnuCiudadDchoSem", "Ci&udad", "Ciudad", 9},
    {"mnuProvincia", "mnuProvinciaDchoSem", "Pro&vincia", "Provincia", 19},
    {"mnuDP", "mnuDPDchoSem", "D.P.", "D.P.", 10},
    {"mnuPais", "mnuPaisDchoSem", "Pais", "Pais", 11},
    {"mnuEmail", "mnuEmailDchoSem", "&Email", "Email", 14},
    {"mnuTfno1", "mnuTfno1DchoSem", "&Tfno 1", "Tfno 1", 12},
    {"mnuTipoContrato", "mnuTipoContratoDchoSem", "Ti&po de contrato", "Tipo de contrato", 17},
    {"mnuNumSegSocial", "mnuNumSegSocDchoSem", "Nº &Seg Social", "Nº Seg Social", 15},
};

struct ItemColor {
    const char* barra;
    const char* emerg;
    const char* titulo;
    int modo;
};
const ItemColor kColores[] = {
    {"mnuSinColores", "mnuSinColoresDcho", "Sin colores", 0},
    {"mnuColoresDpto", "mnuColoresDptoDcho", "Colores Dpto. trabajado", 1},
    {"mnuColoresUsuario", "mnuColoresUsuarioDcho", "Colores de usuario", 2},
    {"mnuColoresTipos", "mnuColoresTiposDcho", "&Colorear Tipos de Turno", 3},
};

} // namespace

QString MenusSemanal::comandoPrincipal(const QString& item) {
    if (item == QLatin1String("mnuHorarios")) return item;
    return MenusHorarios::comandoPrincipal(item);
}

int MenusSemanal::campoDeItem(const QString& item) {
    for (const ItemOrdenSem& o : kOrdenSem)
        if (item == QLatin1String(o.barra) || item == QLatin1String(o.emerg)) return o.campo;
    return -1;
}

int MenusSemanal::modoDeItem(const QString& item) {
    for (const ItemColor& c : kColores)
        if (item == QLatin1String(c.barra) || item == QLatin1String(c.emerg)) return c.modo;
    return -1;
}

QAction* MenusSemanal::item(QMenu* m, const char* nombre, const char* titulo, const char* atajo) {
    if (QByteArray(titulo) == "-") return m->addSeparator();
    QAction* a = m->addAction(QString::fromUtf8(titulo));
    const QString n = QString::fromLatin1(nombre);
    a->setObjectName(n);
    if (*atajo) a->setShortcut(QKeySequence(QString::fromLatin1(atajo)));
    acciones_.insert(n, a);
    QObject::connect(a, &QAction::triggered, a, [this, n] { ejecutar_(n); });
    return a;
}

MenusSemanal::MenusSemanal(QWidget* d, Ejecutor ejecutar) : ejecutar_(std::move(ejecutar)) {
    // The program's menus as the monthly grid carries them; only their shared
    // items reach this grid.
    comunes_ = std::make_unique<MenusHorarios>(d, [this](const QString& n) {
        if (!comandoPrincipal(n).isEmpty() || n.startsWith(QLatin1String("MnuMRU:"))) ejecutar_(n);
    });
    comunes_->habilitar(QStringLiteral("mnuHorarios"), true);
    comunes_->habilitar(QStringLiteral("mnuSemanal"), false);
    // Where this grid's copy of the program's menus reads otherwise.
    for (const auto& [nombre, titulo] : {std::pair{"mnuCopiasSeg", "&Copias de Seguridad ..."},
                                         std::pair{"mnuEstadisticasM", "E&stadisticas"},
                                         std::pair{"mnuHerrColorTipos", "Definir colores Tipos de Turno"},
                                         std::pair{"mnuTutoriales", "Videos-&Tutoriales en la Web"}})
        comunes_->texto(QLatin1String(nombre), QString::fromUtf8(titulo));
    // "&Exportar a texto" offers all the shifts only.
    if (QAction* exportar = comunes_->accion(QStringLiteral("mnuExportar")))
        if (QAction* formulario = comunes_->accion(QStringLiteral("mnuExportarFormTxt")))
            exportar->menu()->removeAction(formulario);

    auto* m = new QMenu(QStringLiteral("&Edición"), d);
    m->setObjectName(QStringLiteral("mnuEdicionSem"));
    item(m, "mnuCopiarTurnoSem", "Copiar", "Ctrl+C");
    item(m, "mnuCortarTurnoSem", "Cortar", "Ctrl+X");
    item(m, "mnuPegarTurnoSem", "Pegar", "Ctrl+V")->setEnabled(false);
    item(m, "mnuIntercambiarTurnosSem", "Intercambiar turnos");
    item(m, "-", "-");
    item(m, "mnuEditarTurno", "&Editar turno");
    item(m, "mnuEliminarTurno", "Eliminar turno", "Del");
    item(m, "mnuBorraTodo", "Eliminar todos los tunos", "Shift+Del");
    item(m, "-", "-");
    item(m, "mnuComent", "Introducir o editar comentario ...", "Ctrl+K");
    item(m, "mnuEliminarComent", "Elimi&nar comentario")->setEnabled(false);
    item(m, "-", "-");
    item(m, "mnuIrFechaEdicion", "&Ir a fecha ...", "Ctrl+F");
    item(m, "-", "-");
    for (const ItemColor& c : kColores) item(m, c.barra, c.titulo)->setCheckable(true);
    item(m, "-", "-");
    item(m, "mnuTodos", "&Mostrar todos")->setCheckable(true);
    marcar(QStringLiteral("mnuTodos"), true);
    item(m, "-", "-");
    auto* ord = m->addMenu(QStringLiteral("Ordenar"));
    ord->menuAction()->setObjectName(QStringLiteral("mnuOrdenar"));
    for (const ItemOrdenSem& o : kOrdenSem) item(ord, o.barra, o.titulo);

    for (QMenu* c : comunes_->barra())
        barra_ << (c->objectName() == QLatin1String("mnuEdicion") ? m : c);

    m = new QMenu(QStringLiteral("RatonDcho"), d);
    m->setObjectName(QStringLiteral("mnuRatonDchoSem"));
    item(m, "mnuCopiarDchoSem", "Copiar");
    item(m, "mnuPegarDchoSem", "Pegar")->setEnabled(false);
    item(m, "mnuCortarDchoSem", "Cortar");
    item(m, "mnuIntercambiarDchoSem", "Intercambiar turnos");
    item(m, "-", "-");
    item(m, "mnuEditaTurnoDchoSem", "Editar turno");
    item(m, "mnuEliminarTurnoDchoSem", "Eliminar turno");
    item(m, "mnuEditComentsDcho", "Introducir o editar comentario");
    item(m, "mnuEliminarComentDcho", "Eliminar comentario")->setEnabled(false);
    item(m, "-", "-");
    item(m, "mnuIrFechaDchoSem", "Ir a fecha ...");
    item(m, "-", "-");
    for (const ItemColor& c : kColores)
        item(m, c.emerg, QByteArray(c.titulo).replace("&", "").constData())->setCheckable(true);
    item(m, "-", "-");
    ord = m->addMenu(QStringLiteral("Ordenar"));
    ord->menuAction()->setObjectName(QStringLiteral("mnuOrdenarDchoSem"));
    for (const ItemOrdenSem& o : kOrdenSem) item(ord, o.emerg, o.tituloEmerg);
    emergente_ = m;
}

MenusSemanal::~MenusSemanal() = default;

QAction* MenusSemanal::accion(const QString& nombre) const {
    if (QAction* a = acciones_.value(nombre)) return a;
    return comunes_->accion(nombre);
}

void MenusSemanal::habilitar(const QString& nombre, bool si) {
    if (QAction* a = accion(nombre)) a->setEnabled(si);
}

void MenusSemanal::marcar(const QString& nombre, bool si) {
    if (QAction* a = accion(nombre)) a->setChecked(si);
}
