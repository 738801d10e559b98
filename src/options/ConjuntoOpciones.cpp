/*
 * Moves the options between the globals in force and the copy that the dialog edits. Cargar fills
 * that copy, replacing values the controls cannot show. Guardar works in a fixed order: it
 * validates, asks about the rounding, writes the company rows in one transaction, and only then
 * changes the globals and refreshes the views. A refusal or a failed transaction therefore leaves
 * both the file and the options in force as they were.
 */
#include "options/ConjuntoOpciones.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesFechas.h"
#include "core/clsErrores.h"
#include "mainwindow/VentanasRefresco.h"
#include "options/CambioRedondeo.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

namespace {

// Both ends are included, a quarter of an hour apart: 0 to 540 gives 37 entries, "00:00" to
// "09:00".
QStringList horas(int desde, int hasta) {
    QStringList l;
    for (int m = desde; m <= hasta; m += 15) l << ConjuntoOpciones::TextoHora(m);
    return l;
}

// Reads fixed positions of "HH:MM": "22:30" is 22 * 60 + 30 = 1350. An empty entry gives 0, the
// same as midnight, so callers have to tell the two apart first.
int minutosDe(const QString& entrada) {
    return entrada.left(2).toInt() * 60 + entrada.mid(3, 2).toInt();
}

// The company options as the dialog leaves them.
struct OpcionesEmpresa {
    int redondeo = 0;
    int nocheInicio = 0;
    int nocheFin = 0;
    std::vector<TipoTurnoGen> puestos;
};

// Rewrites rows 2 to 4 and 6 of Opciones inside the caller's transaction.
void escribirEmpresa(const OpcionesEmpresa& e, bool filas2a4, bool fila6) {
    if (filas2a4) {
        Statement st = glbConexion.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = ?");
        const std::pair<int, int> filas[] = {{2, e.redondeo}, {3, e.nocheInicio}, {4, e.nocheFin}};
        for (const auto& [id, valor] : filas) {
            // The statement is prepared once and run three times; it has to be reset before new
            // values can be bound.
            st.reset();
            st.bindAll(QString::number(valor), id).exec();
        }
    }
    if (fila6) PuestosOpciones::Escribir(glbConexion, PuestosOpciones::Texto(e.puestos));
}

} // namespace

