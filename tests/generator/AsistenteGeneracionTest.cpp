#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "generator/FilaTipoTurno.h"
#include "generator/GenTurnos.h"
#include "generator/PasoEmpleados.h"
#include "generator/PasoPeriodo.h"
#include "generator/PasoResultado.h"
#include "generator/PasoTipos.h"
#include "outside/CalendarioMes.h"
#include "platform/Statement.h"
#include "shifttypes/DlgTipo.h"

#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int LunesAsistente = 45292; // 1 January 2024

class AsistenteGeneracionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        for (const char* a : {"Ana", "Beto", "Ciro", "Dora"}) ids_.push_back(empresa_.empleado(QString::fromLatin1(a)));
        m_ = empresa_.tipoTurno(QStringLiteral("M"), {{480, 900}}, QStringLiteral("Mañana"));
        empresa_.turno(ids_[0], LunesAsistente + 2, 1); // Ana on holiday on the 3rd
        db_ = &empresa_.abrirComoConexion();
        Fechas::FestivosAMatriz();
        asistente_ = GenTurnos::Abrir();
    }
    void TearDown() override {
        if (asistente_) asistente_->close();
        Respuestas::instancia().limpiar();
    }
    // Step 1 with the company's M (two a day) and a new night type.
    void paso1() {
        PasoTipos* p = asistente_->paso1();
        p->FillTipExist(DlgTipo::PasaTiposAGenTurnos({m_}));
        p->fila(0)->num()->setText(QStringLiteral("2"));
        p->NuevoTipo();
        p->modificaTramoActual({{1320, 1800}});
        p->fila(1)->nombre()->setText(QStringLiteral("Noche"));
        asistente_->Siguiente();
    }
    EmpresaPrueba empresa_;
    Database* db_ = nullptr;
    std::vector<int> ids_;
    int m_ = 0;
    QPointer<GenTurnos> asistente_;
};

TEST_F(AsistenteGeneracionTest, StepTwoKeepsMarksAndRestrictionsWhenGoingBackToStepOne) {
    paso1();
    ASSERT_EQ(asistente_->paso(), 2);
    auto& lista = asistente_->paso2()->lista();
    ASSERT_EQ(lista.size(), 4u);
    lista[1].sel = true;
    lista[1].diasProhib = 64;
    lista[1].tiposProhib = {false, true};
    asistente_->Anterior();
    ASSERT_EQ(asistente_->paso(), 1);
    // The night row moves above M: the restriction follows its type.
    asistente_->paso1()->Baja(0);
    asistente_->Siguiente();
    ASSERT_EQ(asistente_->paso(), 2);
    const auto& vuelta = asistente_->paso2()->lista();
    EXPECT_EQ(vuelta[1].apodo, "Beto");
    EXPECT_TRUE(vuelta[1].sel);
    EXPECT_FALSE(vuelta[0].sel);
    EXPECT_EQ(vuelta[1].diasProhib, 64);
    EXPECT_EQ(vuelta[1].tiposProhib, (std::vector<bool>{true, false}));
}

TEST_F(AsistenteGeneracionTest, ARunIsPreviewedAndWrittenLeavingTheAbsenceAlone) {
    paso1();
    ASSERT_EQ(asistente_->paso(), 2);
    asistente_->paso2()->marcarTodos(0);
    asistente_->Siguiente();
    ASSERT_EQ(asistente_->paso(), 3);
    asistente_->paso3()->desde()->setFecha(LunesAsistente);
    asistente_->paso3()->hasta()->setFecha(LunesAsistente + 6);
    asistente_->Siguiente();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_->paso() == 4; }, 60000)) << Respuestas::instancia().textos().join('|').toStdString();
    const Generacion& g = asistente_->generacion();
    EXPECT_EQ(g.numDias, 7);
    EXPECT_EQ(g.empleados, ids_);
    // The generator leaves Ana's holiday alone.
    EXPECT_LE(g.valor(2, 0), 0);
    // The preview's table shows each employee's figures.
    QTableWidget* tabla = asistente_->paso4()->tablaStats();
    ASSERT_EQ(tabla->rowCount(), 4);
    int dias = 0;
    for (const auto& e : asistente_->paso4()->estadisticas().porEmpleado) dias += e.DiasTot;
    int celdas = 0;
    for (int d = 0; d < g.numDias; ++d)
        for (int e = 0; e < 4; ++e) celdas += g.valor(d, e) > 0;
    EXPECT_EQ(dias, celdas);
    Respuestas::instancia().encolar(Msg::Yes);
    asistente_->Finalizar();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("excepción")));
    auto s = glbConexion.prepare("SELECT count(*) FROM Turnos WHERE IdTipoDia > 4 AND Dia BETWEEN ? AND ?");
    s.bindAll(LunesAsistente, LunesAsistente + 6);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), celdas);
    auto v = glbConexion.prepare("SELECT IdTipoDia FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
    v.bindAll(ids_[0], LunesAsistente + 2);
    ASSERT_TRUE(v.step());
    EXPECT_EQ(v.getInt(0), 1);
    EXPECT_FALSE(v.step());
}

} // namespace
