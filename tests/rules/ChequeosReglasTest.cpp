#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "platform/KvError.h"
#include "rules/DatosRevision.h"
#include "rules/Revision.h"
#include "rules/clsRegla.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <cmath>

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// January 2024 (Monday 1), worked out by hand:
//  Ana (Madrid): M (08-15, 7 h) Monday 1 to Saturday 6, N (22-06) Monday 8,
//                M Tuesday 9.
//  Beto: D (08-08, 24 h) Wednesday 3, S (08-12 + 12-17) Thursday 4,
//        G (08-12 + 14:05-18, 7 h 55) Friday 5, vacation Monday 8.
//  Carla, joined Monday 15: L (16-24) Monday 15, M Tuesday 16.
//  Dani, left in 2019: no shifts.
class ChequeosReglasTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        empresa.abrirComoConexion();
        ana = empresa.empleado("Ana");
        beto = empresa.empleado("Beto");
        carla = empresa.empleado("Carla", {}, dia(2024, 1, 15));
        empresa.empleado("Dani", {}, dia(2015, 1, 1), dia(2019, 6, 30));
        glbConexion.prepare("UPDATE Empleados SET Ciudad = 'Madrid' WHERE IdEmpleado = ?").bind(1, ana).exec();
        const int m = empresa.tipoTurno("M", {{h(8), h(15)}});
        const int n = empresa.tipoTurno("N", {{h(22), h(6)}});
        const int l = empresa.tipoTurno("L", {{h(16), 0}});
        const int d = empresa.tipoTurno("D", {{h(8), h(8)}});
        const int s = empresa.tipoTurno("S", {{h(8), h(12)}, {h(12), h(17)}});
        const int g = empresa.tipoTurno("G", {{h(8), h(12)}, {h(14, 5), h(18)}});
        for (int i = 1; i <= 6; ++i) empresa.turno(ana, dia(2024, 1, i), m);
        empresa.turno(ana, dia(2024, 1, 8), n);
        empresa.turno(ana, dia(2024, 1, 9), m);
        empresa.turno(beto, dia(2024, 1, 3), d);
        empresa.turno(beto, dia(2024, 1, 4), s);
        empresa.turno(beto, dia(2024, 1, 5), g);
        empresa.turno(beto, dia(2024, 1, 8), 1);
        empresa.turno(carla, dia(2024, 1, 15), l);
        empresa.turno(carla, dia(2024, 1, 16), m);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    EmpresaPrueba empresa;
    int ana = 0, beto = 0, carla = 0;
};

struct Esperada {
    const char* empleado;
    int dia; // of January 2024
    const char* mensaje;
};

struct Caso {
    const char* nombre;
    const char* regla;
    int primero, ultimo; // days of January 2024
    bool contiguos;
    std::vector<Esperada> filas;
};

