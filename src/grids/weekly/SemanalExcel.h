#pragma once

#include "grids/monthly/BotonPuestos.h"
#include "grids/weekly/RellenoSemanal.h"
#include "grids/weekly/TurnoSemanal.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>
#include <array>
#include <memory>

class KVHor;
class MenusSemanal;
class ModeloSemanal;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;

// The weekly grid window: one week, Monday to Sunday, of every active employee
// (or those of one department) with the time ranges of each shift, the hours
// of each range, the day totals and the weekly total; its own menus, pop-up
// menu and tool bar, the week navigator, the department filter, the comment
// panel and the details of the current cell.
class SemanalExcel : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    explicit SemanalExcel(QWidget* parent = nullptr);
    ~SemanalExcel() override;

    // IVista
    QString nombreClase() const override { return QStringLiteral("SemanalExcel"); }
    QWidget* widget() override { return this; }
    QWidget* controlInicial() override;
    AmbitoVista ambito() const override;
    void refrescarTodo() override;
    void refrescarCambio(const CambioBloque& cambio) override;
    QList<QMenu*> menusPropios() override;
    bool comando(const QString& nombre) override;
    std::optional<DatosCalendario> datosCalendario() const override;
    bool exportarHoja() override;
    PresetImpresion comoImprime() const override;

    // IImprimible (SemanalImpresion.cpp): the general print dialog with the
    // weekly choices; the printout is laid out from a fill of its own.
    void imprimir(DestinoImpresion& d) override;
    bool opcionesSemanales() const override { return true; }
    void ponerNombreCompleto(bool completo) override { nombreCompletoImpresion_ = completo; }
    void ponerLineasSecundarias(bool lineas) override { lineasImpresion_ = lineas; }

    // Fills the grid for PrimerLunes (full names and the width taken off the
    // name column in twips are for printing).
    void Rellenar(bool nombreCompleto = false, int sobrante = 0);
    int PrimerLunes() const { return primerLunes_; }
    void ponerLunes(int lunes);

    // Navigation.
    void cmdFlecha_Click(int indice);
    void Check1_Click(int indice);
    void irFechaLunes();

    // Order, filter, show-all.
    void OrdenarPor(int campo);
    void invertirOrden();
    void RellenarListDptos();
    void ListDptos_Click(int fila);
    void Check2_Click();
    void mnuTodos_Click();
    QString filtroDpto() const { return filtroDpto_; }

    // Shift and comment commands on the current cell.
    void copiar();
    void cortar();
    void pegar();
    void iniciarIntercambio();
    void completarIntercambio();
    void Timer1_Timer();
    void cancelarIntercambio();
    void EditarTurno();
    void EliminarTurno();
    void BorraTodo();
    void Coment_DblClick();
    void EliminarComentSem();

    // Colour modes and the staffing check.
    void Colorear();
    void ponerModoColor(int modo);
    void MenusColores();
    void RevisarPuestos(bool pulsado);

    void situar(int fila, int colGrid);
    // To the row of an employee's block at that offset (its last row when the
    // block is shorter now).
    void situarEnEmpleado(int idEmpleado, int desplazamiento, int colGrid);
    int filaActual() const;
    int colActual() const; // grid column (0 names .. 29 total)
    int empleadoActual() const;
    int diaActual() const;
    void DatosAEtiquetas();

    ModeloSemanal* modelo() const { return modelo_; }
    QTableView* rejilla() const { return rejilla_; }
    MenusSemanal* menus() const { return menus_.get(); }
    QToolBar* barra() const { return barra_; }
    QComboBox* cmbOrdenar() const { return cmbOrdenar_; }
    QListWidget* ListDptos() const { return listDptos_; }
    QLabel* lblFiltro() const { return lblFiltro_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* lblFecha() const { return lblFecha_; }
    QPlainTextEdit* Coment() const { return coment_; }
    QCheckBox* Check2() const { return check2_; }
    QCheckBox* Check1(int i) const { return unidades_[std::size_t(i)]; }
    KVHor* KVHor1() const { return kvhor_; }
    const Semanal::TurnoCopiado& copiado() const { return copiado_; }
    const Semanal::Intercambio& intercambio() const { return intercambio_; }
    Semanal::Intercambio& intercambio() { return intercambio_; }
    bool ordenAsc() const { return ordenAsc_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool ejecutarComando(const QString& nombre);
    void construir();
    void construirBarra();
    void construirPie();
    void ponerAnchos();
    // The width in pixels the name column takes for the names of a fill.
    int anchoNombres(const Semanal::Datos& d) const;
    void menuEmergente(const QPoint& global);
    void pegadoHabilitado();
    void avisarDia(int idEmpleado, int dia);
    void refrescarEmpleado(int idEmpleado);
    void ponerAltos(int desde, int hasta);
    void tickIntercambio();

    int primerLunes_ = 0;
    bool nombreCompletoImpresion_ = false;
    bool lineasImpresion_ = false;
    bool ordenAsc_ = true;
    bool rellenando_ = false;
    bool cambiandoUnidad_ = false;
    bool primeraVez_ = true;
    QString filtroDpto_;
    int indiceFiltro_ = 600;
    Semanal::TurnoCopiado copiado_;
    Semanal::Intercambio intercambio_;
    int colorIntercambio_ = 0;
    bool parpadeo_ = false;

    std::unique_ptr<MenusSemanal> menus_;
    ModeloSemanal* modelo_ = nullptr;
    QTableView* rejilla_ = nullptr;
    QToolBar* barra_ = nullptr;
    QToolBar* barra2_ = nullptr;
    QComboBox* cmbOrdenar_ = nullptr;
    QCheckBox* check2_ = nullptr;
    BotonPuestos* botonPuestos_ = nullptr;
    QAction* accionPegar_ = nullptr;
    QAction* accionColorear_ = nullptr;
    QListWidget* listDptos_ = nullptr;
    QLabel* lblFiltro_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* lblFecha_ = nullptr;
    KVHor* kvhor_ = nullptr;
    QPlainTextEdit* coment_ = nullptr;
    QWidget* frame1_ = nullptr;
    std::array<QCheckBox*, 3> unidades_{};
    QTimer* timer1_ = nullptr;
};
