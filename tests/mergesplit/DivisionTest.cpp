#include "mergesplit/RegistroFusion.h"
#include "BucleDuranteEtapa.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "MatarEnEtapa.h"
#include "PulsarDetener.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/VersionEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"
#include "database/LimpiezaEmpresa.h"
#include "mainwindow/FrmEspera.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mergesplit/MotorDivision.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <map>
#include <optional>

namespace {

int hora(int h, int m = 0) { return h * 60 + m; }
int diaDe(int y, int m, int d) { return DiaNumero::deFecha(QDate(y, m, d)); }

// Every row of every table of a company file, table by table.
QStringList datosDe(const QString& ruta, const QByteArray& clave = {}) {
    Database db(ruta, Database::SoloLectura, clave);
    QStringList tablas;
    {
        Statement s = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' "
                                 "AND name NOT LIKE 'sqlite%' ORDER BY name");
        while (s.step()) tablas << s.getText(0);
    }
    QStringList r;
    for (const QString& t : tablas) {
        Statement s = db.prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        QStringList filas;
        while (s.step()) {
            QStringList f;
            for (int c = 0; c < s.columnCount(); ++c) f << s.getValue(c).toString();
            filas << f.join(QLatin1Char('|'));
        }
        filas.sort();
        r << t + QLatin1Char(':') + filas.join(QLatin1Char(';'));
    }
    return r;
}

QByteArray huellaDe(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The rows of a query on a company file, "a|b" joined by ';'.
QStringList filasDe(const QString& ruta, const char* sql, const QByteArray& clave = {}) {
    Database db(ruta, Database::SoloLectura, clave);
    Statement s = db.prepare(sql);
    QStringList r;
    while (s.step()) {
        QStringList f;
        for (int c = 0; c < s.columnCount(); ++c) f << s.getValue(c).toString();
        r << f.join(QLatin1Char('|'));
    }
    return r;
}

// "Di&vidir" of the main window on a small company named Hotel Sol.
class DivisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        Respuestas::instancia().limpiar();
        carpeta = Utilidades::DirPersonal() + QStringLiteral("/Divisiones");
        QDir(carpeta).removeRecursively();
        empresa.emplace();
        m = empresa->tipoTurno(QStringLiteral("M"), {{hora(8), hora(14)}});
        partido = empresa->tipoTurno(QStringLiteral("P"), {{hora(8), hora(12)}, {hora(16), hora(20)}});
        empresa->tipoTurno(QStringLiteral("X"), {{hora(1), hora(2)}}); // used by no shift
        ana = empresa->empleado(QStringLiteral("Ana"));
        beto = empresa->empleado(QStringLiteral("Beto"));
    }
    void TearDown() override {
        ManejoFicheros::ponerInterruptor({});
        RegistroVistas::instancia().vaciar();
        principal.reset();
        empresa.reset();
    }
    void abrir() {
        empresa->abrirComoConexion();
        glbNombreEmpresa = QStringLiteral("Hotel Sol");
        glbPwdEmpresa.clear();
        glbPrimerDia = diaDe(2021, 3, 1);
        registrarFusion();
        principal.emplace();
    }
    void dividir(const char* comando) {
        Respuestas::instancia().encolar(Msg::No); // no report
        principal->ejecutarComando(QString::fromLatin1(comando));
    }
    // The rows of the open company once cleaned, as every split leaves them
    // (it cleans and compacts the company first: its bytes change).
    QStringList datosLimpios() {
        BaseDatos::LimpiarEmpresa(glbConexion);
        return datosDe(empresa->ruta());
    }
    QString ruta(const QString& parte) const { return carpeta + QStringLiteral("/HotelSol_") + parte + QStringLiteral(".kvn"); }
    QStringList archivos() const { return QDir(carpeta).entryList(QDir::Files, QDir::Name); }
    void sql(const QString& texto) { Database(empresa->ruta()).exec(texto); }
    QString registroErrores() const {
        QFile f(glbErrores.Destination());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
    QString carpeta;
    int m = 0, partido = 0, ana = 0, beto = 0;
};

