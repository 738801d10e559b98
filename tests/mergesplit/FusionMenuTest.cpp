#include "mergesplit/RegistroFusion.h"
#include "BucleDuranteEtapa.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "MatarEnEtapa.h"
#include "PulsarDetener.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mergesplit/frmFinCombinar.h"
#include "mergesplit/frmInformeFusion.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>

namespace {

QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// "Com&binar con..." of the main window on the open company and a second file.
class FusionMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        Respuestas::instancia().limpiar();
        empresa.emplace();
        otra = QFileInfo(empresa->ruta()).path() + QStringLiteral("/Segunda.kvn");
        QFile::copy(empresa->ruta(), otra);
        QFile::setPermissions(otra, QFile::ReadOwner | QFile::WriteOwner);
        const int m = empresa->tipoTurno(QStringLiteral("M"), {{480, 840}});
        const int ana = empresa->empleado(QStringLiteral("Ana"));
        for (int d = 0; d < 5; ++d) empresa->turno(ana, 45000 + d, m);
        {
            Database db(otra);
            db.exec("INSERT INTO Empleados (IdEmpleado, Apodo) VALUES (1, 'ANA'), (2, 'Pepe')");
            db.exec("INSERT INTO TiposDia (IdTipoDia, TipoDia) VALUES (5, 'T')");
            db.exec("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (5, 960, 1200)");
            db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (1, 45000, 5), (2, 45000, 5), (2, 45001, 1)");
        }
        empresa->abrirComoConexion();
        glbOpciones = TipoOpciones{};
        registrarFusion();
        principal.emplace();
        resultado = QFileInfo(otra).path() + QStringLiteral("/Combinada.kvn");
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        RegistroVistas::instancia().vaciar();
        principal.reset();
        empresa.reset();
    }
    void responder(const QString& abrir, const QString& guardar) {
        Dialogos::ponerRespondedor([abrir, guardar](const Dialogos::Solicitud& s) {
            return Dialogos::Respuesta::conRuta(s.tipo == Dialogos::Tipo::Abrir ? abrir : guardar);
        });
    }
    // Runs the menu command into `resultado` and answers the end with the
    // report; returns the report's text (empty when none was shown).
    QString combinarConInforme() {
        responder(otra, resultado);
        Respuestas::instancia().encolar(Msg::Yes); // the report button of the end window
        principal->ejecutarComando(QStringLiteral("mnuCombinar"));
        auto* w = dynamic_cast<frmInformeFusion*>(
            RegistroVistas::instancia().buscar(QString::fromLatin1(frmInformeFusion::Clase)));
        return w ? w->texto() : QString();
    }
    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
    QString otra, resultado;
};

TEST_F(FusionMenuTest, LaCombinacionVaAUnArchivoNuevoYLasEmpresasNoCambian) {
    const QByteArray antes1 = huella(empresa->ruta()), antes2 = huella(otra);
    responder(otra, resultado);
    Respuestas::instancia().encolar(Msg::No); // no report
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    ASSERT_TRUE(QFileInfo::exists(resultado)) << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(huella(empresa->ruta()), antes1);
    EXPECT_EQ(huella(otra), antes2);
    Database db(resultado, Database::SoloLectura);
    EXPECT_EQ(db.valor("SELECT group_concat(Apodo, ',') FROM (SELECT Apodo FROM Empleados ORDER BY IdEmpleado)").toString(),
              QStringLiteral("Ana,Pepe"));
    // Ana's 8-14 and 16-20 of the same day are one shift with both ranges.
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos").toInt(), 7);
    EXPECT_EQ(db.valor("SELECT count(*) FROM Tramos JOIN Turnos USING (IdTipoDia) WHERE Dia = 45000 AND IdEmpleado = 1")
                  .toInt(),
              2);
    EXPECT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.ruta(), empresa->ruta());
    // Neither company has a password: none is asked for the merged one.
    EXPECT_TRUE(Respuestas::instancia().pedidas().isEmpty());
    EXPECT_TRUE(BaseDatos::EsArchivoSQLite(resultado));
}

// The new file is named once the merge is done: both companies are cleaned
// by then, and a cancel of the save dialog leaves them cleaned and nothing
// else behind.
TEST_F(FusionMenuTest, ElDialogoDeGuardarLlegaTrasLaCombinacionYCancelarloDejaLasEmpresasLimpias) {
    {
        Database db(otra);
        db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (2, 45010, 99)"); // its type is gone
    }
    glbConexion.exec("INSERT INTO TiposDia (IdTipoDia, TipoDia) VALUES (40, 'Z')"); // no ranges
    const auto limpias = [this] {
        return Database(otra, Database::SoloLectura).valor("SELECT count(*) FROM Turnos WHERE IdTipoDia = 99").toInt() == 0 &&
               Database(empresa->ruta(), Database::SoloLectura)
                       .valor("SELECT count(*) FROM TiposDia WHERE IdTipoDia = 40")
                       .toInt() == 0;
    };
    QList<bool> alGuardar;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        if (s.tipo == Dialogos::Tipo::Abrir) return Dialogos::Respuesta::conRuta(otra);
        alGuardar << limpias();
        return Dialogos::Respuesta::conRuta(QString()); // cancelled
    });
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    EXPECT_EQ(alGuardar, QList<bool>({true}));
    EXPECT_TRUE(limpias());
    EXPECT_FALSE(QFileInfo::exists(resultado));
    EXPECT_TRUE(Respuestas::instancia().textos().join(QLatin1Char('\n')).contains(QStringLiteral("Proceso cancelado por el usuario")))
        << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(glbConexion.abierta());
}

