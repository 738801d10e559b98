#include "mainwindow/MenuPrincipal.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace MenuPrincipal {

namespace {

Elemento I(const char* nombre, const char* padre, const char* titulo, const char* atajo = "") {
    return Elemento{nombre, padre, titulo, atajo};
}
Elemento M(const char* nombre, const char* padre, const char* titulo) {
    Elemento e{nombre, padre, titulo};
    e.submenu = true;
    return e;
}
Elemento S(const char* nombre, const char* padre) {
    return Elemento{nombre, padre, "-"};
}
Elemento deshabilitado(Elemento e) {
    e.habilitado = false;
    return e;
}
Elemento marcado(Elemento e) {
    e.marcado = true;
    return e;
}
Elemento oculto(Elemento e) {
    e.visible = false;
    return e;
}

std::vector<Elemento> crearArbol() {
    const char* A = "mnuArchivo";
    const char* E = "mnuEdicion";
    const char* F = "mnuFormularios";
    const char* T = "mnuTiposDia";
    const char* P = "mnuEmpleadosM";
    const char* N = "mnuAnalisis";
    const char* R = "MnusRatonDcho";
    const char* H = "mnuHerramientas";
    const char* V = "mnuWindow";
    const char* Y = "mnuAyuda0";
    return {
        // The bar, left to right.
        M(A, nullptr, "&Archivo"),
        deshabilitado(M(E, nullptr, "&Edición")),
        M(F, nullptr, "&Formularios"),
        M(T, nullptr, "&Tipos de Turno"),
        M(P, nullptr, "Em&pleados"),
        M(N, nullptr, "A&nálisis"),
        oculto(M(R, nullptr, "RatonDcho")),
        M(H, nullptr, "&Herramientas"),
        M(V, nullptr, "&Ventana"),
        M(Y, nullptr, "Ay&uda"),
        // "&Archivo"
        I("mnuNuevaEmpresa", A, "&Nueva Empresa", "Ctrl+N"),
        I("mnuAbrir", A, "&Abrir Empresa"),
        I("mnuGuardar", A, "&Guardar", "Ctrl+G"),
        I("mnuGuardarComo", A, "Guardar como ..."),
        I("mnuRecuperar", A, "Versión guar&dada"),
        M("mnuRec", A, "&Recientes"),
        S("mnusepArch1", A),
        I("mnuPwd", A, "Establecer contrase&ña"),
        I("mnuCopiasSeg", A, "&Copias de Seguridad ..."),
        S("mnusepArch11", A),
        I("mnuCombinar", A, "Com&binar con..."),
        M("mnuDividir", A, "Di&vidir"),
        I("mnuDivAnual", "mnuDividir", "por &años"),
        I("mnuDivDtos", "mnuDividir", "por &departamentos"),
        S("mnuSeparch12", A),
        M("mnuExportar", A, "&Exportar a texto"),
        I("mnuExpTxtPpal", "mnuExportar", "&Este formulario"),
        I("mnuExpTodosTurnosAnual", "mnuExportar", "&Todos los turnos"),
        I("mnuHTML", A, "Exportar a &HTML"),
        I("mnuMDB", A, "Expor&tar a Access"),
        I("mnuExpICal", A, "Exportar ca&lendario"),
        I("mnuExpExcel", A, "Exportar a E&xcel"),
        M("mnuImportar", A, "&Importar"),
        I("mnuImpEmple", "mnuImportar", "&Empleados"),
        I("mnuImpFest", "mnuImportar", "&Festivos"),
        S("mnuSepArch2", A),
        I("mnuImprimir", A, "Im&primir ...", "Ctrl+P"),
        S("mnuSepArch3", A),
        I("mnuProps", A, "Pr&opiedades ...", "F3"),
        S("mnuSepArch4", A),
        I("mnuSalir", A, "&Salir", "Ctrl+Q"),
        // "&Edición"
        oculto(deshabilitado(I("mnuDes", E, "&Deshacer", "Ctrl+Z"))),
        S("mnuSepEd1", E),
        I("mnuCopiar", E, "&Copiar", "Ctrl+C"),
        I("mnuCortar", E, "C&ortar", "Ctrl+X"),
        deshabilitado(I("mnuPegar", E, "&Pegar", "Ctrl+V")),
        S("mnuSepEd2", E),
        I("mnuEditarTurno", E, "&Editar celda"),
        I("mnuEliminarTurno", E, "Eliminar turno-s", "Del"),
        I("mnuEliminarTodo", E, "Eliminar &todo", "Shift+Del"),
        I("mnuSelTodo", E, "&Seleccionar todo"),
        S("mnuSepEd3", E),
        I("mnuComent", E, "Introducir o editar comentario...", "Ctrl+K"),
        deshabilitado(I("mnuEliminarComentsAnual", E, "Elimi&nar comentario-s")),
        S("mnuSepEd3a", E),
        I("mnuIrFecha", E, "&Ir a fecha", "Ctrl+F"),
        S("mnuSepEd4", E),
        marcado(I("mnuSinColores", E, "Sin colores")),
        marcado(I("mnuColoresUsuario", E, "Colores de usuario")),
        deshabilitado(marcado(I("mnuColoresTipos", E, "Colorear Tipos de Turno"))),
        S("mnuSepEd5", E),
        // "&Formularios"
        I("mnuHorarios", F, "&Horarios", "Ctrl+H"),
        I("mnuSemanal", F, "&Semanal", "Ctrl+S"),
        I("mnuAnualM", F, "&Anual", "Ctrl+A"),
        S("mnuSepForm1", F),
        I("mnuMensual", F, "Empleado-&Mes", "Ctrl+M"),
        I("mnuTurnEmplDia", F, "&Empleados-Dia", "Ctrl+D"),
        I("mnuTurnDptos", F, "Empleados-Dia-&Dpto"),
        S("mnuSepForm2", F),
        I("mnuIntroducirTurno", F, "&Introducir Turno", "Ctrl+I"),
        // "&Tipos de Turno"
        I("mnuVerTiposDia", T, "&Ver Tipos de Turno", "Ctrl+T"),
        I("mnuModificarTiposDia", T, "&Modificar"),
        I("mnuFiltrarTiposDia", T, "&Filtrar"),
        // "Em&pleados"
        I("mnuFichaEmpl", P, "&Fichas", "Ctrl+E"),
        I("mnuEmpleados", P, "&Listado"),
        S("mnuSepEmpl1", P),
        I("mnuNuevoEmple", P, "&Nuevo empleado"),
        // "A&nálisis"
        I("mnuEstadisticasM", N, "E&stadisticas", "F6"),
        M("mnuGraficos", N, "&Gráficos"),
        I("mnuGrafGral", "mnuGraficos", "&General", "F8"),
        I("mnuGrafAn", "mnuGraficos", "&Anual"),
        I("mnuGrafTiposDia", "mnuGraficos", "&Tipos de Turno"),
        M("mnuRevision", N, "&Revisión"),
        I("mnureglas", "mnuRevision", "&Gestión Reglas"),
        deshabilitado(I("mnuRevisaYa", "mnuRevision", "&Revisa Ya!", "Ctrl+R")),
        // Context menus of the views without a bar of their own.
        M("mnuTiposDiaDcho", R, "TiposDiaDcho"),
        I("mnuContraer", "mnuTiposDiaDcho", "Contraer todo"),
        I("mnuExpandir", "mnuTiposDiaDcho", "Expandir todo"),
        I("mnuModificarTipoDia", "mnuTiposDiaDcho", "Modificar abreviatura y/o nombre"),
        I("mnuFiltrarTiposDiaDcho", "mnuTiposDiaDcho", "Filtrar Turnos"),
        M("mnuBuscarComentariosDcho", R, "BuscarComentarios"),
        I("mnuModificarCom", "mnuBuscarComentariosDcho", "Modificar"),
        I("mnuEliminarCom", "mnuBuscarComentariosDcho", "Eliminar"),
        M("mnuDetallesEmpleadosDcho", R, "DetallesEmpleadosDcho"),
        I("mnuPrintDetEmpleDcho", "mnuDetallesEmpleadosDcho", "Imprimir"),
        S("mnuSepDetEmplesDcho1", "mnuDetallesEmpleadosDcho"),
        I("mnuNuevoDetEmpleDcho", "mnuDetallesEmpleadosDcho", "Nuevo Empleado"),
        I("mnuEliminarDetEmpleDcho", "mnuDetallesEmpleadosDcho", "Eliminar Empleado"),
        S("mnuSepDetEmplesDcho2", "mnuDetallesEmpleadosDcho"),
        deshabilitado(I("mnuEstadisticasDetEmpleDcho", "mnuDetallesEmpleadosDcho", "Estadísticas")),
        S("mnuSepDetEmplesDcho3", "mnuDetallesEmpleadosDcho"),
        I("mnuEditarFotoDcho", "mnuDetallesEmpleadosDcho", "Introducir foto"),
        I("mnuEliminarFotoDcho", "mnuDetallesEmpleadosDcho", "Eliminar foto"),
        M("mnuFrmAnualDcho", R, "FrmAnualDcho"),
        I("mnuCopiarAnualDcho", "mnuFrmAnualDcho", "Copiar"),
        I("mnuPegarAnualDcho", "mnuFrmAnualDcho", "Pegar"),
        I("mnuEliminarAnualDcho", "mnuFrmAnualDcho", "Eliminar turno-s"),
        deshabilitado(I("mnuEliminarAnualComentsDcho", "mnuFrmAnualDcho", "Eliminar comentario-s")),
        S("mnuSepAnualDcho10", "mnuFrmAnualDcho"),
        I("mnuComentsDcho", "mnuFrmAnualDcho", "Introducir o editar comentario"),
        I("mnuEditarTurnoAnualDcho", "mnuFrmAnualDcho", "Editar celda"),
        S("mnuSepAnualDcho1", "mnuFrmAnualDcho"),
        I("mnuIrFechaAnualDcho", "mnuFrmAnualDcho", "Ir a fecha"),
        S("mnuSepAnualDcho2", "mnuFrmAnualDcho"),
        marcado(I("mnuSinColoresDcho", "mnuFrmAnualDcho", "Sin colores")),
        marcado(I("mnuColoresUsuarioDcho", "mnuFrmAnualDcho", "Colores de usuario")),
        marcado(I("mnuColoresTiposDcho", "mnuFrmAnualDcho", "Colorear Tipos de Turno")),
        M("mnuFrmFestDcho", R, "FrmFestDcho"),
        I("mnuCrearFest", "mnuFrmFestDcho", "Crear festivo"),
        I("mnufestglb", "mnuFrmFestDcho", "Hacer global"),
        I("mnuDelFest", "mnuFrmFestDcho", "Eliminar festivo"),
        // "&Herramientas"
        I("mnuPrincTiposInci", H, "&Tipos de Incidencia"),
        I("mnuFestivos", H, "&Festivos"),
        I("mnuGenAutoHerr", H, "&Generación automática de cuadrantes"),
        I("mnuCalc", H, "&Calculadora", "F4"),
        S("mnuSepHerr0", H),
        I("mnuBuscarCom", H, "&Buscar Comentarios"),
        S("mnuSepHerr01", H),
        I("mnuColoresDptos", H, "&Definir colores Dptos."),
        I("mnuColorTiposHerram", H, "Definir colores Tipos de Turno"),
        S("mnuSepHerr02", H),
        I("mnuActualizar", H, "&Actualizar datos", "F5"),
        S("mnuSepHerr", H),
        I("mnuOpciones", H, "&Opciones", "Ctrl+O"),
        // "&Ventana" (the list of open child windows follows these)
        I("mnuWindowCascade", V, "&Cascada", "Ctrl+F7"),
        I("mnuWindowTileHorizontal", V, "Mosaico &horizontal", "Ctrl+F8"),
        I("mnuWindowTileVertical", V, "&Mosaico vertical", "Ctrl+F9"),
        // "Ay&uda": F1 is text of the caption, not a shortcut of the item.
        I("mnuAyuda", Y, "Ay&uda                            F1"),
        I("mnuTutoriales", Y, "Videos-&Tutoriales en la Web"),
        I("mnuSugerencias", Y, "&Mostrar sugerencias"),
        S("mnuSepAcerca", Y),
        I("mnuAcerca", Y, "&Acerca de"),
    };
}

void ajustar(QAction* a, const Elemento& e) {
    a->setObjectName(QString::fromLatin1(e.nombre));
    a->setEnabled(e.habilitado);
    a->setVisible(e.visible);
    if (e.marcado) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    if (*e.atajo) a->setShortcut(QKeySequence(QString::fromLatin1(e.atajo)));
}

} // namespace

