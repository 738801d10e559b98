#pragma once

#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QElapsedTimer>
#include <QWidget>

class GraficoKv;
class QComboBox;
class QLineEdit;
class QTimer;
class RellenoDiferido;
class QToolButton;

// "Gráfico Anual": one employee's year month by month (days worked, on
// holidays, the four absence types and the gaps), chosen with the employee
// list and the year box, each between two arrows. It counts again when its
// employee or year changes, and once after a burst of edits elsewhere. A
// view of the main window, one instance; it prints and saves its picture.
class GraficoAnual : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    static constexpr const char* Clase = "GraficoAnual";
    explicit GraficoAnual(QWidget* parent = nullptr);
    ~GraficoAnual() override;

    // IVista
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    QWidget* widget() override { return this; }
    PresetImpresion comoImprime() const override;
    AmbitoVista ambito() const override;
    void refrescarTodo() override;
    void refrescarCambio(const CambioBloque& cambio) override;

    // IImprimible
    void imprimir(DestinoImpresion& d) override;

    // Draws the year of the year box for that employee.
    void Dibuja(int lngEmpleado);
    // The arrows: 0 and 1 previous and next employee, 2 and 3 previous and
    // next year.
    void Label3_Click(int indice);
    // The year box's check when the focus is about to leave it; false keeps
    // the focus there.
    bool validarAnyo();
    // The tip of a clicked bar: its value and the series' name in lower case.
    void PuntoElegido(int serie, int punto);

    bool cargado() const { return bolCargado_; }
    int empleado() const;
    QComboBox* ComboEmpl() const { return combo_; }
    QLineEdit* txtAnyo() const { return anyo_; }
    GraficoKv* MSChart1() const { return grafico_; }
    bool refrescoPendiente() const;

public:
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pintarAnyo(bool valido);
    void expirarTip();

    QComboBox* combo_ = nullptr;
    QLineEdit* anyo_ = nullptr;
    QToolButton* flechas_[4] = {};
    GraficoKv* grafico_ = nullptr;
    QTimer* timer_ = nullptr;
    RellenoDiferido* refresco_ = nullptr;
    QElapsedTimer reloj_;
    qint64 tickTip_ = -1;
    bool bolCargado_ = false;
    bool bolAnyoCambiado_ = false;
};
