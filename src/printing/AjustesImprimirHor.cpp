/*
 * Moves the schedule print choices between the remembered global settings and an Estado, and turns
 * an Estado into what the grid receives. Range checks are done in cargar, on reading; guardar
 * writes the margin as given.
 */
#include "printing/AjustesImprimirHor.h"

#include "companyfiles/ExportarTexto.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesTexto.h"
#include "platform/DiaNumero.h"

#include <cmath>

namespace AjustesImprimirHor {

namespace {
int opcion(int valor) {
    return valor >= 0 && valor <= 2 ? valor : -1;
}
} // namespace

Estado cargar() {
    Estado e;
    e.nombreCompleto = glbImpNombreCompleto;
    e.periodo = opcion(glbImpIntervalo);
    e.leyenda = opcion(glbImpLeyenda);
    e.margenMm = glbImpMargen >= 10 ? std::min<int>(glbImpMargen, MargenMaximo) : 10;
    if (glbOpciones.MemorizaPie) e.nota = glbUltimoPie;
    return e;
}

void guardar(const Estado& e, bool leyendaLibre) {
    if (e.periodo >= 0) glbImpIntervalo = e.periodo;
    if (leyendaLibre && e.leyenda >= 0) glbImpLeyenda = e.leyenda;
    glbImpNombreCompleto = e.nombreCompleto;
    glbImpMargen = e.margenMm;
    // Stored whether or not MemorizaPie is on; that option is only looked at in cargar.
    glbUltimoPie = e.nota;
}

int margenTwips(int mm) {
    return int(std::lround(mm * 56.7));
}

EleccionHorario eleccion(const Estado& e, bool leyendaFija) {
    EleccionHorario r;
    r.periodo = e.periodo;
    r.nombreCompleto = e.nombreCompleto;
    r.margenY = margenTwips(e.margenMm);
    // A locked legend gives 0 whatever was chosen; otherwise 0 and 1 pass through, and both 2 and
    // -1 (nothing chosen) give 2.
    r.leyenda = leyendaFija || e.leyenda == 0 ? 0 : e.leyenda == 1 ? 1 : 2;
    return r;
}

std::array<QString, 3> textosPeriodoMensual(int primerDia) {
    const int siguiente = Fechas::InicioProxMes(primerDia);
    // The range ignores the month's length: from 1 February 2024 it runs to 2 March.
    return {Utilidades::Capitaliza(Fechas::NombreMes(DiaNumero::aFecha(primerDia).month())),
            Utilidades::Capitaliza(Fechas::NombreMes(DiaNumero::aFecha(siguiente).month())),
            Exportar::FechaMedia(primerDia) + QStringLiteral("  al  ") + Exportar::FechaMedia(primerDia + 30)};
}

} // namespace AjustesImprimirHor
