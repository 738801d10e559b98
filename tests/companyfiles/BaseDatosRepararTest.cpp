// The repair of a company whose pages were overwritten, as a failing disk
// leaves them, through the compaction that finds the damage and offers it.

#include "companyfiles/BaseDatosCompactar.h"
#include "ArchivosEmpresaPrueba.h"
#include "PaginasArbol.h"
#include "platform/Backup.h"
#include "platform/Transaction.h"

#include <QSet>

namespace {

// Every row of a table, column by column, in key order.
QString filas(Database& db, const char* tabla, const char* columnas) {
    return db
        .valor(QStringLiteral("SELECT group_concat(f, ';') FROM (SELECT %2 AS f FROM %1 ORDER BY rowid)")
                   .arg(QLatin1String(tabla), QLatin1String(columnas))
                   .toUtf8()
                   .constData())
        .toString();
}

QSet<qint64> claves(Database& db, const char* tabla) {
    QSet<qint64> r;
    Statement s = db.prepare(QStringLiteral("SELECT rowid FROM %1").arg(QLatin1String(tabla)));
    while (s.step()) r.insert(s.getInt64(0));
    return r;
}

// The compaction of the damaged file, answered Yes to the repair: the
// repaired file is open again and whole; the answer is the repair's report.
QString repararConSi(Database& db) {
    auto& r = Respuestas::instancia();
    r.limpiar();
    r.encolar(Msg::Yes); // repair it
    EXPECT_FALSE(BaseDatos::CompactaDB(db, false));
    EXPECT_EQ(r.mostrados().size(), 2) << r.textos().join(u'|').toStdString();
    const QString informe = r.mostrados().size() == 2 ? r.mostrados()[1].texto : QString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Se ha reparado la empresa"))) << informe.toStdString();
    EXPECT_TRUE(db.abierta() && Backup::integro(db));
    return informe;
}

constexpr const char* kTurnos = "IdTurno || ',' || IdEmpleado || ',' || Dia || ',' || ifnull(IdTipoDia, '-')";
constexpr const char* kDptos = "IdDtoTrabajado || ',' || IdTurno || ',' || IdTramo || ',' || Departamento";

struct Caso {
    const char* nombre;
    // The trees that lose their second leaf page.
    std::vector<const char*> arboles;
    // True when every shift comes back (an intact index holds them whole).
    bool turnosEnteros;
};

class Reparar : public ArchivosEmpresa, public ::testing::WithParamInterface<Caso> {
protected:
    QString ruta;
    void SetUp() override {
        ArchivosEmpresa::SetUp();
        ruta = abrirNueva();
        Transaction t(glbConexion);
        for (int i = 0; i < 20; ++i) empleado(QStringLiteral("Empleado %1").arg(i));
        glbConexion.exec("INSERT INTO TiposDia (TipoDia, Nombre) VALUES ('M', 'Mañana')");
        const qint64 tipo = glbConexion.lastInsertId();
        glbConexion.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, 480, 900)")
            .bind(1, tipo)
            .exec();
        const qint64 tramo = glbConexion.lastInsertId();
        // Day by day, as the grids write them: the shifts of one page of the
        // table are those of a few pages of the day index.
        Statement turno = glbConexion.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
        Statement dpto = glbConexion.prepare(
            "INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)");
        Statement dia = glbConexion.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas, Color) VALUES (?, ?, ?, 0)");
        Statement inci = glbConexion.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, 1)");
        glbConexion.exec("INSERT INTO TipoIncidencia (Nombre) VALUES ('Horas extra')");
        const qint64 tipoInci = glbConexion.lastInsertId();
        for (int d = 0; d < 200; ++d)
            for (int e = 1; e <= 20; ++e) {
                turno.reset();
                turno.bindAll(e, 45000 + d, tipo).exec();
                if (e % 2 == 0) {
                    dpto.reset();
                    dpto.bindAll(glbConexion.lastInsertId(), tramo, QStringLiteral("Sala %1").arg(e % 3)).exec();
                }
                if (e % 5 == 0) {
                    dia.reset();
                    dia.bindAll(e, 45000 + d, QStringLiteral("Nota del día %1").arg(d)).exec();
                    inci.reset();
                    inci.bindAll(glbConexion.lastInsertId(), tipoInci).exec();
                }
            }
        t.commit();
    }
};

