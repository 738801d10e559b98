/*
 * Decides which holiday edits a date allows, carries them out, and works out from the same state
 * the drag icons, drop results and labels. An edit checks the date against the in-memory tables
 * behind Fechas and the rows in tabla_, writes through tabla_, and ends in hecho(), which brings
 * the Fechas tables back in step and notifies the window. Yearly holidays are recognised through
 * Fechas and stored rows through tabla_, so tabla_ must be loaded before edits or labels are asked
 * for.
 */
#include "holidays/DiasFestivosLogica.h"

#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QLocale>

namespace {

constexpr int AyudaConfirmarAnual = 1044;

// Some locales end the short month name with a full stop; it is cut so that a label reads "6-ene"
// and not "6-ene.".
QString mesCorto(int mes) {
    QString m = QLocale().monthName(mes, QLocale::ShortFormat);
    if (m.endsWith(QLatin1Char('.'))) m.chop(1);
    return m;
}

std::vector<int> ids(const std::vector<FilaFestivo>& filas) {
    std::vector<int> r;
    for (const FilaFestivo& f : filas)
        r.push_back(f.id);
    return r;
}

} // namespace

namespace CalendariosFestivos {

QDate primerMesDe(const QDate& fecha) {
    // Months 7 to 12 give 1 July and 1 to 6 give 1 January, so 15 August 2024 yields 1 July 2024.
    return QDate(fecha.year(), fecha.month() > 6 ? 7 : 1, 1);
}

// Stepping back by Semestres from 1 January 2024 gives 1 July 2023. Starting from the first of a
// month keeps the result on a first, since no month is too short for day 1.
QDate mover(const QDate& primerMes, Paso paso, bool adelante) {
    const int signo = adelante ? 1 : -1;
    switch (paso) {
    case Paso::Meses: return primerMes.addMonths(signo);
    case Paso::Semestres: return primerMes.addMonths(6 * signo);
    case Paso::Anyos: return primerMes.addYears(signo);
    case Paso::Ninguno: break;
    }
    return primerMes;
}

} // namespace CalendariosFestivos

QString DiasFestivosLogica::textoAnual(int fecha) {
    const QDate d = DiaNumero::aFecha(fecha);
    return QString::number(d.day()) + QStringLiteral(" de ") +
           QLocale().standaloneMonthName(d.month(), QLocale::LongFormat);
}

QString DiasFestivosLogica::fechaMedia(int fecha) {
    return QLocale().toString(DiaNumero::aFecha(fecha), QStringLiteral("dd-MMM-yy"));
}

// Only an explicit Yes counts as consent; every other answer leaves the holiday in place.
bool DiasFestivosLogica::preguntarAnual(Icono icono) const {
    const int estilo = Msg::YesNo | Msg::HelpButton |
                       (icono == Icono::Pregunta ? Msg::Question : Msg::Information);
    return MsgBox(QStringLiteral("Este festivo corresponde a un festivo global que se repite "
                                 "todos los años.\n\n¿Realmente quiere eliminarlo?"),
                  estilo, {}, AyudaConfirmarAnual) == Msg::Yes;
}

// The order matters: the callback may read ultimaFecha() and colours days from the Fechas tables,
// so both must be current before it runs. An empty callback is skipped because calling an empty
// std::function throws.
void DiasFestivosLogica::hecho(int fecha) {
    ultimaFecha_ = fecha;
    Fechas::FestivosAMatriz();
    if (alCambiar) alCambiar();
}

bool DiasFestivosLogica::hacerFechado(int fecha) {
    // Set before the checks, so even a refused edit marks the window modified; the other edits do
    // the same.
    modificado_ = true;
    if (fecha <= 0 || Fechas::FestivoGlb(fecha) || !tabla_.filasDe(fecha).empty()) return false;
    tabla_.insertar(fecha, false);
    hecho(fecha);
    return true;
}

