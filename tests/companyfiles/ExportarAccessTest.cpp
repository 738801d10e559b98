#include "companyfiles/ExportarAccess.h"
#include "companyfiles/EsperaLarga.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/KvError.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

class ExportarAccess : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"));
        glbConexion.exec("DELETE FROM Empleados WHERE 0"); // ids keep their gaps below
        const int borrado = empresa.empleado(QStringLiteral("Borrado"));
        glbConexion.prepare("DELETE FROM Empleados WHERE IdEmpleado = ?").bind(1, borrado).exec();
        luis = empresa.empleado(QStringLiteral("Luis"));
        glbConexion.prepare("UPDATE Empleados SET FechaNac = 30000 WHERE IdEmpleado = ?")
            .bind(1, ana)
            .exec();
        partido = empresa.tipoTurno(QStringLiteral("P"), {{480, 780}, {960, 1200}, {1260, 1320}},
                                    QStringLiteral("Partido"));
        empresa.turno(ana, 45292, partido);
        empresa.turno(luis, 45292, 1);
        empresa.turno(luis, 45293, 99); // its shift type is gone
        glbConexion.exec(
            "INSERT INTO DiaEmple (IdDiaEmple, IdEmpleado, Dia, Notas, Color) VALUES "
            "(7, 1, 45292, 'Llega tarde', 255), (8, 3, 45400, NULL, 255);"
            "INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds) VALUES (2, 'Guardia', 'h');"
            "INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES "
            "(7, 1, 2.5), (8, 1, 1), (8, 2, 4)");
        carpeta = EntornoPrueba::raiz() + QStringLiteral("/exportaciones");
        QDir().mkpath(carpeta);
        destino = carpeta + QStringLiteral("/o'neil.db");
        QFile::remove(destino);
    }
    void TearDown() override { Dialogos::ponerRespondedor({}); }

    EmpresaPrueba empresa;
    int ana = 0, luis = 0, partido = 0;
    QString carpeta, destino;
};

QString filas(Database& db, const char* sql) {
    QStringList r;
    Statement s = db.prepare(sql);
    while (s.step()) {
        QStringList celdas;
        for (int c = 0; c < s.columnCount(); ++c)
            celdas << (s.isNull(c) ? QStringLiteral("-") : s.getText(c));
        r << celdas.join(QLatin1Char(','));
    }
    return r.join(QLatin1Char('|'));
}

TEST_F(ExportarAccess, BuildsTheTablesKeysAndViewFromTheCompany) {
    BaseDatos::CrearMDB(destino);
    BaseDatos::ExportarDatosMDB(destino);
    Database exp(destino, Database::SoloLectura);

    EXPECT_EQ(filas(exp, "SELECT IdEmpleado, Apodo, FechaNac FROM Empleados ORDER BY IdEmpleado"),
              QStringLiteral("1,Ana,1982-02-18|3,Luis,-"));
    EXPECT_EQ(filas(exp, "SELECT TipoTurno, Nombre, Desde, Hasta FROM TiposTurno"),
              QStringLiteral("V,Vacaciones,-,-|E,Enfermedad,-,-|P,Permiso,-,-|L,Libre,-,-|"
                             "P,Partido,08:00,13:00|P,Partido,16:00,20:00|P,Partido,21:00,22:00"));
    EXPECT_EQ(filas(exp, "SELECT idTurno, IdEmpleado, Dia, TipoTurno FROM Turnos ORDER BY idTurno"),
              QStringLiteral("1,1,2024-01-01,P|2,3,2024-01-01,V"));
    EXPECT_EQ(filas(exp, "SELECT IdDiaEmple, Dia, IdEmpleado, Comentarios FROM DiasEmples"),
              QStringLiteral("7,2024-01-01,1,Llega tarde|8,2024-04-18,3,-"));
    EXPECT_EQ(
        filas(exp, "SELECT IdDiaEmple, Nombre, Valor FROM Incidencias ORDER BY IdIncidencias"),
        QStringLiteral("7,Hs Extra,2.5|8,Hs Extra,1.0|8,Guardia,4.0"));
    EXPECT_EQ(filas(exp, "SELECT Anyo, Apodo, Nombre, Total FROM Consulta_Ejemplo"),
              QStringLiteral("2024,Ana,Hs Extra,2.5|2024,Luis,Guardia,4.0|2024,Luis,Hs Extra,1.0"));
    EXPECT_EQ(filas(exp, "PRAGMA foreign_key_list(Incidencias)"),
              QStringLiteral("0,0,DiasEmples,IdDiaEmple,IdDiaEmple,CASCADE,CASCADE,NONE"));
    EXPECT_EQ(filas(exp, "PRAGMA foreign_key_list(Turnos)"),
              QStringLiteral("0,0,Empleados,IdEmpleado,IdEmpleado,CASCADE,CASCADE,NONE"));
    // the export is a plain file: it opens with no key, and the company is untouched
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Turnos").toInt(), 3);
}