TEST_F(DivisionTest, PorAnyosCadaFilaVaAUnSoloAnyoYLosRecuentosCuadran) {
    const int t1 = empresa->turno(ana, diaDe(2021, 12, 31), partido);
    empresa->turno(ana, diaDe(2023, 1, 1), m);
    empresa->turno(beto, diaDe(2023, 5, 2), 2); // an absence
    empresa->turno(beto, diaDe(2021, 6, 1), m);
    sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                       "SELECT %1, IdTramo, 'Caja' FROM Tramos WHERE IdTipoDia = %2")
            .arg(t1)
            .arg(partido));
    sql(QStringLiteral("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (%1, %2, 'uno'), (%1, %3, 'dos'), (%1, %4, NULL)")
            .arg(ana)
            .arg(diaDe(2021, 12, 31))
            .arg(diaDe(2023, 1, 1))
            .arg(diaDe(2023, 2, 1)));
    sql(QStringLiteral("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) "
                       "SELECT IdDiaEmple, 1, 2.5 FROM DiaEmple WHERE Notas IS NULL"));
    abrir();
    const QStringList antes = datosLimpios();
    dividir("mnuDivAnual");
    ASSERT_EQ(archivos(), QStringList({QStringLiteral("HotelSol_2021.kvn"), QStringLiteral("HotelSol_2022.kvn"),
                                       QStringLiteral("HotelSol_2023.kvn")}))
        << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("La división de la Empresa ha finalizado.")));
    EXPECT_EQ(datosDe(empresa->ruta()), antes);

    // Every shift and day row of the company is in exactly one year, under its own id.
    QStringList turnos, dias;
    for (const QString& a : archivos()) {
        turnos << filasDe(carpeta + QLatin1Char('/') + a, "SELECT IdTurno, Dia, IdTipoDia FROM Turnos");
        dias << filasDe(carpeta + QLatin1Char('/') + a, "SELECT IdDiaEmple, Dia FROM DiaEmple");
    }
    turnos.sort();
    dias.sort();
    EXPECT_EQ(turnos, [&] { auto r = filasDe(empresa->ruta(), "SELECT IdTurno, Dia, IdTipoDia FROM Turnos"); r.sort(); return r; }());
    EXPECT_EQ(dias, [&] { auto r = filasDe(empresa->ruta(), "SELECT IdDiaEmple, Dia FROM DiaEmple"); r.sort(); return r; }());

    EXPECT_EQ(filasDe(ruta(QStringLiteral("2021")), "SELECT TipoDia FROM TiposDia WHERE IdTipoDia > 4 ORDER BY 1"),
              QStringList({QStringLiteral("M"), QStringLiteral("P")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("2021")), "SELECT count(*) FROM DtosTrabajados"), QStringList({QStringLiteral("2")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("2023")), "SELECT TipoDia FROM TiposDia WHERE IdTipoDia > 4"),
              QStringList({QStringLiteral("M")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("2023")), "SELECT Valor FROM Incidencias"), QStringList({QStringLiteral("2.5")}));
    // A year without data still has the employees, the options and the absence types.
    const QString y2022 = ruta(QStringLiteral("2022"));
    EXPECT_EQ(filasDe(y2022, "SELECT count(*) FROM Empleados"), QStringList({QStringLiteral("2")}));
    EXPECT_EQ(filasDe(y2022, "SELECT count(*) FROM TiposDia"), QStringList({QStringLiteral("4")}));
    EXPECT_EQ(filasDe(y2022, "SELECT count(*) FROM Turnos"), QStringList({QStringLiteral("0")}));
    EXPECT_EQ(filasDe(y2022, "SELECT Valor FROM Opciones WHERE IdOpcion = 1"),
              QStringList({QString::number(diaDe(2022, 1, 1))}));
}

