#include "mergesplit/InformeTexto.h"

#include "platform/DiaNumero.h"

#include <QFileInfo>

QString textoInformeFusion(const DatosInformeFusion& d) {
    const InformeFusion& i = d.informe;
    QString t;
    auto linea = [&t](const QString& s = {}) { t += s + QLatin1Char('\n'); };
    linea(QStringLiteral("INFORME DE LA COMBINACIÓN DE EMPRESAS"));
    linea();
    linea(QStringLiteral("Empresa prioritaria: %1 (%2 turnos)").arg(d.prioritaria).arg(d.turnosPrioritaria));
    linea(QStringLiteral("Empresa combinada con ella: %1 (%2 turnos)").arg(d.otra).arg(d.turnosOtra));
    linea(QStringLiteral("Empresa resultante: %1").arg(d.resultado));
    linea();
    linea(QStringLiteral("Empleados en ambas empresas: %1").arg(i.empleadosOtra - i.empleadosAnyadidos));
    linea(QStringLiteral("Empleados añadidos de la segunda empresa: %1").arg(i.empleadosAnyadidos));
    linea(QStringLiteral("Empleados solo en la empresa prioritaria: %1").arg(i.empleadosSoloPrioritaria));
    linea(QStringLiteral("Cursos añadidos: %1").arg(i.cursosAnyadidos));
    linea();
    linea(QStringLiteral("Tipos de turno añadidos: %1").arg(i.tiposAnyadidos));
    if (!i.abrevCambiadas.isEmpty()) {
        linea(QStringLiteral("Abreviaturas cambiadas (segunda empresa → resultado):"));
        for (const QString& c : i.abrevCambiadas)
            linea(QStringLiteral("    %1 → %2").arg(c.section(QLatin1Char(','), 0, 0), c.section(QLatin1Char(','), 1)));
    }
    linea();
    linea(QStringLiteral("Turnos añadidos: %1").arg(i.turnosAnyadidos));
    linea(QStringLiteral("Turnos coincidentes unidos: %1").arg(i.turnosFundidos));
    linea(QStringLiteral("Turnos no combinados: %1").arg(i.rechazados.size()));
    for (const auto& r : i.rechazados)
        linea(QStringLiteral("    %1  %2  %3")
                  .arg(r.apodo, DiaNumero::aFecha(r.dia).toString(QStringLiteral("dd/MM/yyyy")), r.motivo));
    linea();
    linea(QStringLiteral("Comentarios unidos: %1").arg(i.comentariosUnidos));
    linea(QStringLiteral("Incidencias sumadas: %1").arg(i.incidenciasSumadas));
    return t;
}