TEST_F(ExportarAccess, FailureInTheShiftsLeavesWhatCameBefore) {
    // an empty abbreviation cannot name an exported shift
    glbConexion.prepare("UPDATE TiposDia SET TipoDia = '' WHERE IdTipoDia = ?")
        .bind(1, partido)
        .exec();
    BaseDatos::CrearMDB(destino);
    EXPECT_THROW(BaseDatos::ExportarDatosMDB(destino), KvError);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Excepción nº: ")));
    Database exp(destino, Database::SoloLectura);
    EXPECT_EQ(exp.valor("SELECT count(*) FROM Empleados").toInt(), 2);
    EXPECT_EQ(exp.valor("SELECT count(*) FROM TiposTurno").toInt(), 7);
    EXPECT_EQ(exp.valor("SELECT count(*) FROM Turnos").toInt(), 0);
    EXPECT_EQ(exp.valor("SELECT count(*) FROM DiasEmples").toInt(), 0);
    // the company's connection is free again
    EXPECT_FALSE(
        filas(glbConexion, "PRAGMA database_list").contains(QStringLiteral("exportacion")));
}

TEST_F(ExportarAccess, MenuCommandReplacesAnExistingFile) {
    QFile viejo(destino);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("contenido anterior");
    viejo.close();
    QString filtro;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        filtro = s.filtros.value(0);
        return Dialogos::Respuesta::conRuta(destino);
    });
    // The file is replaced once the user said yes.
    Respuestas::instancia().encolar(Msg::Yes);
    Menus::ExportarMDB();
    EXPECT_EQ(filtro, QStringLiteral("Base de datos SQLite (*.db)"));
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_TRUE(Respuestas::instancia().mostrados()[0].texto.contains(QStringLiteral("¿Desea reemplazarlo?")));
    Database exp(destino, Database::SoloLectura);
    EXPECT_EQ(exp.valor("SELECT count(*) FROM Turnos").toInt(), 2);
}

TEST_F(ExportarAccess, CancelledDialogAndNoCompany) {
    Dialogos::ponerRespondedor(
        [](const Dialogos::Solicitud&) { return Dialogos::Respuesta::cancelada(); });
    Menus::ExportarMDB();
    EXPECT_TRUE(
        Respuestas::instancia().contiene(QStringLiteral("No se han podido exportar los datos.")));

    Respuestas::instancia().limpiar();
    glbConexion.cerrar();
    int dialogos = 0;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) {
        ++dialogos;
        return Dialogos::Respuesta::cancelada();
    });
    Menus::ExportarMDB();
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(
        Respuestas::instancia().textos(),
        QStringList{QStringLiteral("No se exportarán datos. No hay ninguna empresa abierta")});
}

} // namespace

// A place the export cannot write: the export's exception box, its
// description in the user's words (not "unable to open database"); and the
// wait window shows progress on a large company.
TEST_F(ExportarAccess, AFileFailureShowsTheExceptionBoxInSpanishAndTheWaitWindowShowsEachTable) {
    const QString mal = EntornoPrueba::carpetaPrueba() + QStringLiteral("/falta/datos.db");
    Dialogos::ponerRespondedor(
        [&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(mal); });
    Respuestas::instancia().limpiar();
    Menus::ExportarMDB();
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const QString texto = Respuestas::instancia().mostrados().front().texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Excepción nº: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("No se ha podido exportar los datos a")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Excepción generada en el proceso de exportar")))
        << texto.toStdString();
    EXPECT_EQ(Respuestas::instancia().mostrados().front().estilo & Msg::Exclamation,
              Msg::Exclamation);
    EXPECT_TRUE(texto.contains(QStringLiteral("no existe"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("unable"))) << texto.toStdString();

    // Shown whatever the size here; each table named, the bar at the end full.
    QProgressBar barra;
    QLabel etiqueta(&barra);
    QStringList textos;
    int mostrada = 0;
    QString primero; // the text the window comes up with
    BaseDatos::ponerVentanaEspera({[&](const QString& t) {
                                       if (mostrada++ == 0) primero = t;
                                       etiqueta.setText(t);
                                       return &barra;
                                   },
                                   [] {}});
    ManejoFicheros::EsperaLarga::ponerTamanoVisible(0);
    BaseDatos::CrearMDB(destino);
    // The label's text after each table.
    BaseDatos::ExportarDatosMDB(destino, [&](int) { textos << etiqueta.text(); });
    ManejoFicheros::EsperaLarga::ponerTamanoVisible(32 * 1024 * 1024);
    BaseDatos::ponerVentanaEspera({});
    EXPECT_EQ(mostrada, 1);
    const QString espere = QStringLiteral("Por favor, espere mientras se exportan los datos");
    EXPECT_EQ(primero, espere);
    EXPECT_TRUE(textos.contains(espere + QStringLiteral("\nExportando turnos ...")))
        << textos.join(u'|').toStdString();
    EXPECT_EQ(barra.value(), 100);
}
