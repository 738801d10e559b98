#include "grids/monthly/MenusHorarios.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "companyfiles/MenusEstados.h"
#include "companyfiles/MenusRecientes.h"
#include "mainwindow/MenuVentana.h"

namespace {

struct ItemOrden {
    const char* barra;  // item of the Edición submenu
    const char* emerg;  // item of the pop-up submenu
    const char* titulo; // caption in the Edición submenu
    const char* tituloEmerg;
    int campo;
};

const ItemOrden kOrden[] = {
    {"mnuOrdApodoM", "mnuOrdApodo", "Ap&odo", "Apodo", 4},
    {"mnuOrdNombreCompletoM", "mnuOrdNombreCompleto", "&Nombre completo", "Nombre completo", 2},
    {"mnuOrdApellidosM", "mnuOrdApellidos", "&Apellidos", "Apellidos", 3},
    {"mnuOrdDptoM", "mnuOrdDpto", "&Dpto. asignado", "Dpto. asignado", 1},
    {"mnuOrdNacimientoM", "mnuOrdNacimiento", "&Fecha de nacimiento", "Fecha de nacimiento", 5},
    {"mnuOrdAntiguedadM", "mnuOrdAntiguedad", "Ant&igüedad", "Antigüedad", 6},
    {"mnuOrdCeseM", "mnuOrdCese", "Fecha de &cese", "Fecha de cese", 7},
    {"mnuOrdCalleM", "mnuOrdCalle", "Ca&lle", "Calle", 8},
    {"mnuOrdCiudadM", "mnuOrdCiudad", "Ci&udad", "Ciudad", 9},
    {"mnuOrdProvinciaM", "mnuOrdProvincia", "Pro&vincia", "Provincia", 19},
    {"mnuOrdDPM", "mnuOrdDP", "D.P.", "D.P.", 10},
    {"mnuOrdPaisM", "mnuOrdPais", "País", "País", 11},
    {"mnuOrdEmailM", "mnuOrdEmail", "&E-mail", "E-mail", 14},
    {"mnuOrdTfnoM", "mnuOrdTfno", "&Tfno1", "Tfno1", 12},
    {"mnuOrdTipoContratoM", "mnuOrdTipoContrato", "Ti&po de contrato", "Tipo de contrato", 17},
    {"mnuOrdNumSegSocM", "mnuOrdNumSegSocial", "Nº &Seg Social", "Nº Seg Social", 15},
};

// Items of this grid's bar whose command is the main window's item.
const QHash<QString, QString>& principales() {
    static const QHash<QString, QString> m{
        {"mnuNuevaEmpresa", "mnuNuevaEmpresa"}, {"mnuAbrir", "mnuAbrir"},
        {"mnuGuardar", "mnuGuardar"}, {"mnuGuardarComo", "mnuGuardarComo"},
        {"mnuRecuperar", "mnuRecuperar"}, {"mnuPwd", "mnuPwd"}, {"mnuCopiasSeg", "mnuCopiasSeg"},
        {"mnuCombinar", "mnuCombinar"}, {"mnuDivAnual", "mnuDivAnual"}, {"mnuDivDtos", "mnuDivDtos"},
        {"mnuExportarFormTxt", "mnuExpTxtPpal"}, {"mnuExportarTodosTurnos", "mnuExpTodosTurnosAnual"},
        {"mnuHTML", "mnuHTML"}, {"mnuMDB", "mnuMDB"}, {"mnuExpICal", "mnuExpICal"},
        {"mnuExpExcel", "mnuExpExcel"}, {"mnuImpEmpl", "mnuImpEmple"}, {"mnuImpFest", "mnuImpFest"},
        {"mnuImprimirHor", "mnuImprimir"}, {"mnuProps", "mnuProps"}, {"mnuSalir", "mnuSalir"},
        {"mnuSemanal", "mnuSemanal"}, {"mnuAnualM", "mnuAnualM"}, {"mnuMensual", "mnuMensual"},
        {"mnuTurnEmplDia", "mnuTurnEmplDia"}, {"mnuTurnDptos", "mnuTurnDptos"},
        {"mnuVerTiposDia", "mnuVerTiposDia"}, {"mnuModificarTiposDia", "mnuModificarTiposDia"},
        {"mnuFiltrarTiposDia", "mnuFiltrarTiposDia"}, {"mnuFichaEmpl", "mnuFichaEmpl"},
        {"mnuEmpleados", "mnuEmpleados"}, {"mnuNuevoEmple", "mnuNuevoEmple"},
        {"mnuEstadisticasM", "mnuEstadisticasM"}, {"mnuGrafGralH", "mnuGrafGral"},
        {"mnuGrafAn", "mnuGrafAn"}, {"mnuGrafTiposDia", "mnuGrafTiposDia"},
        {"mnureglas", "mnureglas"}, {"mnuRevisaYa", "mnuRevisaYa"},
        {"mnuIncidencias", "mnuPrincTiposInci"}, {"mnuFestivos", "mnuFestivos"},
        {"mnuAutoGen", "mnuGenAutoHerr"}, {"mnuCalculadora", "mnuCalc"},
        {"mnuBuscarCom", "mnuBuscarCom"}, {"mnuColoresDptos", "mnuColoresDptos"},
        {"mnuHerrColorTipos", "mnuColorTiposHerram"}, {"mnuActualizar", "mnuActualizar"},
        {"mnuOpciones", "mnuOpciones"}, {"mnuWindowCascade", "mnuWindowCascade"},
        {"mnuWindowTileHorizontal", "mnuWindowTileHorizontal"},
        {"mnuWindowTileVertical", "mnuWindowTileVertical"}, {"mnuAyuda", "mnuAyuda"},
        {"mnuTutoriales", "mnuTutoriales"}, {"mnuSugerencias", "mnuSugerencias"},
        {"mnuAcerca", "mnuAcerca"}};
    return m;
}

} // namespace

