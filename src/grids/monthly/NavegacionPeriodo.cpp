#include "grids/monthly/NavegacionPeriodo.h"

#include "core/Fechas.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QCoreApplication>
#include <QLocale>

namespace Horario {

namespace {
const QLocale& espanol() {
    static const QLocale l(QLocale::Spanish, QLocale::Spain);
    return l;
}
} // namespace

std::optional<int> fechaConAcarreo(int anyo, int mes, int dia) {
    const int meses = anyo * 12 + (mes - 1);
    const int a = meses >= 0 ? meses / 12 : -((-meses + 11) / 12);
    const int m = meses - a * 12 + 1;
    if (a < 100 || a > 9999) return std::nullopt;
    const QDate resultado = QDate(a, m, 1).addDays(dia - 1);
    if (!resultado.isValid() || resultado.year() < 100 || resultado.year() > 9999)
        return std::nullopt;
    return DiaNumero::deFecha(resultado);
}

std::optional<int> paso(int primerDia, Unidad unidad, bool adelante) {
    const int s = adelante ? 1 : -1;
    const QDate f = DiaNumero::aFecha(primerDia);
    switch (unidad) {
    case Unidad::Dias:
        return fechaConAcarreo(f.year(), f.month(), f.day() + s);
    case Unidad::Meses:
        return fechaConAcarreo(f.year(), f.month() + s, f.day());
    case Unidad::Anyos:
        return fechaConAcarreo(f.year() + s, f.month(), f.day());
    }
    return std::nullopt;
}

QString mesCorto(int dia) {
    return espanol().monthName(DiaNumero::aFecha(dia).month(), QLocale::LongFormat).left(3);
}

namespace {
QString textoDia(int dia, const QString& mes) {
    const QDate f = DiaNumero::aFecha(dia);
    return QStringLiteral("%1, %2-%3-%4")
        .arg(espanol().dayName(f.dayOfWeek(), QLocale::LongFormat))
        .arg(f.day(), 2, 10, QLatin1Char('0'))
        .arg(mes)
        .arg(f.year());
}
} // namespace

QString textoDiaLargo(int dia) {
    return textoDia(dia, mesCorto(dia));
}

QString textoDiaCompleto(int dia) {
    return textoDia(dia, espanol().monthName(DiaNumero::aFecha(dia).month(), QLocale::LongFormat));
}

std::optional<int> pedirFecha(bool lineaEnBlanco) {
    for (;;) {
        const auto respuesta = InputBox(QStringLiteral("Introduzca la fecha deseada:"),
                                        QCoreApplication::applicationName());
        if (!respuesta) return std::nullopt;
        const QString limpio = Fechas::FormateaFecha(*respuesta);
        if (limpio.trimmed().isEmpty()) return std::nullopt;
        if (const auto f = Fechas::LeerFecha(limpio)) return int(*f);
        const QString salto = lineaEnBlanco ? QStringLiteral("\r\r") : QStringLiteral("\r");
        if (MsgBox(QStringLiteral("Fecha no válida") + salto + QStringLiteral("Introduzca una fecha válida"),
                   Msg::Information | Msg::RetryCancel | Msg::HelpButton, {}, 1043) != Msg::Retry)
            return std::nullopt;
    }
}

} // namespace Horario
