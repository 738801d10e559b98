#pragma once

#include "charts/AlmacenGraficoGeneral.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>

class LienzoGraficoGeneral;
class QLabel;
class QToolButton;
class QListWidget;
class RellenoDiferido;
class SelectorPeriodo;

// "Gráficas": for a period, one bar per employee of the measure chosen in
// the list, and the strip of daily totals under them. The period is chosen
// with the two date boxes; each valid pick counts the period again (every
// measure at once), a change of measure only draws. Changes to the shifts
// made elsewhere count it again once the burst of edits is over. A view of
// the main window, one instance; it prints and saves its picture.
class frmGrafEstad : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmGrafEstad";
    explicit frmGrafEstad(QWidget* parent = nullptr);
    ~frmGrafEstad() override;

    // IVista
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    QWidget* widget() override { return this; }
    PresetImpresion comoImprime() const override;
    AmbitoVista ambito() const override;
    void refrescarTodo() override;
    void refrescarCambio(const CambioBloque& cambio) override;

    // IImprimible
    void imprimir(DestinoImpresion& d) override;

    // Counts the period of the date boxes (after checking it) and draws.
    void AlmacenaStats();
    // Draws the measure of the list's row from what was counted.
    void ListModo_Click();
    // Writes the chart as a picture the user names.
    bool guardarImagen();

    const AlmacenGraficoGeneral& almacen() const { return almacen_; }
    QListWidget* ListModo() const { return lista_; }
    SelectorPeriodo* selector() const { return selector_; }
    LienzoGraficoGeneral* lienzo() const { return lienzo_; }
    QLabel* lblTip() const { return tip_; }
    QToolButton* imgRefresh() const { return refrescar_; }
    // True while a count waits for a burst of edits to end.
    bool refrescoPendiente() const;

public:
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The list back on the measure drawn, current and highlighted.
    void volverAMedida();
    void diaElegido();
    // The list's incidence rows become the types the store gathered.
    void seguirTipos();
    std::vector<QString> nombres() const;

    AlmacenGraficoGeneral almacen_;
    SelectorPeriodo* selector_ = nullptr;
    QListWidget* lista_ = nullptr;
    LienzoGraficoGeneral* lienzo_ = nullptr;
    QLabel* tip_ = nullptr;
    QToolButton* refrescar_ = nullptr;
    RellenoDiferido* refresco_ = nullptr;
    int ultimoModo_ = 0;
    bool cambiandoModo_ = false;
};
