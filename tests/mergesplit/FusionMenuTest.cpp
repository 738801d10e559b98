#include "mergesplit/RegistroFusion.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
}

TEST_F(FusionMenuTest, NoSeCombinaConsigoMismaNiSeGuardaSobreUnaDeEllas) {
    struct Caso {
        bool abrirLaAbierta;
        bool guardarSobreOtra;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{true, false, "ya está abierta"}, Caso{false, true, "no puede guardarse sobre"}}) {
        Respuestas::instancia().limpiar();
        const QByteArray antes2 = huella(otra);
        responder(c.abrirLaAbierta ? empresa->ruta() : otra, c.guardarSobreOtra ? otra : resultado);
        if (c.guardarSobreOtra) Respuestas::instancia().encolar(Msg::Yes); // replace it?
        principal->ejecutarComando(QStringLiteral("mnuCombinar"));
        EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(c.mensaje)));
        EXPECT_FALSE(QFileInfo::exists(resultado));
        EXPECT_EQ(huella(otra), antes2);
    }
}

TEST_F(FusionMenuTest, ElInformeCuentaLoUnidoYLoAnyadido) {
    responder(otra, resultado);
    Respuestas::instancia().encolar(Msg::Yes);
    QString texto;
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            if (auto* t = w->findChild<QPlainTextEdit*>()) texto = t->toPlainText();
            w->close();
        }
    });
    principal->ejecutarComando(QStringLiteral("mnuCombinar"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Empleados añadidos de la segunda empresa: 1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Turnos coincidentes unidos: 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Turnos añadidos: 2")));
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