TEST_F(FusionMenuTest, NoSeCombinaConsigoMisma) {
    const QByteArray antes1 = huella(empresa->ruta());
    responder(empresa->ruta(), resultado);
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("La empresa seleccionada ya está abierta.")));
    EXPECT_FALSE(QFileInfo::exists(resultado));
    EXPECT_EQ(huella(empresa->ruta()), antes1);
}

// Saving onto either company merged (the open one by another path) is
// refused with a message and the save dialog comes back, as often as asked;
// the next acceptable name gets the merged company.
TEST_F(FusionMenuTest, GuardarSobreUnaDeLasEmpresasVuelveAPreguntarDonde) {
    const QByteArray antes1 = huella(empresa->ruta()), antes2 = huella(otra);
    QStringList guardados;
    const QString carpeta = QFileInfo(empresa->ruta()).absolutePath();
    const QString porOtroCamino = carpeta + QStringLiteral("/../") + QFileInfo(carpeta).fileName() +
                                  QLatin1Char('/') + QFileInfo(empresa->ruta()).fileName();
    const QStringList rutas = {otra, porOtroCamino, resultado};
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        if (s.tipo == Dialogos::Tipo::Abrir) return Dialogos::Respuesta::conRuta(otra);
        guardados << s.titulo;
        return Dialogos::Respuesta::conRuta(rutas[std::min<qsizetype>(guardados.size(), rutas.size()) - 1]);
    });
    for (const QString& r : {otra, porOtroCamino}) {
        if (QFileInfo::exists(r)) Respuestas::instancia().encolar(Msg::Yes); // replace it?
        Respuestas::instancia().encolar(Msg::OK);                             // not over a company merged
    }
    Respuestas::instancia().encolar(Msg::No); // no report
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    const QString no = QStringLiteral("No es posible sobreescribir la nueva empresa combinada guardándola en el \n"
                                      "mismo sitio y con el mismo nombre que las empresas originales.");
    const QStringList textos = Respuestas::instancia().textos();
    EXPECT_EQ(textos.count(no), 2) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(guardados.size(), 3);
    EXPECT_EQ(guardados.first(), QStringLiteral("Guardar la NUEVA Empresa combinada"));
    ASSERT_TRUE(QFileInfo::exists(resultado)) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Database(resultado, Database::SoloLectura).valor("SELECT count(*) FROM Turnos").toInt(), 7);
    EXPECT_EQ(huella(empresa->ruta()), antes1);
    EXPECT_EQ(huella(otra), antes2);
}

// The open company's name in other letter case names another file: the
// merged company goes there, and the open one stays as it was.
TEST_F(FusionMenuTest, ElNombreDeLaAbiertaEnOtrasMayusculasEsOtroArchivo) {
    const QByteArray antes1 = huella(empresa->ruta());
    const QString mayusculas =
        QFileInfo(empresa->ruta()).path() + QLatin1Char('/') + QFileInfo(empresa->ruta()).fileName().toUpper();
    ASSERT_NE(mayusculas, empresa->ruta());
    ASSERT_FALSE(QFileInfo::exists(mayusculas));
    // Asked again (refused), the dialog would answer another name.
    int guardados = 0;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        if (s.tipo == Dialogos::Tipo::Abrir) return Dialogos::Respuesta::conRuta(otra);
        return Dialogos::Respuesta::conRuta(guardados++ == 0 ? mayusculas : resultado);
    });
    Respuestas::instancia().encolar(Msg::No); // no report
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    const QStringList textos = Respuestas::instancia().textos();
    EXPECT_FALSE(textos.contains(QStringLiteral("No es posible sobreescribir la nueva empresa combinada guardándola en el \n"
                                                "mismo sitio y con el mismo nombre que las empresas originales.")))
        << textos.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFileInfo::exists(mayusculas)) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Database(mayusculas, Database::SoloLectura).valor("SELECT count(*) FROM Turnos").toInt(), 7);
    EXPECT_EQ(guardados, 1);
    EXPECT_EQ(huella(empresa->ruta()), antes1);
    QFile::remove(mayusculas);
}

// The second file holds more shifts: it has priority, and the open company's
// shifts are the ones carried into its copy.
TEST_F(FusionMenuTest, ConMasTurnosLaSegundaTienePrioridadYRecibeLosDeLaAbierta) {
    {
        Database db(otra);
        for (int d = 10; d < 20; ++d)
            db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (2, ?, 5)").bind(1, 45000 + d).exec();
    }
    const QString texto = combinarConInforme();
    EXPECT_TRUE(texto.contains(QStringLiteral("Empresa prioritaria:  Segunda.kvn"))) << texto.toStdString();
    Database db(resultado, Database::SoloLectura);
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos").toInt(), 17);
    // Ana's 16-20 of the second file and 8-14 of the open one: one shift.
    EXPECT_EQ(db.valor("SELECT group_concat(Desde || '-' || Hasta, ',') FROM (SELECT Desde, Hasta FROM Turnos "
                       "JOIN Empleados USING (IdEmpleado) JOIN Tramos USING (IdTipoDia) "
                       "WHERE Apodo = 'ANA' AND Dia = 45000 ORDER BY Desde)")
                  .toString(),
              QStringLiteral("480-840,960-1200"));
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos JOIN Empleados USING (IdEmpleado) WHERE Apodo = 'ANA'").toInt(), 5);
}