const Caso kCasos[] = {
    {"max hours in a range, 24 h range", "0;;8;;;;", 1, 31, false,
     {{"Beto", 3, "Más de 8 hs. en un tramo (de 08:00 a 08:00)"}}},
    {"max hours in a contiguous run", "0;;8;;;;", 1, 31, true,
     {{"Beto", 3, "Más de 8 hs. en un tramo"}, {"Beto", 4, "Más de 8 hs. en un tramo"}}},
    {"min hours in a range", "1;;4;;;;", 1, 31, false,
     {{"Beto", 5, "Menos de 4 hs. en un tramo (de 14:05 a 18:00)"}}},
    {"max daily hours, night ranges at 8 h pass", "2;;8;;;;", 1, 31, false,
     {{"Beto", 3, "Más de 8 hs. en un día."}, {"Beto", 4, "Más de 8 hs. en un día."}}},
    {"min daily hours, absences never", "3;;8;;;;", 1, 9, false,
     {{"Ana", 1, "Menos de 8 hs. en un turno."}, {"Ana", 2, "Menos de 8 hs. en un turno."},
      {"Ana", 3, "Menos de 8 hs. en un turno."}, {"Ana", 4, "Menos de 8 hs. en un turno."},
      {"Ana", 5, "Menos de 8 hs. en un turno."}, {"Ana", 6, "Menos de 8 hs. en un turno."},
      {"Ana", 9, "Menos de 8 hs. en un turno."}, {"Beto", 5, "Menos de 8 hs. en un turno."}}},
    {"max weekly hours, week widened from Wednesday", "4;;40;;;;", 3, 3, false,
     {{"Ana", 1, "Más de 40 hs. en la semana del 1/1/24 al 7/1/24"},
      {"Beto", 1, "Más de 40 hs. en la semana del 1/1/24 al 7/1/24"}}},
    {"min weekly hours: a week of vacation only; joining the Monday after, no days in the period", "5;;10;;;;", 1, 14,
     false,
     {{"Beto", 8, "Menos de 10 hs. en la semana del: 8/1/24 al 14/1/24 (no trabaja esa semana)"},
      {"Carla", 1, "No trabaja en todo el periodo considerado (revisión horas mínimas semanales)"}}},
    {"min weekly hours excluding vacation weeks", "5;;10;;;;ExclVac", 1, 14, false,
     {{"Carla", 1, "No trabaja en todo el periodo considerado (revisión horas mínimas semanales)"}}},
    {"min weekly hours, limit 0", "5;;0;;;;", 1, 14, false,
     {{"Carla", 1, "No trabaja en todo el periodo considerado (revisión horas mínimas semanales)"}}},
    {"max monthly hours", "6;;50;;;;", 10, 12, false, {{"Ana", 1, "Más de 50 hs. en enero del 2024"}}},
    {"min monthly hours, employee joining mid-month", "7;;20;;;;", 1, 31, false,
     {{"Carla", 1, "Menos de 20 hs. en enero del 2024 (15 hs.)"}}},
    {"max yearly hours", "8;;56;;;;", 1, 31, false, {{"Ana", 1, "Más de 56 hs. en 2024"}}},
    {"min rest between days, night shift then morning", "10;;12;;;;", 1, 31, false,
     {{"Ana", 8, "2 hs. (menos de 12 hs.) entre el final del turno y el principio del siguiente"},
      {"Beto", 3, "0 hs. (menos de 12 hs.) entre el final del turno y el principio del siguiente"},
      {"Carla", 15, "8 hs. (menos de 12 hs.) entre el final del turno y el principio del siguiente"}}},
    {"max gap between ranges", "11;;2;;;;", 1, 31, false,
     {{"Beto", 5, "Más de 2 hs. entre tramos seguidos (Tipo de Turno \"G\")"}}},
    {"min gap between ranges, touching ranges are no gap", "12;;3;;;;", 1, 31, false,
     {{"Beto", 5, "Menos de 3 hs. entre tramos seguidos (Tipo de Turno \"G\")"}}},
    {"max ranges in a shift", "13;;1;;;;", 1, 31, false,
     {{"Beto", 4, "Turno con más de 1 tramos (Tipo de Turno \"S\")"},
      {"Beto", 5, "Turno con más de 1 tramos (Tipo de Turno \"G\")"}}},
    {"max contiguous runs in a shift", "13;;1;;;;", 1, 31, true,
     {{"Beto", 5, "Turno con más de 1 tramos (Tipo de Turno \"G\")"}}},
    {"max consecutive days, absence ends a run", "14;;5;;;;", 1, 31, false,
     {{"Ana", 1, "Más de 5 días seguidos a partir del 1/1/24"}}},
    {"max days a week", "15;;5;;;;", 1, 31, false,
     {{"Ana", 1, "Más de 5 dias en la semana del 1/1/24 al 7/1/24"}}},
    {"max worked holidays a week, limit 0, Saturday", "16;;0;;;;", 1, 31, false,
     {{"Ana", 1, "Más de 0 dias FESTIVOS en la semana del 1/1/24 al 7/1/24"}}},
    {"max days a month", "17;;7;;;;", 20, 31, false, {{"Ana", 1, "Más de 7 dias en enero del 2024"}}},
    {"max holidays a month is not widened", "18;;0;;;;", 8, 31, false, {}},
    {"max holidays a month", "18;;0;;;;", 1, 31, false,
     {{"Ana", 1, "Más de 0 dias festivos en enero del 2024"}}},
    {"max days a year", "19;;7;;;;", 1, 31, false, {{"Ana", 1, "Más de 7 dias en el año 2024"}}},
    {"max holidays a year", "20;;0;;;;", 1, 31, false, {{"Ana", 1, "Más de 0 dias FESTIVOS en el año 2024"}}},
    {"max hours in any 3 days", "21;3;20;;;;", 1, 31, false,
     {{"Ana", 1, "21 hs. (más de 20 hs.) en el período de 1/1/24 a 3/1/24 (3 días)"},
      {"Ana", 2, "21 hs. (más de 20 hs.) en el período de 2/1/24 a 4/1/24 (3 días)"},
      {"Ana", 3, "21 hs. (más de 20 hs.) en el período de 3/1/24 a 5/1/24 (3 días)"},
      {"Ana", 4, "21 hs. (más de 20 hs.) en el período de 4/1/24 a 6/1/24 (3 días)"},
      {"Beto", 3, "40,91667 hs. (más de 20 hs.) en el período de 3/1/24 a 5/1/24 (3 días)"}}},
    {"work after a special shift; 24 h is not special", "22;;10;;;;", 1, 31, false,
     {{"Ana", 9, "Trabaja un día después de realizar un turno especial"},
      {"Carla", 16, "Trabaja un día después de realizar un turno especial"}}},
    {"uncovered posts without posts", "23;;10;;;;", 1, 31, false, {}},
    {"filter ignores case", "2;;8;Apodo;= ;beto;", 1, 31, false,
     {{"Beto", 3, "Más de 8 hs. en un día."}, {"Beto", 4, "Más de 8 hs. en un día."}}},
    {"filter on a text column", "15;;5;Ciudad;= ;madrid;", 1, 31, false,
     {{"Ana", 1, "Más de 5 dias en la semana del 1/1/24 al 7/1/24"}}},
    {"quote in the criterion is only text", "2;;8;Apodo;= ;x' OR '1'='1;", 1, 31, false, {}},
    {"leaving date filter leaves out employees without one", "22;;10;Cese;> ;1/1/2019;", 1, 31, false, {}},
};

