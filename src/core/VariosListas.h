#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QDate;

// Services on list boxes, combo boxes and the holiday date tree.
//
// The date tree: a root node keyed "Root" (made by its window) holds years
// (key "A2024", text "2024", tag the year), months (key "A2024-03", the full
// month name, tag the month) and days (key "A2024-03-7", the medium date,
// tag the day number). Keys, tags and image numbers are item data roles.
namespace Varios {
constexpr int RolClave = Qt::UserRole + 1;
constexpr int RolTag = Qt::UserRole + 2;
constexpr int RolImagen = Qt::UserRole + 3;          // 1 folder, 3 day
constexpr int RolImagenExpandida = Qt::UserRole + 4; // 2 open folder, 0 none

QString ClaveAnyo(int anyo);
QString ClaveMes(int anyo, int mes);
QString ClaveDia(const QDate& fecha);
// The node of the tree under that key, or nullptr.
QTreeWidgetItem* BuscaNodo(const QString& clave, const QTreeWidget* arbol);
bool ExisteNodo(const QString& clave, const QTreeWidget* arbol);
// Puts the day (any time of day ignored) under its month and year, adding
// the nodes missing, in order; the year and month nodes end expanded.
void AddNodo(double fecha, QTreeWidget* arbol);
// Puts the month's node under its year, adding the nodes missing, in order.
void AddNodoMes(int anyo, int mes, QTreeWidget* arbol);

// Completes the combo's text from its list as the user types. teclaAscii is
// the character typed (set to 0 when handled); inicio is kept by the caller
// between keys of one combo, starting at 0. Backspace is left to the combo.
void ComboAutoComplete(QComboBox* combo, int& teclaAscii, int& inicio);
// Index of the first item that begins with the text (case not counted), or -1.
int BuscaEnList(const QComboBox* combo, const QString& texto);
int BuscaEnList(const QListWidget* lista, const QString& texto);
// Height of one list item in pixels.
int GetItemHeight(const QComboBox* combo);
int GetItemHeight(const QListWidget* lista);
// Every department name in use in the open company (of employees and of
// worked ranges), each once (names that differ only in case or accents are
// one, shown as the first of them in binary order), in name order; empty
// names left out, blank ones kept. Read on first use and shared by every
// window; read again only when the departments may have changed: another
// connection wrote to the file, or another file was opened. A write of this
// program costs only a look at the department names it wrote or removed.
const QStringList& Departamentos();
// Starts reading the departments of the company just opened on helper
// threads, so that the first list asked for finds them read; whatever is
// written meanwhile is taken into account when the list is taken. The
// reading ends when the company connection closes.
void LeerDepartamentosAlAbrir();
// Fills the combo with every department name in use (of employees and of
// worked ranges) but the blank ones, from Departamentos(); with conTodos
// "Todos los departamentos" comes first. A company without employees or
// worked ranges leaves the combo empty.
void RellenaComboDptos(QComboBox* combo, bool conTodos);
// Gives the combo the departments of RellenaComboDptos (after an empty item
// with primeroVacio) the first time it is pressed or takes the focus, keeping
// the text it shows: a window with department boxes opens without waiting
// for the departments.
void RellenaComboDptosAlUsar(QComboBox* combo, bool primeroVacio);
inline const QString TodosLosDepartamentos = QStringLiteral("Todos los departamentos");
// The department views remember the last department chosen in glbUltimoDpto:
// "Todos" (or nothing) for all departments, so a department of that very
// name is not chosen again. A combo filled by RellenaComboDptos with conTodos
// selects it (entry 0 when it is not in the list), and leaves its choice
// there when the window closes.
inline const QString TodosRecordado = QStringLiteral("Todos");
void SeleccionaUltimoDpto(QComboBox* combo);
void GuardaUltimoDpto(const QComboBox* combo);
} // namespace Varios
