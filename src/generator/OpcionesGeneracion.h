#pragma once

#include <QString>
#include <optional>

// The generation settings of one run of the wizard: the period and the
// options handed to the generator. Each opening of the wizard starts from the
// defaults; going back to step 2 and forward again keeps them.
struct OpcionesGen {
    int fechaIni = 0; // day numbers
    int fechaFin = 0;
    int TipoGen = 0;  // 0 Incremental, 1 Rotativa, 2 Por Series, 3 Aleatoria
    int OmitFest = 0; // 0 none, 1 holidays, 2 working days, 3 weekly rest days, 4 working weekdays
    int Recuperar = 1;
    int Offset = 1;
    int ModoVacs = 1; // 1 fill with another employee, 2 leave the gap, 3 ignore absences
    int FinDeSaltar = 0;
    int FinDeNum = 1;
    int FinDeTot = 4;
    int RotarTiposTurno = 0;
    // The most the run may take, in seconds: a safety cap. The solver's own
    // work budget decides the schedule; a run cut by this cap says so. The
    // budget takes a few seconds of one core, so a run ends on it with room
    // to spare even when every core is busy with other work.
    int Segundos = 60;

    // Today to 31 December of its year.
    static OpcionesGen PorDefecto(int hoy);
};

namespace OpcionesGeneracion {
// The captions of the option values; a value outside the table gives "".
QString TextoOmitir(int v);
QString TextoRotar(int v);
QString TextoRecuperar(int v);
QString TextoVacs(int v);
// The free-weekend caption; festivo1/festivo2 are the weekly rest days
// (1 Sunday ... 7 Saturday, 0 none).
QString TextoFinesDe(const OpcionesGen& o, int festivo1, int festivo2);
// The rows that apply to a kind of generation, and the offset's maximum.
struct Habilitados {
    bool finesDe = true;
    bool rotar = true;
    bool recuperar = true;
    bool offset = true;
    int maxOffset = 2;
};
Habilitados PorTipo(int tipoGen, int empleadosElegidos);
// The n-of-m weekend rule: the message that refuses it, or nullopt. At
// least one weekend of each m must be free: 0 is refused as a blank is.
std::optional<QString> ValidarFinesDe(const QString& n, const QString& m);
// FinDeSaltar for an accepted rule: 2 when the rest days are Saturday and
// Sunday or the Saturday-Sunday weekend is chosen, else 1.
int ModoFinesDe(bool restoSabadoDomingo, bool sabadoDomingo);
// The weekly rest days as a weekday mask (bit 0 Monday ... bit 6 Sunday).
int MascaraDescansos(int festivo1, int festivo2);
} // namespace OpcionesGeneracion
