/*
 * Decides whether a new rounding step conflicts with the stored time ranges, asks the user, and
 * rewrites the ranges. ConjuntoOpciones::Guardar calls HaceFalta and Confirmar before it opens its
 * transaction, and AplicaNuevoRedondeo inside it. Times are rounded down to a multiple of the
 * step.
 */
#include "options/CambioRedondeo.h"

#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

namespace {
// The sample time fits the old step but not the new one: from 15 to 10 it is 16:45, or 1005
// minutes, which loses 1005 % 10 = 5 and becomes 16:40.
QString lineaEjemplo(int anterior, int nuevo) {
    const char* de = "16:05";
    if (anterior == 10) de = "16:50";
    if (anterior == 15) de = "16:45";
    const QString desde = QString::fromLatin1(de);
    const int m = 16 * 60 + desde.mid(3).toInt();
    const int r = m - m % nuevo;
    const QString a = QStringLiteral("%1:%2").arg(r / 60, 2, 10, QLatin1Char('0')).arg(r % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("Por ejemplo, los tramos con ") + desde + QStringLiteral(" se convertirán en ") + a;
}
} // namespace

namespace CambioRedondeo {

bool HaceFalta(int anterior, int nuevo) {
    if (nuevo == anterior) return false;
    // Enough for the steps 5, 10, 15 and 30, where 15 to 10 is the one decrease that does not
    // divide evenly. Another step, such as 20, would need its own case.
    return nuevo > anterior || (anterior == 15 && nuevo == 10);
}

QString Pregunta(int anterior, int nuevo) {
    const QChar cr(13);
    return QStringLiteral("Ha elegido cambiar el redondeo de ") + QString::number(anterior) +
           QStringLiteral(" a ") + QString::number(nuevo) + QStringLiteral(" minutos.") + cr + cr +
           QStringLiteral("Para evitar inconsistencias en los datos se cambiarán los tramos") + cr +
           QStringLiteral("horarios en conflicto ajustándose al nuevo redondeo.") + cr + cr +
           lineaEjemplo(anterior, nuevo) + cr + cr + QStringLiteral("¿Quiere efectuar el cambio de redondeo?");
}

bool Confirmar(int anterior, int nuevo) {
    // "No" is the default button, so pressing Enter does not start the change.
    return MsgBox(Pregunta(anterior, nuevo), Msg::YesNo | Msg::Question | Msg::DefaultButton2 | Msg::HelpButton, {},
                  1087) == Msg::Yes;
}

bool AplicaNuevoRedondeo(Database& db, int nuevo) {
    ErrorScope scope("frmOpciones \\ AplicaNuevoRedondeo");
    Statement hay = db.prepare("SELECT EXISTS (SELECT 1 FROM Tramos)");
    if (!hay.step() || hay.getInt(0) == 0) return false;
    Savepoint sp(db);
    // A range whose ends meet only after rounding would read as 24 hours.
    db.prepare("DELETE FROM Tramos WHERE Desde <> Hasta AND "
               "Desde - Desde % :paso = Hasta - Hasta % :paso")
        .bind(":paso", nuevo)
        .exec();
    // Has to run after the delete: at step 15, 485 and 490 both become 480, and equal ends would
    // then pass for 24 hours.
    db.prepare("UPDATE Tramos SET Desde = Desde - Desde % :paso, Hasta = Hasta - Hasta % :paso "
               "WHERE Desde % :paso <> 0 OR Hasta % :paso <> 0")
        .bind(":paso", nuevo)
        .exec();
    // Follows the delete of ranges, which may have taken a type's last one.
    db.exec("DELETE FROM Turnos WHERE IdTipoDia > 4 AND "
            "NOT EXISTS (SELECT 1 FROM Tramos WHERE Tramos.IdTipoDia = Turnos.IdTipoDia)");
    sp.commit();
    return true;
}

} // namespace CambioRedondeo
