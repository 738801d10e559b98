#include "mainwindow/CalendarioPeriodo.h"

#include "core/FechasFestivos.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"

#include <QDate>

namespace CalendarioPeriodo {

namespace {
const QColor GrisCelda(0xE2, 0xE2, 0xE2);
const QColor RojoFestivo(255, 0, 0);
} // namespace

void ajustar(CalendarioMes& c) {
    QFont titulo = c.font();
    titulo.setFamily(QStringLiteral("Microsoft Sans Serif"));
    titulo.setPointSizeF(9.75);
    titulo.setBold(true);
    QFont gral = c.font();
    gral.setFamily(QStringLiteral("Microsoft Sans Serif"));
    gral.setPointSizeF(8.25);
    c.setApariencia(0);
    c.setColorFondo(GrisCelda);
    c.setColorAnyoMes(QColor(34, 14, 158));
    c.setColorTxtAnyoMes(Qt::white);
    c.setColorBotones(GrisCelda);
    c.setColorSel(QColor(0xBB, 0xBB, 0xBB));
    c.setColorTxtDias(QColor(0, 0, 128));
    c.setFuenteAnyoMes(titulo);
    c.setFuenteDiasSemana(gral);
    c.setFuenteGral(gral);
    c.setColorearFestivos({});
    for (int d = 1; d <= 31; ++d) c.setColorCelda(d, GrisCelda);
}

void colorearFestivos(CalendarioMes& c) {
    for (int d = 1; d <= c.DiasMes(); ++d) {
        const int f = DiaNumero::deFecha(QDate(c.Anyo(), c.Mes(), d));
        c.setColorCelda(d, Fechas::EsFestivo(f) ? RojoFestivo : c.ColorFondo());
    }
}

} // namespace CalendarioPeriodo
