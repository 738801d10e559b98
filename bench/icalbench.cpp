// Times the iCalendar export of a year of every employee of a company built by
// kvbench --conservar RUTA: the text built (with absence days and alarms) and
// the file written.
//   icalbench RUTA [CARPETA]   (the file goes to CARPETA, /tmp by default)
#include "Medicion.h"
#include "companyfiles/ExportarTexto.h"
#include "core/Globales.h"
#include "exchange/CalendarioICal.h"
#include "platform/Database.h"
#include "platform/Statement.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: icalbench RUTA [CARPETA] (una empresa de kvbench --conservar)\n");
        return 2;
    }
    const QString carpeta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp");
    try {
        glbConexion.abrir(QString::fromLocal8Bit(argv[1]), Database::SoloLectura);
        QList<int> empleados;
        Statement s = glbConexion.prepare("SELECT IdEmpleado FROM Empleados");
        while (s.step()) empleados << s.getInt(0);
        const int desde = Medicion::kPrimerDia + 3 * 366, hasta = desde + 364;
        CalendarioICal::Opciones o;
        o.libres = true;
        o.avisar = true;
        o.descripcion = {0, 1, 2, 3, 4};
        QByteArray texto;
        const QString ruta = carpeta + QStringLiteral("/icalbench.ics");
        const Medicion::Medida m = Medicion::medir(
            [&] { texto = CalendarioICal::texto(glbConexion, empleados, desde, hasta, o, QStringLiteral("kvbench")); },
            3);
        const Medicion::Medida w = Medicion::medir([&] { Exportar::EscribirArchivo(ruta, texto); }, 3);
        std::printf("Exportación a iCalendar, %lld empleados, un año:\n", static_cast<long long>(empleados.size()));
        Medicion::imprimir("lectura y texto del calendario", m, texto.count("BEGIN:VEVENT"));
        Medicion::imprimir("escritura del archivo .ics (QSaveFile)", w);
        std::printf("  archivo: %.1f MB\n", double(QFileInfo(ruta).size()) / 1e6);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