// The report tells what the merge counts, and no more: no list of the joined
// shifts, no count of added shifts, courses or shift types.
TEST_F(FusionMenuTest, ElInformeCuentaLoUnidoYLoAnyadido) {
    const QString texto = combinarConInforme();
    EXPECT_TRUE(texto.contains(QStringLiteral("Se han añadido 1 nuevos empleados de Segunda.kvn"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Se han fundido los tramos de 1 turnos coincidentes.")));
    for (const char* ajeno : {"El turno de Ana", "turnos de Segunda.kvn.", "cursos.", "Se han añadido 1 tipos de turno",
                              "Todos los turnos coincidentes"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ajeno))) << ajeno;
}

} // namespace

namespace {

TEST_F(FusionMenuTest, LaEmpresaCombinadaLlevaLaContrasenaQueSeElige) {
    // The second company is protected: it asks its own password.
    const QString cifrada = QFileInfo(otra).path() + QStringLiteral("/SegundaCifrada.kvn");
    {
        Database plana(otra);
        ManejoFicheros::ExportarEmpresa(plana, cifrada, QByteArray("dos"));
    }
    responder(cifrada, resultado);
    // Its password, then no password for the result: the planner is asked and refuses.
    Respuestas::instancia().encolarEntrada(QStringLiteral("dos"));
    Respuestas::instancia().encolarEntrada(QStringLiteral(""));
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("sin contraseña?")));
    EXPECT_FALSE(QFileInfo::exists(resultado));
    // Two different texts are asked again; then the same one twice.
    Respuestas::instancia().limpiar();
    for (const char* t : {"dos", "tres", "otra", "tres", "tres"})
        Respuestas::instancia().encolarEntrada(QString::fromLatin1(t));
    Respuestas::instancia().encolar(Msg::OK); // "no coinciden"
    Respuestas::instancia().encolar(Msg::No); // no report
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    ASSERT_TRUE(QFileInfo::exists(resultado)) << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("no coinciden")));
    EXPECT_FALSE(BaseDatos::EsArchivoSQLite(resultado));
    Database db(resultado, Database::SoloLectura, QByteArray("tres"));
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos").toInt(), 7);
}

TEST_F(FusionMenuTest, UnFalloAMitadODosEmpresasSinTurnosNoDejanNada) {
    struct Caso {
        bool sinTurnos;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{false, "corte"}, Caso{true, "La empresa destino no tiene turnos."}}) {
        Respuestas::instancia().limpiar();
        if (c.sinTurnos) {
            ManejoFicheros::ponerInterruptor({});
            glbConexion.exec("DELETE FROM Turnos");
            Database(otra).exec("DELETE FROM Turnos");
        } else {
            ManejoFicheros::ponerInterruptor([](const QString& etapa) {
                if (etapa == QStringLiteral("fusion")) throw std::runtime_error("corte");
            });
        }
        responder(otra, resultado);
        principal->ejecutarComando(QStringLiteral("mnuCombinar"));
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No fue posible combinar las empresas.")));
        EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(c.mensaje)));
        EXPECT_FALSE(QFileInfo::exists(resultado));
        EXPECT_TRUE(QDir(QFileInfo(resultado).path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    }
    ManejoFicheros::ponerInterruptor({});
}

} // namespace

