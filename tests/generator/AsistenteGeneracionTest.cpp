#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "generator/FilaTipoTurno.h"
#include "generator/BarrasGen.h"
#include "generator/EntradaPanelGen.h"
#include "generator/GenTurnos.h"
#include "generator/GraficoGen.h"
#include "generator/PasoEmpleados.h"
#include "generator/CajaOffset.h"
#include "generator/PasoPeriodo.h"
#include "generator/PasoResultado.h"
#include "generator/DialogosOpcionesGen.h"
#include "generator/PasoTipos.h"
#include "generator/VentanaGraficoGen.h"
#include "generator/VentanaTablaGen.h"
#include "outside/KVAutoGen8.h"
#include "outside/KVHor.h"
#include "outside/CalendarioMes.h"
#include "platform/Statement.h"
#include "shifttypes/DlgTipo.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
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
    asistente_->paso4()->mostrarTabla(true);
    QTableWidget* tabla = asistente_->paso4()->tablaStats();
    ASSERT_NE(tabla, nullptr);
    ASSERT_EQ(tabla->rowCount(), 4);
    asistente_->paso4()->mostrarTabla(false);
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

// A click in the staff or the rest box of a step-1 row selects its text,
// so that typing replaces it.
TEST_F(AsistenteGeneracionTest, StaffAndRestBoxesSelectTheirTextOnFocus) {
    PasoTipos* p = asistente_->paso1();
    p->FillTipExist(DlgTipo::PasaTiposAGenTurnos({m_}));
    asistente_->show();
    asistente_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(asistente_));
    p->fila(0)->num()->setText(QStringLiteral("12"));
    for (QLineEdit* caja : {p->fila(0)->num(), p->fila(0)->descanso()}) {
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(2, caja->height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return caja->hasSelectedText(); }, 2000)) << caja->text().toStdString();
        EXPECT_EQ(caja->selectedText(), caja->text());
    }
}

// The period step refuses a calendar without a chosen day and a first day
// that is not before the last, each with its own message.
TEST_F(AsistenteGeneracionTest, ThePeriodStepNamesWhatIsWrongWithTheDates) {
    struct Caso {
        int desde;
        int hasta;
        const char* mensaje;
    };
    const Caso casos[] = {{0, LunesAsistente + 6, "Alguna de las fechas Desde o Hasta son incorrectas."},
                          {LunesAsistente, 0, "Alguna de las fechas Desde o Hasta son incorrectas."},
                          {LunesAsistente + 6, LunesAsistente + 6,
                           "El campo \"Desde\" no puede ser igual o posterior al campo \"Hasta\"."}};
    paso1();
    asistente_->paso2()->marcarTodos(0);
    asistente_->Siguiente();
    ASSERT_EQ(asistente_->paso(), 3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        Respuestas::instancia().limpiar();
        PasoPeriodo* p3 = asistente_->paso3();
        for (auto [cal, fecha] : {std::pair{p3->desde(), c.desde}, std::pair{p3->hasta(), c.hasta}}) {
            cal->setFecha(fecha ? fecha : LunesAsistente);
            if (!fecha) cal->setDia(0);
        }
        asistente_->Siguiente();
        EXPECT_EQ(asistente_->paso(), 3);
        EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
}

// The offset box takes the number typed in as it is; only its arrows stop
// at the most the kind of generation allows.
TEST_F(AsistenteGeneracionTest, TheOffsetBoxTakesWhatIsTypedAndItsArrowsStopAtTheKindsMaximum) {
    paso1();
    asistente_->paso2()->marcarTodos(0);
    asistente_->Siguiente();
    ASSERT_EQ(asistente_->paso(), 3);
    CajaOffset* caja = asistente_->paso3()->offset();
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caja, QStringLiteral("5"));
    QTest::keyClick(caja, Qt::Key_Tab);
    EXPECT_EQ(caja->value(), 5);
    EXPECT_EQ(asistente_->paso3()->opciones().Offset, 5);
    caja->setValue(1);
    for (int i = 0; i < 20; ++i) caja->stepUp();
    EXPECT_EQ(caja->value(), caja->maximoFlechas());
    for (int i = 0; i < 20; ++i) caja->stepDown();
    EXPECT_EQ(caja->value(), 1);
}