QString MenusHorarios::comandoPrincipal(const QString& item) {
    return principales().value(item);
}

int MenusHorarios::campoDeItem(const QString& item) {
    for (const ItemOrden& o : kOrden)
        if (item == QLatin1String(o.barra) || item == QLatin1String(o.emerg)) return o.campo;
    return -1;
}

QMenu* MenusHorarios::nuevoMenu(QWidget* dueno, const char* nombre, const char* titulo) {
    auto* m = new QMenu(QString::fromUtf8(titulo), dueno);
    m->setObjectName(QString::fromLatin1(nombre));
    m->menuAction()->setObjectName(QString::fromLatin1(nombre));
    acciones_.insert(QString::fromLatin1(nombre), m->menuAction());
    return m;
}

QAction* MenusHorarios::item(QMenu* m, const char* nombre, const char* titulo, const char* atajo) {
    if (QByteArray(titulo) == "-") {
        QAction* s = m->addSeparator();
        s->setObjectName(QString::fromLatin1(nombre));
        return s;
    }
    QAction* a = m->addAction(QString::fromUtf8(titulo));
    const QString n = QString::fromLatin1(nombre);
    a->setObjectName(n);
    if (*atajo) a->setShortcut(QKeySequence(QString::fromLatin1(atajo)));
    acciones_.insert(n, a);
    QObject::connect(a, &QAction::triggered, a, [this, n] { ejecutar_(n); });
    return a;
}

