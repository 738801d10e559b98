#pragma once

#include <optional>

#include "holidays/FestivosTabla.h"

#include <QDate>
#include <QString>
#include <functional>

// Where a holiday drag starts: a day of a month calendar, a day of the year
// tree (a dated holiday) or an item of the list of yearly holidays.
enum class OrigenFestivo { Calendario, Arbol, Lista };
// Where it is dropped. Fuera is anything that is none of the others: the
// window's background and its other controls, another window, the main
// window's bare area.
enum class DestinoFestivo { Calendario, Arbol, Lista, Fuera, BotonNormal, BotonGlobal, BotonEliminar };
// Where the pointer of a drag stands, for its icon: the drop targets, the
// label naming the day's kind, and the controls that leave the icon alone
// (the frame of the calendars, the tick boxes, the arrows, "Cerrar").
enum class LugarIcono { Calendario, Arbol, Lista, Fondo, BotonNormal, BotonGlobal, BotonEliminar, Etiqueta, Otro };

// What the holiday window shows for the chosen day: the label, which of the
// three buttons ("Hacer festivo normal", "Hacer festivo global", "Eliminar")
// are shown and which items of the holiday menu ("Crear festivo", "Hacer
// global", "Eliminar festivo") are enabled.
struct EstadoEtiqueta {
    bool visible = false;
    QString texto;
    bool botonNormal = false;
    bool botonGlobal = false;
    bool botonEliminar = false;
    bool menuCrear = false;
    bool menuGlobal = false;
    bool menuEliminar = false;
};

// The six consecutive months the holiday window shows.
namespace CalendariosFestivos {
enum class Paso { Ninguno, Meses, Semestres, Anyos };
// The first month of the half year that holds the date.
QDate primerMesDe(const QDate& fecha);
// The first month after one step forward or back.
QDate mover(const QDate& primerMes, Paso paso, bool adelante);
} // namespace CalendariosFestivos

// The holiday edits of the holiday window, without the window: every edit
// writes the Festivos table at once, rebuilds the in-memory holiday tables and
// tells the window (alCambiar) to recolour itself. Every edit marks the window
// modified; the company's modified flag and the other views follow when it
// closes. The window keeps at most one row per date: a date that holds more
// rows (an import can bring them) is left alone by the edits.
class DiasFestivosLogica {
public:
    // Confirmation icon of the yearly-holiday question.
    enum class Icono { Pregunta, Informacion };

    void cargar() { tabla_.cargar(); }
    const FestivosTabla& tabla() const { return tabla_; }
    bool modificado() const { return modificado_; }
    // The date of the last edit that changed the table (0: none yet).
    int ultimaFecha() const { return ultimaFecha_; }
    std::function<void()> alCambiar;

    // "Hacer festivo normal": a dated holiday, only where the date holds none
    // (no row and no yearly holiday of that day and month).
    bool hacerFechado(int fecha);
    // "Hacer festivo global": a yearly holiday, unless the day and month are
    // one already. A dated holiday of that date becomes yearly (keeping its
    // stored date); a date with more rows is left alone.
    bool hacerAnual(int fecha);
    // "Eliminar": a yearly holiday after the question; otherwise the one row
    // of that date.
    bool eliminar(int fecha, Icono icono = Icono::Informacion);
    // The double click on a calendar day: a yearly holiday is deleted after
    // the question (question icon); a dated one is deleted; another day
    // becomes a dated holiday.
    bool alternar(int fecha);
    // The one dated row of that date (the tree's Delete key and a tree day
    // dropped outside the tree and the list); none with more rows.
    bool eliminarFechado(int fecha);
    // The yearly holiday of that day and month, after the question: every row
    // on that day and month goes, dated holidays of any year too.
    bool eliminarAnual(int fecha, Icono icono = Icono::Informacion);

    // A drop of the holiday dragged from `origen` (date `fecha`) on `destino`;
    // true when it changed the table.
    bool soltar(OrigenFestivo origen, DestinoFestivo destino, int fecha);
    // Whether such a drop would act (the drag shows the active cursor).
    bool activo(OrigenFestivo origen, DestinoFestivo destino, int fecha) const;
    // The drag icon a place sets while the pointer is over it, or as the
    // pointer leaves it: true the active one, false the neutral one, none
    // when the icon set last stays.
    std::optional<bool> icono(OrigenFestivo origen, LugarIcono lugar, bool saliendo, int fecha) const;

    // The label, buttons and menu items for the chosen date (0: none).
    EstadoEtiqueta etiqueta(int fecha) const;

    // "25 de diciembre": the text of a yearly holiday in the list.
    static QString textoAnual(int fecha);
    // The medium date of the labels and the tree ("06-ene-24").
    static QString fechaMedia(int fecha);

private:
    bool preguntarAnual(Icono icono) const;
    void hecho(int fecha);

    FestivosTabla tabla_;
    bool modificado_ = false;
    int ultimaFecha_ = 0;
};
