#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The department list of the monthly grid and the choice of its filter.
namespace Horario {

inline const QString kTodos = QStringLiteral("TODOS");

// "TODOS" followed by the assigned departments of every employee in memory
// (former ones included), repeated names removed without regard to case
// (keeping the first form met), sorted; empty when there is no employee.
QStringList listaDepartamentos();
QStringList listaDepartamentos(const QStringList& dptosEmpleados);
// The filter an entry of the list stands for: empty for "TODOS".
QString filtroDeEntrada(const QString& entrada);
// The entry of the list that shows a filter (0 for none or a name no longer
// listed); compared by name.
int entradaDeFiltro(const QStringList& lista, const QString& filtro);

class Datos;

// Where the rows of the employees a block covered (in their order) stand
// after a refill: the same employees when they still follow one another,
// else the first one's row alone; {-1, -1} when the first is no longer shown.
std::pair<int, int> filasTrasRelleno(const std::vector<int>& empleados, const Datos& d);

// Caption of the column-menu items for a shown or hidden sort column.
QString textoMostrarColOrden(bool mostrada, bool acceso);

} // namespace Horario