bool DiasFestivosLogica::hacerAnual(int fecha) {
    modificado_ = true;
    if (fecha <= 0 || Fechas::FestivoGlb(fecha)) return false;
    const std::vector<FilaFestivo> filas = tabla_.filasDe(fecha);
    if (filas.size() > 1) return false;
    // Converting the existing row instead of inserting a second one keeps the date at a single
    // row.
    if (filas.empty()) tabla_.insertar(fecha, true);
    else tabla_.hacerAnual(filas.front().id);
    hecho(fecha);
    return true;
}

bool DiasFestivosLogica::eliminarAnual(int fecha, Icono icono) {
    modificado_ = true;
    if (fecha <= 0 || !Fechas::FestivoGlb(fecha)) return false;
    if (!preguntarAnual(icono)) return false;
    // The ids are gathered into a separate vector first, because eliminar() reloads the rows they
    // come from.
    tabla_.eliminar(ids(tabla_.delDiaYMes(fecha)));
    hecho(fecha);
    return true;
}

bool DiasFestivosLogica::eliminarFechado(int fecha) {
    modificado_ = true;
    const std::vector<FilaFestivo> filas = tabla_.filasDe(fecha);
    // Requiring exactly one row also covers a date with none, so nothing is written and hecho() is
    // not run.
    if (filas.size() != 1 || filas.front().anual) return false;
    tabla_.eliminar(ids(filas));
    hecho(fecha);
    return true;
}

bool DiasFestivosLogica::eliminar(int fecha, Icono icono) {
    modificado_ = true;
    if (fecha <= 0) return false;
    // The yearly test comes first because the row may be stored under another year. With a yearly
    // row dated 25 December 2020 and 25 December 2024 chosen, filasDe() finds nothing and
    // eliminarFechado() would do nothing.
    if (Fechas::FestivoGlb(fecha)) return eliminarAnual(fecha, icono);
    return eliminarFechado(fecha);
}

bool DiasFestivosLogica::alternar(int fecha) {
    modificado_ = true;
    if (fecha <= 0) return false;
    if (Fechas::FestivoGlb(fecha)) return eliminarAnual(fecha, Icono::Pregunta);
    // A date with several rows also goes this way and is refused by eliminarFechado(), so a double
    // click never adds another row to it.
    if (!tabla_.filasDe(fecha).empty()) return eliminarFechado(fecha);
    return hacerFechado(fecha);
}

// Places that behave alike for every source are settled in the first switch; the second handles
// those that depend on where the drag began.
std::optional<bool> DiasFestivosLogica::icono(OrigenFestivo origen, LugarIcono lugar, bool saliendo,
                                              int fecha) const {
    using L = LugarIcono;
    const bool festivo = fecha > 0 && Fechas::EsFestivoNoSemanal(fecha);
    const bool anual = fecha > 0 && Fechas::FestivoGlb(fecha);
    // Left empty on purpose: returning it tells the caller to keep the icon already shown.
    const std::optional<bool> igual;
    // The same for every source.
    switch (lugar) {
    case L::Fondo: return festivo;
    case L::Etiqueta: return festivo ? std::optional<bool>(true) : igual;
    case L::Otro: return igual;
    case L::BotonEliminar: return true;
    default: break;
    }
    switch (origen) {
    case OrigenFestivo::Calendario:
        switch (lugar) {
        case L::Calendario: return saliendo ? (festivo ? std::optional<bool>(true) : igual) : false;
        // Over the tree a plain day is active because dropping it creates a holiday. On leaving,
        // the answer flips: outside, only an existing holiday has something to delete.
        case L::Arbol: return saliendo ? festivo : !festivo;
        case L::Lista: return !anual;
        case L::BotonNormal: return !festivo;
        case L::BotonGlobal: return !anual;
        default: return igual;
        }
    case OrigenFestivo::Arbol:
        switch (lugar) {
        case L::Calendario: return true;
        // Dropping a tree day back on the tree does nothing, hence neutral inside and active again
        // once the pointer leaves.
        case L::Arbol: return saliendo;
        case L::Lista: return !anual;
        case L::BotonGlobal: return true;
        default: return igual;
        }
    case OrigenFestivo::Lista:
        switch (lugar) {
        case L::Calendario:
        case L::Arbol: return true;
        case L::Lista: return saliendo;
        default: return igual;
        }
    }
    return igual;
}

