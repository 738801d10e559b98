#include "mergesplit/RegistroFusion.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/EsperaLarga.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"
#include "mainwindow/FrmEspera.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

// "Detener" pressed at spread moments of the split by years, by departments
// and of the merge, on a company of some size (200 employees, three years,
// every shift worked in one of four departments): the time from the press
// (the click handled) to the wait window gone.
//
// The moments are shares of a whole run of the same command on the same
// machine, so that they fall inside the work however fast the machine is.
// The bound is 0.3 s on every press: the work gives up within 0.2 s (under
// 0.05 s here, on a machine busy with other builds), and the margin holds the
// window's own closing and a busy machine of two cores, where the workers
// that make the parts share them with everything else. A statement that does
// not look at the stop goes over it: the cleaning of the merged company's
// 400,000 empty day rows before the merge's first step, without a look at
// the stop, took 0.36-1.3 s from the press.
class ParadaMedida : public ::testing::Test {
protected:
    static constexpr qint64 kCotaMs = 300;

    void SetUp() override {
        // The wait window and its "Detener" for a company of any size.
        ManejoFicheros::EsperaLarga::ponerTamanoVisible(0);
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        QFile::remove(glbErrores.Destination());
        Respuestas::instancia().limpiar();
        carpeta = Utilidades::DirPersonal() + QStringLiteral("/Divisiones");
        QDir(carpeta).removeRecursively();
        empresa.emplace();
        const int m = empresa->tipoTurno(QStringLiteral("M"), {{480, 840}});
        const int p = empresa->tipoTurno(QStringLiteral("P"), {{480, 720}, {960, 1200}});
        const int d0 = DiaNumero::deFecha(QDate(2021, 1, 1));
        {
            Database db(empresa->ruta());
            db.exec("BEGIN");
            db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                    "INSERT INTO Empleados (Apodo) SELECT 'E' || i FROM n");
            db.prepare("WITH RECURSIVE d(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM d WHERE x < ?) "
                       "INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) "
                       "SELECT e.IdEmpleado, d.x, CASE (e.IdEmpleado + d.x) % 2 WHEN 0 THEN ? ELSE ? END "
                       "FROM d, Empleados e ORDER BY d.x, e.IdEmpleado")
                .bindAll(d0, d0 + 3 * 365 - 1, m, p)
                .exec();
            db.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                    "SELECT t.IdTurno, r.IdTramo, CASE t.IdEmpleado % 4 WHEN 0 THEN 'Sala' WHEN 1 THEN 'Cocina' "
                    "WHEN 2 THEN 'Pisos' ELSE 'Caja' END FROM Turnos t JOIN Tramos r ON r.IdTipoDia = t.IdTipoDia "
                    "ORDER BY t.IdTurno, r.IdTramo");
            db.exec("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) SELECT IdEmpleado, Dia, 'nota' FROM Turnos "
                    "WHERE IdTurno % 7 = 0");
            db.exec("COMMIT");
        }
        // The other company of the merge: the same, half of its employees
        // under other names (their shifts are added, the others' met).
        otra = QFileInfo(empresa->ruta()).path() + QStringLiteral("/Segunda.kvn");
        QFile::remove(otra);
        QFile::copy(empresa->ruta(), otra);
        QFile::setPermissions(otra, QFile::ReadOwner | QFile::WriteOwner);
        Database(otra).exec("UPDATE Empleados SET Apodo = Apodo || '_b' WHERE IdEmpleado % 2 = 0");
        resultado = QFileInfo(otra).path() + QStringLiteral("/Combinada.kvn");
        empresa->abrirComoConexion();
        glbNombreEmpresa = QStringLiteral("Hotel Sol");
        glbPwdEmpresa.clear();
        glbPrimerDia = d0;
        glbOpciones = TipoOpciones{};
        registrarFusion();
        principal.emplace();
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud& s) {
            return Dialogos::Respuesta::conRuta(s.tipo == Dialogos::Tipo::Abrir ? otra : resultado);
        });
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        RegistroVistas::instancia().vaciar();
        principal.reset();
        empresa.reset();
        ManejoFicheros::EsperaLarga::ponerTamanoVisible(tamanoAnterior);
    }

    // Runs the command and presses "Detener" `ms` after the wait window
    // shows (-1: never); returns the time from the press to the window gone,
    // or -1 when the work ended first. `duracion` takes the run's length.
    qint64 ejecutar(const char* comando, qint64 ms, qint64* duracion = nullptr) {
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(Msg::No); // no report
        QDir(carpeta).removeRecursively();
        QFile::remove(resultado);
        QElapsedTimer desdeVentana, desdePulsar;
        qint64 hastaCierre = -1;
        QTimer mirar;
        mirar.setInterval(1);
        QObject::connect(&mirar, &QTimer::timeout, [&] {
            FrmEspera* w = FrmEspera::Instancia();
            if (!w || !w->isVisible()) return;
            if (!desdeVentana.isValid()) {
                desdeVentana.start();
                QObject::connect(w, &QObject::destroyed, [&] {
                    if (desdePulsar.isValid() && hastaCierre < 0) hastaCierre = desdePulsar.elapsed();
                });
            }
            if (ms < 0 || desdePulsar.isValid() || desdeVentana.elapsed() < ms) return;
            if (!w->CmdDetener()->isVisible() || !w->CmdDetener()->isEnabled()) return;
            w->CmdDetener()->click();
            desdePulsar.start();
            mirar.stop();
        });
        mirar.start();
        principal->ejecutarComando(QString::fromLatin1(comando));
        mirar.stop();
        if (duracion) *duracion = desdeVentana.isValid() ? desdeVentana.elapsed() : 0;
        const bool detenida = Respuestas::instancia().contiene(QStringLiteral("Operación detenida por el usuario."));
        if (!detenida) return -1;
        return hastaCierre >= 0 ? hastaCierre : desdePulsar.elapsed();
    }

    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
    QString carpeta, otra, resultado;
    const qint64 tamanoAnterior = ManejoFicheros::EsperaLarga::tamanoVisible();
};

