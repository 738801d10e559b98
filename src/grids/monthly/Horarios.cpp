#include "grids/monthly/Horarios.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VentanaPrincipal.h"
#include "database/BaseDatosPuestos.h"
#include "mainwindow/AbridoresCelda.h"
#include "grids/monthly/AnchosHorarios.h"
#include "grids/monthly/BotonPaleta.h"
#include "grids/monthly/CabeceraMeses.h"
#include "grids/monthly/ColoresHorarios.h"
#include "grids/monthly/DetallesCelda.h"
#include "grids/monthly/EliminarHorarios.h"
#include "grids/monthly/HorariosComun.h"
#include "grids/monthly/MenusHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/NavegacionPeriodo.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/OrdenFiltro.h"
#include "grids/monthly/RejillaHorarios.h"
#include "mainwindow/Principal.h"
#include "mainwindow/VentanasRefresco.h"
#include "core/VariosHorario.h"
#include "outside/KVHor.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

using HorariosComun::manejar;

Horarios::Horarios(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Horarios"));
    setWindowTitle(QStringLiteral("Horarios"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::CuadranteMensual);
    setAcceptDrops(true);
    menus_ = std::make_unique<MenusHorarios>(this, [this](const QString& n) { comando(n); });
    construir();
    enlazar();

    // The state at load: the remembered sort field, column, department and
    // colour mode; shifts; the days as the navigation unit.
    rellenando_ = true;
    glbOrdenHorarios = Horario::campoOrdenValido(glbOrdenHorarios);
    for (int i = 0; i < cmbOrdenar_->count(); ++i)
        if (cmbOrdenar_->itemData(i).toInt() == glbOrdenHorarios) cmbOrdenar_->setCurrentIndex(i);
    RellenarListDptos();
    const QStringList lista = Horario::listaDepartamentos();
    filtroDpto_ = Horario::filtroDeEntrada(lista.value(Horario::entradaDeFiltro(lista, glbUltimoFiltroDpto)));
    RellenarListDptos();
    mostrarColOrden_ = !glbMostrarColumnaOrden;
    rellenando_ = false;
    setMostrarColOrden(glbMostrarColumnaOrden);
    const bool conColumna = glbOrdenHorarios != Horario::kCampoApodo;
    menus_->habilitar(QStringLiteral("mnuMostrarColOrden"), conColumna);
    menus_->habilitar(QStringLiteral("mnuMostrarColOrdenDer"), conColumna);
    RellenarComboInci();
    cmbIncidencias_->setCurrentIndex(0);
    unidades_[0]->setChecked(true);
    MenusColores();
    if (auto* v = VentanaPrincipal())
        if (auto* p = qobject_cast<Principal*>(v->ventana())) {
            if (QAction* a = p->accion(QStringLiteral("mnuRevisaYa")))
                menus_->habilitar(QStringLiteral("mnuRevisaYa"), a->isEnabled());
            if (QAction* a = p->accion(QStringLiteral("mnuImprimir"))) {
                menus_->habilitar(QStringLiteral("mnuImprimirHor"), a->isEnabled());
                if (auto* boton = barra_->findChild<QAction*>(QStringLiteral("Imprimir")))
                    boton->setEnabled(a->isEnabled());
            }
        }
    RellenarFlxGrdHor();
}

Horarios::~Horarios() = default;

// ---------------------------------------------------------------- fill

int Horarios::anchoTexto(const QString& t) const {
    int px = 0;
    const QFontMetrics fm(rejilla_->font());
    for (const QString& linea : t.split(QStringLiteral("\r\n"))) px = std::max(px, fm.horizontalAdvance(linea));
    return px * 1440 / std::max(1, rejilla_->logicalDpiX());
}

void Horarios::fallo(const QString& que) {
    textoEstado_ = que;
    EnlacesPrincipal::textoEstado(que);
}

void Horarios::RellenarFlxGrdHor(bool nombreCompleto, int sobrante) {
    rellenando_ = true;
    RejillaHorarios::Bloque antes = rejilla_->bloque();
    // The employees of the block, to find them again in the new order.
    std::vector<int> empleadosAntes;
    if (antes.valido()) {
        const Horario::Datos& previos = rejilla_->modelo()->datos();
        for (int f = antes.fila1; f <= antes.fila2 && f < previos.numFilas(); ++f)
            empleadosAntes.push_back(previos.filas[std::size_t(f)].idEmpleado);
    }
    Horario::Parametros p;
    p.primerDia = glbPrimerDia;
    p.modo = modo_;
    p.colorModo = glbColorHorarios;
    p.campoOrden = glbOrdenHorarios;
    p.ordenAsc = ordenAsc_;
    p.filtroDpto = filtroDpto_;
    p.nombreCompleto = nombreCompleto;
    Horario::Datos datos = Horario::rellenar(glbConexion, p);
    const auto medir = [this](const QString& t) { return anchoTexto(t); };
    const QString cabeceraOrden = cmbOrdenar_->currentText();
    Horario::Anchos anchos = Horario::calcularAnchos(datos, cabeceraOrden, mostrarColOrden_, medir);
    Horario::estrechar(datos, anchos, sobrante);
    const bool fallido = !datos.fallos.isEmpty();
    rejilla_->modelo()->ponerDatos(std::move(datos));
    anchos_ = anchos;
    rejilla_->ponerAnchos(anchos, cabeceraOrden);
    const int filas = rejilla_->modelo()->rowCount();
    if (filas > 0) {
        if (const auto [f1, f2] = Horario::filasTrasRelleno(empleadosAntes, rejilla_->modelo()->datos()); f1 >= 0) {
            antes.fila1 = f1;
            antes.fila2 = f2;
        }
        if (antes.valido() && antes.fila2 < filas)
            rejilla_->seleccionarBloque(antes);
        else
            rejilla_->situar(0, 0);
    }
    rellenando_ = false;
    meses_->SituaMeses();
    DatosAEtiquetas();
    if (fallido)
        fallo(QStringLiteral("No se han podido leer todos los datos del cuadrante; lo mostrado puede "
                             "estar incompleto."));
    else if (!textoEstado_.isEmpty())
        fallo(QString());
}

void Horarios::refrescarCelda(int idEmpleado, int dia, const std::optional<QString>& tecleado) {
    refrescarCeldas({idEmpleado}, dia, dia, tecleado);
}

void Horarios::refrescarCeldas(const std::vector<int>& empleados, int desde, int hasta,
                               const std::optional<QString>& tecleado) {
    manejar("RefrescarCelda", [&] {
        Horario::Datos& d = rejilla_->modelo()->datos();
        const auto cambiadas = Horario::refrescarBloque(glbConexion, d, empleados, desde, hasta);
        if (cambiadas.empty()) return;
        if (tecleado && cambiadas.size() == 1) d.celda(cambiadas[0].fila, cambiadas[0].dia).texto = *tecleado;
        const auto [filas1, filas2] = std::minmax_element(
            cambiadas.begin(), cambiadas.end(), [](const auto& a, const auto& b) { return a.fila < b.fila; });
        const auto [dias1, dias2] = std::minmax_element(
            cambiadas.begin(), cambiadas.end(), [](const auto& a, const auto& b) { return a.dia < b.dia; });
        rejilla_->modelo()->celdasCambiadas(filas1->fila, filas2->fila, dias1->dia, dias2->dia);
        // The columns fit their new texts, as after any write.
        anchos_ = Horario::calcularAnchos(d, cmbOrdenar_->currentText(), mostrarColOrden_,
                                          [this](const QString& t) { return anchoTexto(t); });
        rejilla_->ponerAnchos(anchos_, cmbOrdenar_->currentText());
        const int f = rejilla_->filaActual();
        const int i = rejilla_->diaActual();
        if (std::any_of(cambiadas.begin(), cambiadas.end(), [&](const auto& c) { return c.fila == f && c.dia == i; }))
            DatosAEtiquetas();
    });
}

void Horarios::avisarCambio(int idEmpleado, int dia, const std::optional<QString>& tecleado) {
    refrescarCelda(idEmpleado, dia, tecleado);
    Ventanas::RellenaFormsUnitario(idEmpleado, dia, this, modo_);
}

// ---------------------------------------------------------------- modes

void Horarios::setLngModo(int modo) {
    if (modo == modo_) return;
    modo_ = modo;
    {
        const QSignalBlocker b(cmbIncidencias_);
        if (modo <= 0)
            cmbIncidencias_->setCurrentIndex(0);
        else if (const clsIncidencia* t = glbColIncid.buscar(QString::number(modo)))
            cmbIncidencias_->setCurrentIndex(cmbIncidencias_->findData(t->Id));
    }
    manejar("ModoCambiado", [&] {
        OperacionesHorarios::ejecutar(QStringLiteral("VaciarRango"), *this);
        menus_->habilitar(QStringLiteral("mnuPegar"), false);
        menus_->habilitar(QStringLiteral("mnuPegarHorariosDcho"), false);
        accionPegar_->setEnabled(false);
        const bool turnos = modo <= 0;
        menus_->texto(QStringLiteral("mnuEliminarTurno"), turnos ? QStringLiteral("&Eliminar turnos") : QStringLiteral("&Eliminar"));
        menus_->texto(QStringLiteral("mnuEliminarHorariosDcho"), turnos ? QStringLiteral("Eliminar turnos") : QStringLiteral("Eliminar"));
        QPalette pal = rejilla_->viewport()->palette();
        pal.setColor(QPalette::Base, turnos ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xD0, 0xD0, 0xD0));
        rejilla_->viewport()->setPalette(pal);
        RellenarFlxGrdHor();
    });
}