TEST_F(DivisionTest, PorDepartamentosCadaTramoVaAUnSoloDepartamento) {
    // Ana: a split shift whose morning is Caja and whose evening is Almacén.
    const int t1 = empresa->turno(ana, 100, partido);
    // Beto: two split shifts all in "caja" (another case), one in O'Neil's, one without department.
    const int t2 = empresa->turno(beto, 100, partido);
    const int t3 = empresa->turno(beto, 101, partido);
    const int t4 = empresa->turno(beto, 102, m);
    empresa->turno(beto, 103, m);
    empresa->turno(ana, 104, 1); // an absence: in every company
    sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                       "SELECT %1, IdTramo, CASE WHEN Desde = 480 THEN 'Caja' ELSE 'Almacén' END "
                       "FROM Tramos WHERE IdTipoDia = %2")
            .arg(t1)
            .arg(partido));
    for (int t : {t2, t3})
        sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                           "SELECT %1, IdTramo, 'caja' FROM Tramos WHERE IdTipoDia = %2")
                .arg(t)
                .arg(partido));
    sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                       "SELECT %1, IdTramo, 'O''Neil''s' FROM Tramos WHERE IdTipoDia = %2")
            .arg(t4)
            .arg(m));
    sql(QStringLiteral("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (%1, 100, 'nota'), (%1, 101, NULL)").arg(beto));
    sql(QStringLiteral("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) "
                       "SELECT IdDiaEmple, 1, 3 FROM DiaEmple WHERE Notas IS NULL"));
    abrir();
    const QStringList antes = datosLimpios();
    dividir("mnuDivDtos");
    ASSERT_EQ(archivos(), QStringList({QStringLiteral("HotelSol_0.kvn"), QStringLiteral("HotelSol_Almacen.kvn"),
                                       QStringLiteral("HotelSol_Caja.kvn"), QStringLiteral("HotelSol_ONeils.kvn")}))
        << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(datosDe(empresa->ruta()), antes);

    // Every worked range of every shift, by employee and day, lands in one company only.
    const char* tramos = "SELECT Apodo, Dia, Desde, Hasta FROM Turnos JOIN Empleados USING (IdEmpleado) "
                         "JOIN Tramos USING (IdTipoDia)";
    QStringList partes;
    for (const QString& a : archivos()) partes << filasDe(carpeta + QLatin1Char('/') + a, tramos);
    partes.sort();
    QStringList todos = filasDe(empresa->ruta(), tramos);
    todos.sort();
    EXPECT_EQ(partes, todos);

    const QString caja = ruta(QStringLiteral("Caja"));
    // Ana's morning (the first shift: type 5) and Beto's two split shifts, which share one type.
    EXPECT_EQ(filasDe(caja, "SELECT Apodo, Dia, IdTipoDia FROM Turnos JOIN Empleados USING (IdEmpleado) "
                          "WHERE IdTipoDia > 4 ORDER BY Apodo, Dia"),
              QStringList({QStringLiteral("Ana|100|5"), QStringLiteral("Beto|100|6"), QStringLiteral("Beto|101|6")}));
    EXPECT_EQ(filasDe(caja, "SELECT DISTINCT Departamento FROM DtosTrabajados"), QStringList({QStringLiteral("Caja")}));
    EXPECT_EQ(filasDe(caja, "SELECT count(*) FROM DtosTrabajados"), QStringList({QStringLiteral("5")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("ONeils")), "SELECT DISTINCT Departamento FROM DtosTrabajados"),
              QStringList({QStringLiteral("O'Neil's")}));
    // The absence is in every company; the incidences only in "0".
    for (const QString& a : archivos())
        EXPECT_EQ(filasDe(carpeta + QLatin1Char('/') + a, "SELECT Dia FROM Turnos WHERE IdTipoDia = 1"),
                  QStringList({QStringLiteral("104")}))
            << a.toStdString();
    EXPECT_EQ(filasDe(caja, "SELECT count(*) FROM Incidencias"), QStringList({QStringLiteral("0")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("0")), "SELECT Valor FROM Incidencias"), QStringList({QStringLiteral("3")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("0")), "SELECT count(*) FROM DtosTrabajados"), QStringList({QStringLiteral("0")}));
}

// A department named "0" keeps the plain name; the ranges without a
// department go to the part numbered after it, whole.
TEST_F(DivisionTest, UnDepartamentoLlamadoCeroNoSeMezclaConLosTramosSinDepartamento) {
    const int t1 = empresa->turno(ana, 100, m);
    empresa->turno(beto, 100, partido);
    sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                       "SELECT %1, IdTramo, '0' FROM Tramos WHERE IdTipoDia = %2")
            .arg(t1)
            .arg(m));
    sql(QStringLiteral("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (%1, 100, NULL)").arg(beto));
    sql(QStringLiteral("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) SELECT IdDiaEmple, 1, 3 FROM DiaEmple"));
    abrir();
    dividir("mnuDivDtos");
    ASSERT_EQ(archivos(), QStringList({QStringLiteral("HotelSol_0.kvn"), QStringLiteral("HotelSol_0_2.kvn")}))
        << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    const char* turnos = "SELECT Apodo, Dia, Desde, Hasta FROM Turnos JOIN Empleados USING (IdEmpleado) "
                         "JOIN Tramos USING (IdTipoDia) ORDER BY Apodo, Desde";
    EXPECT_EQ(filasDe(ruta(QStringLiteral("0")), turnos),
              QStringList({QStringLiteral("Ana|100|%1|%2").arg(hora(8)).arg(hora(14))}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("0")), "SELECT DISTINCT Departamento FROM DtosTrabajados"),
              QStringList({QStringLiteral("0")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("0_2")), turnos),
              QStringList({QStringLiteral("Beto|100|%1|%2").arg(hora(8)).arg(hora(12)),
                           QStringLiteral("Beto|100|%1|%2").arg(hora(16)).arg(hora(20))}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("0_2")), "SELECT count(*) FROM DtosTrabajados"), QStringList({QStringLiteral("0")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("0_2")), "SELECT Valor FROM Incidencias"), QStringList({QStringLiteral("3")}));
    EXPECT_EQ(filasDe(ruta(QStringLiteral("0")), "SELECT count(*) FROM Incidencias"), QStringList({QStringLiteral("0")}));
}

TEST_F(DivisionTest, SinDatosQueDividirNoSeCreaNada) {
    empresa->turno(ana, diaDe(2024, 1, 1), m); // one year, no department
    abrir();
    struct Caso {
        const char* comando;
        const char* antes; // run on the company first
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"mnuDivAnual", "", MotorDivision::UnAnyo},
                          Caso{"mnuDivDtos", "", MotorDivision::SinDepartamentos},
                          Caso{"mnuDivAnual", "DELETE FROM Turnos", MotorDivision::SinTurnos}}) {
        SCOPED_TRACE(c.mensaje);
        if (*c.antes) glbConexion.exec(c.antes);
        Respuestas::instancia().limpiar();
        principal->ejecutarComando(QString::fromLatin1(c.comando));
        EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(c.mensaje)))
            << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(archivos().isEmpty());
    }
}

