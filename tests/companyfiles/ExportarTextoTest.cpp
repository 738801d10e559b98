#include "companyfiles/ExportarTexto.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Dialogos.h"
#include "platform/KvError.h"
#include "platform/Statement.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const Menus::Consulta ConsultaTurnos{
    QStringLiteral(
        "SELECT Empleados.Apodo, Turnos.Dia, TiposDia.TipoDia FROM Empleados JOIN Turnos ON "
        "Empleados.IdEmpleado = Turnos.IdEmpleado JOIN TiposDia ON Turnos.IdTipoDia = "
        "TiposDia.IdTipoDia ORDER BY Turnos.Dia, Empleados.Apodo"),
    {}};

// A small company: two employees, a day and a night shift type, three shifts.
class ExportarTexto : public ::testing::Test {
protected:
    void SetUp() override {
        glbOpciones = TipoOpciones();
        empresa.abrirComoConexion();
        const int ana = empresa.empleado(QStringLiteral("Ana"));
        const int bea = empresa.empleado(QStringLiteral("Bea"));
        glbConexion
            .prepare("UPDATE Empleados SET Nombre = ?, FechaNac = ?, Observaciones = ? "
                     "WHERE IdEmpleado = ?")
            .bindAll(QStringLiteral("Ana María"), 45292,
                     QStringLiteral("línea1\r\nlínea2\tfin\rsolo"), ana)
            .exec();
        const int m = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
        const int n = empresa.tipoTurno(QStringLiteral("N"), {{1320, 360}});
        empresa.turno(ana, 45292, m);
        empresa.turno(bea, 45292, 1);
        empresa.turno(ana, 45293, n);
        destino = EntornoPrueba::raiz() + QStringLiteral("/exportado.txt");
        QFile::remove(destino);
    }
    void TearDown() override { Dialogos::ponerRespondedor({}); }

    // The save dialog answers `ruta` (empty: cancelled) and counts its calls.
    void responder(const QString& ruta) {
        Dialogos::ponerRespondedor([this, ruta](const Dialogos::Solicitud& s) {
            ++dialogos;
            titulo = s.titulo;
            return ruta.isEmpty() ? Dialogos::Respuesta::cancelada()
                                  : Dialogos::Respuesta::conRuta(ruta);
        });
    }
    QByteArray archivo() const {
        QFile f(destino);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EmpresaPrueba empresa;
    QString destino;
    QString titulo;
    int dialogos = 0;
};

using T = Menus::TipoColumna;

TEST_F(ExportarTexto, TabSeparatedWithHeader) {
    EXPECT_EQ(Menus::TextoTabla(ConsultaTurnos, {T::Texto, T::Fecha}, true, false),
              QStringLiteral("Apodo\tDia\tTipoDia\t\r\n"
                             "Ana\t01/01/2024\tM\t\r\n"
                             "Bea\t01/01/2024\tV\t\r\n"
                             "Ana\t02/01/2024\tN\t\r\n"));
}

TEST_F(ExportarTexto, AlignedColumnsWithAndWithoutHeader) {
    EXPECT_EQ(Menus::TextoTabla(ConsultaTurnos, {T::Texto, T::Fecha}, true, true),
              QStringLiteral("Apodo Dia        TipoDia \r\n"
                             "Ana   01/01/2024 M       \r\n"
                             "Bea   01/01/2024 V       \r\n"
                             "Ana   02/01/2024 N       \r\n"));
    EXPECT_EQ(Menus::TextoTabla(ConsultaTurnos, {T::Texto, T::Fecha}, false, true),
              QStringLiteral("Ana 01/01/2024 M \r\n"
                             "Bea 01/01/2024 V \r\n"
                             "Ana 02/01/2024 N \r\n"));
}

TEST_F(ExportarTexto, ShiftTypesFileEndsWithAnEmptyLine) {
    responder(destino);
    Menus::ExpTiposCSV();
    EXPECT_EQ(titulo, QStringLiteral("Guardar fichero de texto"));
    EXPECT_EQ(archivo(), QByteArray("M\tM\t08:00:00\t15:00:00\t\r\n"
                                    "N\tN\t22:00:00\t06:00:00\t\r\n"
                                    "\r\n"));
}

TEST_F(ExportarTexto, EmployeesKeepLineBreaksOnOneLineAndNullsAsEmptyCells) {
    responder(destino);
    Menus::ExpEmplCSV();
    const QString texto = QString::fromUtf8(archivo());
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 4); // two employees, the extra empty line, the end
    EXPECT_EQ(lineas[0], QStringLiteral("Ana\tAna María\t\t\t01/01/2024\t\t\t\t\t\t\t\t\t\t\t\t\t"
                                        "línea1 // línea2 fin\rsolo\t\t"));
    EXPECT_EQ(lineas[1], QStringLiteral("Bea") + QString(19, QLatin1Char('\t')));
    EXPECT_EQ(lineas[2], QString());
}