void Horarios::RellenarComboInci() {
    const QSignalBlocker b(cmbIncidencias_);
    cmbIncidencias_->clear();
    cmbIncidencias_->addItem(QStringLiteral("Turnos"), 0);
    for (const auto& [clave, t] : glbColIncid) cmbIncidencias_->addItem(t.Nombre, t.Id);
    cmbIncidencias_->setCurrentIndex(-1);
}

void Horarios::cmdCombo_Click(int indice) {
    const int n = cmbIncidencias_->count();
    if (n <= 1) return;
    const int i = cmbIncidencias_->currentIndex();
    int nuevo;
    if (indice == 0)
        nuevo = i <= 0 ? n - 1 : i - 1;
    else
        nuevo = i == n - 1 ? 0 : (i == -1 ? 1 : i + 1);
    cmbIncidencias_->setCurrentIndex(nuevo);
}

// ---------------------------------------------------------------- order and filter

void Horarios::setMostrarColOrden(bool valor) {
    if (valor == mostrarColOrden_) return;
    mostrarColOrden_ = valor;
    glbMostrarColumnaOrden = valor;
    menus_->texto(QStringLiteral("mnuMostrarColOrden"), Horario::textoMostrarColOrden(valor, true));
    menus_->texto(QStringLiteral("mnuMostrarColOrdenDer"), Horario::textoMostrarColOrden(valor, false));
    cmbOrdenar_->setStyleSheet(valor ? QString() : QStringLiteral("QComboBox{background:#99ff99;}"));
    if (rellenando_) return;
    const auto& d = rejilla_->modelo()->datos();
    Horario::Anchos a = Horario::calcularAnchos(d, cmbOrdenar_->currentText(), valor,
                                                [this](const QString& t) { return anchoTexto(t); });
    anchos_ = a;
    rejilla_->ponerAnchos(a, cmbOrdenar_->currentText());
    meses_->SituaMeses();
}