// The company's M (08:00-15:00) and N (22:00-07:00) in step 1, M asking
// for three employees and N for the fourth with a day of rest after it, every
// employee chosen, and the two weeks from Monday 1 January 2024 with the
// given omit setting, chosen through its caption's own dialog.
class AsistenteConservadosTest : public AsistenteGeneracionTest {
protected:
    void SetUp() override {
        AsistenteGeneracionTest::SetUp();
        n_ = empresa_.tipoTurno(QStringLiteral("N"), {{1320, 1860}}, QStringLiteral("Noche"));
        prohibDiaSig_ = glbOpciones.prohibDiaSig;
    }
    void TearDown() override {
        glbOpciones.prohibDiaSig = prohibDiaSig_;
        AsistenteGeneracionTest::TearDown();
    }
    void generarDosSemanas(int omitFest) {
        PasoTipos* p = asistente_->paso1();
        p->FillTipExist(DlgTipo::PasaTiposAGenTurnos({m_, n_}));
        p->fila(0)->num()->setText(QStringLiteral("3"));
        p->fila(1)->num()->setText(QStringLiteral("1"));
        p->fila(1)->descanso()->setText(QStringLiteral("1"));
        asistente_->Siguiente();
        ASSERT_EQ(asistente_->paso(), 2) << Respuestas::instancia().textos().join('|').toStdString();
        asistente_->paso2()->marcarTodos(0);
        asistente_->Siguiente();
        ASSERT_EQ(asistente_->paso(), 3) << Respuestas::instancia().textos().join('|').toStdString();
        PasoPeriodo* p3 = asistente_->paso3();
        p3->desde()->setFecha(LunesAsistente);
        p3->hasta()->setFecha(LunesAsistente + 13);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<DlgOpcionGen*>(QApplication::activeModalWidget());
            if (!dlg) return;
            visto = true;
            dlg->lista()->setCurrentIndex(omitFest);
            dlg->Aceptar();
        });
        QTest::mouseClick(p3->titulo(1), Qt::LeftButton);
        ASSERT_TRUE(visto) << "the caption opens the omit dialog";
        ASSERT_EQ(p3->opciones().OmitFest, omitFest);
        asistente_->Siguiente();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_->paso() == 4; }, 60000))
            << Respuestas::instancia().textos().join('|').toStdString();
    }
    int valorAna(int dia) const { return asistente_->generacion().valor(dia - LunesAsistente, 0); }
    int n_ = 0;
    bool prohibDiaSig_ = false;
};

// Ana's night of Sunday 7 January stays (the weekly rest days are left
// alone): N asks a day of rest, so the generated Monday after it is free,
// though the posts ask for every employee. Beto, with nothing kept, works it.
TEST_F(AsistenteConservadosTest, AKeptNightOnAnOmittedDayIsFollowedByAFreeDay) {
    empresa_.turno(ids_[0], LunesAsistente + 6, n_);
    ASSERT_NO_FATAL_FAILURE(generarDosSemanas(3));
    EXPECT_LE(valorAna(LunesAsistente + 7), 0);
    EXPECT_GT(asistente_->generacion().valor(7, 1), 0);
    ASSERT_NE(asistente_->generador(), nullptr);
    EXPECT_TRUE(asistente_->generador()->Informe().reglasComprobadas);
    // Written back, the night stays and Monday has no shift of Ana's.
    Respuestas::instancia().encolar(Msg::Yes);
    asistente_->Finalizar();
    QCoreApplication::processEvents();
    auto s = glbConexion.prepare("SELECT Dia, IdTipoDia FROM Turnos WHERE IdEmpleado = ? AND Dia BETWEEN ? AND ? "
                                 "ORDER BY Dia");
    s.bindAll(ids_[0], LunesAsistente + 6, LunesAsistente + 7);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), LunesAsistente + 6);
    EXPECT_EQ(s.getInt(1), n_);
    EXPECT_FALSE(s.step());
}

// A shift ending at 24:00 on the day before the period does not run past
// midnight: with no work allowed after one that does, Ana still works on
// 1 January. A shift that does run past midnight leaves the day open.
TEST_F(AsistenteConservadosTest, AShiftEndingAtMidnightTheDayBeforeLeavesDayOneOpen) {
    glbOpciones.prohibDiaSig = true;
    const int hasta24 = empresa_.tipoTurno(QStringLiteral("T24"), {{960, 1440}}, QStringLiteral("Tarde"));
    empresa_.turno(ids_[0], LunesAsistente - 1, hasta24);
    empresa_.turno(ids_[1], LunesAsistente - 1, n_);
    ASSERT_NO_FATAL_FAILURE(generarDosSemanas(0));
    EXPECT_GT(valorAna(LunesAsistente), 0);
    EXPECT_LE(asistente_->generacion().valor(0, 1), 0);
}

// Pressing "Siguiente" twice on the same input gives the same schedule, and
// the time cap chosen in step 3 reaches the generator.
TEST_F(AsistenteConservadosTest, TwoRunsOnTheSameInputGiveTheSameSchedule) {
    ASSERT_NO_FATAL_FAILURE(generarDosSemanas(0));
    const std::vector<qint16> primera = asistente_->generacion().matriz;
    EXPECT_EQ(asistente_->generador()->LimiteSegundos(), 60);
    EXPECT_FALSE(asistente_->generador()->Informe().tiempoAgotado);
    asistente_->Anterior();
    ASSERT_EQ(asistente_->paso(), 3);
    asistente_->paso3()->segundos()->setValue(30);
    asistente_->Siguiente();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_->paso() == 4; }, 60000));
    EXPECT_EQ(asistente_->generador()->LimiteSegundos(), 30);
    EXPECT_EQ(asistente_->generacion().matriz, primera);
}

