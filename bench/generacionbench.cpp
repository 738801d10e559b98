// Times the write of an accepted generation on a copy of a large company: a
// month of every employee (three shift types in rotation, one day in four
// free) written over the month's shifts in one transaction, with and without
// the departments of each range.
//   generacionbench RUTA [--anyo AAAA] [--mes M] [--disperso]
#include "Dispersar.h"
#include "Medicion.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "generator/EscrituraGeneracion.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

// Opens a temporary copy of the given database through the global connection, builds one month's
// generation in memory and hands it to EscrituraGeneracion::Escribir under four settings: two
// absence modes, each without and with departments. The copy isn't restored between settings, so
// each one writes over what the previous one left. Exits with 2 when the path is missing and 1
// when the copy can't be made.
int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: generacionbench RUTA [--anyo AAAA] [--mes M] [--disperso]\n");
        return 2;
    }
    // Falls back to the default when the option is absent or is the last argument. Text that isn't
    // a number gives 0, as toInt does.
    const auto opcion = [&](const char* n, int porDefecto) {
        const int i = int(args.indexOf(QLatin1String(n)));
        return i > 0 && i + 1 < args.size() ? args[i + 1].toInt() : porDefecto;
    };
    const int anyo = opcion("--anyo", 2024);
    const int mes = opcion("--mes", 3);
    QTemporaryDir carpeta;
    const QString ruta = carpeta.path() + QStringLiteral("/BenchGeneracion.kvn");
    if (!QFile::copy(args[1], ruta)) {
        std::fprintf(stderr, "no se puede copiar %s\n", qPrintable(args[1]));
        return 1;
    }
    // QFile::copy carries the source's permissions over, so a read-only source would otherwise
    // leave a copy that can't be written.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    glbConexion.abrir(ruta);
    if (args.contains(QStringLiteral("--disperso"))) Dispersar::turnos(glbConexion);
    Fechas::FestivosAMatriz();

    Generacion g;
    const QDate primero(anyo, mes, 1);
    g.primerDia = DiaNumero::deFecha(primero);
    g.numDias = primero.daysInMonth();
    auto s = glbConexion.prepare("SELECT IdEmpleado FROM Empleados ORDER BY IdEmpleado");
    while (s.step()) g.empleados.push_back(s.getInt(0));
    const auto tipo = [](const char* abrev, int a, int b, int num) {
        TipoGenerado t;
        t.abrev = QString::fromLatin1(abrev);
        // Minutes from the midnight that starts the day; an end above 1440 falls on the next day,
        // so GN's 1320 to 1800 is 22:00 to 06:00.
        t.tramos = {{a, b}};
        t.num = num;
        return t;
    };
    const int n = int(g.empleados.size());
    g.tipos = {tipo("GM", 480, 900, n / 4), tipo("GT", 900, 1320, n / 4), tipo("GN", 1320, 1800, n / 4)};
    g.matriz.resize(std::size_t(g.numDias) * std::size_t(n));
    // One row of n cells per day. Employee 5 on day 2 gets (5 + 2) % 4 = 3, and 0 on the next day,
    // which is free.
    for (int d = 0; d < g.numDias; ++d)
        for (int e = 0; e < n; ++e) g.matriz[std::size_t(d) * std::size_t(n) + std::size_t(e)] = qint16((e + d) % 4);
    const CalendarioGen cal = CalendarioGen::actual();
    std::printf("%d empleados, %d días (%02d/%d), %d celdas con turno\n", n, g.numDias, mes, anyo,
                int(std::count_if(g.matriz.begin(), g.matriz.end(), [](qint16 v) { return v > 0; })));
    // Absences kept (the default) and absences ignored (every cell written).
    for (int modoVacs : {1, 3}) {
        g.modoVacs = modoVacs;
        for (bool dptos : {false, true}) {
            EscrituraGeneracion::Resultado r;
            QElapsedTimer primera;
            // The first write is timed apart because it meets the rows left by the previous
            // setting, or the company's own; the repeats below meet rows written under the same
            // setting.
            primera.start();
            r = EscrituraGeneracion::Escribir(glbConexion, g, cal, dptos);
            const qint64 msPrimera = primera.elapsed();
            // Each repeat overwrites r, so the counts and any error printed belong to the last
            // write.
            const auto m = Medicion::medir([&] { r = EscrituraGeneracion::Escribir(glbConexion, g, cal, dptos); },
                                           5, false);
            std::printf("ausencias %s, %s: primera %lld ms, mediana %.0f ms (mejor %.0f), %d turnos, %d saltados%s\n",
                        modoVacs == 3 ? "ignoradas" : "conservadas",
                        dptos ? "con departamentos" : "sin departamentos", static_cast<long long>(msPrimera),
                        m.mediana, m.mejor, r.insertados,
                        r.saltados, r.ok ? "" : qPrintable(QStringLiteral(" FALLO: ") + r.error));
        }
    }
    return 0;
}
