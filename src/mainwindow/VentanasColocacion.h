#pragma once

#include "mainwindow/IVista.h"
#include "platform/Colocacion.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QMdiArea;
class QWidget;

namespace Ventanas {

using Colocacion::PosicionCentrada;
// Places frm (a view inside the frame when bolHijo, else a top-level window)
// centred on frmPadre, the main window. Its size is kept.
void CentrarVentana(QWidget* frm, QWidget* frmPadre, bool bolHijo);

// A top-level window (a dialog) centred on the main window, frames included,
// as it first shows, on the size it shows with; with bolHijo, centred in the
// main window's inner area, as the frame centres its child windows.
void CentrarAlCargar(QWidget* ventana, bool bolHijo = false);

// Centres again, in the area's present size, the views centred when they
// opened that nobody has moved since (the area having grown after them).
void CentrarDeNuevo(QMdiArea* area, QWidget* frmPadre);

// True for the views that the frame centres in its inner area when they
// open (the others keep where the frame puts them, or place themselves).
bool CentradaAlAbrir(const QString& clase);

// How the frame shows a view: adds it to its child windows when needed,
// shows it and gives it the focus (set by the main window).
void ponerPresentador(std::function<void(IVista*)> presentador);
// Show-or-activate: an open view only comes to the front with the focus; a
// closed one is created (when its subsystem supplies it) and shown. nullptr
// when the view cannot be opened yet.
IVista* AbrirVista(const QString& clase);
// The same with values handed to the view before it shows.
IVista* AbrirVista(const QString& clase, const Preajuste& valores);

// The annual grid on an employee, the year of a date and a mode.
void IrAnual(int lngEmpleado, int datFecha, int lngModo);
// The individual statistics of an employee (0: the first employee) over a period.
void IrStatIndividual(int idEmple, int inicio, int fin);
// The individual annual summary.
void IrStatAnualIndividual(int idEmple, int anyo, int PestanyaMes, const QString& Dpto);
// The statistics chooser, modal.
void AbrePanelStats();
// The start view chosen in the options (compared exactly): "Semanal",
// "Mensual", "Anual", anything else the monthly grid.
QString ClaseFrmInicio(const QString& frmInicio);
void AbreFrmInicio();

} // namespace Ventanas
