#pragma once

#include "charts/CuentaTiposTurno.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QElapsedTimer>
#include <QWidget>

class GraficoKv;
class QScrollBar;
class QTimer;
class RellenoDiferido;

// The shift-type chart: for each chosen employee a group of bars, one per
// chosen shift type, as many employees side by side as the width holds and
// a scroll bar for the rest. A click on a bar tells its count for about four
// seconds. It counts its choice again once after a burst of edits elsewhere.
// A view of the main window, opened only by the wizard (abrir).
class GrafTipos2 : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    static constexpr const char* Clase = "GrafTipos2";
    GrafTipos2(CuentaTiposTurno::Eleccion eleccion, TablaGrafico matriz, QWidget* parent = nullptr);
    ~GrafTipos2() override;

    // Counts a choice on the open company and shows its chart.
    static GrafTipos2* abrir(const CuentaTiposTurno::Eleccion& eleccion);
    // The views registry's maker: the chart abrir has just counted.
    static IVista* crearPendiente();

    // IVista
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    QWidget* widget() override { return this; }
    PresetImpresion comoImprime() const override;
    AmbitoVista ambito() const override;
    void refrescarTodo() override;
    void refrescarCambio(const CambioBloque& cambio) override;

    // IImprimible
    void imprimir(DestinoImpresion& d) override;

    // Cuts the page from the first employee `inicial` and hands it to the chart.
    void sectorizar(int inicial);
    void PuntoElegido(int serie, int punto);

    const TablaGrafico& matriz() const { return matriz_; }
    int inicial() const { return inicial_; }
    int porPagina() const { return porPagina_; }
    GraficoKv* MSChart1() const { return grafico_; }
    QScrollBar* HScroll1() const { return scroll_; }
    bool refrescoPendiente() const;

public:
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void paginar();
    void recontar();
    void ponerEje();
    int anchoNombreMaximo();

    CuentaTiposTurno::Eleccion eleccion_;
    TablaGrafico matriz_;
    GraficoKv* grafico_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QTimer* timer_ = nullptr;
    RellenoDiferido* refresco_ = nullptr;
    QElapsedTimer reloj_;
    qint64 tickTip_ = -1;
    int inicial_ = 0;
    int porPagina_ = 0;
    int anchoNombre_ = -1;
};
