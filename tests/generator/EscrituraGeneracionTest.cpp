/*
 * Writes a small generated schedule into a company file and reads the tables back with SQL to see
 * what was replaced, kept or created. The fixture stores four earlier shifts and a seven-day
 * matrix for two employees; each test alters the options or the database before calling Escribir.
 * The cases cover omitted days and absences, a failure that must undo everything, and the progress
 * figures.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "generator/EscrituraGeneracion.h"
#include "platform/Database.h"
#include "platform/Statement.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr int Lunes = 45292; // 1 January 2024

TipoGenerado tipoEscrito(const QString& abrev, FilaTipoGen::Tramos tramos, const QString& nombre = {}) {
    TipoGenerado t;
    t.abrev = abrev;
    t.nombre = nombre;
    t.tramos = std::move(tramos);
    return t;
}

// Every shift of the file as "employee/day/type".
QStringList turnosDe(Database& db) {
    QStringList r;
    // The fixed order lets the tests compare whole lists. Days are given relative to Lunes, so the
    // first day reads 0.
    auto s = db.prepare("SELECT IdEmpleado, Dia, IdTipoDia FROM Turnos ORDER BY IdEmpleado, Dia, IdTipoDia");
    while (s.step()) r << QStringLiteral("%1/%2/%3").arg(s.getInt(0)).arg(s.getInt(1) - Lunes).arg(s.getInt(2));
    return r;
}

// All tests start from the same stored shifts and generation. db_ points to the connection that
// empresa_ hands out by reference.
class EscrituraGeneracionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The apostrophe would end an SQL literal early if the department were pasted into a
        // statement unescaped.
        a_ = empresa_.empleado(QStringLiteral("Ana"), QStringLiteral("Sala d'Or"));
        b_ = empresa_.empleado(QStringLiteral("Beto"));
        m_ = empresa_.tipoTurno(QStringLiteral("M"), {{480, 900}}, QStringLiteral("Mañana"));
        empresa_.turno(a_, Lunes, m_);     // replaced
        empresa_.turno(a_, Lunes + 1, 1);  // a holiday absence, kept
        empresa_.turno(a_, Lunes + 2, m_); // on an omitted day, kept
        empresa_.turno(b_, Lunes + 3, m_); // replaced by nothing
        db_ = &empresa_.abrirComoConexion();
        g_.primerDia = Lunes;
        g_.numDias = 7;
        g_.empleados = {a_, b_};
        // A matrix value is a position in this list counted from 1, and 0 means no shift: day 0
        // holds 1 and 2, so Ana gets M and Beto gets Z. M already exists in the company, so Z is
        // the one type to create. Its range 1320 to 1800 runs from 22:00 to 06:00 of the next day.
        g_.tipos = {tipoEscrito("M", {{480, 900}}), tipoEscrito("Z", {{1320, 1800}}, "Noche Z")};
        //            d0  d1  d2  d3  d4  d5  d6     (A, B per day)
        g_.matriz = {1, 2, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0};
        // With 1, holidays are left alone; the calendar below makes day 2 the holiday.
        g_.omitFest = 1;
        cal_.esFestivo = [](int dia) { return dia == Lunes + 2; };
        cal_.esDescansoSemanal = [](int) { return false; };
    }
    // Gives 0 when no type has the abbreviation, so the check that Z's id is above 4 also fails if
    // Z was not written.
    int idDe(const QString& abrev) {
        auto s = db_->prepare("SELECT IdTipoDia FROM TiposDia WHERE TipoDia = ?");
        s.bind(1, abrev);
        return s.step() ? s.getInt(0) : 0;
    }
    EmpresaPrueba empresa_;
    Database* db_ = nullptr;
    int a_ = 0, b_ = 0, m_ = 0;
    Generacion g_;
    CalendarioGen cal_;
};

TEST_F(EscrituraGeneracionTest, KeepsOmittedDaysAndAbsencesAndWritesTheRest) {
    const auto r = EscrituraGeneracion::Escribir(*db_, g_, cal_, true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.saltados, 2); // the absence and the omitted day
    EXPECT_EQ(r.tiposCreados, 1);
    const int z = idDe("Z");
    ASSERT_GT(z, 4);
    // Ana has the new M on day 0, her absence on day 1, the stored M on day 2 and Z on day 3. Beto
    // has Z on day 0, and his old shift on day 3 is gone because the matrix holds 0 there.
    EXPECT_EQ(turnosDe(*db_), (QStringList{QStringLiteral("%1/0/%2").arg(a_).arg(m_), QStringLiteral("%1/1/1").arg(a_),
                                         QStringLiteral("%1/2/%2").arg(a_).arg(m_),
                                         QStringLiteral("%1/3/%2").arg(a_).arg(z),
                                         QStringLiteral("%1/0/%2").arg(b_).arg(z)}));
    // The new type keeps its ranges (an end past midnight stored as its time).
    auto t = db_->prepare("SELECT Desde, Hasta FROM Tramos WHERE IdTipoDia = ?");
    t.bind(1, z);
    ASSERT_TRUE(t.step());
    EXPECT_EQ(t.getInt(0), 1320);
    // 1800 - 1440 = 360, which is 06:00.
    EXPECT_EQ(t.getInt(1), 360);
    auto n = db_->prepare("SELECT Nombre FROM TiposDia WHERE IdTipoDia = ?");
    n.bind(1, z);
    ASSERT_TRUE(n.step());
    EXPECT_EQ(n.getText(0), "Noche Z");
    // Departments: Ana's two new shifts, one range each, the name as stored;
    // Beto has none.
    auto d = db_->prepare("SELECT t.IdEmpleado, d.Departamento FROM DtosTrabajados d JOIN Turnos t "
                          "ON t.IdTurno = d.IdTurno ORDER BY t.Dia");
    QStringList dptos;
    while (d.step()) dptos << QString::number(d.getInt(0)) + QLatin1Char(':') + d.getText(1);
    EXPECT_EQ(dptos, (QStringList{QStringLiteral("%1:Sala d'Or").arg(a_), QStringLiteral("%1:Sala d'Or").arg(a_)}));
}

TEST_F(EscrituraGeneracionTest, IgnoringAbsencesReplacesThemToo) {
    // With these two values neither the absence nor the holiday protects a day: the skipped count
    // falls from 2 to 0, and Ana's day 1 changes from type 1 to M.
    g_.modoVacs = 3;
    g_.omitFest = 0;
    const auto r = EscrituraGeneracion::Escribir(*db_, g_, cal_, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.saltados, 0);
    const int z = idDe("Z");
    EXPECT_EQ(turnosDe(*db_), (QStringList{QStringLiteral("%1/0/%2").arg(a_).arg(m_),
                                         QStringLiteral("%1/1/%2").arg(a_).arg(m_),
                                         QStringLiteral("%1/2/%2").arg(a_).arg(m_),
                                         QStringLiteral("%1/3/%2").arg(a_).arg(z),
                                         QStringLiteral("%1/0/%2").arg(b_).arg(z)}));
}

TEST_F(EscrituraGeneracionTest, AFailureMidwayLeavesTheFileAsItWas) {
    const QStringList antes = turnosDe(*db_);
    const int tiposAntes = db_->valor("SELECT count(*) FROM TiposDia").toInt();
    // The one generated shift on this day is Ana's Z, a type the file lacked, so the type count
    // checked below shows whether its creation was undone too.
    db_->exec(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON Turnos WHEN NEW.Dia = %1 "
                             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                  .arg(Lunes + 3));
    const auto r = EscrituraGeneracion::Escribir(*db_, g_, cal_, true);
    db_->exec("DROP TRIGGER falla");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("disco lleno"))) << r.error.toStdString();
    EXPECT_EQ(turnosDe(*db_), antes);
    EXPECT_EQ(db_->valor("SELECT count(*) FROM TiposDia").toInt(), tiposAntes);
    EXPECT_EQ(db_->valor("SELECT count(*) FROM DtosTrabajados").toInt(), 0);
    // A transaction left open would take in whatever is done next on this connection.
    EXPECT_FALSE(db_->enTransaccion());
}

TEST_F(EscrituraGeneracionTest, ProgressRoundsHalvesToEven) {
    std::vector<int> vistos;
    g_.numDias = 3;
    // The matrix holds one value per day and employee, 3 x 2 = 6, so it has to shrink along with
    // numDias.
    g_.matriz.resize(6);
    ASSERT_TRUE(EscrituraGeneracion::Escribir(*db_, g_, cal_, false, [&](int p) { vistos.push_back(p); }).ok);
    // One call per day with the share already done: 0, 1 of 3 and 2 of 3. No call reports 100.
    EXPECT_EQ(vistos, (std::vector<int>{0, 33, 67}));
    // 1 of 8 is 12.5 and goes down to the even 12; 7 of 8 is 87.5 and goes up to the even 88.
    EXPECT_EQ(PorcentajePar(1, 8), 12);
    EXPECT_EQ(PorcentajePar(7, 8), 88);
}

} // namespace
