#include "core/FechasFestivos.h"

#include "core/Globales.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "outside/KVUtils7.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <cmath>

std::vector<int> glbFestivos;
std::array<std::vector<qint16>, 12> glbFestivosGlb;
// Each thread remembers its own last answers (a review runs beside the window).
thread_local double glbCacheFestivo = 0;
thread_local double glbCacheNoFestivo = 0;

namespace {

constexpr int AyudaFestivos = 1033;

// Yearly holidays are marked "G" (any case, as the company file has always
// compared them); every other row is a holiday of its own date.
const char* const SqlFechados = "SELECT Fecha FROM Festivos WHERE Concepto IS NULL "
                                "OR Concepto NOT IN ('G', 'g') ORDER BY Fecha";
const char* const SqlAnuales = "SELECT Fecha FROM Festivos WHERE Concepto IN ('G', 'g') "
                               "ORDER BY Fecha";

int diaEntero(double fecha) {
    if (!std::isfinite(fecha) || std::fabs(fecha) > 1e7) throw Utilidades::ErrorEjecucion(6);
    return int(std::floor(fecha));
}

// Logs the error being handled and tells the user the holidays may be wrong.
void avisarError() {
    glbErrores.ManejoError();
    MsgBox(QStringLiteral("Error nº ") + QString::number(glbErrores.ErrorNumber()) +
               QLatin1Char('\n') + glbErrores.ErrorDescription() + QLatin1Char('\n') +
               QStringLiteral("Es posible que no se calculen correctamente los días festivos.") +
               QLatin1Char('\n') +
               QStringLiteral(
                   "Si el problema persiste póngase en contacto con los autores del software."),
           Msg::Exclamation | Msg::OKOnly | Msg::HelpButton, QString(), AyudaFestivos);
}

// Runs a query and passes each row's date to `fila`; a failing row ends the reading.
template <typename F> void leerFechas(const char* sql, F&& fila) {
    try {
        Statement consulta = glbConexion.prepare(sql);
        while (consulta.step())
            fila(consulta.getInt(0));
    } catch (...) {
        avisarError();
    }
}

// The yearly holidays of the date's month hold the date's day.
bool enFestivosGlb(int dia) {
    const QDate f = DiaNumero::aFecha(dia);
    const auto& dias = glbFestivosGlb[std::size_t(f.month() - 1)];
    for (const qint16 d : dias)
        if (d == f.day()) return true;
    return false;
}

bool enFestivosFechados(int dia) {
    return !KVUtils7::ArrayVacio(glbFestivos) && KVUtils7::BuscaFecha(glbFestivos, dia) >= 0;
}

} // namespace

namespace Fechas {

void VaciarCachesFestivos() {
    glbCacheFestivo = 0;
    glbCacheNoFestivo = 0;
}

void FestivosAMatriz() {
    ErrorScope scope("Fechas \\ FestivosAMatriz");
    VaciarCachesFestivos();

    glbFestivos.clear();
    leerFechas(SqlFechados, [](int dia) { glbFestivos.push_back(dia); });

    for (auto& mes : glbFestivosGlb)
        mes.clear();
    leerFechas(SqlAnuales, [](int dia) {
        const QDate f = DiaNumero::aFecha(dia);
        if (f.isValid()) glbFestivosGlb[std::size_t(f.month() - 1)].push_back(qint16(f.day()));
    });
}

int DiaSemana(double fecha) {
    const int d = diaEntero(fecha);
    return ((d % 7) + 13) % 7 + 1; // day 0 was a Saturday
}

bool EsDescansoSemanal(double fecha) {
    const int dia = DiaSemana(fecha);
    if (dia == glbOpciones.Festivo1 || dia == glbOpciones.Festivo2) {
        glbCacheFestivo = fecha;
        return true;
    }
    return false;
}

bool EsFestivo(double fecha) {
    if (fecha == 0) return false;
    // The caches hold for the weekly rest days they were filled with.
    thread_local qint16 descansos[2] = {-1, -1};
    if (descansos[0] != glbOpciones.Festivo1 || descansos[1] != glbOpciones.Festivo2) {
        VaciarCachesFestivos();
        descansos[0] = glbOpciones.Festivo1;
        descansos[1] = glbOpciones.Festivo2;
    }
    if (fecha == glbCacheNoFestivo) return false;
    if (fecha == glbCacheFestivo) return true;
    if (EsDescansoSemanal(fecha)) return true;
    const int dia = diaEntero(fecha);
    if (enFestivosGlb(dia) || enFestivosFechados(dia)) {
        glbCacheFestivo = fecha;
        return true;
    }
    glbCacheNoFestivo = fecha;
    return false;
}

bool FestivoGlb(double fecha) {
    ErrorScope scope("Fechas \\ FestivoGlb");
    try {
        if (enFestivosGlb(diaEntero(fecha))) {
            glbCacheFestivo = fecha;
            return true;
        }
    } catch (...) {
        manejarYSeguir();
    }
    return false;
}

bool EsFestivoNoSemanal(double fecha) {
    ErrorScope scope("Fechas \\ EsFestivoNoSemanal");
    try {
        const int dia = diaEntero(fecha);
        if (enFestivosGlb(dia) || enFestivosFechados(dia)) {
            glbCacheFestivo = fecha;
            return true;
        }
    } catch (...) {
        manejarYSeguir();
    }
    return false;
}

} // namespace Fechas