TEST_F(DivisionTest, UnFalloAMitadNoDejaNadaBajoSuNombreYLosDemasSiguen) {
    empresa->turno(ana, diaDe(2021, 1, 1), m);
    empresa->turno(ana, diaDe(2022, 1, 1), m);
    empresa->turno(ana, diaDe(2023, 1, 1), m);
    abrir();
    // An older 2022 company of the same name stays as it was.
    QDir().mkpath(carpeta);
    QFile::copy(empresa->ruta(), ruta(QStringLiteral("2022")));
    const QByteArray viejo = huellaDe(ruta(QStringLiteral("2022")));
    int n = 0;
    ManejoFicheros::ponerInterruptor([&n](const QString& etapa) {
        if (etapa == QStringLiteral("division") && ++n == 2) throw std::runtime_error("corte");
    });
    Respuestas::instancia().encolar(Msg::No);
    principal->ejecutarComando(QStringLiteral("mnuDivAnual"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Sucedió una excepción")));
    EXPECT_EQ(archivos(), QStringList({QStringLiteral("HotelSol_2021.kvn"), QStringLiteral("HotelSol_2022.kvn"),
                                       QStringLiteral("HotelSol_2023.kvn")}));
    EXPECT_EQ(huellaDe(ruta(QStringLiteral("2022"))), viejo);
    EXPECT_EQ(filasDe(ruta(QStringLiteral("2023")), "SELECT Dia FROM Turnos"), QStringList({QString::number(diaDe(2023, 1, 1))}));
}

// A target that fails while it is built on a worker thread (here its work
// file cannot be made) leaves nothing under its name and no work file or
// lock behind; its error is logged and told, the other targets are whole.
TEST_F(DivisionTest, UnFalloEnElHiloQueConstruyeUnaParteNoDejaNada) {
    for (int y : {2021, 2022, 2023}) empresa->turno(ana, diaDe(y, 1, 1), m);
    abrir();
    QDir().mkpath(carpeta);
    const QString estorbo = ruta(QStringLiteral("2022")) + QLatin1Char('.') +
                            QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".division.tmp");
    ASSERT_TRUE(QDir().mkpath(estorbo + QStringLiteral("/dentro")));
    dividir("mnuDivAnual");
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Sucedió una excepción")));
    QDir(estorbo).removeRecursively();
    EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({QStringLiteral("HotelSol_2021.kvn"), QStringLiteral("HotelSol_2023.kvn")}));
    for (const char* y : {"2021", "2023"})
        EXPECT_EQ(filasDe(ruta(QString::fromLatin1(y)), "PRAGMA integrity_check"), QStringList({QStringLiteral("ok")}));
    QFile log(glbErrores.Destination());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("No se puede crear")));
}

TEST_F(DivisionTest, LasPartesDeUnaEmpresaConContrasenaNoTienenContrasena) {
    empresa->turno(ana, diaDe(2021, 1, 1), m);
    empresa->turno(ana, diaDe(2022, 1, 1), m);
    const QString cifrada = QFileInfo(empresa->ruta()).path() + QStringLiteral("/Cifrada.kvn");
    {
        Database plana(empresa->ruta());
        ManejoFicheros::ExportarEmpresa(plana, cifrada, QByteArray("secreta"));
    }
    abrir();
    glbConexion.abrir(cifrada, Database::LecturaEscritura, QByteArray("secreta"));
    glbRutaEmpresa = cifrada;
    glbPwdEmpresa = QStringLiteral("secreta");
    dividir("mnuDivAnual");
    ASSERT_EQ(archivos().size(), 2) << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    for (const QString& y : {QStringLiteral("2021"), QStringLiteral("2022")}) {
        EXPECT_TRUE(BaseDatos::EsArchivoSQLite(ruta(y)));
        EXPECT_EQ(filasDe(ruta(y), "SELECT count(*) FROM Turnos"), QStringList({QStringLiteral("1")}));
    }
    // The open company keeps its own.
    EXPECT_FALSE(BaseDatos::EsArchivoSQLite(cifrada));
    glbPwdEmpresa.clear();
}

