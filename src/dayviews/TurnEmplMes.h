#pragma once

#include "dayviews/MesEmpleado.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>
#include <array>

class CeldasMes;
class LienzoDia;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class RellenoDiferido;
class ctlResumenEmple;

// "Turnos mensuales": one employee's month as a calendar of day cells, a
// chart of one 24-hour row per day with its legend, and the employee summary
// of the month. Employee, month and year are chosen with lists, a year box
// (1000 to 9999) and arrows; every change asks for one redraw, which the
// deferred fill makes 50 ms later while bolActualizar holds. A view of the
// main window, one instance.
class TurnEmplMes : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    static constexpr const char* Clase = "TurnEmplMes";
    explicit TurnEmplMes(QWidget* parent = nullptr);
    ~TurnEmplMes() override;

    // IVista
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    QWidget* widget() override { return this; }
    AmbitoVista ambito() const override;
    // The calendar export: the employee chosen over the month shown.
    std::optional<DatosCalendario> datosCalendario() const override;
    void refrescarTodo() override;
    void refrescarCambio(const CambioBloque&) override { pedirRedibujo(); }
    void preajustar(const Preajuste& valores) override;

    // IImprimible: the page shown (calendar, chart or summary).
    void imprimir(DestinoImpresion& d) override;
    // Printed at the size of the calendar's range lines.
    double tamanoFuenteImpresion() const override;
    void ponerNombreCompleto(bool completo) override { prnNombre = completo; }
    // The window opens at 10200 x 8265 twips.
    QSize sizeHint() const override { return {10200 / 15, 8265 / 15}; }
    bool prnNombre = false;

    // False holds redraws back while a caller sets several selections.
    bool bolActualizar = true;
    // Redraws the month selected now.
    void Actualizar();
    // Refills the employee list from the company (every employee, by nickname).
    void UpdCombos();
    // Previous (-1) or next (+1) employee, month or year.
    void moverEmpleado(int paso);
    void moverMes(int paso);
    void moverAnyo(int paso);

    const ContenidoMes& contenido() const { return c_; }
    QComboBox* ComboEmpl() const { return empleados_; }
    QComboBox* ComboMes() const { return meses_; }
    QLineEdit* TxtAnyo() const { return anyo_; }
    QTabWidget* pestanyas() const { return tabs_; }
    CeldasMes* celdas() const { return celdas_; }
    LienzoDia* grafico() const { return grafico_; }
    ctlResumenEmple* ctlRes() const { return res_; }
    QLabel* lblCesado() const { return cesado_; }
    // The legend entries shown: worked, then absence types 1 to 4.
    std::array<bool, 5> leyendaVisible() const;
    bool redibujoPendiente() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void pedirRedibujo();
    void ponerTitulo();
    void cambioAnyo();
    void cerrarVista();
    ContenidoMes c_;
    QComboBox* empleados_ = nullptr;
    QComboBox* meses_ = nullptr;
    QLineEdit* anyo_ = nullptr;
    QString anyoValido_;
    QTabWidget* tabs_ = nullptr;
    CeldasMes* celdas_ = nullptr;
    LienzoDia* grafico_ = nullptr;
    std::array<QWidget*, 5> leyenda_{};
    std::array<QLabel*, 5> muestras_{};
    ctlResumenEmple* res_ = nullptr;
    QLabel* cesado_ = nullptr;
    RellenoDiferido* relleno_ = nullptr;
    bool sinDatos_ = false;
};