TEST_F(ExportarTexto, EmployeeFilterValuesAreBound) {
    responder(destino);
    Menus::ExpEmplCSV(FiltroEmpleado::igualA(kvApodo, QStringLiteral("Bea' OR '1'='1")));
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No hay empleados para exportar")));
    Menus::ExpEmplCSV(FiltroEmpleado::igualA(kvApodo, QStringLiteral("Bea")));
    EXPECT_TRUE(archivo().startsWith("Bea\t"));
}

TEST_F(ExportarTexto, CancelledDialog) {
    responder(QString());
    Menus::ExpTurnosCSV();
    EXPECT_TRUE(
        Respuestas::instancia().contiene(QStringLiteral("No se han podido exportar los datos.")));
    EXPECT_FALSE(QFile::exists(destino));

    // the employee export passes the cancellation on to its caller
    try {
        Menus::ExpEmplCSV();
        ADD_FAILURE() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), Menus::ErrExportacionCancelada);
    }
}

TEST_F(ExportarTexto, NothingToExportShowsTheMessageAndNoDialog) {
    responder(destino);
    glbConexion.exec("DELETE FROM Turnos; DELETE FROM TiposDia WHERE IdTipoDia > 4");
    Menus::ExpTurnosCSV();
    Menus::ExpTiposCSV();
    Menus::ExpFestCSV();
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(Respuestas::instancia().textos(),
              (QStringList{QStringLiteral("No hay turnos para exportar."),
                           QStringLiteral("No hay tipos de turno para exportar."),
                           QStringLiteral("No hay Festivos para exportar")}));
}

TEST_F(ExportarTexto, HolidaysFile) {
    glbConexion.exec("INSERT INTO Festivos (Fecha, Concepto) VALUES "
                     "(45296, NULL), (45285, 'G'), (45300, 'g')");
    responder(destino);
    Menus::ExpFestCSV();
    EXPECT_EQ(titulo, QStringLiteral("Guardar archivo"));
    EXPECT_EQ(QString::fromUtf8(archivo()),
              QStringLiteral("\r\n25 de diciembre (global)\r\n05-ene-24\r\n09-ene-24\r\n"));
}

TEST_F(ExportarTexto, EmptyResultIsAnError) {
    responder(destino);
    try {
        Menus::ExportRstACsv({QStringLiteral("SELECT Apodo FROM Empleados WHERE 0"), {}}, {}, false,
                             false);
        ADD_FAILURE() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), Menus::ErrResultadoVacio);
    }
    EXPECT_FALSE(QFile::exists(destino));
}

} // namespace

// An export to a place that cannot be written said nothing: the error went
// only to the log.
TEST_F(ExportarTexto, AFailedWriteSaysWhatFailedAndWhy) {
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    const struct {
        QString ruta;
        const char* causa;
    } casos[] = {
        {carpeta + QStringLiteral("/no/existe/turnos.txt"), "no existe"},
        // The kernel's own folders report no room at all, yet are not a full
        // disk: no file can be made in them.
        {QStringLiteral("/proc/turnos.txt"), "No tiene permiso para escribir en la carpeta /proc."},
        {QStringLiteral("/sys/turnos.txt"), "No tiene permiso para escribir en la carpeta /sys."},
    };
    for (const auto& c : casos) {
        Respuestas::instancia().limpiar();
        responder(c.ruta);
        Menus::ExpTurnosCSV();
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << c.causa;
        const QString texto = Respuestas::instancia().mostrados().front().texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("No se ha podido guardar el archivo")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.causa))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("lleno"))) << texto.toStdString();
    }
}
