#pragma once

#include <QString>
#include <QStringList>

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

// Caption of the column-menu items for a shown or hidden sort column.
QString textoMostrarColOrden(bool mostrada, bool acceso);

} // namespace Horario
