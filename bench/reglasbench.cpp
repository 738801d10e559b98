// Times a rules review of one whole year on a copy of a large company: one
// rule of each of the 24 kinds, the load of the data and each kind's check.
// With --disperso the copy's shifts are first rewritten in random row order.
// With --anyos N the review covers N whole years from --anyo. As the program
// does, only the rows the results window lists are kept (--filas, 600 by
// default; 0 keeps them all); the rest are counted. Then the results window
// is filled and shown, and the time from the review's last progress step to
// the window on screen is reported (the main window waits meanwhile).
//   reglasbench RUTA [--anyo AAAA] [--anyos N] [--filas N] [--disperso]
#include "Dispersar.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "rules/Revision.h"
#include "rules/frmResRevisar.h"
#include "rules/ModeloResultados.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: reglasbench RUTA [--anyo AAAA] [--anyos N] [--filas N] [--disperso]\n");
        return 2;
    }
    const int i = int(args.indexOf(QStringLiteral("--anyo")));
    const int anyo = i > 0 && i + 1 < args.size() ? args[i + 1].toInt() : 2020;
    const int j = int(args.indexOf(QStringLiteral("--anyos")));
    const int anyos = j > 0 && j + 1 < args.size() ? std::max(1, args[j + 1].toInt()) : 1;
    const int k = int(args.indexOf(QStringLiteral("--filas")));
    const int filas = k > 0 && k + 1 < args.size() ? std::max(0, args[k + 1].toInt()) : 600;
    QTemporaryDir carpeta;
    const QString ruta = carpeta.path() + QStringLiteral("/BenchReglas.kvn");
    if (!QFile::copy(args[1], ruta)) {
        std::fprintf(stderr, "no se puede copiar %s\n", qPrintable(args[1]));
        return 1;
    }
    glbConexion.abrir(ruta);
    if (args.contains(QStringLiteral("--disperso"))) {
        QElapsedTimer reloj;
        reloj.start();
        Dispersar::turnos(glbConexion);
        std::printf("Turnos y DtosTrabajados reescritos en orden aleatorio en %.1f s\n",
                    double(reloj.elapsed()) / 1000.0);
    }
    Fechas::FestivosAMatriz();
    const char* lineas[] = {"0;;8;;;;",   "1;;2;;;;",   "2;;8;;;;",   "3;;4;;;;",   "4;;40;;;;",
                            "5;;30;;;;",  "6;;160;;;;", "7;;120;;;;", "8;;1800;;;;", "9;;1500;;;;",
                            "10;;12;;;;", "11;;2;;;;",  "12;;1;;;;",  "13;;1;;;;",  "14;;5;;;;",
                            "15;;5;;;;",  "16;;1;;;;",  "17;;22;;;;", "18;;4;;;;",  "19;;230;;;;",
                            "20;;40;;;;", "21;7;48;;;;", "22;;10;;;;", "23;;10;;;;"};
    std::vector<Regla> reglas;
    for (const char* l : lineas) reglas.push_back(*Regla::desdeLinea(QString::fromLatin1(l), nullptr));
    const int desde = DiaNumero::deFecha(QDate(anyo, 1, 1));
    const int hasta = DiaNumero::deFecha(QDate(anyo + anyos - 1, 12, 31));
    QElapsedTimer reloj;
    reloj.start();
    QElapsedTimer desdeFin;
    ResultadoRevision r = Varios::Revision(
        glbConexion, reglas, desde, hasta, false,
        [&](int p) {
            if (p >= 100) desdeFin.start();
            return true;
        },
        filas > 0 ? std::size_t(filas) : std::size_t(-1));
    const qint64 total = reloj.elapsed();
    const qint64 cierre = desdeFin.isValid() ? desdeFin.elapsed() : -1;
    QElapsedTimer ventana;
    ventana.start();
    glbOpciones.FilasMaxRevision = filas > 0 ? filas : 50000;
    frmResRevisar res;
    res.poner(std::move(r.filas), desde, hasta, false, r.total);
    res.show();
    QApplication::processEvents();
    const qint64 mostrar = ventana.elapsed();
    qint64 reglasMs = 0;
    for (std::size_t k = 0; k < reglas.size(); ++k) {
        std::printf("tipo %2d  %-40s %6lld ms\n", reglas[k].tipo,
                    qPrintable(Reglas::CadenaFijaRegla(reglas[k].tipo, reglas[k].xDias)),
                    static_cast<long long>(r.milisegundos[k]));
        reglasMs += r.milisegundos[k];
    }
    std::printf("carga de datos %lld ms\n", static_cast<long long>(total - reglasMs));
    std::printf("revisión de %d a %d: %lld ms en total, %zu filas halladas, %d listadas, %lld errores%s\n", anyo,
                anyo + anyos - 1, static_cast<long long>(total), r.total, res.modelo()->rowCount(),
                static_cast<long long>(r.errores.size()), r.demasiados ? " (resúmenes en lugar de filas)" : "");
    std::printf("del último paso del progreso al fin de la revisión %lld ms; ventana de resultados llena y "
                "mostrada en %lld ms\n",
                static_cast<long long>(cierre), static_cast<long long>(mostrar));
    for (const QString& e : r.errores) std::printf("  %s\n", qPrintable(e));
    return 0;
}