namespace {

// A shift whose worked type has no ranges is what a cleaning removes: the
// merge cleans both companies in place before it counts their shifts, so
// such rows reach neither the counts nor the merged company.
TEST_F(FusionMenuTest, LosTurnosSinTramosSeOmiten) {
    const int ana = 1;
    const int vacioAbierta = empresa->tipoTurno(QStringLiteral("Y"), {});
    glbConexion.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (1, 45005, 1)");
    glbConexion.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, 45006, ?)")
        .bindAll(ana, vacioAbierta)
        .exec();
    {
        Database db(otra);
        db.exec("INSERT INTO TiposDia (IdTipoDia, TipoDia) VALUES (6, 'X')");
        // X has no ranges, on a day where the open company has an absence;
        // T on the day of the open company's shift without ranges.
        db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (1, 45005, 6), (1, 45006, 5)");
        // A shift whose type is gone.
        db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (2, 45010, 99)");
    }
    const QByteArray antes1 = huella(empresa->ruta()), antes2 = huella(otra);
    const QString texto = combinarConInforme();
    ASSERT_TRUE(QFileInfo::exists(resultado)) << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(huella(otra), antes2);
    EXPECT_NE(huella(empresa->ruta()), antes1);
    for (const QString& fuente : {otra, empresa->ruta()}) {
        Database f(fuente, Database::SoloLectura);
        EXPECT_EQ(f.valor("SELECT count(*) FROM Turnos WHERE IdTipoDia NOT IN (SELECT IdTipoDia FROM TiposDia) "
                          "OR (IdTipoDia > 4 AND IdTipoDia NOT IN (SELECT IdTipoDia FROM Tramos))")
                      .toInt(),
                  0)
            << fuente.toStdString();
        EXPECT_EQ(f.valor("SELECT count(*) FROM TiposDia WHERE TipoDia IN ('X', 'Y')").toInt(), 0);
    }
    Database db(resultado, Database::SoloLectura);
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos WHERE IdTipoDia > 4 AND NOT EXISTS "
                       "(SELECT 1 FROM Tramos WHERE Tramos.IdTipoDia = Turnos.IdTipoDia)")
                  .toInt(),
              0);
    EXPECT_EQ(db.valor("SELECT IdTipoDia FROM Turnos WHERE IdEmpleado = 1 AND Dia = 45005").toInt(), 1);
    EXPECT_EQ(db.valor("SELECT group_concat(Desde || '-' || Hasta) FROM Turnos JOIN Tramos USING (IdTipoDia) "
                       "WHERE IdEmpleado = 1 AND Dia = 45006")
                  .toString(),
              QStringLiteral("960-1200"));
    // What the cleaning removes is gone, not told.
    EXPECT_FALSE(texto.contains(QStringLiteral("su tipo de turno"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("25-mar-23")));
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos WHERE Dia = 45010").toInt(), 0);
}

// The departments worked go with their shifts and ranges: those of a joined
// shift from both companies, those of an added shift from the other one.
TEST_F(FusionMenuTest, LosDepartamentosTrabajadosSiguenASusTurnosYTramos) {
    glbConexion.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) SELECT IdTurno, "
                     "(SELECT IdTramo FROM Tramos WHERE Tramos.IdTipoDia = Turnos.IdTipoDia), 'Caja' "
                     "FROM Turnos WHERE IdEmpleado = 1 AND Dia = 45000");
    {
        Database db(otra);
        db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (2, 45003, 5), (2, 45002, 5)");
        db.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) SELECT IdTurno, "
                "(SELECT IdTramo FROM Tramos WHERE IdTipoDia = 5), CASE WHEN IdEmpleado = 1 THEN 'Almacén' "
                "WHEN Dia = 45003 THEN ' ' ELSE 'Bar' || Dia END FROM Turnos WHERE IdTipoDia = 5 ORDER BY IdTurno DESC");
    }
    responder(otra, resultado);
    Respuestas::instancia().encolar(Msg::No);
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    ASSERT_TRUE(QFileInfo::exists(resultado)) << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    Database db(resultado, Database::SoloLectura);
    EXPECT_EQ(db.valor("SELECT group_concat(f, ', ') FROM (SELECT e.Apodo || ' ' || t.Dia || ' ' || r.Desde || ' ' || "
                       "d.Departamento AS f FROM DtosTrabajados d JOIN Turnos t ON t.IdTurno = d.IdTurno "
                       "JOIN Tramos r ON r.IdTramo = d.IdTramo AND r.IdTipoDia = t.IdTipoDia "
                       "JOIN Empleados e ON e.IdEmpleado = t.IdEmpleado ORDER BY f)")
                  .toString(),
              QStringLiteral("Ana 45000 480 Caja, Ana 45000 960 Almacén, Pepe 45000 960 Bar45000, Pepe 45002 960 Bar45002"));
    EXPECT_EQ(db.valor("SELECT count(*) FROM DtosTrabajados").toInt(), 4);
}

// Different rounding steps give the 5-minute step; the same step stays. The
// report says which.
TEST_F(FusionMenuTest, ElRedondeoDeLaCombinadaSeFijaYSeInforma) {
    struct Caso {
        int abierta, segunda, combinada;
    };
    for (const Caso& c : {Caso{15, 30, 5}, Caso{15, 15, 15}, Caso{30, 10, 5}}) {
        Respuestas::instancia().limpiar();
        QFile::remove(resultado);
        glbConexion.prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 2").bindAll(QString::number(c.abierta)).exec();
        Database(otra).prepare("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 2").bindAll(QString::number(c.segunda)).exec();
        const QString texto = combinarConInforme();
        ASSERT_TRUE(QFileInfo::exists(resultado));
        Database db(resultado, Database::SoloLectura);
        EXPECT_EQ(db.valor("SELECT Valor FROM Opciones WHERE IdOpcion = 2").toString().toInt(), c.combinada)
            << c.abierta << " " << c.segunda;
        EXPECT_TRUE(texto.contains(
            QStringLiteral("El redondeo en minutos de la nueva empresa combinada se ha establecido en %1").arg(c.combinada)))
            << texto.toStdString();
    }
}

