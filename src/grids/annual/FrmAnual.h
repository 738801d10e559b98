#pragma once

#include "grids/annual/BufferAnual.h"
#include "grids/monthly/EscrituraCelda.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimibleHorario.h"

#include <QPersistentModelIndex>
#include <QWidget>
#include <memory>
#include <optional>

class BotonDerecho;
class BotonPaleta;
class KVHor;
class PanelComentario;
namespace Anual {
struct TrabajoImpresion;
}
class ModeloAnual;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolBar;

// One employee's year ("Turnos Anuales"): twelve month rows by 31 day
// columns, in shifts or in the values of one incidence type, with the
// employee, year and mode choice, the current cell's details, in-cell editing,
// copy and paste of day blocks and deletions.
class FrmAnual : public QWidget, public IVista, public IImprimibleHorario {
    Q_OBJECT
public:
    explicit FrmAnual(QWidget* parent = nullptr);
    ~FrmAnual() override;

    // IVista
    QString nombreClase() const override { return QStringLiteral("FrmAnual"); }
    QWidget* widget() override { return this; }
    QWidget* controlInicial() override;
    AmbitoVista ambito() const override;
    void refrescarTodo() override;
    void refrescarCambio(const CambioBloque& cambio) override;
    void preajustar(const Preajuste& valores) override;
    bool comando(const QString& nombre) override;
    bool exportarTexto() override;
    bool exportarHoja() override;
    // The calendar export: the employee shown over the whole year.
    std::optional<DatosCalendario> datosCalendario() const override;
    PresetImpresion comoImprime() const override;

    // IImprimibleHorario (FrmAnualImpresion.cpp)
    GuardaImpresion prepararImpresion(const EleccionHorario& eleccion) override;
    void imprimir(DestinoImpresion& d) override;
    int documentosImpresion() const override;
    double tamanoFuenteImpresion() const override { return 8.25; }

    void RellenarGrid(bool acortar = false);
    void UpdControls();
    void RellenarComboInci();

    int lngModo() const { return modo_; }
    void setLngModo(int modo);
    int lngEmpleado() const { return empleado_; }
    int intAnyo() const { return anyo_; }
    void ponerAnyo(int anyo);
    void cmdCombo_Click(int indice);
    void cmdAnterior_Click(int indice);
    void cmdSiguiente_Click(int indice);
    void AsignarAnyo();
    void DatosAEtiquetas();

    // The block selected: months and days, both included.
    Anual::Bloque bloque() const;
    void seleccionar(const Anual::Bloque& b);
    void CopiarSel();
    void CortarSel();
    void PegarSel();
    void EliminarSelAnual();
    void EliminarComentsAnual();
    void TurnoSinClick();
    // Writes what was typed into a cell. The editor's commit hands it here
    // once the editor has closed, so that a refusal's message is raised from
    // the grid itself and gives the keyboard back to it.
    void confirmarCelda(int mes, int dia, const QString& texto);
    void Coment_DblClick();
    void imgDelComent_Click();
    void ImgFoto_DblClick();
    void BorraTodo();

    // Colour modes (glbColorAnual) and user colours of the selected days.
    void AlternarColor();
    void MenusColores();
    void ColoreaSel(int color);
    void ColorAutoSel();
    // A day picked up with the right button and dropped on another day (Ctrl
    // alone held at the pick-up: the source is emptied once the target is written).
    void recogerDia(int mes, int dia, bool mover);
    void soltarEnDia(int mes, int dia);
    // The drag data type of a day picked up in this grid.
    static constexpr const char* kTipoMime = "application/x-kavrelo-dia-anual";

    ModeloAnual* modelo() const { return modelo_; }
    QTableView* FlxGrdHor() const { return grid_; }
    QComboBox* ComboEmpl() const { return comboEmpl_; }
    QComboBox* cmbIncidencias() const { return cmbIncidencias_; }
    QLineEdit* txtAnyo() const { return txtAnyo_; }
    QLabel* lblDia() const { return lblDia_; }
    QLabel* Label4() const { return label4_; }
    QLabel* LblNombre() const { return lblNombre_; }
    QPlainTextEdit* Coment() const { return coment_; }
    KVHor* KVHor1() const { return kvhor_; }
    QLabel* ImgFoto() const { return imgFoto_; }
    BotonPaleta* PicColorBG() const { return picColor_; }
    QWidget* picTxtComent() const;
    QAction* accion(const QString& clave) const;
    QSize sizeHint() const override;
    const Anual::BufferAnual& copia() const { return copia_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The date label follows the cell entered; a refill leaves it empty.
    void ponerFechaActual();
    void construir();
    void ModoCambiado();
    void avisarBloque(const Anual::Bloque& b, int modo);
    void seleccionCambiada();
    // The entry window of a day: shifts or the values of the mode's incidence.
    void abrirEntrada(int mes, int dia);
    // Shift with an arrow key grows or shrinks the block from its fixed corner.
    bool extenderBloque(int tecla);
    // The grid's mouse: the right button, drops and double clicks.
    bool ratonGrid(QEvent* e);
    bool editando() const;
    void activado(bool activa);
    void construirPie();
    void colocar();
    void mostrarEmpleado();
    // The main window's cell and comment commands, by the current cell and the block.
    void estadoComandos();

    int empleado_ = 0;
    int anyo_ = 0;
    int modo_ = 0;
    bool cargado_ = false;
    bool rellenando_ = false;
    bool enlazadoMdi_ = false;
    bool pulsandoIzquierdo_ = false; // the left button is down on the grid
    Anual::BufferAnual copia_;
    std::optional<Horario::Recogida> recogida_;
    QPersistentModelIndex pulsada_; // the cell under the last right-button press
    std::unique_ptr<BotonDerecho> derecho_;
    // The block grown with Shift and the arrows: its fixed corner and the
    // corner that moves (months and days from 1).
    QPoint ancla_, extremo_;

    ModeloAnual* modelo_ = nullptr;
    QTableView* grid_ = nullptr;
    QToolBar* barra_ = nullptr;
    QComboBox* comboEmpl_ = nullptr;
    QComboBox* cmbIncidencias_ = nullptr;
    QLineEdit* txtAnyo_ = nullptr;
    QLabel* lblDia_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* lblNombre_ = nullptr;
    QPlainTextEdit* coment_ = nullptr;
    KVHor* kvhor_ = nullptr;
    QLabel* imgFoto_ = nullptr;
    PanelComentario* panel_ = nullptr;
    BotonPaleta* picColor_ = nullptr;
    QAction* accionPicColor_ = nullptr;
    QWidget* eleccion_ = nullptr;
    std::shared_ptr<Anual::TrabajoImpresion> impresion_;
};
