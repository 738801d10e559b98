// Times the monthly grid's exports on a company built by kvbench --conservar
// RUTA: the month of all 1,000 employees (31 days, user colours shown) to a
// workbook of two sheets and to a text file in both layouts.
//   exportbench RUTA [CARPETA]   (the files go to CARPETA, /tmp by default)
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "grids/monthly/ExportarTextoHorarios.h"
#include "grids/monthly/LibroHorarios.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"
#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"
#include "Medicion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Medicion::kPrimerDia;
using Medicion::imprimir;
using Medicion::medir;
using Medicion::Medida;

} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    // Checked after QApplication is built, because Qt takes its own options, such as -platform,
    // out of argc and argv. What is left is the company and the folder.
    if (argc < 2) {
        std::fprintf(stderr, "uso: exportbench RUTA [CARPETA] (una empresa de kvbench --conservar)\n");
        return 2;
    }
    const QString carpeta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp");
    try {
        // Opened read-only and in place: the exports only need to read the company, so no copy is
        // made here.
        glbConexion.abrir(QString::fromLocal8Bit(argv[1]), Database::SoloLectura);
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        glbNombreEmpresa = QStringLiteral("kvbench");
        // The replace question of the save dialog is answered Yes.
        ponerRespondedorMensajes([](const MensajeSolicitud&) { return int(Msg::Yes); });
        Horario::Parametros p;
        // Picks a day halfway through the ten years: 10 * 365.25 is 3652.5, cut to 3652 by int,
        // and half of that is 1826 days after kPrimerDia. The month then has shifts on both sides
        // of it, as in normal use.
        p.primerDia = kPrimerDia + int(10 * 365.25) / 2;
        p.colorModo = 3;
        // Kept outside the lambda because the grid filled by the last run is the one all the
        // exports below work on.
        Horario::Datos d;
        const Medida relleno = medir([&] { d = Horario::rellenar(glbConexion, p); });
        int turnos = 0;
        // Counts the cells that have text, so an empty grid shows up as 0 shifts instead of
        // passing for a fast export.
        for (const Horario::Celda& c : d.celdas) turnos += c.texto.isEmpty() ? 0 : 1;
        std::printf("Exportaciones del cuadrante mensual, %d filas x 31 días, %d turnos:\n", d.numFilas(), turnos);
        imprimir("relleno del cuadrante (referencia)", relleno);
        const Horario::CuadroExportado cuadro{d, QStringLiteral("Apodo"), false};

        const QString xlsx = carpeta + QStringLiteral("/exportbench.xlsx");
        // Each run builds a workbook and drops it, which leaves the writing out. The one built
        // next, untimed, is kept so that the following measure can save it repeatedly without
        // building it again.
        const Medida libro = medir([&] { Horario::libroHorarios(cuadro, glbNombreEmpresa); });
        imprimir("libro en memoria (dos hojas, formatos)", libro);
        const auto l = Horario::libroHorarios(cuadro, glbNombreEmpresa);
        const Medida escritura = medir([&] { l->SaveAs(xlsx); });
        imprimir("escritura del .xlsx", escritura);
        // Answers the save dialog with the path, so the export runs without anybody at the screen.
        // The lambda holds xlsx by reference, so the string must outlive the exports that ask for
        // it.
        Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(xlsx); });
        ExportarExcel::ponerAbridor({});
        // Goes through the whole command, dialog answer included. Compared with the sum of the two
        // measures above, it shows what the command adds to building and writing the book.
        const Medida todo = medir([&] { Horario::ExpExcelHorarios(cuadro); });
        imprimir("exportación a Excel entera (ventana de espera incluida)", todo);
        std::printf("  tamaño del libro: %lld bytes\n", QFileInfo(xlsx).size());

        const QString txt = carpeta + QStringLiteral("/exportbench.txt");
        // Has to replace the earlier answer before the text exports, which would otherwise be
        // given the .xlsx path.
        Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(txt); });
        glbOpciones.ExportReadable = false;
        imprimir("exportación a texto, separada por tabuladores", medir([&] { Horario::ExpHorariosCSV(cuadro); }));
        // Both layouts are written to the same path, so this one replaces the tabbed file, and the
        // size printed below is that of the columns.
        glbOpciones.ExportReadable = true;
        imprimir("exportación a texto, en columnas", medir([&] { Horario::ExpHorariosCSV(cuadro); }));
        std::printf("  tamaño del texto en columnas: %lld bytes\n", QFileInfo(txt).size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
