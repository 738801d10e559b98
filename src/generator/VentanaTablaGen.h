#pragma once

#include "generator/VentanaFijaGen.h"
#include "generator/VistaPreviaGen.h"

#include <QStringList>

class QTableWidget;

// "Kavrelo. Generación automática de cuadrantes. Estadisticas.": the totals
// of the generated schedule, one row per selected employee, in a fixed
// window of its own centred on the screen while the preview is hidden.
class VentanaTablaGen : public VentanaFijaGen {
    Q_OBJECT
public:
    VentanaTablaGen(const VistaPreviaGen::Estadisticas& est, const QStringList& apodos, QWidget* parent = nullptr);
    QTableWidget* lista() const { return lista_; }

signals:
    // An entry of the side panel: the chart of that figure ("Tabla datos"
    // gives the figure chosen last).
    void grafico(const QString& clave);

protected:
    void entradaPulsada(int i) override;

private:
    void rellenar(const VistaPreviaGen::Estadisticas& est, const QStringList& apodos);
    void ordenar(int columna);

    QTableWidget* lista_;
    // The names' direction flips on each click of their heading; one flag for
    // the six number columns, negated on each click of any of them
    // (ascending when it becomes true).
    Qt::SortOrder ordenNombres_ = Qt::DescendingOrder;
    bool ordenNumerico_ = false;
};
