#include "mergesplit/InformeTexto.h"

#include "platform/DiaNumero.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

QString textoInformeFusion(const DatosInformeFusion& d) {
    const InformeFusion& i = d.informe;
    QString t;
    auto linea = [&t](const QString& s = {}) { t += s + QLatin1Char('\n'); };
    linea(QStringLiteral("RESUMEN"));
    linea();
    linea(QStringLiteral("Empresa prioritaria: %1 (%2 turnos)").arg(d.prioritaria).arg(d.turnosPrioritaria));
    linea(QStringLiteral("Empresa combinada con ella: %1 (%2 turnos)").arg(d.otra).arg(d.turnosOtra));
    linea(QStringLiteral("Empresa resultante: %1").arg(d.resultado));
    linea(QStringLiteral("El redondeo en minutos de la nueva empresa combinada se ha establecido en %1.")
              .arg(i.redondeoCombinada));
    linea();
    linea(QStringLiteral("EMPLEADOS"));
    linea();
    linea(QStringLiteral("Empleados en ambas empresas: %1").arg(i.empleadosOtra - i.empleadosAnyadidos));
    linea(QStringLiteral("Empleados añadidos de la segunda empresa: %1").arg(i.empleadosAnyadidos));
    linea(QStringLiteral("Empleados solo en la empresa prioritaria: %1").arg(i.empleadosSoloPrioritaria));
    linea(QStringLiteral("Cursos añadidos: %1").arg(i.cursosAnyadidos));
    linea();
    linea(QStringLiteral("TIPOS DE TURNO"));
    linea();
    linea(QStringLiteral("Tipos de turno añadidos: %1").arg(i.tiposAnyadidos));
    if (!i.abrevCambiadas.isEmpty()) {
        linea(QStringLiteral("Abreviaturas cambiadas (segunda empresa → resultado):"));
        for (const QString& c : i.abrevCambiadas)
            linea(QStringLiteral("    %1 → %2").arg(c.section(QLatin1Char(','), 0, 0), c.section(QLatin1Char(','), 1)));
    }
    linea();
    linea(QStringLiteral("TURNOS"));
    linea();
    linea(QStringLiteral("Turnos añadidos: %1").arg(i.turnosAnyadidos));
    linea(QStringLiteral("Turnos coincidentes unidos: %1").arg(i.turnosFundidos));
    linea(QStringLiteral("Turnos no combinados: %1").arg(i.rechazados.size()));
    for (const auto& r : i.rechazados)
        linea(QStringLiteral("    %1  %2  %3")
                  .arg(r.apodo, DiaNumero::aFecha(r.dia).toString(QStringLiteral("dd/MM/yyyy")), r.motivo));
    if (!i.omitidos.empty()) {
        linea(QStringLiteral("Turnos omitidos al limpiar las empresas: %1").arg(i.omitidos.size()));
        for (const auto& r : i.omitidos)
            linea(QStringLiteral("    %1  %2  %3")
                      .arg(r.apodo, DiaNumero::aFecha(r.dia).toString(QStringLiteral("dd/MM/yyyy")), r.motivo));
    }
    linea();
    linea(QStringLiteral("Comentarios unidos: %1").arg(i.comentariosUnidos));
    linea(QStringLiteral("Incidencias sumadas: %1").arg(i.incidenciasSumadas));
    return t;
}

QString textoDuracion(qint64 ms) {
    const qint64 s = ms / 1000;
    QString t;
    if (s >= 3600) t = QStringLiteral("%1 horas ").arg(s / 3600);
    return t + QStringLiteral("%1 minutos  %2 segundos").arg(s / 60 % 60).arg(s % 60);
}

bool esTituloInforme(const QString& linea) {
    static const QStringList titulos = {QStringLiteral("RESUMEN"), QStringLiteral("EMPLEADOS"),
                                        QStringLiteral("TIPOS DE TURNO"), QStringLiteral("TURNOS")};
    return titulos.contains(linea);
}

QString textoInformeDivision(const DatosInformeDivision& d) {
    const InformeDivision& i = d.informe;
    QString t;
    auto linea = [&t](const QString& s = {}) { t += s + QLatin1Char('\n'); };
    linea(QStringLiteral("RESUMEN"));
    linea();
    linea(QStringLiteral("Fecha/hora:            %1")
              .arg(QLocale().toString(QDateTime::fromMSecsSinceEpoch(d.inicio).date(), QLocale::LongFormat)));
    linea(QStringLiteral("Duración del proceso:  %1.").arg(textoDuracion(d.duracion)));
    linea();
    linea(QStringLiteral("Empresa inicial:       %1").arg(d.empresa));
    linea(QStringLiteral("Modo:                  %1")
              .arg(i.porDepartamentos ? QStringLiteral("División por departamentos trabajados")
                                      : QStringLiteral("División por años")));
    linea();
    linea(QStringLiteral("Se han creado las siguientes empresas en la carpeta %1:").arg(i.carpeta));
    for (const ObjetivoDivision& o : i.objetivos)
        linea(QStringLiteral("    \u2022 %1 (%2 turnos y %3 tipos de turno)").arg(o.nombre).arg(o.turnos).arg(o.tipos));
    if (!i.fallos.isEmpty()) {
        linea();
        linea(QStringLiteral("No se han podido crear:"));
        for (const QString& f : i.fallos) linea(QStringLiteral("    \u2022 ") + f);
    }
    return t;
}