// Each figure of the side panel draws its chart from the generated week,
// and what the chart shows is what "Tabla datos" shows.
TEST_F(AsistenteGeneracionTest, TheChartsOfTheGeneratedWeekAgreeWithTheTable) {
    ASSERT_NO_FATAL_FAILURE(generarSemana());
    PasoResultado* p = asistente_->paso4();
    p->mostrarTabla(true);
    QTableWidget* tabla = p->tablaStats();
    ASSERT_NE(tabla, nullptr);
    tabla->sortItems(0);
    // The table's own panel leads to the chart; the table waits hidden.
    QTest::mouseClick(p->ventanaTabla()->entradas()[1], Qt::LeftButton);
    ASSERT_EQ(p->pagina(), PasoResultado::Grafico);
    EXPECT_FALSE(p->ventanaTabla()->isVisible());
    VentanaGraficoGen* g = p->ventanaGrafico();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(asistente_->isVisible());
    const auto boton = [&](const char* texto) {
        for (QPushButton* b : g->findChildren<QPushButton*>())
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
        // Drawn at once in the same window, which stays in front.
        ASSERT_EQ(p->ventanaGrafico(), g);
        ASSERT_EQ(p->pagina(), PasoResultado::Grafico);
        const QStringList cifras = g->cifras();
        EXPECT_EQ(cifras[0], QString::fromUtf8(e.titulo));
        EXPECT_EQ(g->findChild<QLabel*>("LblModo")->text(), QString::fromUtf8(e.titulo));
        const GraficoGen::Dibujo& d = g->barras()->dibujo();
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
    // In the chart every entry of the side panel has its picture, shown only
    // while the entry is highlighted.
    for (EntradaPanelGen* b : g->entradas()) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_FALSE(b->iconoVisible());
    }
    // The table is one click away, and the key chosen last stays.
    QTest::mouseClick(boton("Tabla datos"), Qt::LeftButton);
    EXPECT_EQ(p->pagina(), PasoResultado::Tabla);
    EXPECT_EQ(p->tablaStats(), tabla);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(GraficoGen::EstadisticaElegida(), "HsNoct");
    // Back to the chart, which is the same window; its "Volver" leaves both
    // windows for the preview.
    QTest::mouseClick(p->ventanaTabla()->entradas()[2], Qt::LeftButton);
    ASSERT_EQ(p->pagina(), PasoResultado::Grafico);
    EXPECT_EQ(p->ventanaGrafico(), g);
    EXPECT_EQ(g->cifras().value(0), QStringLiteral("Días festivos"));
    QTest::mouseClick(g->findChild<QPushButton*>(QStringLiteral("cmdVolver")), Qt::LeftButton);
    EXPECT_EQ(p->pagina(), PasoResultado::Rejilla);
    EXPECT_EQ(p->ventanaTabla(), nullptr);
    EXPECT_EQ(p->ventanaGrafico(), nullptr);
    EXPECT_TRUE(asistente_->isVisible());
    EXPECT_EQ(asistente_->paso(), 4);
    // Esc in the chart ends the whole wizard; nothing is written.
    QTest::mouseClick(p->entradas()[1], Qt::LeftButton);
    ASSERT_NE(p->ventanaGrafico(), nullptr);
    QTest::keyClick(p->ventanaGrafico()->barras(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_.isNull(); }, 5000));
    auto s = glbConexion.prepare("SELECT count(*) FROM Turnos WHERE IdTipoDia > 4");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), 0);
}

} // namespace