MenusHorarios::MenusHorarios(QWidget* d, Ejecutor ejecutar) : ejecutar_(std::move(ejecutar)) {
    QMenu* m = nuevoMenu(d, "mnuArchivo", "&Archivo");
    item(m, "mnuNuevaEmpresa", "&Nueva Empresa", "Ctrl+N");
    item(m, "mnuAbrir", "&Abrir Empresa");
    item(m, "mnuGuardar", "&Guardar", "Ctrl+G");
    item(m, "mnuGuardarComo", "Guardar como ...");
    item(m, "mnuRecuperar", "Versión guar&dada");
    // The recent files (entries 1 to 5 of the list; 0 is the open company),
    // read each time the submenu opens.
    QMenu* rec = nuevoMenu(d, "mnuRec", "&Recientes");
    m->addMenu(rec);
    QObject::connect(rec, &QMenu::aboutToShow, rec, [this, rec] {
        rec->clear();
        const QList<Menus::ItemReciente> items = Menus::ItemsRecientes();
        for (int k = 0; k < items.size(); ++k) {
            if (!items[k].visible && k > 0) continue;
            QAction* a = rec->addAction(items[k].caption);
            a->setObjectName(QStringLiteral("MnuMRU"));
            a->setEnabled(!items[k].caption.isEmpty());
            // The item opens the path it shows, whatever the list holds later.
            const QString ruta = items[k].ruta;
            QObject::connect(a, &QAction::triggered, a, [this, ruta] { ejecutar_(QStringLiteral("MnuMRU:") + ruta); });
        }
    });
    // Off while the list holds no company, as in the main window's menu.
    const auto habilitarRecientes = [rec] {
        QStringList visibles;
        for (const Menus::ItemReciente& i : Menus::ItemsRecientes())
            if (i.visible) visibles << i.caption;
        rec->menuAction()->setEnabled(Menus::RecientesHabilitado(visibles));
    };
    QObject::connect(m, &QMenu::aboutToShow, rec, habilitarRecientes);
    habilitarRecientes();
    item(m, "mnuSepArch1", "-");
    item(m, "mnuPwd", "Establecer contrase&ña");
    item(m, "mnuCopiasSeg", "&Copias de Seguridad...");
    item(m, "mnuSepArch11", "-");
    item(m, "mnuCombinar", "Com&binar con...");
    QMenu* div = nuevoMenu(d, "mnuDividir", "Di&vidir");
    m->addMenu(div);
    item(div, "mnuDivAnual", "por &años");
    item(div, "mnuDivDtos", "por &departamentos");
    item(m, "mnuSepArch12", "-");
    QMenu* exp = nuevoMenu(d, "mnuExportar", "&Exportar a texto");
    m->addMenu(exp);
    item(exp, "mnuExportarFormTxt", "&Este formulario");
    item(exp, "mnuExportarTodosTurnos", "&Todos los turnos");
    item(m, "mnuHTML", "Exportar a &HTML");
    item(m, "mnuMDB", "Expor&tar a Access");
    item(m, "mnuExpICal", "Exportar ca&lendario");
    item(m, "mnuExpExcel", "Exportar a E&xcel");
    QMenu* imp = nuevoMenu(d, "mnuImportar", "&Importar");
    m->addMenu(imp);
    item(imp, "mnuImpEmpl", "&Empleados");
    item(imp, "mnuImpFest", "&Festivos");
    item(m, "mnuSepArch2", "-");
    item(m, "mnuImprimirHor", "Im&primir...", "Ctrl+P");
    item(m, "mnuSepArch3", "-");
    item(m, "mnuProps", "Pr&opiedades ...", "F3");
    item(m, "mnuSepArch4", "-");
    item(m, "mnuSalir", "&Salir", "Ctrl+Q");
    barra_ << m;

    m = nuevoMenu(d, "mnuEdicion", "&Edición");
    item(m, "mnuCopiar", "&Copiar", "Ctrl+C");
    item(m, "mnuCortar", "C&ortar", "Ctrl+X");
    item(m, "mnuPegar", "&Pegar", "Ctrl+V")->setEnabled(false);
    item(m, "mnuSepEd1", "-");
    item(m, "mnuEditarTurno", "&Editar celda");
    item(m, "mnuEliminarTurno", "Eliminar turnos", "Del");
    item(m, "mnuBorraTodo", "Eliminar &todo", "Shift+Del");
    item(m, "mnuSelTodo", "&Seleccionar todo");
    item(m, "mnuSepEd3", "-");
    item(m, "mnuComent", "Introducir o editar comentario...", "Ctrl+K");
    item(m, "mnuEliminarComents", "Elimi&nar comentario-s")->setEnabled(false);
    item(m, "mnuSepEd2", "-");
    item(m, "mnuIrFechaEdicion", "&Ir a fecha ...", "Ctrl+F");
    item(m, "mnuSepEd4", "-");
    item(m, "mnuSinColores", "Sin colores")->setCheckable(true);
    item(m, "mnuColoresUsuario", "Colores de usuario")->setCheckable(true);
    item(m, "mnuColoresTipos", "Colorear Tipos de Turno")->setCheckable(true);
    item(m, "mnuSepEd5", "-");
    QMenu* ord = nuevoMenu(d, "mnuOrdenarM", "&Ordenar");
    m->addMenu(ord);
    for (const ItemOrden& o : kOrden) item(ord, o.barra, o.titulo);
    item(m, "mnuMostrarColOrden", "Oculta&r columna orden");
    barra_ << m;

    m = nuevoMenu(d, "mnuFormularios", "&Formularios");
    item(m, "mnuHorarios", "&Horarios", "Ctrl+H")->setEnabled(false);
    item(m, "mnuSemanal", "&Semanal", "Ctrl+S");
    item(m, "mnuAnualM", "&Anual", "Ctrl+A");
    item(m, "mnuSepForm1", "-");
    item(m, "mnuMensual", "Empleado-&Mes", "Ctrl+M");
    item(m, "mnuTurnEmplDia", "&Empleados-Dia", "Ctrl+D");
    item(m, "mnuTurnDptos", "Empleados-Dia-&Dpto");
    barra_ << m;

    m = nuevoMenu(d, "mnuTiposDia", "&Tipos de Turno");
    item(m, "mnuVerTiposDia", "&Ver Tipos de Turno", "Ctrl+T");
    item(m, "mnuModificarTiposDia", "&Modificar");
    item(m, "mnuFiltrarTiposDia", "&Filtrar");
    barra_ << m;

    m = nuevoMenu(d, "mnuEmpleadosM", "Em&pleados");
    item(m, "mnuFichaEmpl", "&Fichas", "Ctrl+E");
    item(m, "mnuEmpleados", "&Listado");
    item(m, "mnuSepEmple1", "-");
    item(m, "mnuNuevoEmple", "&Nuevo empleado");
    barra_ << m;

    m = nuevoMenu(d, "mnuAnalisisHor", "A&nálisis");
    item(m, "mnuEstadisticasM", "E&stadísticas", "F6");
    QMenu* graf = nuevoMenu(d, "mnuGraficos", "&Gráficos");
    m->addMenu(graf);
    item(graf, "mnuGrafGralH", "&General", "F8");
    item(graf, "mnuGrafAn", "&Anual");
    item(graf, "mnuGrafTiposDia", "&Tipos de Turno");
    QMenu* rev = nuevoMenu(d, "mnuRevision", "&Revisión");
    m->addMenu(rev);
    item(rev, "mnureglas", "&Gestión Reglas");
    item(rev, "mnuRevisaYa", "&Revisa Ya!", "Ctrl+R")->setEnabled(false);
    barra_ << m;

    m = nuevoMenu(d, "mnuHerramientas", "&Herramientas");
    item(m, "mnuIncidencias", "&Tipos de Incidencia");
    item(m, "mnuFestivos", "&Festivos");
    item(m, "mnuAutoGen", "&Generación automática de cuadrantes");
    item(m, "mnuCalculadora", "&Calculadora", "F4");
    item(m, "mnuSepHerr01", "-");
    item(m, "mnuBuscarCom", "&Buscar comentarios");
    item(m, "mnuSepHerr02", "-");
    item(m, "mnuColoresDptos", "&Definir colores Dptos.");
    item(m, "mnuHerrColorTipos", "Definir colores de Tipo de Turno");
    item(m, "mnuSepHerr03", "-");
    item(m, "mnuActualizar", "&Actualizar datos", "F5");
    item(m, "mnuSepHerr1", "-");
    item(m, "mnuOpciones", "&Opciones", "Ctrl+O");
    barra_ << m;

    m = nuevoMenu(d, "mnuWindow", "&Ventana");
    item(m, "mnuWindowCascade", "&Cascada", "Ctrl+F7");
    item(m, "mnuWindowTileHorizontal", "Mosaico &horizontal", "Ctrl+F8");
    item(m, "mnuWindowTileVertical", "&Mosaico vertical", "Ctrl+F9");
    MenuVentana::seguir(m, d, 3); // and the open windows below
    barra_ << m;

    m = nuevoMenu(d, "mnuAyuda0", "Ay&uda");
    item(m, "mnuAyuda", "Ay&uda                            F1");
    item(m, "mnuTutoriales", "Vídeos-&Tutoriales en la Web");
    item(m, "mnuSugerencias", "&Mostrar sugerencias");
    item(m, "mnuSepAcerca", "-");
    item(m, "mnuAcerca", "&Acerca de");
    barra_ << m;

    // The pop-up menu.
    m = nuevoMenu(d, "mnuHorariosDcho", "HorariosDcho");
    item(m, "mnuCopiarHorariosDcho", "Copiar");
    item(m, "mnuPegarHorariosDcho", "Pegar")->setEnabled(false);
    item(m, "mnuEliminarHorariosDcho", "Eliminar turno-s");
    item(m, "mnuEliminarComentsDcho", "Eliminar comentario-s")->setEnabled(false);
    item(m, "mnuSep40", "-");
    item(m, "mnuEditarTurnoDcho", "Editar celda");
    item(m, "mnuEditComentsDcho", "Introducir o editar comentario");
    item(m, "mnuSep4", "-");
    item(m, "mnuIrFecha", "Ir a fecha ...");
    item(m, "mnuSep41Dcho", "-");
    item(m, "mnuSinColoresDcho", "Sin colores")->setCheckable(true);
    item(m, "mnuColoresUsuarioDcho", "Colores de usuario")->setCheckable(true);
    item(m, "mnuColoresTiposDcho", "Colorear Tipos de Turno")->setCheckable(true);
    item(m, "mnuSep42Dcho", "-");
    ord = nuevoMenu(d, "mnuOrdenar", "Ordenar por");
    m->addMenu(ord);
    for (const ItemOrden& o : kOrden) item(ord, o.emerg, o.tituloEmerg);
    item(m, "mnuMostrarColOrdenDer", "Ocultar columna orden");
    emergente_ = m;
}

void MenusHorarios::habilitar(const QString& nombre, bool si) {
    if (QAction* a = accion(nombre)) a->setEnabled(si);
}

void MenusHorarios::marcar(const QString& nombre, bool si) {
    if (QAction* a = accion(nombre)) a->setChecked(si);
}

void MenusHorarios::texto(const QString& nombre, const QString& t) {
    if (QAction* a = accion(nombre)) a->setText(t);
}