void Horarios::OrdenarPor(int campo) {
    manejar("OrdenarPor", [&] {
        campo = Horario::campoOrdenValido(campo);
        if (campo == glbOrdenHorarios) return;
        {
            const QSignalBlocker b(cmbOrdenar_);
            for (int i = 0; i < cmbOrdenar_->count(); ++i)
                if (cmbOrdenar_->itemData(i).toInt() == campo) cmbOrdenar_->setCurrentIndex(i);
        }
        ordenAsc_ = true;
        rellenando_ = true; // the column is fitted by the fill below
        setMostrarColOrden(true);
        rellenando_ = false;
        glbOrdenHorarios = campo;
        const bool conColumna = campo != Horario::kCampoApodo;
        menus_->habilitar(QStringLiteral("mnuMostrarColOrden"), conColumna);
        menus_->habilitar(QStringLiteral("mnuMostrarColOrdenDer"), conColumna);
        RellenarFlxGrdHor();
    });
}

void Horarios::invertirOrden() {
    ordenAsc_ = !ordenAsc_;
    RellenarFlxGrdHor();
}

void Horarios::RellenarListDptos() {
    manejar("RellenarListDptos", [&] {
        const QSignalBlocker b(listDptos_);
        listDptos_->clear();
        const QStringList lista = Horario::listaDepartamentos();
        listDptos_->addItems(lista);
        // The filter in force stays selected (compared by name).
        if (!lista.isEmpty()) listDptos_->setCurrentRow(Horario::entradaDeFiltro(lista, filtroDpto_));
        pintarFiltro();
    });
}

void Horarios::pintarFiltro() {
    const bool filtrado = !filtroDpto_.isEmpty();
    listDptos_->setStyleSheet(filtrado ? QStringLiteral("QListWidget{background:#ffff00;}")
                                       : QStringLiteral("QListWidget{background:#e5ecf2;}"));
    lblFiltro_->setVisible(filtrado);
}