namespace {

// Step 4 opens with its details empty, whatever cell the grid makes current
// by itself; the user's click fills them. The side panel has seven entries
// whose icons show while highlighted, "Tabla datos" always in the table;
// the table's buttons are pale violet.
TEST_F(AsistenteGeneracionTest, TheResultWaitsForTheUsersCellAndThePanelHighlights) {
    ASSERT_NO_FATAL_FAILURE(generarSemana());
    PasoResultado* p = asistente_->paso4();
    const auto detalles = [&] {
        QStringList t;
        for (const char* n : {"lblFecha", "LblApodo", "lblTipo", "lblHor"}) {
            auto* l = p->findChild<QLabel*>(QLatin1String(n));
            t << (l ? l->text() : QStringLiteral("?"));
        }
        return t;
    };
    auto* barra = p->findChild<KVHor*>(QStringLiteral("KVHor1"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(detalles(), (QStringList{"", "", "", ""}));
    // The grid gets the focus: it makes a cell current on its own.
    QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(p->rejilla(), &foco);
    EXPECT_TRUE(p->rejilla()->currentIndex().isValid());
    EXPECT_EQ(detalles(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(barra->NumTramos(), 0);
    // The user's click on Beto's Monday, then on Ana's.
    const Generacion& g = asistente_->generacion();
    for (int fila : {1, 0}) {
        const QModelIndex i = p->rejilla()->model()->index(fila, 0);
        p->rejilla()->scrollTo(i);
        QTest::mouseClick(p->rejilla()->viewport(), Qt::LeftButton, {}, p->rejilla()->visualRect(i).center());
        const QStringList d = detalles();
        EXPECT_EQ(d[0], QLocale().toString(QDate(2024, 1, 1), QLocale::LongFormat));
        EXPECT_EQ(d[1], fila ? QStringLiteral("Beto") : QStringLiteral("Ana"));
        EXPECT_EQ(!d[2].isEmpty(), g.valor(0, fila) > 0);
    }

    QStringList textos;
    for (EntradaPanelGen* e : p->entradas()) textos << e->text();
    EXPECT_EQ(textos, (QStringList{"Tabla datos", "Total dias", "Días festivos", "Total horas", "Hs festivas",
                                   "Hs fest-noct", "Hs nocturnas"}));
    QStringList todos;
    for (QPushButton* b : p->findChildren<QPushButton*>()) todos << b->text();
    EXPECT_FALSE(todos.contains(QStringLiteral("Resultado")));
    for (EntradaPanelGen* e : p->entradas()) {
        SCOPED_TRACE(e->text().toStdString());
        EXPECT_FALSE(e->iconoVisible());
        QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(e, &entra);
        EXPECT_TRUE(e->iconoVisible());
        EXPECT_TRUE(e->styleSheet().contains(QStringLiteral("underline")));
        QEvent sale(QEvent::Leave);
        QCoreApplication::sendEvent(e, &sale);
        EXPECT_FALSE(e->iconoVisible());
    }

    const auto boton = [&](QWidget* raiz, const QString& texto) {
        for (QPushButton* b : raiz->findChildren<QPushButton*>())
            if (b->text() == texto && b->isVisibleTo(raiz)) return b;
        return static_cast<QPushButton*>(nullptr);
    };
    const QColor violeta(244, 229, 255);
    QPushButton* fin = boton(asistente_, QStringLiteral("&Finalizar"));
    ASSERT_NE(fin, nullptr);
    EXPECT_NE(fin->palette().color(QPalette::Button), violeta);
    QTest::mouseClick(p->entradas().first(), Qt::LeftButton);
    ASSERT_EQ(p->pagina(), PasoResultado::Tabla);
    VentanaTablaGen* tabla = p->ventanaTabla();
    EXPECT_TRUE(tabla->entradas()[0]->iconoVisible());
    EXPECT_FALSE(tabla->entradas()[1]->iconoVisible());
    for (const char* t : {"&Cancelar", "< &Volver", "&Finalizar"}) {
        SCOPED_TRACE(t);
        QPushButton* b = boton(tabla, QString::fromUtf8(t));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->palette().color(QPalette::Button), violeta);
    }
    QTest::mouseClick(boton(tabla, QStringLiteral("< &Volver")), Qt::LeftButton);
    ASSERT_EQ(p->pagina(), PasoResultado::Rejilla);
    EXPECT_FALSE(p->entradas()[0]->iconoVisible());
    EXPECT_NE(fin->palette().color(QPalette::Button), violeta);
}

// Step 4's statistics table and chart: "Volver" leads back to the preview
// and the legend names it; "Finalizar" asks with the question icon, the
// line broken after "sobreescribiendo". Answered No, nothing is written.
TEST_F(AsistenteGeneracionTest, FinalizarFromTheTableAndTheChart) {
    ASSERT_NO_FATAL_FAILURE(generarSemana());
    PasoResultado* p4 = asistente_->paso4();
    // The window in front: the statistics window while it shows, else the
    // wizard.
    const auto frente = [&]() -> QWidget* {
        if (p4->pagina() == PasoResultado::Tabla) return p4->ventanaTabla();
        if (p4->pagina() == PasoResultado::Grafico) return p4->ventanaGrafico();
        return asistente_;
    };
    const auto boton = [&](const char* prefijo) -> QPushButton* {
        for (QPushButton* b : frente()->findChildren<QPushButton*>())
            if (b->text().startsWith(QLatin1String(prefijo))) return b;
        return nullptr;
    };
    const auto leyenda = [&] {
        for (QLabel* l : frente()->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("Aún no se han"))) return l->text();
        return QString();
    };
    struct Caso {
        const char* pagina;
        std::function<void()> mostrar;
        const char* atras;
        const char* enLeyenda;
        const char* corte; // the first line ends with this
        int icono;
    };
    const Caso casos[] = {
        {"preview", [&] { p4->mostrarTabla(false); }, "< &Anterior", "pulse \"Anterior\"", "base de datos,", Msg::Information},
        {"table", [&] { p4->mostrarTabla(true); }, "< &Volver", "pulse \"Volver\"", "sobreescribiendo  ", Msg::Question},
        {"chart", [&] { p4->mostrarGrafico(QStringLiteral("TotDias")); }, "< &Volver", "pulse \"Volver\"",
         "sobreescribiendo  ", Msg::Question},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagina);
        c.mostrar();
        ASSERT_NE(boton("< &"), nullptr);
        EXPECT_EQ(boton("< &")->text(), QString::fromUtf8(c.atras));
        EXPECT_TRUE(leyenda().contains(QString::fromUtf8(c.enLeyenda))) << leyenda().toStdString();
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(Msg::No);
        QTest::mouseClick(boton("&Finalizar"), Qt::LeftButton);
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
        const MensajeSolicitud& m = Respuestas::instancia().mostrados().front();
        EXPECT_EQ(m.texto.section(u'\n', 0, 0),
                  QStringLiteral("Los turnos generados están listos para grabarse en la base de datos,") +
                      (c.icono == Msg::Question ? QStringLiteral(" sobreescribiendo  ") : QString()));
        EXPECT_TRUE(m.texto.section(u'\n', 0, 0).endsWith(QString::fromUtf8(c.corte)));
        EXPECT_EQ(m.estilo & 0x70, c.icono); // the icon bits
        EXPECT_EQ(asistente_->paso(), 4);
    }
    // From the table "Volver" goes back to the preview, not to step 3.
    p4->mostrarTabla(true);
    ASSERT_EQ(p4->pagina(), PasoResultado::Tabla);
    QTest::mouseClick(boton("< &"), Qt::LeftButton);
    EXPECT_EQ(asistente_->paso(), 4);
    EXPECT_EQ(p4->pagina(), PasoResultado::Rejilla);
    EXPECT_EQ(boton("< &")->text(), QStringLiteral("< &Anterior"));
    auto s = glbConexion.prepare("SELECT count(*) FROM Turnos WHERE IdTipoDia > 4");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), 0);
}

} // namespace