TEST_F(ChequeosReglasTest, EveryKindFindsTheRowsWorkedOutByHand) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        QString error;
        const auto regla = Regla::desdeLinea(QString::fromUtf8(c.regla), &error);
        ASSERT_TRUE(regla) << error.toStdString();
        const ResultadoRevision r = Varios::Revision(glbConexion, {*regla}, dia(2024, 1, c.primero),
                                                     dia(2024, 1, c.ultimo), c.contiguos);
        EXPECT_TRUE(r.errores.isEmpty());
        ASSERT_EQ(r.filas.size(), c.filas.size());
        for (std::size_t i = 0; i < c.filas.size(); ++i) {
            EXPECT_EQ(r.filas[i].empleado.toStdString(), c.filas[i].empleado);
            EXPECT_EQ(r.filas[i].diaNum, dia(2024, 1, c.filas[i].dia));
            EXPECT_EQ(r.filas[i].mensaje.toStdString(), c.filas[i].mensaje);
            EXPECT_EQ(r.filas[i].tipo, regla->tipo);
        }
    }
}

// A rule that cannot be checked ends the review: the rules after it are not
// run and what the rules before it found is not kept.
TEST_F(ChequeosReglasTest, AFailingRuleEndsTheReview) {
    Regla mala;
    mala.tipo = 2;
    mala.valor = 8;
    mala.textoValor = QStringLiteral("abc"); // a limit that is no number
    const Regla buena = *Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr);
    const ResultadoRevision r =
        Varios::Revision(glbConexion, {buena, mala, buena}, dia(2024, 1, 1), dia(2024, 1, 31), false);
    ASSERT_EQ(r.errores.size(), 1);
    EXPECT_TRUE(r.errores[0].startsWith(QStringLiteral("Horas máximas diarias: El valor de la regla no es un número: abc")));
    EXPECT_EQ(r.numeroError, 13);
    EXPECT_TRUE(r.filas.empty());
    EXPECT_EQ(r.total, 0u);
    EXPECT_EQ(r.milisegundos.size(), 2u) << "the third rule is not run";
}