// What the repair keeps, what it rebuilds from the indexes, and the count it
// gives of what it could not recover, exact to the row.
TEST_P(Reparar, GuardaCadaFilaLegibleYCuentaExactamenteLasPerdidas) {
    const Caso& caso = GetParam();
    QString turnos, dptos;
    QSet<qint64> dias;
    QList<QPair<qint64, qint64>> incidencias; // (incidence, its day)
    turnos = filas(glbConexion, "Turnos", kTurnos);
    dptos = filas(glbConexion, "DtosTrabajados", kDptos);
    dias = claves(glbConexion, "DiaEmple");
    {
        Statement s = glbConexion.prepare("SELECT IdIncidencias, IdDiaEmple FROM Incidencias");
        while (s.step()) incidencias.append({s.getInt64(0), s.getInt64(1)});
    }
    DesconectarEmpresa();
    int celdasDias = 0;
    for (const char* arbol : caso.arboles) {
        const auto hojas = PaginasArbol::hojas(ruta, QString::fromLatin1(arbol));
        ASSERT_GE(hojas.size(), 3) << arbol;
        ASSERT_TRUE(PaginasArbol::estropear(ruta, hojas[1].pagina));
        if (QLatin1String(arbol) == QLatin1String("DiaEmple")) celdasDias = hojas[1].celdas;
    }
    Database db(ruta);
    const QString informe = repararConSi(db);
    ASSERT_TRUE(db.abierta());
    EXPECT_EQ(filas(db, "DtosTrabajados", kDptos), dptos);
    if (caso.turnosEnteros) {
        EXPECT_EQ(filas(db, "Turnos", kTurnos), turnos);
    }
    if (celdasDias == 0) {
        EXPECT_EQ(claves(db, "DiaEmple"), dias);
        EXPECT_TRUE(informe.contains(QStringLiteral("No se ha perdido ningún registro")))
            << informe.toStdString();
        return;
    }
    // The days of the lost page alone are gone, and with them their
    // incidences (on intact pages, but hanging on nothing).
    const QSet<qint64> quedan = claves(db, "DiaEmple");
    const QSet<qint64> perdidos = QSet<qint64>(dias).subtract(quedan);
    EXPECT_EQ(perdidos.size(), celdasDias);
    int incisPerdidas = 0;
    for (const auto& [inci, dia] : incidencias) incisPerdidas += perdidos.contains(dia) ? 1 : 0;
    ASSERT_GT(incisPerdidas, 0);
    EXPECT_EQ(db.valor("SELECT count(*) FROM Incidencias").toInt(), incidencias.size() - incisPerdidas);
    EXPECT_TRUE(informe.contains(QStringLiteral("  DiaEmple: %1 registros").arg(celdasDias)))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("  Incidencias: %1 registros").arg(incisPerdidas)))
        << informe.toStdString();
    EXPECT_FALSE(informe.contains(QStringLiteral("Turnos:"))) << informe.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Danos, Reparar,
    ::testing::Values(Caso{"PaginaDeTurnos", {"Turnos"}, true},
                      Caso{"PaginasDeTurnosYDeSuIndiceDeDias", {"Turnos", "idxTurnosDia"}, true},
                      Caso{"PaginaDeTurnosYDeUnIndiceQueNoLosCubre", {"Turnos", "idxTurnosTipo"}, true},
                      Caso{"PaginaDeDiasConNotas", {"DiaEmple"}, true},
                      Caso{"SoloUnIndice", {"idxTurnosEmpleDia"}, true}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

} // namespace

namespace {

using RepararEmpleados = ArchivosEmpresa;

// An employee row lost with its page: the employee comes back from the
// intact nickname index (id and nickname), and everything hanging on it, on
// intact pages, stays; the report says which of its data were lost.
TEST_F(RepararEmpleados, UnEmpleadoPerdidoSeRehaceYConservaSusTurnos) {
    const QString ruta = abrirNueva();
    {
        Transaction t(glbConexion);
        Statement emp = glbConexion.prepare(
            "INSERT INTO Empleados (Apodo, Nombre, Observaciones) VALUES (?, ?, ?)");
        for (int e = 1; e <= 120; ++e)
            emp.reset(), emp.bindAll(QStringLiteral("Empleado %1").arg(e), QStringLiteral("Nombre %1").arg(e),
                                     QString(120, QLatin1Char('o'))).exec();
        glbConexion.exec("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) "
                         "SELECT IdEmpleado, 45000 + d.n, 1 FROM Empleados, "
                         "(SELECT 0 AS n UNION SELECT 1 UNION SELECT 2) AS d");
        glbConexion.exec("INSERT INTO Cursos (IdEmpleado, NombreCurso) SELECT IdEmpleado, 'Primeros auxilios' "
                         "FROM Empleados");
        t.commit();
    }
    const QString turnos = filas(glbConexion, "Turnos", kTurnos);
    const QString cursos = filas(glbConexion, "Cursos", "IdCurso || ',' || IdEmpleado");
    DesconectarEmpresa();
    const auto hojas = PaginasArbol::hojas(ruta, QStringLiteral("Empleados"));
    ASSERT_GE(hojas.size(), 3);
    const int perdidos = hojas[1].celdas;
    ASSERT_GT(perdidos, 0);
    ASSERT_TRUE(PaginasArbol::estropear(ruta, hojas[1].pagina));
    Database db(ruta);
    const QString informe = repararConSi(db);
    ASSERT_TRUE(db.abierta());
    // Every employee is there by its id and nickname; the lost ones without the rest.
    EXPECT_EQ(db.valor("SELECT count(*) FROM Empleados").toInt(), 120);
    EXPECT_EQ(db.valor("SELECT count(*) FROM Empleados WHERE Apodo = 'Empleado ' || IdEmpleado").toInt(), 120);
    EXPECT_EQ(db.valor("SELECT count(*) FROM Empleados WHERE Nombre IS NULL").toInt(), perdidos);
    EXPECT_EQ(filas(db, "Turnos", kTurnos), turnos);
    EXPECT_EQ(filas(db, "Cursos", "IdCurso || ',' || IdEmpleado"), cursos);
    EXPECT_TRUE(informe.contains(QStringLiteral("Estos registros se han rehecho con parte de sus datos:")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("  Empleados: %1 registros, sin Dpto, Nombre, ").arg(perdidos)))
        << informe.toStdString();
    EXPECT_FALSE(informe.contains(QStringLiteral("Turnos:"))) << informe.toStdString();
    EXPECT_FALSE(informe.contains(QStringLiteral("Cursos:"))) << informe.toStdString();
}

} // namespace