namespace {

// The statistics table sorts as its window does: the names flip their
// direction at each click on "Empleado"; the six number columns share one
// flag, so "Hs Tot" sorts ascending and "Dias Fest" after it descending. The
// table carries its window's caption, and its own "Tabla datos" goes on to
// the chart chosen last.
TEST_F(AsistenteGeneracionTest, TheStatisticsTableSortsAndLeadsToTheChart) {
    ASSERT_NO_FATAL_FAILURE(generarSemana());
    PasoResultado* p = asistente_->paso4();
    // An entry of the side panel of the window in front.
    const auto entrada = [&](const char* texto) {
        QWidget* frente = p->pagina() == PasoResultado::Grafico ? static_cast<QWidget*>(p->ventanaGrafico())
                          : p->pagina() == PasoResultado::Tabla ? static_cast<QWidget*>(p->ventanaTabla())
                                                                : static_cast<QWidget*>(p);
        for (EntradaPanelGen* b : frente->findChildren<EntradaPanelGen*>())
            if (b->text() == QString::fromUtf8(texto)) return b;
        return static_cast<EntradaPanelGen*>(nullptr);
    };
    ASSERT_NE(entrada("Total horas"), nullptr);
    QTest::mouseClick(entrada("Total horas"), Qt::LeftButton);
    ASSERT_TRUE(p->graficoVisible());
    QTest::mouseClick(entrada("Tabla datos"), Qt::LeftButton);
    ASSERT_EQ(p->pagina(), PasoResultado::Tabla);
    EXPECT_EQ(p->ventanaTabla()->windowTitle(),
              QStringLiteral("Kavrelo. Generación automática de cuadrantes. Estadisticas."));

    QTableWidget* tabla = p->tablaStats();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p->ventanaTabla()));
    QHeaderView* cab = tabla->horizontalHeader();
    const auto columna = [&](int c) {
        std::vector<double> v;
        for (int r = 0; r < tabla->rowCount(); ++r)
            v.push_back(c == 0 ? 0 : tabla->item(r, c)->data(Qt::UserRole).toDouble());
        return v;
    };
    const auto nombres = [&] {
        QStringList v;
        for (int r = 0; r < tabla->rowCount(); ++r) v << tabla->item(r, 0)->text();
        return v;
    };
    struct Clic {
        const char* cabecera;
        Qt::SortOrder orden;
    };
    const Clic clics[] = {{"Hs Tot", Qt::AscendingOrder},   {"Dias Fest", Qt::DescendingOrder},
                          {"Hs Tot", Qt::AscendingOrder},   {"Hs Tot", Qt::DescendingOrder},
                          {"Empleado", Qt::AscendingOrder}, {"Empleado", Qt::DescendingOrder}};
    for (const Clic& c : clics) {
        SCOPED_TRACE(c.cabecera);
        int col = -1;
        for (int i = 0; i < tabla->columnCount(); ++i)
            if (tabla->horizontalHeaderItem(i)->text() == QLatin1String(c.cabecera)) col = i;
        ASSERT_GE(col, 0);
        QTest::mouseClick(cab->viewport(), Qt::LeftButton, {},
                          QPoint(cab->sectionViewportPosition(col) + cab->sectionSize(col) / 2, cab->height() / 2));
        EXPECT_EQ(cab->sortIndicatorSection(), col);
        EXPECT_EQ(cab->sortIndicatorOrder(), c.orden);
        if (col == 0) {
            QStringList esperado = nombres();
            std::sort(esperado.begin(), esperado.end());
            if (c.orden == Qt::DescendingOrder) std::reverse(esperado.begin(), esperado.end());
            EXPECT_EQ(nombres(), esperado);
        } else {
            const std::vector<double> v = columna(col);
            if (c.orden == Qt::AscendingOrder) {
                EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
            } else {
                EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
            }
        }
    }

    // From the table, "Tabla datos" opens the chart of the figure chosen last.
    QTest::mouseClick(p->ventanaTabla()->entradas().first(), Qt::LeftButton);
    EXPECT_EQ(p->pagina(), PasoResultado::Grafico);
    EXPECT_EQ(GraficoGen::EstadisticaElegida(), QStringLiteral("TotHs"));
    EXPECT_EQ(p->ventanaGrafico()->cifras().value(0), QStringLiteral("Total horas"));

    // The chart's "Tabla datos" shows the table as it was left.
    QTest::mouseClick(entrada("Tabla datos"), Qt::LeftButton);
    ASSERT_EQ(p->pagina(), PasoResultado::Tabla);
    EXPECT_TRUE(cab->isSortIndicatorShown());
    EXPECT_EQ(cab->sortIndicatorSection(), 0);
    // A click on a heading sorts and selects nothing.
    EXPECT_TRUE(tabla->selectedItems().isEmpty());

    // "Volver" leaves the table; shown again it is filled afresh, in the
    // employees' order, and its first click on a number sorts ascending.
    QTest::mouseClick(p->ventanaTabla()->findChild<QPushButton*>(QStringLiteral("cmdVolver")), Qt::LeftButton);
    ASSERT_EQ(p->pagina(), PasoResultado::Rejilla);
    QTest::mouseClick(entrada("Tabla datos"), Qt::LeftButton);
    ASSERT_EQ(p->pagina(), PasoResultado::Tabla);
    tabla = p->tablaStats();
    cab = tabla->horizontalHeader();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p->ventanaTabla()));
    EXPECT_FALSE(cab->isSortIndicatorShown());
    QStringList apodos;
    for (const char* a : {"Ana", "Beto", "Ciro", "Dora"}) apodos << QString::fromLatin1(a);
    EXPECT_EQ(nombres(), apodos);
    QTest::mouseClick(cab->viewport(), Qt::LeftButton, {},
                      QPoint(cab->sectionViewportPosition(2) + cab->sectionSize(2) / 2, cab->height() / 2));
    EXPECT_EQ(cab->sortIndicatorOrder(), Qt::AscendingOrder);
    const std::vector<double> fest = columna(2);
    EXPECT_TRUE(std::is_sorted(fest.begin(), fest.end()));
}

} // namespace