// A wrong password of the second company is told before it is asked again;
// giving none up ends the merge saying a password is needed.
TEST_F(FusionMenuTest, UnaContrasenaMalaSeAvisaYSinContrasenaNoSeCombina) {
    const QString cifrada = QFileInfo(otra).path() + QStringLiteral("/SegundaCifrada.kvn");
    {
        Database plana(otra);
        ManejoFicheros::ExportarEmpresa(plana, cifrada, QByteArray("dos"));
    }
    responder(cifrada, resultado);
    Respuestas::instancia().encolarEntrada(QStringLiteral("mala"));
    Respuestas::instancia().encolar(Msg::OK);
    Respuestas::instancia().encolarEntrada(std::nullopt);
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    const QStringList textos = Respuestas::instancia().textos();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No es una contraseña válida"))) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Contraseña necesaria."))) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(resultado));
}

// Nicknames are matched without regard to letter case; accents count: ALEX
// is not Álex, ÁLEX is.
TEST_F(FusionMenuTest, LosApodosCoincidenSinMayusculasPeroConAcentos) {
    empresa->empleado(QStringLiteral("Álex"));
    {
        Database db(otra);
        db.exec("INSERT INTO Empleados (IdEmpleado, Apodo) VALUES (3, 'ALEX'), (4, 'Nuñez'), (5, 'ÁLEX')");
        db.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (3, 45002, 5), (4, 45002, 5), (5, 45003, 5)");
    }
    // The open company keeps its priority.
    glbConexion.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (1, 45010, 5), (1, 45011, 5)");
    empresa->empleado(QStringLiteral("Nunez"));
    responder(otra, resultado);
    Respuestas::instancia().encolar(Msg::No);
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    ASSERT_TRUE(QFileInfo::exists(resultado));
    Database db(resultado, Database::SoloLectura);
    // Ñ is a letter of its own: Nuñez and Nunez are two employees.
    EXPECT_EQ(db.valor("SELECT group_concat(Apodo, ',') FROM (SELECT Apodo FROM Empleados ORDER BY IdEmpleado)").toString(),
              QStringLiteral("Ana,Álex,Nunez,Pepe,ALEX,Nuñez"));
    EXPECT_EQ(db.valor("SELECT group_concat(Dia) FROM Turnos JOIN Empleados USING (IdEmpleado) WHERE Apodo = 'Álex'")
                  .toString(),
              QStringLiteral("45003"));
    EXPECT_EQ(db.valor("SELECT group_concat(Dia) FROM Turnos JOIN Empleados USING (IdEmpleado) WHERE Apodo = 'ALEX'")
                  .toString(),
              QStringLiteral("45002"));
}

} // namespace

namespace {

// The report of a merge: a child window of the main window with four section
// labels; a click shows a section; the main window's text export writes the
// whole report, the sections in order.
TEST_F(FusionMenuTest, ElInformeTieneSusSeccionesYSeExportaDesdeElMenuPrincipal) {
    combinarConInforme();
    auto* w = dynamic_cast<frmInformeFusion*>(
        RegistroVistas::instancia().buscar(QString::fromLatin1(frmInformeFusion::Clase)));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(principal->mdi()->isAncestorOf(w));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Combinación de empresas"));
    auto* rtb = w->findChild<QTextBrowser*>(QStringLiteral("RTB"));
    EXPECT_TRUE(rtb->toPlainText().startsWith(QStringLiteral("RESUMEN")));
    struct Caso {
        const char* etiqueta;
        const char* titulo;
    };
    for (const Caso& c : {Caso{"LblEmpl", "EMPLEADOS"}, Caso{"LblTipos", "TIPOS DE TURNO"}, Caso{"LblTurnos", "TURNOS"},
                          Caso{"LblRes", "RESUMEN"}}) {
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(c.etiqueta));
        ASSERT_TRUE(l && l->isVisibleTo(w)) << c.etiqueta;
        QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &suelta);
        EXPECT_TRUE(rtb->toPlainText().startsWith(QString::fromUtf8(c.titulo))) << c.etiqueta;
    }

    const QString txt = QFileInfo(resultado).path() + QStringLiteral("/informe.txt");
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(txt); });
    RegistroVistas::instancia().ponerActiva(w);
    principal->ejecutarComando(QStringLiteral("mnuExpTxtPpal"));
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    QStringList titulos;
    for (const QString& l : lineas)
        if (l == QStringLiteral("RESUMEN") || l == QStringLiteral("EMPLEADOS") || l == QStringLiteral("TIPOS DE TURNO") ||
            l == QStringLiteral("TURNOS"))
            titulos << l;
    EXPECT_EQ(titulos, QStringList({QStringLiteral("RESUMEN"), QStringLiteral("EMPLEADOS"),
                                    QStringLiteral("TIPOS DE TURNO"), QStringLiteral("TURNOS")}));
    EXPECT_TRUE(lineas.contains(QStringLiteral("Empresa prioritaria:  ") + QFileInfo(empresa->ruta()).fileName()));
    EXPECT_TRUE(lineas.contains(QStringLiteral("    \u2022 Hay un total de 7 turnos en la nueva empresa combinada.")))
        << lineas.join(QLatin1Char('\n')).toStdString();
}

