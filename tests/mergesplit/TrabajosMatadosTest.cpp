// A split, a merge or a Save as killed half-way (kill -9) by the main window's
// own commands, in a child process: what it left in its folder goes at the
// next start or the next use of that folder, even while the killed process
// is not yet reaped.

#include "mergesplit/RegistroFusion.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "ProcesoMatado.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/VersionGuardadaApertura.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"
#include "mainwindow/ConexionEmpresa.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/SecuenciaApertura.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/Registro.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

namespace trabajos_matados {

QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The rows of every table of a company file, whatever its bytes: a split
// compacts the open company before it starts.
QByteArray huellaDatos(const QString& ruta) {
    Database db(ruta, Database::SoloLectura);
    QStringList tablas, r;
    {
        Statement s = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' "
                                 "AND name NOT LIKE 'sqlite%' ORDER BY name");
        while (s.step()) tablas << s.getText(0);
    }
    for (const QString& t : tablas) {
        Statement s = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(t));
        r << t;
        while (s.step())
            for (int c = 0; c < s.columnCount(); ++c) r << s.getValue(c).toString();
    }
    return QCryptographicHash::hash(r.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256);
}

// The files of a folder that belong to no finished result: work files, their
// journals and locks, and company locks.
QStringList restos(const QString& carpeta) {
    return QDir(carpeta).entryList({QStringLiteral("*.tmp"), QStringLiteral("*.tmp-journal"),
                                    QStringLiteral("*.lock")},
                                   QDir::Files | QDir::Hidden, QDir::Name);
}

enum class Despues { Inicio, MismaOrden };

struct Caso {
    const char* nombre;
    const char* comando;
    const char* etapa;  // the point where the child is killed; "fin": after the command
    const char* carpeta; // where the results go, under the test's folder ("" the personal Divisiones)
    Despues despues;     // what clears it: the next start, or the next use of the folder
    int vez = 1;         // killed at this passage through the point
};

class TrabajosMatados : public ::testing::Test {
protected:
    void SetUp() override {
        base = EntornoPrueba::carpetaPrueba(); // emptied at each call
        glbErrores.setDestination(base + QStringLiteral("/Errores.log"));
        Respuestas::instancia().limpiar();
        QDir(Utilidades::DirPersonal() + QStringLiteral("/Divisiones")).removeRecursively();
        empresa.emplace();
        const int m = empresa->tipoTurno(QStringLiteral("M"), {{480, 840}});
        const int ana = empresa->empleado(QStringLiteral("Ana"));
        for (int anyo : {2021, 2022})
            for (int d = 0; d < 3; ++d) empresa->turno(ana, DiaNumero::deFecha(QDate(anyo, 3, 1 + d)), m);
        otra = QFileInfo(empresa->ruta()).path() + QStringLiteral("/Segunda.kvn");
        QFile::remove(otra);
        QFile::copy(empresa->ruta(), otra);
        QFile::setPermissions(otra, QFile::ReadOwner | QFile::WriteOwner);
        Database(otra).exec("UPDATE Empleados SET Apodo = 'Pepe'");
        registrarFusion();
        principal.emplace();
    }
    void TearDown() override {
        ManejoFicheros::ponerInterruptor({});
        Dialogos::ponerRespondedor({});
        RegistroVistas::instancia().vaciar();
        ManejoFicheros::DesconectarEmpresa();
        principal.reset();
        empresa.reset();
    }
    // The company opened as the program opens it.
    bool abrir() {
        glbRutaEmpresa = empresa->ruta();
        glbNombreEmpresa = QStringLiteral("Hotel Sol");
        borrarTexto(glbPwdEmpresa);
        glbPrimerDia = DiaNumero::deFecha(QDate(2021, 3, 1));
        return ConexionEmpresa::AbrirConexionEmpresa(*principal);
    }
    // The command with its file dialogs answered and its report declined.
    void ejecutar(const Caso& c, const QString& destino) {
        Dialogos::ponerRespondedor([this, destino](const Dialogos::Solicitud& s) {
            return Dialogos::Respuesta::conRuta(s.tipo == Dialogos::Tipo::Abrir ? otra : destino);
        });
        Respuestas::instancia().limpiar();
        if (QFileInfo::exists(destino)) Respuestas::instancia().encolar(Msg::Yes); // replace it
        Respuestas::instancia().encolar(Msg::No);
        principal->ejecutarComando(QString::fromLatin1(c.comando));
    }