namespace {

// Text typed into an option list's box chooses no entry: Aceptar writes -1;
// an entry picked from the list afterwards is chosen again.
TEST_F(AsistenteGeneracionTest, TextTypedIntoAnOptionListChoosesNoEntry) {
    OpcionesGen o;
    o.RotarTiposTurno = 2;
    {
        DlgOpcionGen dlg(DlgOpcionGen::Rotar, o, false);
        QComboBox* lista = dlg.lista();
        ASSERT_TRUE(lista->isEditable());
        lista->lineEdit()->selectAll();
        QTest::keyClicks(lista->lineEdit(), QStringLiteral("Semanalmente"));
        dlg.Aceptar();
    }
    EXPECT_EQ(o.RotarTiposTurno, -1) << "the typed text matches an entry, but chooses none";
    {
        DlgOpcionGen dlg(DlgOpcionGen::Rotar, o, false);
        EXPECT_EQ(dlg.lista()->currentText(), QStringLiteral("No rotar")) << "the designed text";
        QTest::keyClicks(dlg.lista()->lineEdit(), QStringLiteral("x"));
        dlg.lista()->setCurrentIndex(4);
        dlg.Aceptar();
    }
    EXPECT_EQ(o.RotarTiposTurno, 4);
}

// The omit dialog opened from the title "Omitir festivos:" and accepted
// without a choice leaves the setting at -1 and its value empty. The run
// omits no day, as the preview and the write-back read that value: the
// week is generated and written whole, and no setting is refused.
TEST_F(AsistenteGeneracionTest, AnOmitSettingWithNoChoiceOmitsNoDay) {
    paso1();
    ASSERT_EQ(asistente_->paso(), 2);
    asistente_->paso2()->marcarTodos(0);
    asistente_->Siguiente();
    ASSERT_EQ(asistente_->paso(), 3);
    PasoPeriodo* p3 = asistente_->paso3();
    p3->desde()->setFecha(LunesAsistente);
    p3->hasta()->setFecha(LunesAsistente + 6);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<DlgOpcionGen*>(QApplication::activeModalWidget());
        if (!dlg) return;
        visto = true;
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Aceptar")) QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::mouseClick(p3->titulo(1), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(visto);
    ASSERT_EQ(p3->opciones().OmitFest, -1);
    asistente_->Siguiente();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_->paso() == 4 || !Respuestas::instancia().textos().isEmpty(); },
                                60000));
    ASSERT_EQ(asistente_->paso(), 4) << Respuestas::instancia().textos().join('|').toStdString();
    const Generacion& g = asistente_->generacion();
    int celdas = 0;
    for (int d = 0; d < g.numDias; ++d)
        for (int e = 0; e < 4; ++e) celdas += g.valor(d, e) > 0;
    EXPECT_GT(celdas, 0);
    Respuestas::instancia().encolar(Msg::Yes);
    asistente_->Finalizar();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("excepción")));
    auto s = glbConexion.prepare("SELECT count(*) FROM Turnos WHERE IdTipoDia > 4 AND Dia BETWEEN ? AND ?");
    s.bindAll(LunesAsistente, LunesAsistente + 6);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), celdas);
}

} // namespace