// The open company is cleaned and compacted before it is split, also when
// the split then stops at once: the shift type no shift uses is gone.
TEST_F(DivisionTest, LaEmpresaAbiertaSeLimpiaYCompactaAntesDeDividirse) {
    empresa->turno(ana, diaDe(2024, 1, 1), m); // no department
    abrir();
    ASSERT_EQ(filasDe(empresa->ruta(), "SELECT count(*) FROM TiposDia WHERE TipoDia = 'X'"),
              QStringList({QStringLiteral("1")}));
    glbCompactar = true;
    glbModificado = false;
    principal->ejecutarComando(QStringLiteral("mnuDivDtos"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(MotorDivision::SinDepartamentos)));
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    EXPECT_EQ(filasDe(empresa->ruta(), "SELECT count(*) FROM TiposDia WHERE TipoDia = 'X'"),
              QStringList({QStringLiteral("0")}));
    EXPECT_EQ(filasDe(empresa->ruta(), "SELECT count(*) FROM Turnos"), QStringList({QStringLiteral("1")}));
    EXPECT_FALSE(glbCompactar);
    EXPECT_FALSE(glbModificado);
    EXPECT_TRUE(glbConexion.abierta());
}

// The new companies keep the template's departments table; the departments
// are made in the order the company's list of them comes, not sorted.
TEST_F(DivisionTest, LosDepartamentosVanEnElOrdenDeLaEmpresaYSusTablasSonLasDeLaPlantilla) {
    const int t1 = empresa->turno(ana, diaDe(2021, 3, 1), m);
    const int t2 = empresa->turno(beto, diaDe(2021, 3, 1), m);
    sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                       "SELECT %1, IdTramo, 'Zeta' FROM Tramos WHERE IdTipoDia = %3 UNION ALL "
                       "SELECT %2, IdTramo, 'Alfa' FROM Tramos WHERE IdTipoDia = %3")
            .arg(t1)
            .arg(t2)
            .arg(m));
    empresa->turno(ana, diaDe(2022, 3, 1), m); // no department
    sql(QStringLiteral("INSERT INTO Departamentos (Departamento, Color) VALUES ('Zeta', 255), ('Alfa', 65280)"));
    abrir();
    QDir().mkpath(carpeta);
    const QStringList lista = filasDe(empresa->ruta(), "SELECT DISTINCT Departamento FROM DtosTrabajados");
    ASSERT_EQ(lista, QStringList({QStringLiteral("Zeta"), QStringLiteral("Alfa")}));
    // The engine as the split runs it: the names in the order made.
    Database origen(empresa->ruta(), Database::SoloLectura);
    MotorDivision motor({&origen, {}, QStringLiteral("Hotel Sol"), glbPrimerDia}, carpeta,
                        ManejoFicheros::RutaPlantilla());
    const InformeDivision inf = motor.porDepartamentos();
    QStringList nombres;
    for (const ObjetivoDivision& o : inf.objetivos) nombres << o.nombre;
    EXPECT_EQ(nombres, QStringList({QStringLiteral("HotelSol_Zeta"), QStringLiteral("HotelSol_Alfa"),
                                    QStringLiteral("HotelSol_0")}));
    const QStringList plantilla = filasDe(ManejoFicheros::RutaPlantilla(), "SELECT * FROM Departamentos");
    for (const QString& parte : {QStringLiteral("Zeta"), QStringLiteral("Alfa"), QStringLiteral("0")})
        EXPECT_EQ(filasDe(ruta(parte), "SELECT * FROM Departamentos"), plantilla) << parte.toStdString();
    QDir(carpeta).removeRecursively();
    dividir("mnuDivAnual");
    EXPECT_EQ(filasDe(ruta(QStringLiteral("2021")), "SELECT * FROM Departamentos"), plantilla);
}

// While the shifts are read, the bar goes by the row read: its index x 100 /
// the rows, whatever the shifts' ids.
TEST_F(DivisionTest, AlLeerLosTurnosLaBarraVaPorLaFilaLeida) {
    for (int d = 1; d <= 4; ++d) empresa->turno(ana, diaDe(2021, 3, d), m);
    sql(QStringLiteral("UPDATE Turnos SET IdTurno = 400 WHERE IdTurno = (SELECT max(IdTurno) FROM Turnos)"));
    sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                       "SELECT t.IdTurno, r.IdTramo, 'Caja' FROM Turnos t JOIN Tramos r USING (IdTipoDia)"));
    abrir();
    Database origen(empresa->ruta(), Database::SoloLectura);
    MotorDivision motor({&origen, {}, QStringLiteral("Hotel Sol"), glbPrimerDia}, carpeta,
                        ManejoFicheros::RutaPlantilla());
    QList<int> leyendo; // before the first target is made
    bool objetivos = false;
    motor.ponerProgreso([&](int p, const QString& que) {
        objetivos = objetivos || !que.isEmpty();
        if (!objetivos && (leyendo.isEmpty() || leyendo.last() != p)) leyendo << p;
    });
    motor.porDepartamentos();
    EXPECT_EQ(leyendo, QList<int>({0, 25, 50, 75}));
}