// The end window: its report button, Enter and Esc ask for the report; the
// close box does not; after a failure there is no button.
TEST(FinCombinarTest, ElBotonEnterYEscPidenElInformeYElCierreNo) {
    struct Caso {
        int tecla; // 0: the button; -1: the close box
        bool informe;
    };
    for (const Caso& c : {Caso{0, true}, Caso{Qt::Key_Return, true}, Caso{Qt::Key_Escape, true}, Caso{-1, false}}) {
        frmFinCombinar fin(QStringLiteral("hecho"), true);
        fin.show();
        if (c.tecla == 0) {
            fin.findChild<QPushButton*>(QStringLiteral("btInforme"))->click();
        } else if (c.tecla < 0) {
            fin.close();
        } else {
            QKeyEvent k(QEvent::KeyPress, c.tecla, Qt::NoModifier);
            QApplication::sendEvent(&fin, &k);
        }
        EXPECT_EQ(fin.verInforme(), c.informe) << c.tecla;
    }
    frmFinCombinar fallido(QStringLiteral("No fue posible combinar las empresas."), false);
    EXPECT_FALSE(fallido.findChild<QPushButton*>(QStringLiteral("btInforme"))->isVisibleTo(&fallido));
}

} // namespace

namespace {

// A merge killed at several points: both companies stay byte for byte as they
// were and no file stands under the merged company's name.
TEST_F(FusionMenuTest, UnaCombinacionMatadaNoDejaNadaAMedias) {
    const QByteArray antes1 = huella(empresa->ruta()), antes2 = huella(otra);
    struct Caso {
        const char* etapa;
        int vez;
    };
    for (const Caso& c : {Caso{"copia", 1}, Caso{"avance", 30}, Caso{"avance", 50}, Caso{"fusion", 1},
                          Caso{"reemplazo", 1}}) {
        ASSERT_TRUE(matarEnEtapa(
            [this] {
                responder(otra, resultado);
                Respuestas::instancia().encolar(Msg::No);
                principal->ejecutarComando(QStringLiteral("mnuCombinar"));
            },
            QString::fromLatin1(c.etapa), c.vez))
            << c.etapa << " " << c.vez;
        EXPECT_EQ(huella(empresa->ruta()), antes1) << c.etapa << " " << c.vez;
        EXPECT_EQ(huella(otra), antes2) << c.etapa << " " << c.vez;
        EXPECT_FALSE(QFileInfo::exists(resultado)) << c.etapa << " " << c.vez;
    }
    // And the next merge is made whole.
    responder(otra, resultado);
    Respuestas::instancia().encolar(Msg::No);
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    ASSERT_TRUE(QFileInfo::exists(resultado));
    Database db(resultado, Database::SoloLectura);
    EXPECT_EQ(db.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos").toInt(), 7);
}

// "Detener" in the wait window of the merge: no merged company, no work
// file, both companies byte for byte as they were.
// The merge runs off the window's thread: once the merged company is copied
// the window's timers keep firing, "Detener" is taken within the wait, and
// nothing is left.
TEST_F(FusionMenuTest, ElBucleDeEventosSigueDuranteLaCombinacionYDetenerActua) {
    const QString carpeta = QFileInfo(resultado).path();
    const QStringList antes = QDir(carpeta).entryList(QDir::Files, QDir::Name);
    const QByteArray abierta = huella(empresa->ruta());
    BucleDuranteEtapa planificador(QStringLiteral("copia"));
    responder(otra, resultado);
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    EXPECT_EQ(planificador.pulsaciones(), 1);
    EXPECT_GE(planificador.ticksEnEtapa.load(), 1);
    EXPECT_LT(planificador.esperaMs.load(), 1000);
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("No fue posible combinar las empresas.\n\nOperación detenida por el usuario.")))
        << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(resultado));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files, QDir::Name), antes);
    EXPECT_EQ(huella(empresa->ruta()), abierta);
}

TEST_F(FusionMenuTest, DetenerNoDejaNada) {
    const QString carpeta = QFileInfo(resultado).path();
    const QStringList antes = QDir(carpeta).entryList(QDir::Files, QDir::Name);
    const QByteArray abierta = huella(empresa->ruta());
    const QByteArray segunda = huella(otra);
    PulsarDetener planificador(20); // in the middle of the shifts
    responder(otra, resultado);
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    EXPECT_EQ(planificador.pulsaciones, 1);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Operación detenida por el usuario.")))
        << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(resultado));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files, QDir::Name), antes);
    EXPECT_EQ(huella(empresa->ruta()), abierta);
    EXPECT_EQ(huella(otra), segunda);
}