// An employee filter that cannot be applied (a column or an operator off the
// lists, a date criterion that is no date) is logged and left out: the rule
// covers every employee and the review goes on.
TEST_F(ChequeosReglasTest, AFilterThatCannotBeAppliedCoversEveryEmployee) {
    const int turnos = glbConexion.valor("SELECT COUNT(*) FROM Turnos").toInt();
    const Regla base = *Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr);
    const ResultadoRevision todos = Varios::Revision(glbConexion, {base}, dia(2024, 1, 1), dia(2024, 1, 31), false);
    ASSERT_EQ(todos.filas.size(), 2u);
    struct Filtro {
        const char* campo;
        const char* operador;
        const char* criterio;
    } filtros[] = {{"FechaNac", "= ", "no es una fecha"},
                   {"Apodo; DROP TABLE Turnos", "= ", "Beto"},
                   {"Apodo", "LIKE ", "Beto"}};
    for (const Filtro& f : filtros) {
        SCOPED_TRACE(f.campo);
        Regla r = base;
        r.campoEmpl = QString::fromUtf8(f.campo);
        r.opComparacion = QString::fromUtf8(f.operador);
        r.criterio = QString::fromUtf8(f.criterio);
        const ResultadoRevision h =
            Varios::Revision(glbConexion, {r, base}, dia(2024, 1, 1), dia(2024, 1, 31), false);
        EXPECT_TRUE(h.errores.isEmpty());
        ASSERT_EQ(h.filas.size(), 4u) << "both rules ran over every employee";
        EXPECT_EQ(h.filas[0].empleado, todos.filas[0].empleado);
        EXPECT_EQ(h.filas[1].diaNum, todos.filas[1].diaNum);
    }
    EXPECT_EQ(glbConexion.valor("SELECT COUNT(*) FROM Turnos").toInt(), turnos) << "no text reached the SQL";
}

// A period the wrong way round is refused by the setter of its end, with the
// program's own error number.
TEST_F(ChequeosReglasTest, APeriodTheWrongWayRoundIsRefusedByItsEnd) {
    const DatosRevision datos = DatosRevision::cargar(glbConexion, dia(2024, 1, 1), dia(2024, 1, 31));
    clsRegla c(datos, glbConexion);
    try {
        c.periodo(dia(2024, 1, 10), dia(2024, 1, 9));
        FAIL() << "accepted";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), kvObjectError + 520);
        EXPECT_EQ(e.fuente(), QStringLiteral("clsRegla/Let_datFin"));
        EXPECT_EQ(e.descripcion(), QStringLiteral("Fecha final anterior a la fecha inicial"));
    }
}

// A rule whose limit the rules file left empty takes the limit of the rule
// before it, whatever its kind (0 for the first); a kind off the table runs
// nothing.
TEST_F(ChequeosReglasTest, AnEmptyLimitIsTheRuleBeforesAndAnUnknownKindFindsNothing) {
    const auto linea = [](const char* l) { return *Regla::desdeLinea(QString::fromUtf8(l), nullptr); };
    const auto mensajes = [](const ResultadoRevision& r) {
        QStringList m;
        for (const FilaResultado& f : r.filas) m << f.empleado + QChar(u' ') + f.dia + QChar(u' ') + f.mensaje;
        return m;
    };
    const int desde = dia(2024, 1, 1), hasta = dia(2024, 1, 31);
    const ResultadoRevision vacio =
        Varios::Revision(glbConexion, {linea("3;;;;;;")}, desde, hasta, false);
    EXPECT_TRUE(vacio.errores.isEmpty());
    const ResultadoRevision cero = Varios::Revision(glbConexion, {linea("3;;0;;;;")}, desde, hasta, false);
    EXPECT_EQ(mensajes(vacio), mensajes(cero));
    const ResultadoRevision seis =
        Varios::Revision(glbConexion, {linea("2;;6;;;;"), linea("24;;9;;;;"), linea("3;;;;;;")}, desde, hasta, false);
    const ResultadoRevision directa =
        Varios::Revision(glbConexion, {linea("2;;6;;;;"), linea("3;;9;;;;")}, desde, hasta, false);
    EXPECT_TRUE(seis.errores.isEmpty());
    ASSERT_FALSE(directa.filas.empty());
    EXPECT_EQ(mensajes(seis), mensajes(directa));
}