const std::vector<Elemento>& Arbol() {
    static const std::vector<Elemento> arbol = crearArbol();
    return arbol;
}

const Elemento* buscar(const QString& nombre) {
    for (const Elemento& e : Arbol())
        if (nombre == QLatin1String(e.nombre)) return &e;
    return nullptr;
}

QHash<QString, QAction*> construir(QMenuBar* barra) {
    QHash<QString, QAction*> acciones;
    QHash<QString, QMenu*> menus;
    for (const Elemento& e : Arbol()) {
        const QString nombre = QString::fromLatin1(e.nombre);
        const QString titulo = QString::fromUtf8(e.titulo);
        QMenu* padre = e.padre ? menus.value(QString::fromLatin1(e.padre)) : nullptr;
        QAction* a = nullptr;
        if (e.submenu) {
            QMenu* m = padre ? padre->addMenu(titulo) : barra->addMenu(titulo);
            m->setObjectName(nombre + QStringLiteral("_menu"));
            menus.insert(nombre, m);
            a = m->menuAction();
        } else if (titulo == QLatin1String("-")) {
            a = padre->addSeparator();
        } else {
            a = padre->addAction(titulo);
        }
        ajustar(a, e);
        acciones.insert(nombre, a);
    }
    // The first recent-files entry exists from the start.
    QAction* mru = menus.value(QStringLiteral("mnuRec"))->addAction(QString());
    mru->setObjectName(QStringLiteral("mnuMRU"));
    mru->setProperty(PropiedadIndice, 0);
    acciones.insert(QStringLiteral("mnuMRU(0)"), mru);
    return acciones;
}

QMenu* menu(QMenuBar* barra, const QString& nombre) {
    return barra->findChild<QMenu*>(nombre + QStringLiteral("_menu"));
}

} // namespace MenuPrincipal