    // The next start of the program: the settings as another process left
    // them, and the company they name opened by the open sequence.
    bool arrancar() {
        Registro::reiniciar();
        glbLineaComandos.clear();
        glbRutaEmpresa.clear();
        glbNombreEmpresa.clear();
        borrarTexto(glbPwdEmpresa);
        glbPrimerDia = DiaNumero::deFecha(QDate(2021, 3, 1));
        SecuenciaApertura::Enlaces enlaces = SecuenciaApertura::enlacesPorDefecto();
        enlaces.instanciaUnica = [] { return true; };
        enlaces.dlgNueva = [] {};
        enlaces.abrirFichaEmpleados = [] {};
        enlaces.abreFrmInicio = [] {};
        enlaces.hayImpresora = [] { return true; };
        SecuenciaApertura s(*principal, enlaces);
        return s.MDIForm_Load() == SecuenciaApertura::Resultado::Completa;
    }

    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
    QString otra, base;
};

TEST_F(TrabajosMatados, WhatAKilledRunLeavesGoesAtTheNextStartOrUseOfItsFolder) {
    const Caso casos[] = {
        {"split killed before its part is put in place", "mnuDivAnual", "division", "", Despues::Inicio},
        // The first replace of a split is the open company's compaction.
        {"split killed while its part is put in place", "mnuDivAnual", "reemplazo", "", Despues::MismaOrden, 2},
        {"merge killed before the result is put in place", "mnuCombinar", "fusion", "Combinadas", Despues::MismaOrden},
        {"merge killed while the result is put in place", "mnuCombinar", "reemplazo", "Combinadas", Despues::MismaOrden},
        {"Save as killed before the copy is put in place", "mnuGuardarComo", "copia", "Copias", Despues::MismaOrden},
        {"Save as killed while working on the copy", "mnuGuardarComo", "fin", "Copias", Despues::MismaOrden},
        {"merge killed beside the company", "mnuCombinar", "fusion", ".", Despues::Inicio},
        {"merge killed with its target in another folder", "mnuCombinar", "fusion", "Combinadas", Despues::Inicio},
        {"merge killed while its result is put in another folder", "mnuCombinar", "reemplazo", "Combinadas", Despues::Inicio},
        {"Save as killed before the copy is put in place", "mnuGuardarComo", "copia", "Copias", Despues::Inicio},
        {"Save as killed while working on the copy", "mnuGuardarComo", "fin", "Copias", Despues::Inicio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool junto = QLatin1String(c.carpeta) == QLatin1String(".");
        const QString carpeta = junto ? QFileInfo(empresa->ruta()).absolutePath()
                                : *c.carpeta ? base + QLatin1Char('/') + QLatin1String(c.carpeta)
                                             : Utilidades::DirPersonal() + QStringLiteral("/Divisiones");
        if (!junto) QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        const QString destino = carpeta + QStringLiteral("/Resultado.kvn");
        const bool divide = QLatin1String(c.comando).startsWith(QLatin1String("mnuDiv"));
        const auto estado = [divide](const QString& r) { return divide ? huellaDatos(r) : huella(r); };
        const QByteArray antes = estado(empresa->ruta()), antesOtra = huella(otra);

        const pid_t hijo = ProcesoMatado::lanzar([&] {
            const QString etapa = QString::fromLatin1(c.etapa);
            ManejoFicheros::ponerInterruptor([etapa, vez = c.vez, n = 0](const QString& e) mutable {
                if (e == etapa && ++n == vez) ProcesoMatado::matar();
            });
            if (!abrir()) return;
            ejecutar(c, destino);
            if (etapa == QStringLiteral("fin")) ProcesoMatado::matar();
        });
        ASSERT_GT(hijo, 0);
        ProcesoMatado::Recogida recogida{hijo};
        ASSERT_TRUE(ProcesoMatado::esperarSinRecoger(hijo)) << "not killed where chosen";
        ASSERT_TRUE(QFile::exists(empresa->ruta()));
        ASSERT_FALSE(restos(carpeta).isEmpty());
        EXPECT_EQ(estado(empresa->ruta()), antes);
        EXPECT_EQ(huella(otra), antesOtra);

        // The killed process is still there, unreaped.
        Registro::reiniciar(); // what the killed run wrote, as the next start reads it
        ASSERT_TRUE(abrir());
        if (c.despues == Despues::MismaOrden) {
            ejecutar(c, destino);
            EXPECT_TRUE(QFileInfo::exists(destino) || !QDir(carpeta).entryList({QStringLiteral("*.kvn")}).isEmpty())
                << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
        }
        QStringList quedan = restos(carpeta);
        // The open company's own lock is the one lock that belongs there.
        quedan.removeAll(QFileInfo(glbConexion.ruta()).fileName() + QStringLiteral(".lock"));
        EXPECT_EQ(quedan, QStringList());
        ManejoFicheros::DesconectarEmpresa();
        ASSERT_TRUE(QFile::exists(empresa->ruta()));
    }
}

// A Save as killed anywhere (in the probe of the target's lock too), its
// process not reaped yet: the next start leaves nothing of it in either
// folder, and opens the company the settings name, a whole file that holds
// all the work (the change never saved too): the old file until the new one
// is in place, the new one from then on.
TEST_F(TrabajosMatados, ASaveAsKilledAnywhereIsFinishedByTheNextStart) {
    struct Etapa {
        const char* etapa; // "fin": after the command
        bool nombraNueva;  // the settings name the new file afterwards
        bool dejaRestos;   // it leaves files in the target folder (a work file, a lock)
    };
    const Etapa etapas[] = {
        {"bloqueo", false, true}, {"copia", false, true}, {"reemplazo", false, true},
        {"guardarcomo", true, false}, {"fin", true, true},
    };
    const Caso guardarComo{"", "mnuGuardarComo", "", "Copias", Despues::Inicio};
    const QString original = base + QStringLiteral("/original.kvn");
    ASSERT_TRUE(QFile::copy(empresa->ruta(), original));
    for (const Etapa& e : etapas) {
        SCOPED_TRACE(e.etapa);
        const QString carpeta = base + QStringLiteral("/Copias");
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        const QString destino = carpeta + QStringLiteral("/Resultado.kvn");
        const QString vieja = empresa->ruta();
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), vieja);
        Registro::sincronizar();
        const int turnosAntes = Database(vieja).valor("SELECT count(*) FROM Turnos").toInt();

        const pid_t hijo = ProcesoMatado::lanzar([&] {
            const QString etapa = QString::fromLatin1(e.etapa);
            bool primera = true; // the copy of the company; later ones are the saved versions'
            if (!abrir()) return;
            ManejoFicheros::ponerInterruptor([&](const QString& punto) {
                if (punto == etapa && primera) ProcesoMatado::matar();
                if (punto == QStringLiteral("guardarcomo")) primera = false;
            });
            glbModificado = true; // a change never saved
            glbConexion.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) "
                             "SELECT IdEmpleado, Dia + 10, IdTipoDia FROM Turnos LIMIT 1");
            ejecutar(guardarComo, destino);
            if (etapa == QStringLiteral("fin")) ProcesoMatado::matar();
        });
        ASSERT_GT(hijo, 0);
        ProcesoMatado::Recogida recogida{hijo};
        ASSERT_TRUE(ProcesoMatado::esperarSinRecoger(hijo)) << "not killed where chosen";
        ASSERT_EQ(::kill(hijo, 0), 0); // not reaped
        ASSERT_EQ(restos(carpeta).isEmpty(), !e.dejaRestos) << restos(carpeta).join(u' ').toStdString();

        ASSERT_TRUE(arrancar());
        // The saved version this start copied takes its place once the
        // event loop has run its check.
        QElapsedTimer reloj;
        reloj.start();
        while (ManejoFicheros::VersionGuardadaApertura::pendiente() && reloj.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        const QString nombrada =
            Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"));
        EXPECT_EQ(QFileInfo(nombrada).absoluteFilePath(),
                  QFileInfo(e.nombraNueva ? destino : vieja).absoluteFilePath());
        ASSERT_TRUE(glbConexion.abierta());
        EXPECT_EQ(QFileInfo(glbConexion.ruta()).absoluteFilePath(), QFileInfo(nombrada).absoluteFilePath());
        EXPECT_EQ(glbConexion.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Turnos").toInt(), turnosAntes + 1);
        const QString propio = QFileInfo(glbConexion.ruta()).fileName() + QStringLiteral(".lock");
        for (const QString& c : {carpeta, QFileInfo(vieja).absolutePath(), ManejoFicheros::CarpetaBackUp()}) {
            QStringList quedan = restos(c);
            quedan.removeAll(propio);
            EXPECT_EQ(quedan, QStringList()) << c.toStdString();
        }
        ManejoFicheros::DesconectarEmpresa();
        // The next round starts from the old company as it was.
        ASSERT_TRUE(QFile::remove(vieja));
        ASSERT_TRUE(QFile::copy(original, vieja));
        QFile::setPermissions(vieja, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace trabajos_matados
