#pragma once

#include "employees/CamposListado.h"

#include <QDialog>
#include <functional>

class Database;
class QScrollArea;
class QTableWidget;

// "Imprimir Listado Empleados. Paso 2": the chosen fields as columns of a
// sample grid exactly as wide as the printed table on an A4 landscape page,
// filled with the first seven employees; the planner drags the column borders
// to set the printed widths. "&Siguiente" accepts (resultado() Siguiente),
// "< &Anterior" goes back to the field choice, "&Cancelar" ends the wizard.
class PrevListadoEmpl : public QDialog {
    Q_OBJECT
public:
    enum class Resultado { Cancelar, Anterior, Siguiente };

    // anchoTabla: the printed table's width in twips.
    PrevListadoEmpl(const std::vector<CampoListado>& campos, double anchoTabla,
                    QWidget* parent = nullptr);

    // The columns as the printout lays them out: field codes and left edges
    // in twips from the table's left edge, in the grid's order.
    DisposicionListado disposicion() const;
    Resultado resultado() const { return resultado_; }
    // Asked at "&Siguiente": false (it has told the planner why) keeps step 2 open.
    void ponerComprobacionSiguiente(std::function<bool()> f) { puedeSeguir_ = std::move(f); }

    QTableWidget* FGrid() const { return grid_; }
    // Twips of one pixel of the sample grid (the screen's resolution).
    double twipsPorPixel() const { return twipsPorPixel_; }

    // The first employees by nickname, every column by field code.
    static std::vector<FilaListado> PrimerosEmpleados(Database& db, int cuantos);

private:
    void RellenaFGrid(const std::vector<CampoListado>& campos);
    void terminar(Resultado r);

    QTableWidget* grid_ = nullptr;
    QScrollArea* contenedor_ = nullptr;
    double twipsPorPixel_ = 15;
    Resultado resultado_ = Resultado::Cancelar;
    std::function<bool()> puedeSeguir_;
};