namespace {

// "Empleado" sorts the names in the program's text order: an accented
// initial stands with its letter, not after Z.
TEST_F(AsistenteGeneracionTest, TheStatisticsTableSortsNamesInTheProgramsOrder) {
    auto s = glbConexion.prepare("UPDATE Empleados SET Apodo = ? WHERE IdEmpleado = ?");
    s.bindAll(QStringLiteral("Ábel"), ids_[3]);
    s.exec();
    ASSERT_NO_FATAL_FAILURE(generarSemana());
    PasoResultado* p = asistente_->paso4();
    p->mostrarTabla(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p->ventanaTabla()));
    QTableWidget* tabla = p->tablaStats();
    QHeaderView* cab = tabla->horizontalHeader();
    const auto nombres = [&] {
        QStringList v;
        for (int r = 0; r < tabla->rowCount(); ++r) v << tabla->item(r, 0)->text();
        return v;
    };
    const QStringList ascendente = {QStringLiteral("Ábel"), QStringLiteral("Ana"), QStringLiteral("Beto"),
                                    QStringLiteral("Ciro")};
    QStringList descendente = ascendente;
    std::reverse(descendente.begin(), descendente.end());
    for (const QStringList& esperado : {ascendente, descendente}) {
        QTest::mouseClick(cab->viewport(), Qt::LeftButton, {},
                          QPoint(cab->sectionViewportPosition(0) + cab->sectionSize(0) / 2, cab->height() / 2));
        EXPECT_EQ(nombres(), esperado);
    }
}

} // namespace