// "Detener" pressed in the merge's last step (the merged company checked,
// flushed and put in place over a target the planner agreed to replace): a
// press taken before the rename stops the merge, the target stays byte for
// byte as it was and no work file is left; a press once the rename has begun
// is not taken (the merge ends as usual). Never both. The press is made at
// the named point of the step (the work waits for it) or from the window's
// thread at spread moments after the work entered the step.
TEST_F(FusionMenuTest, DetenerEnElUltimoPasoDejaElDestinoComoEstaba) {
    const QString carpeta = QFileInfo(resultado).path();
    {
        QFile f(resultado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("la empresa que el planificador aceptó reemplazar\n");
    }
    const QByteArray anterior = huella(resultado);
    const QByteArray abierta = huella(empresa->ruta());
    const QStringList antes = QDir(carpeta).entryList(QDir::Files, QDir::Name);
    struct Caso {
        const char* etapa; // pressed there, the work waiting for it
        int retraso;       // or this many ms after the work entered the step (-1: not so)
    };
    std::vector<Caso> casos = {{"fusion", -1}, {"reemplazo", -1}};
    for (int ms : {0, 1, 2, 3, 5, 8, 12, 20, 35, 60}) casos.push_back({"", ms});
    int detenidas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.etapa) + " " + std::to_string(c.retraso));
        if (huella(resultado) != anterior) {
            QFile::remove(resultado);
            QFile f(resultado);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("la empresa que el planificador aceptó reemplazar\n");
        }
        ASSERT_EQ(huella(resultado), anterior);
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(Msg::Yes); // replace it?
        Respuestas::instancia().encolar(Msg::No);  // no report
        PulsarDetener planificador(-1);
        std::atomic<bool> alRenombrar{false}; // the work passed its last look at the stop
        bool pulsadaAntes = false;             // a press made before that
        bool pulsada = false;
        ManejoFicheros::ponerInterruptor([&](const QString& etapa) {
            if (c.retraso < 0) {
                if (etapa == QString::fromLatin1(c.etapa)) {
                    pulsadaAntes = planificador.pulsar();
                    pulsada = pulsadaAntes;
                }
                return;
            }
            if (etapa == QStringLiteral("fusion"))
                QMetaObject::invokeMethod(
                    qApp,
                    [&, ms = c.retraso] {
                        QTimer::singleShot(ms, qApp, [&] {
                            // The click is handled when it returns: if the work
                            // has not yet passed its last look, the press was
                            // made before it.
                            pulsada = planificador.pulsar();
                            pulsadaAntes = pulsada && !alRenombrar.load();
                        });
                    },
                    Qt::QueuedConnection);
            if (etapa == QStringLiteral("reemplazo")) alRenombrar = true;
        });
        responder(otra, resultado);
        principal->ejecutarComando(QStringLiteral("mnuCombinar"));
        // A timer still pending fires now, on the closed window: no press.
        QTest::qWait(80);
        ManejoFicheros::ponerInterruptor({});
        const QString textos = Respuestas::instancia().textos().join(QLatin1Char('\n'));
        const bool detenida = Respuestas::instancia().contiene(
            QStringLiteral("No fue posible combinar las empresas.\n\nOperación detenida por el usuario."));
        const bool acabada = Respuestas::instancia().contiene(QStringLiteral("La combinación de Empresas ha finalizado"));
        EXPECT_NE(detenida, acabada) << textos.toStdString();
        if (pulsadaAntes) {
            EXPECT_TRUE(detenida) << textos.toStdString();
        }
        if (!pulsada) {
            EXPECT_TRUE(acabada) << textos.toStdString();
        }
        if (detenida) {
            ++detenidas;
            EXPECT_EQ(huella(resultado), anterior);
            EXPECT_EQ(QDir(carpeta).entryList(QDir::Files, QDir::Name), antes);
        } else {
            Database db(resultado, Database::SoloLectura);
            EXPECT_EQ(db.valor("SELECT count(*) FROM Turnos").toInt(), 7);
        }
        EXPECT_EQ(huella(empresa->ruta()), abierta);
    }
    EXPECT_GE(detenidas, 2);
}

} // namespace

