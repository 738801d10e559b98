#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "generator/FilaTipoTurno.h"
#include "generator/BarrasGen.h"
#include "generator/GenTurnos.h"
#include "generator/PasoEmpleados.h"
#include "generator/PasoPeriodo.h"
#include "generator/PasoResultado.h"
#include "generator/PasoTipos.h"
#include "outside/CalendarioMes.h"
#include "platform/Statement.h"
#include "shifttypes/DlgTipo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <cmath>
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
    // Steps 1 to 3 for every employee and the first week of 2024, up to
    // the preview.
    void generarSemana() {
        paso1();
        ASSERT_EQ(asistente_->paso(), 2);
        asistente_->paso2()->marcarTodos(0);
        asistente_->Siguiente();
        ASSERT_EQ(asistente_->paso(), 3);
        asistente_->paso3()->desde()->setFecha(LunesAsistente);
        asistente_->paso3()->hasta()->setFecha(LunesAsistente + 6);
        asistente_->Siguiente();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_->paso() == 4; }, 60000))
            << Respuestas::instancia().textos().join('|').toStdString();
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
    ASSERT_NO_FATAL_FAILURE(generarSemana());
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

// Each figure of the side panel draws its chart from the generated week,
// and what the chart shows is what "Tabla datos" shows.
TEST_F(AsistenteGeneracionTest, TheChartsOfTheGeneratedWeekAgreeWithTheTable) {
    ASSERT_NO_FATAL_FAILURE(generarSemana());
    PasoResultado* p = asistente_->paso4();
    QTableWidget* tabla = p->tablaStats();
    tabla->sortItems(0);
    const auto boton = [&](const char* texto) {
        for (QPushButton* b : p->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(texto)) return b;
        return static_cast<QPushButton*>(nullptr);
    };
    struct Entrada {
        const char* rotulo;
        const char* titulo;
        int columna;
    };
    const Entrada entradas[] = {{"Total dias", "Total días", 1},      {"Días festivos", "Días festivos", 2},
                                {"Total horas", "Total horas", 3},    {"Hs festivas", "Horas festivas", 4},
                                {"Hs fest-noct", "Horas festivas nocturnas", 6}, {"Hs nocturnas", "Horas nocturnas", 5}};
    for (const Entrada& e : entradas) {
        SCOPED_TRACE(e.rotulo);
        QPushButton* b = boton(e.rotulo);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(p->graficoVisible());
        const QStringList cifras = p->cifrasGrafico();
        EXPECT_EQ(cifras[0], QString::fromUtf8(e.titulo));
        const GraficoGen::Dibujo& d = p->barras()->dibujo();
        ASSERT_EQ(int(d.pasos.size()), tabla->rowCount());
        const bool horas = e.columna >= 3;
        double maximo = 0, escala = 0;
        for (int r = 0; r < tabla->rowCount(); ++r) {
            maximo = std::max(maximo, tabla->item(r, e.columna)->data(Qt::UserRole).toDouble());
            escala = std::max(escala, tabla->item(r, horas ? 3 : 1)->data(Qt::UserRole).toDouble());
        }
        for (int r = 0; r < tabla->rowCount(); ++r) {
            const double v = tabla->item(r, e.columna)->data(Qt::UserRole).toDouble();
            EXPECT_EQ(d.pasos[std::size_t(r)], escala > 0 ? int(std::lrint(v * 100 / escala)) : 0);
            if (d.pasos[std::size_t(r)] >= 5) {
                EXPECT_EQ(d.rotulos[std::size_t(r)], tabla->item(r, e.columna)->text());
            }
        }
        EXPECT_EQ(cifras[1], GraficoGen::Numero(maximo / (horas ? 60.0 : 1.0), horas ? 1 : 0));
        EXPECT_EQ(GraficoGen::EstadisticaElegida(), QLatin1String(GraficoGen::Entradas()[std::size_t(&e - entradas)].clave));
    }
    // The table is one click away, and the key chosen last stays.
    QTest::mouseClick(boton("Tabla datos"), Qt::LeftButton);
    EXPECT_FALSE(p->graficoVisible());
    EXPECT_EQ(GraficoGen::EstadisticaElegida(), "HsNoct");
}

} // namespace