// Serves as the gate of soltar(), so a combination that returns false here never reaches an edit.
bool DiasFestivosLogica::activo(OrigenFestivo origen, DestinoFestivo destino, int fecha) const {
    if (fecha <= 0) return false;
    using D = DestinoFestivo;
    const bool festivo = Fechas::EsFestivoNoSemanal(fecha);
    const bool anual = Fechas::FestivoGlb(fecha);
    switch (origen) {
    case OrigenFestivo::Calendario:
        switch (destino) {
        case D::Arbol:
        case D::BotonNormal: return !festivo;
        case D::Lista:
        case D::BotonGlobal: return !anual;
        case D::Fuera:
        case D::BotonEliminar: return festivo;
        case D::Calendario: return false;
        }
        break;
    case OrigenFestivo::Arbol:
        switch (destino) {
        case D::Lista:
        case D::BotonGlobal: return !anual;
        case D::Calendario:
        case D::Fuera:
        case D::BotonEliminar: {
            for (const FilaFestivo& f : tabla_.filasDe(fecha))
                if (!f.anual) return true;
            return false;
        }
        case D::Arbol:
        case D::BotonNormal: return false;
        }
        break;
    case OrigenFestivo::Lista:
        switch (destino) {
        case D::Arbol:
        case D::Calendario:
        case D::Fuera:
        case D::BotonEliminar: return anual;
        case D::Lista:
        case D::BotonNormal:
        case D::BotonGlobal: return false;
        }
        break;
    }
    return false;
}

bool DiasFestivosLogica::soltar(OrigenFestivo origen, DestinoFestivo destino, int fecha) {
    if (!activo(origen, destino, fecha)) return false;
    using D = DestinoFestivo;
    switch (origen) {
    case OrigenFestivo::Calendario:
        if (destino == D::Arbol || destino == D::BotonNormal) return hacerFechado(fecha);
        if (destino == D::Lista || destino == D::BotonGlobal) return hacerAnual(fecha);
        // Only Fuera and BotonEliminar get this far, since activo() has already refused a drop
        // back on a calendar.
        return eliminar(fecha);
    case OrigenFestivo::Arbol:
        if (destino == D::Lista || destino == D::BotonGlobal) return hacerAnual(fecha);
        // Calls eliminarFechado() and not eliminar(), so a dated row that shares its day and month
        // with a yearly holiday goes alone, without the question, and the yearly one stays.
        return eliminarFechado(fecha);
    case OrigenFestivo::Lista: return eliminarAnual(fecha);
    }
    return false;
}

EstadoEtiqueta DiasFestivosLogica::etiqueta(int fecha) const {
    EstadoEtiqueta e;
    if (fecha <= 0) return e;
    e.visible = true;
    const QDate d = DiaNumero::aFecha(fecha);
    // Tested before the rows, so a date that is both yearly and dated is labelled global. Only
    // deletion is offered, as hacerFechado() and hacerAnual() both refuse such a date.
    if (Fechas::FestivoGlb(fecha)) {
        e.texto = QStringLiteral("Festivo global = ") + QString::number(d.day()) +
                  QLatin1Char('-') + mesCorto(d.month());
        e.botonEliminar = true;
        e.menuEliminar = true;
        return e;
    }
    if (!tabla_.filasDe(fecha).empty()) {
        e.texto = QStringLiteral("Festivo normal = ") + fechaMedia(fecha);
        e.botonGlobal = e.botonEliminar = true;
        e.menuEliminar = e.menuGlobal = true;
        return e;
    }
    // Weekly rest days and working days differ only in the text; either can still be made a dated
    // or yearly holiday.
    e.texto = (Fechas::EsDescansoSemanal(fecha) ? QStringLiteral("Festivo semanal = ")
                                                : QStringLiteral("Laborable = ")) +
              fechaMedia(fecha);
    e.botonNormal = e.botonGlobal = true;
    e.menuCrear = e.menuGlobal = true;
    return e;
}