// A split killed at several points: the company stays byte for byte as it
// was, and every company under a final name is whole, with its year's shifts.
TEST_F(DivisionTest, UnaDivisionMatadaNoDejaNadaAMedias) {
    for (int y : {2021, 2022, 2023}) {
        empresa->turno(ana, diaDe(y, 3, 1), m);
        empresa->turno(beto, diaDe(y, 3, 2), partido);
    }
    abrir();
    const QStringList antes = datosLimpios();
    struct Caso {
        const char* etapa;
        int vez;
        int enteras; // companies under their final names afterwards
    };
    // The first replace is the company's own compaction, before any part.
    for (const Caso& c : {Caso{"compactacion", 1, 0}, Caso{"reemplazo", 1, 0}, Caso{"division", 1, 0},
                          Caso{"reemplazo", 2, 0}, Caso{"division", 2, 1}, Caso{"avance", 30, 1},
                          Caso{"reemplazo", 4, 2}}) {
        QDir(carpeta).removeRecursively();
        ASSERT_TRUE(matarEnEtapa([this] { dividir("mnuDivAnual"); }, QString::fromLatin1(c.etapa), c.vez))
            << c.etapa << " " << c.vez;
        EXPECT_EQ(datosDe(empresa->ruta()), antes) << c.etapa << " " << c.vez;
        EXPECT_EQ(filasDe(empresa->ruta(), "PRAGMA integrity_check"), QStringList({QStringLiteral("ok")}));
        const QStringList finales = QDir(carpeta).entryList({QStringLiteral("*.kvn")}, QDir::Files, QDir::Name);
        EXPECT_EQ(finales.size(), c.enteras) << c.etapa << " " << c.vez;
        for (const QString& f : finales) {
            const QString r = carpeta + QLatin1Char('/') + f;
            EXPECT_EQ(filasDe(r, "PRAGMA integrity_check"), QStringList({QStringLiteral("ok")})) << f.toStdString();
            EXPECT_EQ(filasDe(r, "SELECT count(*) FROM Turnos"), QStringList({QStringLiteral("2")})) << f.toStdString();
        }
    }
}

// "Detener" in the wait window: the target in the making goes (no work
// file, nothing under its name), even one about to be put in place, those
// put in place before it stay whole, the company stays byte for byte as it
// was, and no end window follows. A press as a target is about to be put in
// place is acted on at once.
TEST_F(DivisionTest, DetenerNoDejaNadaAMedias) {
    for (int y : {2021, 2022, 2023}) {
        const int t = empresa->turno(ana, diaDe(y, 3, 1), partido);
        empresa->turno(beto, diaDe(y, 3, 2), m);
        sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                           "SELECT %1, IdTramo, 'Caja' FROM Tramos WHERE IdTipoDia = %2")
                .arg(t)
                .arg(partido));
    }
    abrir();
    const QStringList antes = datosLimpios();
    const QStringList alLado = QDir(QFileInfo(empresa->ruta()).path()).entryList(QDir::Files, QDir::Name);
    struct Caso {
        const char* comando;
        int desde; // pressed once the bar reaches it (-1: not so)
        int vez;   // pressed as this target is about to be put in place (0: not so)
        QStringList hechas;
    };
    const QString y2021 = QStringLiteral("HotelSol_2021.kvn"), y2022 = QStringLiteral("HotelSol_2022.kvn");
    for (const Caso& c : {Caso{"mnuDivAnual", 0, 0, {}}, Caso{"mnuDivDtos", 0, 0, {}},
                          Caso{"mnuDivAnual", 33, 0, {y2021}}, // the first year in place, the second in the making
                          Caso{"mnuDivDtos", 36, 0, {}},  // in the middle of the first department
                          Caso{"mnuDivAnual", -1, 1, {}}, Caso{"mnuDivAnual", -1, 2, {y2021}},
                          Caso{"mnuDivAnual", -1, 3, {y2021, y2022}}, Caso{"mnuDivDtos", -1, 1, {}},
                          Caso{"mnuDivDtos", -1, 2, {QStringLiteral("HotelSol_Caja.kvn")}}}) {
        SCOPED_TRACE(std::string(c.comando) + " " + std::to_string(c.desde) + " " + std::to_string(c.vez));
        QDir(carpeta).removeRecursively();
        Respuestas::instancia().limpiar();
        PulsarDetener planificador(c.desde);
        int n = 0;
        QElapsedTimer desdePulsar;
        ManejoFicheros::ponerInterruptor([&](const QString& etapa) {
            planificador.enEtapa(etapa);
            if (etapa == QStringLiteral("division") && ++n == c.vez) {
                EXPECT_TRUE(planificador.pulsar());
                desdePulsar.start();
            }
        });
        principal->ejecutarComando(QString::fromLatin1(c.comando));
        ManejoFicheros::ponerInterruptor({});
        // The wait window gone and the message answered within the time.
        if (c.vez > 0) {
            EXPECT_LT(desdePulsar.elapsed(), 200);
        }
        EXPECT_EQ(planificador.pulsaciones, 1);
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Operación detenida por el usuario.")))
            << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("ha finalizado")));
        // The targets already whole are said to be there, with their folder.
        EXPECT_EQ(Respuestas::instancia().contiene(
                      QStringLiteral("Las empresas ya creadas se encuentran en la carpeta:\n") +
                      QDir::toNativeSeparators(carpeta)),
                  !c.hechas.isEmpty())
            << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(datosDe(empresa->ruta()), antes);
        EXPECT_EQ(QDir(QFileInfo(empresa->ruta()).path()).entryList(QDir::Files, QDir::Name), alLado);
        EXPECT_EQ(archivos(), c.hechas);
        for (const QString& f : c.hechas)
            EXPECT_EQ(filasDe(carpeta + QLatin1Char('/') + f, "PRAGMA integrity_check"), QStringList({QStringLiteral("ok")}));
        // A stop is no error: nothing is written to the error log.
        EXPECT_EQ(registroErrores(), QString());
    }
}