namespace {

// A second company of an older format is converted in place when the planner
// agrees, and the merge goes on; declining ends it and leaves the file as it was.
TEST_F(FusionMenuTest, UnaSegundaEmpresaAntiguaSeConvierteSiSeAcepta) {
    struct Caso {
        int respuesta;
        bool combinada;
    };
    {
        Database db(otra);
        // What an older program wrote: a shift's comment in the shift, no stamp.
        db.exec("ALTER TABLE Turnos ADD COLUMN Notas TEXT");
        db.exec("UPDATE Turnos SET Notas = 'Cubre a Ana' WHERE IdEmpleado = 2 AND Dia = 45000");
        db.exec("PRAGMA user_version = 0");
        ASSERT_LT(BaseDatos::VersionEmpresa(db), BaseDatos::VersionActual);
    }
    // Declined first (the file stays old), then accepted.
    for (const Caso& c : {Caso{Msg::No, false}, Caso{Msg::Yes, true}}) {
        Respuestas::instancia().limpiar();
        const QByteArray antes2 = huella(otra);
        responder(otra, resultado);
        Respuestas::instancia().encolar(c.respuesta); // convert it?
        Respuestas::instancia().encolar(Msg::No);     // no report
        principal->ejecutarComando(QStringLiteral("mnuCombinar"));
        const QStringList textos = Respuestas::instancia().textos();
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_TRUE(textos.first().contains(QStringLiteral("formato antiguo"))) << textos.first().toStdString();
        EXPECT_EQ(QFileInfo::exists(resultado), c.combinada) << textos.join(QLatin1Char('\n')).toStdString();
        Database db(otra, Database::SoloLectura);
        if (c.combinada) {
            EXPECT_EQ(BaseDatos::VersionEmpresa(db), BaseDatos::VersionActual);
            Database combinada(resultado, Database::SoloLectura);
            EXPECT_EQ(combinada.valor("SELECT count(*) FROM Turnos").toInt(), 7);
            EXPECT_EQ(combinada.valor("SELECT Notas FROM DiaEmple JOIN Empleados USING (IdEmpleado) "
                                      "WHERE Apodo = 'Pepe' AND Dia = 45000")
                          .toString(),
                      QStringLiteral("Cubre a Ana"));
        } else {
            EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No fue posible abrir el archivo:\n") + otra));
            EXPECT_EQ(huella(otra), antes2);
        }
    }
}

// A file that is not a company: the end window names it and nothing more.
TEST_F(FusionMenuTest, UnArchivoQueNoEsEmpresaSeNombraEnLaVentanaFinal) {
    const QString ajeno = QFileInfo(otra).path() + QStringLiteral("/Notas.kvn");
    {
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Lista de la compra: pan, leche\n");
    }
    responder(ajeno, resultado);
    Respuestas::instancia().encolar(Msg::No);
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    EXPECT_EQ(Respuestas::instancia().textos(),
              QStringList{QStringLiteral("No fue posible combinar las empresas.\n\nNo fue posible abrir el archivo:\n") +
                          ajeno});
    EXPECT_FALSE(QFileInfo::exists(resultado));
}

// The merged company cannot be put in place (a folder holds its name): the
// planner is told what the system said; no file is left half made and both
// companies stay as they were.
TEST_F(FusionMenuTest, UnFalloAlGuardarLaCombinadaSeExplica) {
    const QByteArray antes1 = huella(empresa->ruta()), antes2 = huella(otra);
    ASSERT_TRUE(QDir().mkpath(resultado));
    const auto archivos = [this] {
        QStringList l = QDir(QFileInfo(resultado).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        l.removeAll(QStringLiteral("Errores.log"));
        return l;
    };
    const QStringList antes = archivos();
    responder(otra, resultado);
    Respuestas::instancia().encolar(Msg::Yes); // replace it?
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    const QString textos = Respuestas::instancia().textos().join(QLatin1Char('\n'));
    EXPECT_TRUE(textos.contains(QStringLiteral(
        "No fue posible combinar las empresas.\n\nHubo un problema al guardar el archivo con la empresa combinada. "
        "Revise que no estén protegidos los archivos o directorios implicados y que tenga suficientes privilegios "
        "para efectuar la operación\nLa descripción interna de la excepción es la siguiente: \nExcepción nº: ")))
        << textos.toStdString();
    EXPECT_TRUE(QFileInfo(resultado).isDir());
    EXPECT_EQ(archivos(), antes);
    EXPECT_EQ(huella(empresa->ruta()), antes1);
    EXPECT_EQ(huella(otra), antes2);
    EXPECT_EQ(glbConexion.ruta(), empresa->ruta());
}

} // namespace

namespace {

// The merged company cannot be saved where the planner chose (a folder that
// does not exist): the end window, not a stand-in message, shows the whole
// failure text; the window grows with it instead of cutting it.
TEST_F(FusionMenuTest, LaVentanaFinalCreceConElTextoDelFallo) {
    responder(otra, QFileInfo(otra).path() + QStringLiteral("/noexiste/Combinada.kvn"));
    struct Cajas {
        Cajas() { ponerRespondedorMensajes({}); }
        ~Cajas() { ponerRespondedorMensajes([](const MensajeSolicitud& m) { return Respuestas::instancia().responder(m); }); }
    } cajasDeVerdad;
    bool vista = false, boton = true;
    QString texto;
    QRect etiqueta, ventana;
    int alto = 0;
    int palabraMasAncha = 0;
    QTimer mirar;
    mirar.setInterval(50);
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        auto* fin = qobject_cast<frmFinCombinar*>(QApplication::activeModalWidget());
        if (!fin || !fin->isVisible()) return;
        vista = true;
        auto* l = fin->findChild<QLabel*>(QStringLiteral("Label1"));
        texto = l->text();
        etiqueta = l->geometry();
        ventana = fin->rect();
        alto = l->heightForWidth(l->width());
        const QFontMetrics fm(l->font());
        for (const QString& linea : l->text().split(QLatin1Char('\n')))
            for (const QString& palabra : linea.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                for (const QString& trozo : palabra.split(QChar(u'\u200B'), Qt::SkipEmptyParts)) // a place to wrap
                    palabraMasAncha = std::max(palabraMasAncha, fm.horizontalAdvance(trozo));
        boton = fin->findChild<QPushButton*>(QStringLiteral("btInforme"))->isVisible();
        fin->close();
    });
    mirar.start();
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    mirar.stop();
    ASSERT_TRUE(vista) << "no end window";
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No fue posible combinar las empresas.\n\nHubo un problema al guardar")))
        << texto.toStdString();
    EXPECT_FALSE(boton);
    EXPECT_GE(etiqueta.height(), alto) << "the text is cut";
    EXPECT_TRUE(ventana.contains(etiqueta)) << "the text runs out of the window";
    // The path the system named is one word longer than the window's
    // designed width: the window widens to hold it whole.
    EXPECT_GT(palabraMasAncha, 280);
    EXPECT_GE(etiqueta.width(), palabraMasAncha) << "a word of the text is cut";
}

} // namespace