// The percentages a review of one rule shows, each once, in order.
std::vector<int> avances(const Regla& regla, int primero, int ultimo, bool contiguos) {
    std::vector<int> v;
    Varios::Revision(glbConexion, {regla}, primero, ultimo, contiguos, [&v](int p) {
        if (v.empty() || v.back() != p) v.push_back(p);
        return true;
    });
    return v;
}

// The percentages of a walk over n rows, moved at every row, or only at the
// rows whose count before them is a multiple of cada; the review ends at 100.
std::vector<int> porFilas(int n, int cada = 1) {
    std::vector<int> v;
    const auto poner = [&v](double x) {
        const int p = int(std::nearbyint(x));
        if (v.empty() || v.back() != p) v.push_back(p);
    };
    for (int k = 0; k < n; ++k) {
        if (cada == 1)
            poner((k + 1) * 100.0 / n);
        else if (k % cada == 0)
            poner(k * 100.0 / n);
    }
    poner(100);
    return v;
}

// The progress bar moves at each row the check walks, not at each employee:
// the ranges found, the shifts of the offending types, the ranges of the
// shifts read, the overnight ranges, the worked days; the yearly holiday count
// once in 100 worked days.
TEST_F(ChequeosReglasTest, TheProgressFollowsTheRowsOfEachCheck) {
    const struct {
        const char* regla;
        bool contiguos;
        int filas;
        int cada;
    } casos[] = {
        {"1;;8;;;;", false, 12, 1},  // ranges under 8 hours
        {"0;;8;;;;", true, 2, 1},    // the shifts of the types with a run over 8 hours
        {"10;;30;;;;", false, 15, 1}, // every range of the shifts up to the day after
        {"22;;0;;;;", false, 2, 1},  // the ranges that end on the next day
        {"14;;3;;;;", false, 13, 1}, // worked days
        {"15;;3;;;;", false, 13, 1}, // worked days of the whole weeks
        {"20;;0;;;;", false, 13, 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regla);
        const Regla r = *Regla::desdeLinea(QString::fromUtf8(c.regla), nullptr);
        EXPECT_EQ(avances(r, dia(2024, 1, 1), dia(2024, 1, 31), c.contiguos), porFilas(c.filas, c.cada));
    }
    // 250 worked days of Ana in 2024, 255 in all: kind 20 moves at the 1st,
    // the 101st and the 201st.
    Statement tipo = glbConexion.prepare("SELECT IdTipoDia FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
    tipo.bindAll(ana, dia(2024, 1, 1));
    ASSERT_TRUE(tipo.step());
    const int m = tipo.getInt(0);
    {
        Transaction t(glbConexion);
        for (int i = 0; i < 242; ++i) empresa.turno(ana, dia(2024, 2, 1) + i, m);
        t.commit();
    }
    const Regla veinte = *Regla::desdeLinea(QStringLiteral("20;;0;;;;"), nullptr);
    EXPECT_EQ(avances(veinte, dia(2024, 1, 1), dia(2024, 1, 31), false), (std::vector<int>{0, 39, 78, 100}));
    EXPECT_EQ(porFilas(255, 100), (std::vector<int>{0, 39, 78, 100}));
}

TEST_F(ChequeosReglasTest, ReviewCanBeStopped) {
    const Regla buena = *Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr);
    const ResultadoRevision r = Varios::Revision(glbConexion, {buena, buena}, dia(2024, 1, 1),
                                                 dia(2024, 1, 31), false, [](int) { return false; });
    EXPECT_TRUE(r.detenida);
    EXPECT_TRUE(r.filas.empty());
}

} // namespace