// "Detener" pressed as a target is about to be renamed into place, after the
// split's last look at the stop before it: the press is taken, so that target
// is not put in place (its work file goes), those before it stay whole, and
// the split ends stopped, the last target as well.
TEST_F(DivisionTest, DetenerAntesDeRenombrarUnaParteLaDejaFuera) {
    for (int y : {2021, 2022, 2023}) empresa->turno(ana, diaDe(y, 3, 1), m);
    abrir();
    const QStringList antes = datosLimpios();
    const QStringList anyos = {QStringLiteral("HotelSol_2021.kvn"), QStringLiteral("HotelSol_2022.kvn"),
                               QStringLiteral("HotelSol_2023.kvn")};
    for (int vez : {1, 2, 3}) {
        SCOPED_TRACE(vez);
        QDir(carpeta).removeRecursively();
        Respuestas::instancia().limpiar();
        PulsarDetener planificador(-1);
        int n = 0;
        ManejoFicheros::ponerInterruptor([&](const QString& etapa) {
            // The first replace is the company's own compaction.
            if (etapa == QStringLiteral("reemplazo") && ++n == vez + 1) {
                EXPECT_TRUE(planificador.pulsar());
            }
        });
        dividir("mnuDivAnual");
        ManejoFicheros::ponerInterruptor({});
        EXPECT_EQ(planificador.pulsaciones, 1);
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Operación detenida por el usuario.")))
            << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("ha finalizado")));
        EXPECT_EQ(archivos(), anyos.mid(0, vez - 1));
        EXPECT_EQ(datosDe(empresa->ruta()), antes);
        EXPECT_EQ(registroErrores(), QString());
    }
}

// The split runs off the window's thread: while a target is being put in
// place the window's timers keep firing and "Detener" is taken within the
// wait, and the stop leaves the company as it was.
TEST_F(DivisionTest, ElBucleDeEventosSigueDuranteLaDivisionYDetenerActua) {
    for (int y : {2021, 2022, 2023}) {
        const int t = empresa->turno(ana, diaDe(y, 3, 1), partido);
        sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                           "SELECT %1, IdTramo, 'Caja' FROM Tramos WHERE IdTipoDia = %2")
                .arg(t)
                .arg(partido));
        empresa->turno(beto, diaDe(y, 3, 2), m);
    }
    abrir();
    const QStringList antes = datosLimpios();
    for (const char* comando : {"mnuDivAnual", "mnuDivDtos"}) {
        SCOPED_TRACE(comando);
        QDir(carpeta).removeRecursively();
        Respuestas::instancia().limpiar();
        BucleDuranteEtapa planificador(QStringLiteral("division"));
        principal->ejecutarComando(QString::fromLatin1(comando));
        EXPECT_EQ(planificador.pulsaciones(), 1);
        EXPECT_GE(planificador.ticksEnEtapa.load(), 1);
        EXPECT_LT(planificador.esperaMs.load(), 1000);
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Operación detenida por el usuario.")))
            << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(datosDe(empresa->ruta()), antes);
        // The target about to be put in place when "Detener" was pressed
        // went, its work file too; nothing after it was made.
        EXPECT_EQ(archivos().size(), 0) << archivos().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(registroErrores(), QString());
    }
}

