#pragma once

#include "generator/VistaPreviaGen.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class EntradaPanelGen;
class QPushButton;
class QTableWidget;

// "Kavrelo. Generación automática de cuadrantes. Estadisticas.": the totals
// of the generated schedule, one row per selected employee, in a fixed
// window of its own centred on the screen while the preview is hidden. It
// decides nothing itself: its buttons and its side panel say what the user
// asked for, and the preview acts.
class VentanaTablaGen : public QDialog {
    Q_OBJECT
public:
    VentanaTablaGen(const VistaPreviaGen::Estadisticas& est, const QStringList& apodos, QWidget* parent = nullptr);
    QTableWidget* lista() const { return lista_; }
    const QList<EntradaPanelGen*>& entradas() const { return entradas_; }
    // Shows the window, centred on the screen the first time, in front with
    // the keyboard; `vecina` is the window it follows, whose frame and screen
    // it takes for its own until it is framed.
    void mostrar(const QWidget* vecina = nullptr);

signals:
    void cancelar();  // "Cancelar" or Esc: the whole wizard ends
    void volver();    // "Volver" or the close box: back to the preview
    void finalizar(); // "Finalizar"
    // An entry of the side panel: the chart of that figure ("Tabla datos"
    // gives the figure chosen last).
    void grafico(const QString& clave);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void rellenar(const VistaPreviaGen::Estadisticas& est, const QStringList& apodos);
    void ordenar(int columna);

    QTableWidget* lista_;
    QList<EntradaPanelGen*> entradas_;
    // The names' direction flips on each click of their heading; one flag for
    // the six number columns, negated on each click of any of them
    // (ascending when it becomes true).
    Qt::SortOrder ordenNombres_ = Qt::DescendingOrder;
    bool ordenNumerico_ = false;
    bool colocada_ = false;
};