namespace ConjuntoOpciones {

const QStringList& EntradasIniNoche() {
    // Midnight is appended by hand, after 23:45, because horas would write it at the start of a
    // day.
    static const QStringList l = horas(18 * 60, 23 * 60 + 45) << QStringLiteral("00:00");
    return l;
}

const QStringList& EntradasFinNoche() {
    static const QStringList l = horas(0, 9 * 60);
    return l;
}

const QStringList& EntradasFrmInicio() {
    static const QStringList l{QStringLiteral("Horarios"), QStringLiteral("Semanal"), QStringLiteral("Mensual"),
                               QStringLiteral("Anual")};
    return l;
}

QString TextoHora(int minutos) {
    // The second remainder brings negative values into the day as well: -15 becomes 1425, "23:45",
    // and 1440 becomes 0.
    const int m = ((minutos % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

int MinutosInicio(const QString& entrada) { return minutosDe(entrada); }

int MinutosFin(const QString& entrada) {
    const int m = minutosDe(entrada);
    // An end at midnight closes the day, so a night from 22:00 to 00:00 runs from 1320 to 1440 and
    // not back to 0.
    return m == 0 ? 1440 : m;
}

ValoresOpciones Cargar() {
    ErrorScope scope("frmOpciones \\ Form_Load");
    TipoOpciones& o = glbOpciones;
    ValoresOpciones v;
    // Stored days count from 1, Sunday, to 7, and the array from 0. A stored 0 or any value
    // outside the range marks no day.
    if (o.Festivo1 > 0 && o.Festivo1 <= 7) v.festSem[std::size_t(o.Festivo1 - 1)] = true;
    if (o.Festivo2 > 0 && o.Festivo2 <= 7) v.festSem[std::size_t(o.Festivo2 - 1)] = true;
    // A step in force that is not on the list leaves 0, none chosen, and Guardar then keeps the
    // step as it is.
    for (int paso : PasosRedondeo)
        if (glbRedondeoMin == paso) v.redondeo = paso;
    const QString ini = TextoHora(glbNocheInicio);
    // A stored time that is not on the list, such as 22:10, shows as empty; Guardar does not
    // overwrite the stored time with an empty entry.
    v.iniNoche = EntradasIniNoche().contains(ini) ? ini : QString();
    const QString fin = TextoHora(glbNocheFin);
    v.finNoche = EntradasFinNoche().contains(fin) ? fin : QString();
    v.frmInicio = EntradasFrmInicio().contains(o.FrmInicio) ? o.FrmInicio : EntradasFrmInicio().front();
    v.mostrarTips = o.MostrarTips;
    v.autoBackUp = o.AutoBackUp;
    if (o.DiasEliminarBackUp < 1) o.DiasEliminarBackUp = 10;
    v.diasEliminar = o.DiasEliminarBackUp;
    v.guardarSiempre = o.GuardarSiempreAlCerrar;
    v.copiarDptos = o.CopyDptos;
    v.genDptos = o.GenAsignarDptos;

    v.diaSigPermitido = !o.prohibDiaSig;
    v.tramosContiguos = o.TramosContiguos;
    if (o.FilasMaxRevision < 1) o.FilasMaxRevision = 600;
    v.filasMax = o.FilasMaxRevision;
    // A failure to read the posts is handled here, so the other options still load.
    try {
        v.puestos = PuestosOpciones::Filas(glbConexion, glbPuestosDiarios);
    } catch (...) {
        manejarYSeguir();
    }
    v.mostrarNombre = o.MostrarNombre;
    v.dobleClicStats = o.DblClickStatInd;
    v.especialesTodasFest = o.TotHsFestLab;

    // Any spacing other than 30 or 210 is shown as 90.
    v.interLinea = (o.InterLinea == 30 || o.InterLinea == 210) ? o.InterLinea : 90;
    v.printFecha = o.PrintFecha;
    v.recordarPie = o.MemorizaPie;
    v.exportAncho = o.ExportReadable;
    v.exportCabeceras = o.ExportCabeceras;
    // Keeps the three page flags and drops higher bits: 13 becomes 5, that is 1 and 4.
    v.pagsHTML = o.PagsHTML & 7;
    v.guardarHTML = o.GuardarHTML;
    return v;
}

bool ValPeriodoNoct(const ValoresOpciones& v) {
    // "00:00" is the one entry that both night lists contain, so comparing the texts is enough to
    // find a period from midnight to midnight.
    if (v.iniNoche != v.finNoche) return true;
    MsgBox(QStringLiteral("No es posible que el periodo nocturno empiece a las 00:00 y termine a las 00:00. "
                          "Revise las horas introducidas."),
           Msg::Information);
    return false;
}

QString RechazoFilasMax(int filas) {
    if (filas >= FilasMin && filas <= FilasMax) return {};
    return QStringLiteral("Introduzca un número entero entre ") + QString::number(FilasMin) + QStringLiteral(" y ") +
           QString::number(FilasMax);
}

Resultado Guardar(const ValoresOpciones& v, const MarcasCambio& m, int pagina) {
    ErrorScope scope("frmOpciones \\ CerrarGuardando");
    // Checked whether or not the review group is marked, and before anything is asked or written.
    if (const QString r = RechazoFilasMax(v.filasMax); !r.isEmpty()) {
        MsgBox(r, Msg::Information);
        return Resultado::Rechazado;
    }
    if (m.generales && !ValPeriodoNoct(v)) return Resultado::Rechazado;

    // Starts from the values in force, because rows 2 to 4 are written together: a change of the
    // night alone writes the same rounding step again.
    OpcionesEmpresa e{glbRedondeoMin, glbNocheInicio, glbNocheFin, glbPuestosDiarios};
    // A detail mark counts only together with the mark of its own group.
    const bool noche = m.generales && m.noche;
    const bool redondeo = m.generales && m.redondeo;
    const bool puestos = m.revision && m.puestos;
    if (noche) {
        if (!v.iniNoche.isEmpty()) e.nocheInicio = MinutosInicio(v.iniNoche);
        if (!v.finNoche.isEmpty()) e.nocheFin = MinutosFin(v.finNoche);
    }
    // The question comes first: no transaction stays open while it shows.
    const int anterior = glbRedondeoMin;
    // Stays false for a change that fits the stored times, such as 30 to 15, which is taken
    // without a question. Answering no restores the old step, but the remaining options are still
    // saved.
    bool ajustar = false;
    if (redondeo && v.redondeo != 0) {
        e.redondeo = v.redondeo;
        if (CambioRedondeo::HaceFalta(anterior, e.redondeo)) {
            ajustar = CambioRedondeo::Confirmar(anterior, e.redondeo);
            if (!ajustar) e.redondeo = anterior;
        }
    }
    if (puestos) e.puestos = PuestosOpciones::Puestos(v.puestos);
    // The ranges moved onto the new step and the step itself are written in
    // one transaction: a company is never left with the one without the other.
    bool ajustado = false;
    bool falloAjuste = false;
    if (noche || redondeo || puestos) {
        try {
            Transaction t(glbConexion);
            if (ajustar) {
                try {
                    ajustado = CambioRedondeo::AplicaNuevoRedondeo(glbConexion, e.redondeo);
                } catch (...) {
                    // A failed adjustment does not end the save: the old step goes back into e,
                    // and the night times and posts are still written in this transaction.
                    manejarYSeguir();
                    falloAjuste = true;
                    e.redondeo = anterior;
                }
            }
            escribirEmpresa(e, noche || redondeo, puestos);
            t.commit();
        } catch (...) {
            // Nothing of the company options changed: neither the file nor
            // what is in force.
            manejarYSeguir();
            MsgBox(QStringLiteral("No se han podido guardar las opciones de la empresa."), Msg::Critical);
            return Resultado::Rechazado;
        }
    }
    // Set after the commit, so an adjustment that was rolled back does not leave it on.
    if (ajustado) glbCompactar = true;
    if (falloAjuste)
        MsgBox(QStringLiteral("Hubo una excepción y no ha sido posible cambiar el redondeo"), Msg::Critical);

    TipoOpciones& o = glbOpciones;
    if (m.generales) {
        glbModificado = true;
        if (m.festivos) {
            int f[2] = {0, 0};
            int n = 0;
            // Takes the first two marked days and ignores the rest. Sunday and Saturday, indices 0
            // and 6, are stored as 1 and 7; a single day leaves Festivo2 at 0.
            for (int i = 0; i < 7 && n < 2; ++i)
                if (v.festSem[std::size_t(i)]) f[n++] = i + 1;
            o.Festivo1 = qint16(f[0]);
            o.Festivo2 = qint16(f[1]);
            // Cleared once the new days are in place, so that results kept for the old ones are
            // not used again.
            Fechas::VaciarCachesFestivos();
        }
        if (noche) {
            glbNocheInicio = e.nocheInicio;
            glbNocheFin = e.nocheFin;
            Utilidades::VaciarCacheNocturnos();
        }
        // Right in every case: e.redondeo still holds the old step when the rounding was not
        // marked, was declined or could not be applied.
        glbRedondeoMin = e.redondeo;
        o.FrmInicio = v.frmInicio;
        o.MostrarTips = v.mostrarTips;
        o.AutoBackUp = v.autoBackUp;
        o.DiasEliminarBackUp = v.diasEliminar;
        o.GuardarSiempreAlCerrar = v.guardarSiempre;
        o.CopyDptos = v.copiarDptos;
        o.GenAsignarDptos = v.genDptos;
    }
    if (m.revision) {
        glbModificado = true;
        o.prohibDiaSig = !v.diaSigPermitido;
        o.TramosContiguos = v.tramosContiguos;
        o.MostrarNombre = v.mostrarNombre;
        o.FilasMaxRevision = v.filasMax;
        if (puestos) glbPuestosDiarios = e.puestos;
        o.DblClickStatInd = v.dobleClicStats;
        o.TotHsFestLab = v.especialesTodasFest;
    }
    if (m.imprimir) {
        glbModificado = true;
        o.InterLinea = v.interLinea;
        o.MemorizaPie = v.recordarPie;
        o.PrintFecha = v.printFecha;
        o.ExportReadable = v.exportAncho;
        o.ExportCabeceras = v.exportCabeceras;
        o.PagsHTML = qint16(v.pagsHTML);
        o.GuardarHTML = v.guardarHTML;
    }
    glbTabOpciones = pagina;
    // By now everything is stored, so an error while refreshing the views is handled here and the
    // answer is still Guardado.
    try {
        Ventanas::RellenaFormularios();
    } catch (...) {
        manejarYSeguir();
    }
    return Resultado::Guardado;
}

} // namespace ConjuntoOpciones