// The wait window of a split by departments shows the wait text alone until
// the first department is being made, then that text and the part in the
// making: "(procesando <department>)" or "(procesando tramos sin departamento
// asignado)", nothing else.
TEST_F(DivisionTest, LaEsperaMuestraSoloLaParteQueSeHace) {
    for (int y : {2021, 2022}) {
        const int t = empresa->turno(ana, diaDe(y, 3, 1), partido);
        sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                           "SELECT %1, IdTramo, 'Caja' FROM Tramos WHERE IdTipoDia = %2")
                .arg(t)
                .arg(partido));
        empresa->turno(beto, diaDe(y, 3, 2), m);
    }
    abrir();
    PulsarDetener ventana(-1); // the wait window up; nobody presses
    QStringList vistos;
    ManejoFicheros::ponerInterruptor([&](const QString& etapa) {
        if (etapa != QStringLiteral("detener")) return;
        // What the window shows once it has taken what the work handed over.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                if (FrmEspera* w = FrmEspera::Instancia()) {
                    const QString t = w->LblEspere()->text();
                    if (vistos.isEmpty() || vistos.last() != t) vistos << t;
                }
            },
            Qt::BlockingQueuedConnection);
    });
    dividir("mnuDivDtos");
    ManejoFicheros::ponerInterruptor({});
    const QString espere = QStringLiteral("Por favor, espere mientras se divide la Empresa.");
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_EQ(vistos.first(), espere) << vistos.join(QLatin1Char('|')).toStdString();
    for (const QString& t : vistos)
        EXPECT_TRUE(t == espere || t == espere + QStringLiteral("\n(procesando Caja)") ||
                    t == espere + QStringLiteral("\n(procesando tramos sin departamento asignado)"))
            << t.toStdString();
    EXPECT_TRUE(vistos.contains(espere + QStringLiteral("\n(procesando Caja)")))
        << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("La división de la Empresa ha finalizado.")));
}

// The split never waits for the window's thread: while that thread is held
// up (a long paint, a slow window manager) the work goes on, reports its
// progress and puts its targets in place, and the window shows the last of
// it once free.
TEST_F(DivisionTest, LaDivisionNoEsperaALaVentana) {
    for (int y : {2021, 2022, 2023}) empresa->turno(ana, diaDe(y, 3, 1), m);
    abrir();
    PulsarDetener ventana(-1); // the wait window up; nobody presses
    std::atomic<int> colocadas{0};
    ManejoFicheros::ponerInterruptor([&](const QString& etapa) {
        if (etapa == QStringLiteral("division")) ++colocadas;
    });
    int vistasRetenida = -1; // targets put in place while the window's thread was held
    QTimer retener;
    retener.setInterval(0);
    QObject::connect(&retener, &QTimer::timeout, [&] {
        if (colocadas.load() < 1) return;
        retener.stop();
        QElapsedTimer reloj;
        reloj.start();
        while (colocadas.load() < 3 && reloj.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        vistasRetenida = colocadas.load();
    });
    retener.start();
    dividir("mnuDivAnual");
    ManejoFicheros::ponerInterruptor({});
    EXPECT_EQ(vistasRetenida, 3);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("La división de la Empresa ha finalizado.")))
        << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(archivos(), QStringList({QStringLiteral("HotelSol_2021.kvn"), QStringLiteral("HotelSol_2022.kvn"),
                                       QStringLiteral("HotelSol_2023.kvn")}));
}

} // namespace

namespace {

// The bar of a split: by years, the share of the years made (each year moves
// it once, when its company is in place); by departments, the shifts read
// row by row, then the targets, each from 0 over its own shifts.
TEST_F(DivisionTest, LaBarraSigueLosPasosDeLaDivision) {
    for (int y : {2021, 2022, 2023}) empresa->turno(ana, diaDe(y, 3, 1), m);
    for (int d = 1; d <= 4; ++d) {
        const int t = empresa->turno(beto, diaDe(2022, 4, d), partido);
        if (d <= 2)
            sql(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                               "SELECT %1, IdTramo, 'Caja' FROM Tramos WHERE IdTipoDia = %2")
                    .arg(t)
                    .arg(partido));
    }
    abrir();
    for (const bool porAnyos : {true, false}) {
        QDir(carpeta).removeRecursively();
        PulsarDetener ventana(-1); // the wait window up; nobody presses
        QList<int> barra;
        ManejoFicheros::ponerInterruptor([&](const QString& etapa) {
            if (etapa != QStringLiteral("detener")) return;
            // What the window shows once it has taken what the work handed over.
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    if (FrmEspera* w = FrmEspera::Instancia()) {
                        const int v = w->ProgressBar1()->value();
                        if (barra.isEmpty() || barra.last() != v) barra << v;
                    }
                },
                Qt::BlockingQueuedConnection);
        });
        dividir(porAnyos ? "mnuDivAnual" : "mnuDivDtos");
        ManejoFicheros::ponerInterruptor({});
        ASSERT_FALSE(barra.isEmpty());
        if (porAnyos) {
            // One step a year: 0, 33, 67 (100 comes once the last is in place).
            for (const int v : barra) EXPECT_TRUE(v == 0 || v == 33 || v == 67 || v == 100) << v;
            EXPECT_TRUE(barra.contains(33) && barra.contains(67));
            continue;
        }
        // No share of the run set aside for the reading: no 5 or 35.
        EXPECT_EQ(barra.first(), 0);
        EXPECT_FALSE(barra.contains(5) || barra.contains(35));
    }
}

} // namespace