void Horarios::ListDptos_Click(int fila) {
    manejar("ListDptos_Click", [&] {
        if (fila < 0 || fila >= listDptos_->count()) return;
        // The list shows the entry the grid follows.
        if (listDptos_->currentRow() != fila) {
            const QSignalBlocker b(listDptos_);
            listDptos_->setCurrentRow(fila);
        }
        const QString filtro = Horario::filtroDeEntrada(listDptos_->item(fila)->text());
        if (filtro == filtroDpto_) return;
        filtroDpto_ = filtro;
        pintarFiltro();
        RellenarFlxGrdHor();
    });
}

// ---------------------------------------------------------------- navigation

void Horarios::Check1_Click(int indice) {
    HorariosComun::unidadElegida(unidades_, indice, cambiandoUnidad_);
}

void Horarios::cmdFlecha_Click(int indice) {
    manejar("cmdFlecha_Click", [&] {
        int unidad = -1;
        for (int i = 0; i < 3 && unidad < 0; ++i)
            if (unidades_[std::size_t(i)]->isChecked()) unidad = i;
        if (unidad < 0) {
            MsgBox(QStringLiteral("Hay que seleccionar Días, Meses o Años"), Msg::Exclamation);
            return;
        }
        const auto nuevo = Horario::paso(glbPrimerDia, Horario::Unidad(unidad), indice == 1);
        if (nuevo) glbPrimerDia = *nuevo;
        RellenarFlxGrdHor();
    });
}

void Horarios::IrAFecha() {
    manejar("IrAFecha", [&] {
        if (const auto dia = Horario::pedirFecha()) {
            glbPrimerDia = *dia;
            RellenarFlxGrdHor();
        }
    });
}

// ---------------------------------------------------------------- current cell

void Horarios::SeleccionarTodo() {
    const int filas = rejilla_->modelo()->rowCount();
    if (filas == 0) return;
    rejilla_->seleccionarBloque({0, filas - 1, 0, Horario::kDias - 1});
}

void Horarios::seleccionCambiada() {
    if (rellenando_) return;
    const RejillaHorarios::Bloque b = rejilla_->bloque();
    const bool hay = b.valido() && rejilla_->modelo()->datos().comentariosEn(b.fila1, b.fila2, b.dia1, b.dia2) > 0;
    menus_->habilitar(QStringLiteral("mnuEliminarComents"), hay);
    menus_->habilitar(QStringLiteral("mnuEliminarComentsDcho"), hay);
}

