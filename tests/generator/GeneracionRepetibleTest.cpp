// A run of the wizard on a busy machine: opened from the main window's menu,
// two runs on the same input while other threads keep every core busy end
// on the generator's own work budget within a third of the default time
// cap, and give the same schedule, which the company file then holds.

#include "AsistenteDesdeMenu.h"
#include "CargaCpu.h"
#include "core/Globales.h"
#include "generator/FilaTipoTurno.h"
#include "generator/GenTurnos.h"
#include "generator/OpcionesGeneracion.h"
#include "generator/PasoEmpleados.h"
#include "generator/PasoPeriodo.h"
#include "generator/PasoTipos.h"
#include "outside/CalendarioMes.h"
#include "outside/KVAutoGen8.h"
#include "platform/Statement.h"
#include "shifttypes/DlgTipo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int PrimeroEnero = 45292; // Monday 1 January 2024
constexpr int UltimoDia = 13;      // two weeks

class GeneracionRepetibleTest : public AsistenteDesdeMenu {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(abrir({"Ana", "Beto", "Ciro", "Dora", "Eva", "Fede", "Gema", "Hugo", "Inés", "Juan",
                                       "Lola", "Mario", "Nora", "Óscar"}));
    }
    QPushButton* boton(const char* texto) {
        for (QPushButton* b : asistente_->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(texto) && b->isVisible()) return b;
        ADD_FAILURE() << "no button " << texto;
        return nullptr;
    }
    // Runs step 3 with every core kept busy and waits for step 4.
    void generarOcupado() {
        const CargaCpu carga;
        QTest::mouseClick(boton("&Siguiente >"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_ && asistente_->paso() == 4; }, 300000))
            << Respuestas::instancia().textos().join('|').toStdString();
    }
};

TEST_F(GeneracionRepetibleTest, TwoRunsOnABusyMachineEndOnTheirBudgetAndGiveTheSameSchedule) {
    // Step 1: the company's M, six a day, and a new night, three a day,
    // with a day of rest after it.
    PasoTipos* p1 = asistente_->paso1();
    p1->FillTipExist(DlgTipo::PasaTiposAGenTurnos({m_}));
    p1->fila(0)->num()->setText(QStringLiteral("6"));
    p1->NuevoTipo();
    p1->modificaTramoActual({{1320, 1860}});
    p1->fila(1)->nombre()->setText(QStringLiteral("Noche"));
    p1->fila(1)->num()->setText(QStringLiteral("3"));
    p1->fila(1)->descanso()->setText(QStringLiteral("1"));
    QTest::mouseClick(boton("&Siguiente >"), Qt::LeftButton);
    ASSERT_EQ(asistente_->paso(), 2) << Respuestas::instancia().textos().join('|').toStdString();
    // Every employee; two may not work nights, one never on Sundays.
    asistente_->paso2()->marcarTodos(0);
    auto& lista = asistente_->paso2()->lista();
    lista[1].tiposProhib = {false, true};
    lista[4].tiposProhib = {false, true};
    lista[2].diasProhib = 64;
    QTest::mouseClick(boton("&Siguiente >"), Qt::LeftButton);
    ASSERT_EQ(asistente_->paso(), 3) << Respuestas::instancia().textos().join('|').toStdString();
    // Two weeks of January 2024; a third of the wizard's own time cap, so that a run
    // ending on its budget shows a margin of three inside the default.
    PasoPeriodo* p3 = asistente_->paso3();
    p3->desde()->setFecha(PrimeroEnero);
    p3->hasta()->setFecha(PrimeroEnero + UltimoDia);
    EXPECT_EQ(p3->segundos()->value(), OpcionesGen().Segundos);
    p3->segundos()->setValue(OpcionesGen().Segundos / 3);

    ASSERT_NO_FATAL_FAILURE(generarOcupado());
    const InformeGen primero = asistente_->generador()->Informe();
    const std::vector<qint16> primera = asistente_->generacion().matriz;
    EXPECT_FALSE(primero.tiempoAgotado) << primero.segundosTotal << " s";
    EXPECT_GT(primero.rondas, 0);
    EXPECT_GT(primero.iteraciones, 0);
    EXPECT_GT(primero.mejoras, 0);

    QTest::mouseClick(boton("< &Anterior"), Qt::LeftButton);
    ASSERT_EQ(asistente_->paso(), 3);
    ASSERT_NO_FATAL_FAILURE(generarOcupado());
    const InformeGen segundo = asistente_->generador()->Informe();
    EXPECT_FALSE(segundo.tiempoAgotado) << segundo.segundosTotal << " s";
    EXPECT_EQ(segundo.rondas, primero.rondas);
    EXPECT_EQ(segundo.iteraciones, primero.iteraciones);
    EXPECT_EQ(segundo.coste, primero.coste);
    ASSERT_EQ(asistente_->generacion().matriz, primera);

    // Accepted, the company holds that schedule.
    const Generacion g = asistente_->generacion();
    Respuestas::instancia().encolar(Msg::Yes);
    QTest::mouseClick(boton("&Finalizar"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asistente_; }, 10000));
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("excepción")));
    auto s = glbConexion.prepare("SELECT IdEmpleado, Dia FROM Turnos WHERE Dia BETWEEN ? AND ? AND IdTipoDia > 4");
    s.bindAll(PrimeroEnero, PrimeroEnero + UltimoDia);
    std::vector<std::pair<int, int>> escritos;
    while (s.step()) escritos.emplace_back(s.getInt(0), s.getInt(1) - PrimeroEnero);
    std::vector<std::pair<int, int>> generados;
    for (int d = 0; d < g.numDias; ++d)
        for (std::size_t e = 0; e < g.empleados.size(); ++e)
            if (g.valor(d, int(e)) > 0) generados.emplace_back(g.empleados[e], d);
    std::sort(escritos.begin(), escritos.end());
    std::sort(generados.begin(), generados.end());
    EXPECT_EQ(escritos, generados);
}

} // namespace
