#pragma once

#include "annualstats/CalculoAnualIncis.h"
#include "incidences/ModeloEstadInci.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QTabBar;
class QTableView;
class RellenoDiferido;

// "Estadísticas anuales - Incidencias": the values of one incidence type in
// one year, per employee of the year, on a month tab ("Ene" to "Dic") or the
// year ("Total"), closed by a bold totals row. The year's values are
// computed once per type and year; a tab only shows them. A view of the main
// window, one instance.
class frmResAnualIncis : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmResAnualIncis";
    static constexpr int TabTotal = CalculoAnual::TablaAnyo;

    explicit frmResAnualIncis(QWidget* parent = nullptr);
    ~frmResAnualIncis() override;

    // IVista
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    void refrescarTodo() override;

    // IImprimible: the list under the caption, at the list's font size.
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override;

    // Recomputes the year of the chosen type and shows the current tab.
    void RellenaDatos();
    // Shows a tab (0 to 11 a month, 12 the year) without computing.
    void mostrarPestanya(int pestanya);
    int Pestanya() const { return pestanya_; }
    // The year arrows: -1 the year before, +1 the year after (nothing while
    // the year shown is not four digits).
    void cambiarAnyo(int paso);
    // Double click or Enter on a row.
    void abrirEmpleado(int fila);
    bool ImprimeMe();

    int tipoElegido() const; // -1 none
    QString nombreTipoElegido() const;

    ModeloEstadInci& modelo() { return modelo_; }
    QLabel* lblAnio() const { return lblAnio_; }
    QListWidget* ListIncis() const { return tipos_; }
    QTableView* ListView1() const { return lista_; }
    QTabBar* pestanyas() const { return tabs_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void cargar();
    void Titulo();
    ModeloEstadInci modelo_;
    CalculoAnualIncis::Tablas tablas_;
    QLabel* lblAnio_ = nullptr;
    QListWidget* tipos_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QTableView* lista_ = nullptr;
    RellenoDiferido* relleno_ = nullptr;
    int pestanya_ = TabTotal;
    bool pulsadoEnFila_ = false;
    bool cargando_ = false;
};