TEST_F(ParadaMedida, DetenerTerminaLaDivisionYLaCombinacionEnPocoTiempo) {
    for (const char* comando : {"mnuDivAnual", "mnuDivDtos", "mnuCombinar"}) {
        SCOPED_TRACE(comando);
        // Empty day rows, which the merge cleans from the open company in
        // one long statement before its first step: put back before each run
        // (a whole run leaves them cleaned).
        const auto diasVacios = [&] {
            if (qstrcmp(comando, "mnuCombinar") != 0) return;
            Database db(empresa->ruta());
            db.exec("DELETE FROM DiaEmple WHERE Dia > 40000 AND Dia <= 42000");
            db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                    "INSERT INTO DiaEmple (IdEmpleado, Dia) SELECT e.IdEmpleado, 40000 + n.i "
                    "FROM n, Empleados e WHERE e.IdEmpleado <= 200");
        };
        diasVacios();
        qint64 duracion = 0;
        ASSERT_EQ(ejecutar(comando, -1, &duracion), -1);
        ASSERT_GT(duracion, 0);
        qint64 peor = -1;
        int detenidas = 0;
        QStringList tiempos;
        for (const int parte : {15, 45, 75}) {
            diasVacios();
            const qint64 t = ejecutar(comando, duracion * parte / 100);
            tiempos << (t < 0 ? QStringLiteral("acabada") : QString::number(t));
            if (t < 0) continue;
            ++detenidas;
            peor = std::max(peor, t);
            // A stopped run leaves no work file and no merged company (the
            // parts already in place before the press stay).
            for (const QString& dir : {carpeta, QFileInfo(resultado).path()})
                EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
            EXPECT_FALSE(QFileInfo::exists(resultado));
        }
        std::printf("%s: %lld ms la ejecución entera; de la pulsación al cierre: %s ms\n", comando, duracion,
                    qPrintable(tiempos.join(QStringLiteral(", "))));
        EXPECT_GE(detenidas, 2);
        EXPECT_LE(peor, kCotaMs);
    }
    // A stop is no error: nothing went to the error log.
    QFile registro(glbErrores.Destination());
    EXPECT_FALSE(registro.exists() && registro.size() > 0);
}

} // namespace
