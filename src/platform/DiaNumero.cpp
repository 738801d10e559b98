#include "platform/DiaNumero.h"

#include <cmath>

namespace DiaNumero {

QDate origen() { return QDate(1899, 12, 30); }

int deFecha(const QDate& fecha) { return int(origen().daysTo(fecha)); }

QDate aFecha(int dia) { return origen().addDays(dia); }

double deFechaHora(const QDateTime& momento) {
    const int dia = deFecha(momento.date());
    const double fraccion = momento.time().msecsSinceStartOfDay() / 86400000.0;
    return dia + fraccion;
}

QDateTime aFechaHora(double valor) {
    const double dia = std::floor(valor);
    const qint64 ms = qint64(std::llround((valor - dia) * 86400000.0));
    return QDateTime(aFecha(int(dia)), QTime(0, 0)).addMSecs(ms);
}

int hoy() { return deFecha(QDate::currentDate()); }

} // namespace DiaNumero
