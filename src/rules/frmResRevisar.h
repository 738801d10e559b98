#pragma once

#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"
#include "rules/Regla.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QTableView;
class QToolBar;
class ListaEnPantalla;
class ModeloResultados;

// The results of a review ("Resultados de la revisión"): one row per
// finding, at most as many as the options allow, sorted by a click on a
// column header, printed and exported to a text file or a workbook.
class frmResRevisar : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    explicit frmResRevisar(QWidget* parent = nullptr);
    ~frmResRevisar() override;

    // The rows of a review of the days inicio to fin (day numbers); stopped
    // tells that the review was stopped before its end.
    void poner(Resultados filas, int inicio, int fin, bool detenida, std::size_t total = 0);

    // The print routine: refuses more than 1600 rows with a message.
    void ImprimeMe();
    void exportarExcel();

    // IVista
    QString nombreClase() const override { return QStringLiteral("frmResRevisar"); }
    QWidget* widget() override { return this; }
    bool exportarTexto() override;
    // The status text the checks posted goes when another window is active.
    void desactivada() override;

    // IImprimible: the list at its own font size.
    void imprimir(DestinoImpresion& d) override;
    double tamanoFuenteImpresion() const override;
    QSize sizeHint() const override;

    // For tests.
    QTableView* lista() const { return lista_; }
    ModeloResultados* modelo() const { return modelo_; }
    QLabel* estado() const { return estado_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void botonBarra(const QString& clave);
    ListaEnPantalla salida() const;
    QToolBar* barra_ = nullptr;
    QTableView* lista_ = nullptr;
    ModeloResultados* modelo_ = nullptr;
    QLabel* estado_ = nullptr;
};
