// Times the monthly grid on a company built by kvbench --conservar RUTA: the
// model fill of one month against a bare read of the same rows, one month
// step (fill and an offscreen paint of the visible part) and the refresh
// after one changed employee-day, and the three windows that write one
// employee-day (shift entry, incidence value, comment editor) through their
// Aceptar: the write and the refresh of the open views.
//   horariosbench RUTA [--cache KB]
// --cache sets the connection's page cache instead of the program's own, to
// compare sizes.
#include "companyfiles/SettingsGlobales.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosEscritura.h"
#include "database/BaseDatosTiposTurno.h"
#include "grids/monthly/AnchosHorarios.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/RejillaHorarios.h"
#include "incidences/AbrirIncidencia.h"
#include "incidences/frmIncidenciaValor.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Database.h"
#include "platform/Statement.h"
#include "shifttypes/IntroducirHorarios.h"
#include "shifttypes/frmComentarios.h"
#include "Medicion.h"
#include "MensajesBench.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Medicion::kPrimerDia;
constexpr int kRepeticiones = 15;

Medicion::Medida medir(const std::function<void()>& f, int veces = kRepeticiones) {
    return Medicion::medir(f, veces, true);
}

using Medicion::imprimir;
using Medicion::Medida;

volatile long long gSumidero = 0;

// The rows the fill reads, stepped through with nothing built from them:
// numbers read as numbers, texts as texts.
long long lecturaDesnuda(Database& db, int primero, int ultimo) {
    struct Consulta {
        const char* sql;
        QList<int> textos; // columns read as text
    };
    const Consulta consultas[] = {
        {"SELECT IdEmpleado, Apodo, Nombre, Apellidos FROM Empleados WHERE (Cese IS NULL OR"
         " Cese >= ?1) AND (FechaAntig IS NULL OR FechaAntig <= ?2)",
         {1, 2, 3}},
        {"SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos WHERE Dia BETWEEN ?1 AND ?2", {}},
        {"SELECT DtosTrabajados.IdTurno, DtosTrabajados.IdTramo, DtosTrabajados.Departamento"
         " FROM Turnos JOIN DtosTrabajados ON DtosTrabajados.IdTurno = Turnos.IdTurno"
         " WHERE Turnos.Dia BETWEEN ?1 AND ?2",
         {2}},
        {"SELECT IdDiaEmple, IdEmpleado, Dia, Notas, Color FROM DiaEmple WHERE Dia BETWEEN ?1 AND ?2",
         {3}},
        {"SELECT Incidencias.IdDiaEmple, IdIncidencia, Valor FROM DiaEmple JOIN Incidencias"
         " ON Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple WHERE Dia BETWEEN ?1 AND ?2",
         {}}};
    long long filas = 0, suma = 0;
    for (const Consulta& c : consultas) {
        Statement s = db.prepare(c.sql);
        s.bind(1, primero).bind(2, ultimo);
        const int columnas = s.columnCount();
        while (s.step()) {
            ++filas;
            for (int col = 0; col < columnas; ++col)
                suma += c.textos.contains(col) ? s.getText(col).size() : s.getInt(col);
        }
    }
    gSumidero = gSumidero + suma;
    return filas;
}

