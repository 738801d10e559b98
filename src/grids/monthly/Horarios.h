#pragma once

#include "grids/monthly/BotonPuestos.h"
#include "grids/monthly/EscrituraCelda.h"
#include "grids/monthly/RellenoHorarios.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimibleHorario.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class BotonPaleta;
class CabeceraMeses;
class KVHor;
class MenusHorarios;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class RejillaHorarios;
namespace Horario {
struct CuadroImpresion;
}

// The monthly schedule window: every active employee (or those of one
// department) over 31 days from the shared first day, in shifts or in the
// values of one incidence type, with its own menus, pop-up menu and tool bar,
// the period navigator, the department filter and the details of the current
// cell.
class Horarios : public QWidget, public IVista, public IImprimibleHorario {
    Q_OBJECT
public:
    explicit Horarios(QWidget* parent = nullptr);
    ~Horarios() override;

    // IVista
    QString nombreClase() const override { return QStringLiteral("Horarios"); }
    QWidget* widget() override { return this; }
    QWidget* controlInicial() override;
    AmbitoVista ambito() const override;
    void refrescarTodo() override;
    void refrescarCambio(const CambioBloque& cambio) override;
    QList<QMenu*> menusPropios() override;
    bool comando(const QString& nombre) override;
    std::optional<DatosCalendario> datosCalendario() const override;
    bool exportarHoja() override;
    bool exportarTexto() override;
    PresetImpresion comoImprime() const override;

    // IImprimibleHorario (HorariosImpresion.cpp): the printout is filled for
    // the dialog's choices apart from the screen grid, which stays as shown.
    GuardaImpresion prepararImpresion(const EleccionHorario& eleccion) override;
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override { return 8.25; }
    // The printout being prepared, nullptr outside one.
    const Horario::CuadroImpresion* cuadroImpresion() const { return impresion_.get(); }

    // Fills the grid from glbPrimerDia (full names and the excess width in
    // twips are for printing).
    void RellenarFlxGrdHor(bool nombreCompleto = false, int sobrante = 0);
    // After a write of one employee-day: that cell alone is read again; a
    // value typed into it keeps the form it was written in ("1,50").
    void refrescarCelda(int idEmpleado, int dia, const std::optional<QString>& tecleado = std::nullopt);
    // After a write of a block: only its cells are read again.
    void refrescarCeldas(const std::vector<int>& empleados, int desde, int hasta,
                         const std::optional<QString>& tecleado = std::nullopt);

    int lngModo() const { return modo_; }
    void setLngModo(int modo);
    void RellenarComboInci();
    void cmdCombo_Click(int indice);

    bool MostrarColOrden() const { return mostrarColOrden_; }
    void setMostrarColOrden(bool valor);
    void OrdenarPor(int campo);
    void invertirOrden();
    void RellenarListDptos();
    void ListDptos_Click(int fila);
    // The list's colour and the "Filtrado" label show whether a filter is in force.
    void pintarFiltro();
    QString filtroDpto() const { return filtroDpto_; }

    void cmdFlecha_Click(int indice);
    void Check1_Click(int indice);
    void IrAFecha();

    void SeleccionarTodo();
    void EditarTurno();
    void Coment_DblClick();
    void imgDelComent_Click();
    void DatosAEtiquetas();

    void AlternarColor();
    void ponerModoColor(int modo);
    void MenusColores();
    // The colour last applied from the palette; 0 automatic.
    int colorElegido() const;
    void ponerColorElegido(int color);

    // The daily staffing check, while the tool button is held.
    void RevisarPuestos(bool pulsado);

    // The cell editor's commit and the drop of a picked-up cell.
    bool confirmarEditor(int fila, int dia, const QString& texto, bool cancelar);
    void recogerCelda(int fila, int dia, bool mover);
    void soltarEn(int fila, int dia);

    // The column widths of the last fill in twips (names, sort value, days),
    // after any narrowing for print.
    const std::array<int, 33>& anchos() const { return anchos_; }
    RejillaHorarios* rejilla() const { return rejilla_; }
    MenusHorarios* menus() const { return menus_.get(); }
    CabeceraMeses* cabeceraMeses() const { return meses_; }
    QComboBox* cmbIncidencias() const { return cmbIncidencias_; }
    QComboBox* cmbOrdenar() const { return cmbOrdenar_; }
    QListWidget* ListDptos() const { return listDptos_; }
    QLabel* lblFiltro() const { return lblFiltro_; }
    QLabel* lblDia() const { return lblDia_; }
    QLabel* Label4() const { return label4_; }
    KVHor* KVHor1() const { return kvhor_; }
    QPlainTextEdit* Coment() const { return coment_; }
    QToolButton* botonPuestos() const { return botonPuestos_; }
    QCheckBox* Check1(int i) const { return unidades_[std::size_t(i)]; }
    QString textoEstado() const { return textoEstado_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool ejecutarComando(const QString& nombre);
    void construir();
    void construirBarra();
    void construirPie();
    void enlazar();
    void seleccionCambiada();
    void fallo(const QString& que);
    void menuEmergente(const QPoint& global);
    void avisarCambio(int idEmpleado, int dia, const std::optional<QString>& tecleado = std::nullopt);
    int anchoTexto(const QString& t) const;

    int modo_ = 0;
    bool ordenAsc_ = true;
    bool mostrarColOrden_ = false;
    QString filtroDpto_;
    bool rellenando_ = false;
    bool cambiandoUnidad_ = false;
    bool primeraVez_ = true;
    std::optional<Horario::Recogida> recogida_;
    QString textoEstado_;

    std::unique_ptr<MenusHorarios> menus_;
    QToolBar* barra_ = nullptr;
    QToolBar* barra2_ = nullptr;
    QComboBox* cmbIncidencias_ = nullptr;
    QComboBox* cmbOrdenar_ = nullptr;
    BotonPaleta* picColor_ = nullptr;
    BotonPuestos* botonPuestos_ = nullptr;
    QAction* accionColores_ = nullptr;
    QAction* accionPegar_ = nullptr;
    QAction* accionPicColor_ = nullptr;
    RejillaHorarios* rejilla_ = nullptr;
    CabeceraMeses* meses_ = nullptr;
    QListWidget* listDptos_ = nullptr;
    QLabel* lblFiltro_ = nullptr;
    QLabel* lblDia_ = nullptr;
    QLabel* label4_ = nullptr;
    KVHor* kvhor_ = nullptr;
    QPlainTextEdit* coment_ = nullptr;
    std::array<QCheckBox*, 3> unidades_{};
    std::array<int, 33> anchos_{};
    std::shared_ptr<Horario::CuadroImpresion> impresion_;
};
