/*
 * Gathers the figures of the open company when the object is built, from the file's attributes, a
 * few SQL aggregates and shared helpers; the getters then only return fields. A figure whose query
 * finds nothing to count keeps its default of zero.
 */
#include "options/clsProps.h"

#include "core/Globales.h"
#include "core/UtilidadesFechas.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/Abreviaturas.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QDir>
#include <QFileInfo>

clsProps::clsProps() : clsProps(DiaNumero::hoy()) {}

clsProps::clsProps(int hoy) {
    Database& db = glbConexion;
    const QString& ruta = glbRutaEmpresa;
    ErrorScope scope("clsProps \\ Class_Initialize");
    try {
        empresa_ = QDir::toNativeSeparators(ruta);
        empresa_.replace(QDir::separator(), QString(QDir::separator()) + QLatin1Char(' '));
        const QFileInfo archivo(ruta);
        tamanio_ = archivo.size();
        modificado_ = archivo.lastModified();

        Statement e = db.prepare("SELECT count(*), count(FechaAntig), total(FechaAntig), count(FechaNac), "
                                 "total(FechaNac) FROM Empleados");
        if (e.step()) {
            totEmples_ = e.getInt(0);
            // Both count and total skip missing dates, so employees without one do not lower the
            // mean, and the test avoids dividing by zero.
            if (e.getInt(1) > 0) antiguedadM_ = e.getDouble(2) / e.getInt(1);
            // This is the age that belongs to the mean birth date, not the mean of the separate
            // ages.
            if (e.getInt(3) > 0) edadM_ = Utilidades::Edad(e.getDouble(4) / e.getInt(3), hoy);
        }
        Statement t = db.prepare("SELECT count(*), min(Dia), max(Dia) FROM Turnos");
        // On an empty table min and max are null; the count test leaves both days at 0.
        if (t.step() && t.getInt64(0) > 0) {
            totTurnos_ = t.getInt64(0);
            turno1_ = t.getInt(1);
            turno2_ = t.getInt(2);
        }
        Statement tipos = db.prepare("SELECT count(*) FROM TiposDia");
        if (tipos.step()) totTipos_ = tipos.getInt(0);
        proxAbrev_ = Abreviaturas::AsignarAbrev(db);
        // The department list every window shares (read once per change of the company).
        totDptos_ = int(Varios::Departamentos().size());
        // A missing Concepto makes the comparison null, and coalesce turns that into 0, so those
        // holidays count in festN_.
        Statement f = db.prepare("SELECT count(*), coalesce(Concepto = 'G', 0) FROM Festivos "
                                 "GROUP BY coalesce(Concepto = 'G', 0)");
        while (f.step()) (f.getInt(1) ? festG_ : festN_) += f.getInt(0);
        Statement c = db.prepare("SELECT count(*) FROM DiaEmple WHERE Notas IS NOT NULL AND Notas <> ''");
        if (c.step()) totComents_ = c.getInt64(0);
    } catch (...) {
        manejarYRelanzar();
    }
}