// A window that writes one employee-day: each run builds it (not timed),
// then times its Aceptar (the write and the refresh of the open views) and
// the paint of the grid's visible part.
template <typename Ventana>
Medida medirAceptar(const std::function<std::unique_ptr<Ventana>(int)>& preparar,
                    const std::function<void(Ventana&)>& aceptar, QWidget& rejilla) {
    std::vector<double> ms;
    for (int i = 0; i <= kRepeticiones; ++i) {
        auto w = preparar(i);
        QElapsedTimer t;
        t.start();
        aceptar(*w);
        QPixmap p = rejilla.grab();
        gSumidero = gSumidero + p.width();
        if (i > 0) ms.push_back(double(t.nsecsElapsed()) / 1e6); // the first run warms up
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    Medicion::fallarEnMensajes();
    if (argc < 2) {
        std::fprintf(stderr, "uso: horariosbench RUTA (una empresa de kvbench --conservar)\n");
        return 2;
    }
    try {
        glbConexion.abrir(QString::fromLocal8Bit(argv[1]));
        if (argc >= 4 && QByteArray(argv[2]) == "--cache") {
            glbConexion.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(QByteArray(argv[3]).toInt()));
            std::printf("caché de páginas: %s KB\n", argv[3]);
        }
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        BaseDatos::ActualizaVacios();
        const int dias = int(10 * 365.25);
        const int mes = kPrimerDia + dias / 2;
        glbPrimerDia = mes;

        std::printf("Cuadrante mensual, %d empleados, un mes (%d a %d):\n", glbColEmpl.Count(), mes, mes + 30);
        long long filas = 0;
        const Medida suelo = medir([&] { filas = lecturaDesnuda(glbConexion, mes, mes + 30); });
        imprimir("lectura desnuda de las mismas filas (suelo)", suelo);
        std::printf("    %lld filas\n", filas);

        ModeloHorarios modelo;
        const auto medirTexto = [](const QString& t) { return int(t.size()) * 100; };
        const Medida relleno = medir([&] {
            Horario::Parametros p;
            p.primerDia = mes;
            Horario::Datos d = Horario::rellenar(glbConexion, p);
            Horario::Anchos a = Horario::calcularAnchos(d, {}, false, medirTexto);
            (void)a;
            modelo.ponerDatos(std::move(d));
        });
        imprimir("relleno del modelo (lecturas, celdas, anchos, reset)", relleno);
        std::printf("    proporción relleno / suelo: %.2f\n", relleno.mediana / suelo.mediana);

        glbColorHorarios = 2;
        const Medida rellenoColor = medir([&] {
            Horario::Parametros p;
            p.primerDia = mes;
            p.colorModo = 2;
            modelo.ponerDatos(Horario::rellenar(glbConexion, p));
        });
        imprimir("relleno del modelo en colores de usuario", rellenoColor);
        glbColorHorarios = 0;

        Horarios ventana;
        ventana.resize(1400, 900);
        ventana.show();
        QApplication::processEvents();
        ventana.Check1(1)->setChecked(true);
        RejillaHorarios* rejilla = ventana.rejilla();
        int sentido = 1;
        const Medida paso = medir([&] {
            ventana.cmdFlecha_Click(sentido);
            sentido = 1 - sentido;
            QPixmap p = rejilla->grab();
            gSumidero = gSumidero + p.width();
        });
        imprimir("paso de un mes (relleno + pintado de lo visible)", paso);
        const Medida pintado = medir([&] {
            QPixmap p = rejilla->grab();
            gSumidero = gSumidero + p.width();
        });
        imprimir("  solo el pintado de lo visible", pintado);

        rejilla->verticalScrollBar()->setValue(rejilla->verticalScrollBar()->maximum());
        const Medida abajo = medir([&] {
            QPixmap p = rejilla->grab();
            gSumidero = gSumidero + p.width();
        });
        imprimir("  pintado con la rejilla al final", abajo);

        const auto& d = rejilla->modelo()->datos();
        const int emple = d.filas[std::size_t(d.numFilas() / 2)].idEmpleado;
        const int dia = glbPrimerDia + 10;
        int tipo = 5;
        const Medida refresco = medir([&] {
            tipo = tipo == 5 ? 6 : 5;
            BaseDatos::ActualizaTurno(emple, dia, tipo); // the change (not timed below)
            ventana.refrescarCelda(emple, dia);
            QPixmap p = rejilla->grab();
            gSumidero = gSumidero + p.width();
        });
        // The write is part of the loop above; time the refresh alone too.
        const Medida soloRefresco = medir([&] {
            ventana.refrescarCelda(emple, dia);
            QPixmap p = rejilla->grab();
            gSumidero = gSumidero + p.width();
        });
        imprimir("escritura de un turno + refresco de su celda + pintado", refresco);
        imprimir("refresco de un empleado-día + pintado", soloRefresco);
        const Medida completo = medir([&] { ventana.RellenarFlxGrdHor(); });
        imprimir("relleno completo de la ventana (comparación)", completo);
        int cache = 0, maximo = 0;
        sqlite3_db_status(glbConexion.handle(), SQLITE_DBSTATUS_CACHE_USED, &cache, &maximo, 0);
        std::printf("    caché de páginas en uso tras esos pasos: %.1f MB\n", cache / 1048576.0);

        // The windows of one employee-day, with the grid open among the views.
        std::printf("Ventanas que escriben un empleado-día (escritura + refresco de las vistas + pintado):\n");
        RegistroVistas::instancia().registrar(&ventana);
        int reinicios = 0;
        QObject::connect(rejilla->modelo(), &QAbstractItemModel::modelReset, [&] { ++reinicios; });
        // Holidays one run, a day off the next: every Aceptar writes.
        const Medida turno = medirAceptar<IntroducirHorarios>(
            [&](int i) {
                auto w = std::make_unique<IntroducirHorarios>(emple, dia);
                w->casilla(i % 2 == 0 ? 0 : 3)->setChecked(true);
                return w;
            },
            [](IntroducirHorarios& w) { w.Aceptar_Click(); }, *rejilla);
        imprimir("ventana de turnos: Aceptar", turno);
        const Medida comentario = medirAceptar<frmComentarios>(
            [&](int i) {
                auto w = std::make_unique<frmComentarios>(emple, dia);
                w->texto()->setPlainText(QStringLiteral("Cambio %1").arg(i));
                return w;
            },
            [](frmComentarios& w) { w.cmdAceptar(); }, *rejilla);
        imprimir("editor de comentarios: Aceptar", comentario);
        // The parts of those: the refresh of the views alone, and a write alone.
        imprimir("  refresco de las vistas tras un empleado-día + pintado", medir([&] {
                     Ventanas::RellenaFormsUnitario(emple, dia, nullptr, 0);
                     QPixmap p = rejilla->grab();
                     gSumidero = gSumidero + p.width();
                 }));
        int vuelta = 0;
        imprimir("  escritura sola de un comentario", medir([&] {
                     BaseDatos::ActualizaComentario(emple, dia, QStringLiteral("Nota %1").arg(++vuelta));
                 }));
        imprimir("  escritura sola de un turno", medir([&] {
                     BaseDatos::ActualizaTurno(emple, dia, ++vuelta % 2 ? 1 : 4);
                 }));
        const int reiniciosEscrituras = reinicios;
        ventana.setLngModo(1); // a refill of its own, not counted
        const int reiniciosModo = reinicios;
        const Medida incidencia = medirAceptar<frmIncidenciaValor>(
            [&](int i) {
                auto w = std::make_unique<frmIncidenciaValor>();
                AbrirIncidencia::PrepararIncidencia(*w, 1, emple, dia);
                w->txtValor()->setText(QString::number(1 + i % 2));
                return w;
            },
            [](frmIncidenciaValor& w) { w.cmdOK_Click(); }, *rejilla);
        imprimir("valor de incidencia: Aceptar", incidencia);
        std::printf("    reinicios del modelo en esas escrituras: %d\n", reiniciosEscrituras + reinicios - reiniciosModo);
        RegistroVistas::instancia().quitar(&ventana);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