namespace {

// "Tabla datos" opens the statistics, and a figure of the side panel its
// chart, each in a fixed window of its own centred on the screen, while the
// wizard hides keeping its step; the close box and "Volver" bring the wizard
// back with the keyboard, and Esc ends the whole wizard without writing.
TEST_F(AsistenteGeneracionTest, TheStatisticsOpenInAFixedWindowCentredOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(generarSemana());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(asistente_));
    PasoResultado* p = asistente_->paso4();
    const Generacion generada = asistente_->generacion();
    struct Ventana {
        const char* cual;
        int entrada; // of the preview's side panel
        const char* titulo;
        const char* modo;
        const char* finLeyenda;
        std::function<VentanaFijaGen*()> ventana;
    };
    const QString volver = QStringLiteral("pulse \"Volver\" y pruebe otras configuraciones.");
    const Ventana ventanas[] = {
        {"table", 0, "Kavrelo. Generación automática de cuadrantes. Estadisticas.", "Tabla de datos",
         " Pulse F1 para ver la Ayuda.", [&] { return static_cast<VentanaFijaGen*>(p->ventanaTabla()); }},
        {"chart", 3, "Kavrelo. Generación automática de cuadrantes. Estadísticas", "Total horas", "",
         [&] { return static_cast<VentanaFijaGen*>(p->ventanaGrafico()); }},
    };
    struct Salida {
        const char* como;
        std::function<void(VentanaFijaGen*)> salir;
    };
    const Salida salidas[] = {
        {"close box", [](VentanaFijaGen* v) { v->close(); }},
        {"Volver", [](VentanaFijaGen* v) { QTest::mouseClick(v->findChild<QPushButton*>("cmdVolver"), Qt::LeftButton); }},
    };
    for (const Ventana& w : ventanas)
        for (const Salida& s : salidas) {
            SCOPED_TRACE(std::string(w.cual) + " " + s.como);
            QTest::mouseClick(p->entradas()[w.entrada], Qt::LeftButton);
            VentanaFijaGen* v = w.ventana();
            ASSERT_NE(v, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
            EXPECT_TRUE(v->isWindow());
            EXPECT_TRUE(QTest::qWaitForWindowActive(v));
            EXPECT_FALSE(asistente_->isVisible());
            EXPECT_EQ(v->windowTitle(), QString::fromUtf8(w.titulo));
            EXPECT_EQ(v->minimumSize(), QSize(665, 416));
            EXPECT_EQ(v->maximumSize(), QSize(665, 416));
            EXPECT_FALSE(v->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            const QRect pantalla = v->screen()->availableGeometry();
            const QRect marco = v->frameGeometry();
            EXPECT_LE(std::abs((marco.left() - pantalla.left()) - (pantalla.right() - marco.right())), 1);
            EXPECT_LE(std::abs((marco.top() - pantalla.top()) - (pantalla.bottom() - marco.bottom())), 1);
            EXPECT_EQ(v->findChild<QLabel*>("LblModo")->text(), QString::fromUtf8(w.modo));
            EXPECT_TRUE(v->findChild<QLabel*>("lblLeyenda")->text().startsWith(
                QStringLiteral("Aún no se han introducido los turnos en la base de datos.")));
            EXPECT_TRUE(v->findChild<QLabel*>("lblLeyenda")->text().endsWith(volver + QString::fromUtf8(w.finLeyenda)))
                << v->findChild<QLabel*>("lblLeyenda")->text().toStdString();
            EXPECT_EQ(v->findChild<QPushButton*>("cmdCancel")->text(), QStringLiteral("&Cancelar"));
            EXPECT_EQ(v->findChild<QPushButton*>("cmdVolver")->text(), QStringLiteral("< &Volver"));
            EXPECT_EQ(v->findChild<QPushButton*>("cmdVolver")->toolTip(),
                      QStringLiteral("Volver al resultado de la simulación"));
            EXPECT_EQ(v->findChild<QPushButton*>("cmdSig")->text(), QStringLiteral("&Finalizar"));
            EXPECT_EQ(v->findChild<QPushButton*>("cmdSig")->toolTip(),
                      QStringLiteral("Introducir en la empresa  los turnos generados."));
            QStringList panel;
            for (EntradaPanelGen* e : v->entradas()) panel << e->text();
            EXPECT_EQ(panel, (QStringList{"Tabla datos", "Total dias", "Días festivos", "Total horas", "Hs festivas",
                                          "Hs fest-noct", "Hs nocturnas"}));
            if (auto* t = qobject_cast<VentanaTablaGen*>(v)) {
                // One row per employee in their order, each with the days of
                // the week the generator gave it.
                ASSERT_EQ(t->lista()->rowCount(), 4);
                for (int r = 0; r < 4; ++r) {
                    int dias = 0;
                    for (int d = 0; d < generada.numDias; ++d) dias += generada.valor(d, r) > 0;
                    EXPECT_EQ(t->lista()->item(r, 0)->text(), QStringList({"Ana", "Beto", "Ciro", "Dora"})[r]);
                    EXPECT_EQ(t->lista()->item(r, 1)->text(), QString::number(dias));
                }
            } else {
                // Under the chart, its four figures with their captions.
                QStringList rotulos;
                for (const char* n : {"LblMax", "LblMin", "LblMedia", "LblDesv"}) {
                    auto* l = v->findChild<QLabel*>(QLatin1String(n));
                    rotulos << (l ? l->text() : QString());
                }
                EXPECT_EQ(rotulos, (QStringList{"Valor máximo:", "Valor mínimo:", "Media:", "Indice desviación:"}));
                auto* g = qobject_cast<VentanaGraficoGen*>(v);
                ASSERT_NE(g, nullptr);
                EXPECT_EQ(int(g->barras()->dibujo().pasos.size()), 4);
                EXPECT_FALSE(g->findChild<QLabel*>("Max")->text().isEmpty());
            }
            s.salir(v);
            EXPECT_EQ(p->pagina(), PasoResultado::Rejilla);
            EXPECT_EQ(p->ventanaTabla(), nullptr);
            EXPECT_EQ(p->ventanaGrafico(), nullptr);
            EXPECT_TRUE(asistente_->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowActive(asistente_));
            EXPECT_EQ(asistente_->paso(), 4);
            EXPECT_EQ(asistente_->generacion().matriz, generada.matriz);
        }
    QTest::mouseClick(p->entradas().first(), Qt::LeftButton);
    ASSERT_NE(p->ventanaTabla(), nullptr);
    QTest::keyClick(p->ventanaTabla()->lista(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_.isNull(); }, 5000));
    auto s = glbConexion.prepare("SELECT count(*) FROM Turnos WHERE IdTipoDia > 4");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), 0);
    EXPECT_TRUE(Respuestas::instancia().mostrados().empty());
}

} // namespace