void Horarios::DatosAEtiquetas() {
    manejar("DatosAEtiquetas", [&] {
        const Horario::Detalles det = Horario::detallesCelda(rejilla_->modelo()->datos(),
                                                            rejilla_->filaActual(), rejilla_->diaActual());
        lblDia_->setText(det.dia);
        label4_->setText(QString(det.etiqueta).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        coment_->setPlainText(det.comentario);
        kvhor_->setVisible(det.barra);
        if (det.barra) {
            kvhor_->AsignaTramos(det.tramos);
            Varios::TextosKVHor(kvhor_);
        } else {
            kvhor_->Limpiar();
        }
    });
}

void Horarios::EditarTurno() {
    manejar("EditarTurno", [&] {
        const RejillaHorarios::Bloque b = rejilla_->bloque();
        if (!b.valido()) return;
        if (!b.unaCelda()) {
            MsgBox(QStringLiteral("Se ha seleccionado más de un turno. Sólo es posible modificar o introducir un turno."),
                   Msg::Information);
            return;
        }
        const auto& d = rejilla_->modelo()->datos();
        const int emp = d.filas[std::size_t(b.fila1)].idEmpleado;
        const int dia = d.dias[std::size_t(b.dia1)].dia;
        if (emp == 0) return;
        // What the window saves reaches this grid through the refresh of the
        // open views, that one cell alone.
        if (modo_ == 0)
            AbridoresCelda::AbrirHorario(emp, dia);
        else
            AbridoresCelda::AbrirIncidencia(modo_, emp, dia);
    });
}

void Horarios::Coment_DblClick() {
    manejar("Coment_DblClick", [&] {
        const RejillaHorarios::Bloque b = rejilla_->bloque();
        if (!b.valido()) return;
        if (!b.unaCelda()) {
            MsgBox(QStringLiteral("Seleccione una sola celdilla para editar su comentario"));
            return;
        }
        const auto& d = rejilla_->modelo()->datos();
        const int emp = d.filas[std::size_t(b.fila1)].idEmpleado;
        const int dia = d.dias[std::size_t(b.dia1)].dia;
        if (emp == 0) return;
        AbridoresCelda::AbrirComentario(emp, dia); // a saved comment refreshes its cell
    });
}

void Horarios::imgDelComent_Click() {
    manejar("imgDelComent_Click", [&] {
        if (coment_->toPlainText().isEmpty()) return;
        const int f = rejilla_->filaActual();
        const int i = rejilla_->diaActual();
        if (f < 0 || i < 0) return;
        const auto& d = rejilla_->modelo()->datos();
        const int emp = d.filas[std::size_t(f)].idEmpleado;
        const int dia = d.dias[std::size_t(i)].dia;
        Horario::QuitarComentario(glbConexion, emp, dia);
        refrescarCelda(emp, dia);
    });
}

// ---------------------------------------------------------------- colours

void Horarios::MenusColores() {
    const int m = glbColorHorarios;
    if (m != 0 && m != 2 && m != 3) {
        HorariosComun::ponerTip(barra_, accionColores_, QString());
        return;
    }
    for (const char* n : {"mnuSinColores", "mnuSinColoresDcho"}) menus_->marcar(QLatin1String(n), m == 0);
    for (const char* n : {"mnuColoresUsuario", "mnuColoresUsuarioDcho"}) menus_->marcar(QLatin1String(n), m == 2);
    for (const char* n : {"mnuColoresTipos", "mnuColoresTiposDcho"}) menus_->marcar(QLatin1String(n), m == 3);
    accionPicColor_->setVisible(m == 2);
    HorariosComun::ponerTip(barra_, accionColores_, Horario::textoBotonColores(m));
}

void Horarios::AlternarColor() {
    glbColorHorarios = Horario::siguienteModoColor(glbColorHorarios);
    MenusColores();
    RellenarFlxGrdHor();
}

void Horarios::ponerModoColor(int modo) {
    if (glbColorHorarios == modo) return;
    glbColorHorarios = modo;
    MenusColores();
    RellenarFlxGrdHor();
}

int Horarios::colorElegido() const {
    return picColor_->color();
}

void Horarios::ponerColorElegido(int color) {
    picColor_->ponerColor(color);
}

// ---------------------------------------------------------------- staffing check

void Horarios::RevisarPuestos(bool pulsado) {
    manejar(pulsado ? "Toolbar1_MouseDown" : "Toolbar1_MouseUp", [&] {
        if (!pulsado) {
            rejilla_->modelo()->ponerPuestos({});
            return;
        }
        const std::vector<bool> cortos =
            BaseDatos::PuestosIncompletos(glbPrimerDia, glbPrimerDia + Horario::kDias - 1);
        std::vector<int> p(Horario::kDias, 0);
        for (std::size_t i = 0; i < cortos.size() && i < p.size(); ++i) p[i] = cortos[i] ? 1 : 0;
        rejilla_->modelo()->ponerPuestos(std::move(p));
    });
}

// ---------------------------------------------------------------- writing cells

bool Horarios::confirmarEditor(int fila, int dia, const QString& texto, bool cancelar) {
    if (cancelar) return false;
    const auto& d = rejilla_->modelo()->datos();
    if (fila < 0 || fila >= d.numFilas() || dia < 0 || dia >= Horario::kDias) return false;
    const int emp = d.filas[std::size_t(fila)].idEmpleado;
    const int dn = d.dias[std::size_t(dia)].dia;
    const Horario::Escritura e = Horario::confirmarCelda(modo_, emp, dn, texto);
    if (e.escrito) avisarCambio(emp, dn, e.texto);
    meses_->SituaMeses();
    return e.fallido;
}

void Horarios::recogerCelda(int fila, int dia, bool mover) {
    const auto& d = rejilla_->modelo()->datos();
    if (fila < 0 || fila >= d.numFilas()) return;
    recogida_ = Horario::recoger(modo_, d.filas[std::size_t(fila)].idEmpleado,
                                 d.dias[std::size_t(dia)].dia, d.celda(fila, dia).texto, mover);
}

void Horarios::soltarEn(int fila, int dia) {
    if (!recogida_) return;
    const auto& d = rejilla_->modelo()->datos();
    if (fila < 0 || fila >= d.numFilas()) return;
    const int emp = d.filas[std::size_t(fila)].idEmpleado;
    const int dn = d.dias[std::size_t(dia)].dia;
    const Horario::Recogida r = *recogida_;
    const Horario::Soltado s = Horario::soltar(modo_, r, emp, dn, d.celda(fila, dia).texto, glbOpciones.CopyDptos);
    if (s.destino.escrito || s.origenVaciado) {
        refrescarCelda(emp, dn);
        if (s.origenVaciado) refrescarCelda(r.idEmpleado, r.dia);
        Ventanas::RellenaFormsUnitario(emp, dn, this, modo_);
    }
    meses_->SituaMeses();
}

QWidget* Horarios::controlInicial() {
    return rejilla_;
}
