#pragma once

#include "mainwindow/IVista.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class RegistroVistas;

// The export commands of the "&Archivo" menu: they choose the exporter by the
// active view; the exporters ask for the file and report their own failures.
namespace DespachoExportacion {

// Which exporter serves a view class (names compared without regard to case).
enum class Exportador {
    Ninguno,
    ListaResultados, // the result list of a report window
    Festivos,
    Empleados, // with the window's employee filter
    TiposTurno,
    Anual,         // the annual grid's year
    InformeFusion, // the merge or split report (text only)
};
Exportador exportadorHoja(const QString& clase);
Exportador exportadorTexto(const QString& clase);

// The calendar hand-over: ids as decimal texts separated by "," ("12,7,30").
QString cadenaEmpleados(const QList<int>& ids);
// True when a day view lists no employee (its only row has the id 0).
bool sinEmpleados(const QList<int>& ids);
// First and last day (day numbers) of a month and of a year.
std::pair<int, int> periodoMes(int anyo, int mes);
std::pair<int, int> periodoAnyo(int anyo);

// What the commands call outside this window: every shift to a text file
// (Menus.ExpTurnosCSV) and the calendar export dialog (frmExportICal).
void ponerExportadorTodosTurnos(std::function<void()> f);
using DialogoCalendario =
    std::function<void(const QString& strLngEmples, int datInicio, int datFin)>;
void ponerDialogoCalendario(DialogoCalendario f);

// The four commands.
void mnuExpExcel_Click(RegistroVistas& vistas);
void mnuExpTxtPpal_Click(RegistroVistas& vistas);
void mnuExpTodosTurnosAnual_Click();
void mnuExpICal_Click(RegistroVistas& vistas);

} // namespace DespachoExportacion
