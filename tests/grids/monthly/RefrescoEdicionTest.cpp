#include "FixtureHorarios.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/RejillaHorarios.h"
#include "incidences/RegistroIncidencias.h"
#include "incidences/frmIncidenciaValor.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/RegistroVistas.h"
#include "shifttypes/IntroducirHorarios.h"
#include "shifttypes/RegistroTiposTurno.h"
#include "shifttypes/frmComentarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// The grid open among the views, and the windows of one employee-day opened
// from it as the program opens them; each window's Aceptar must reach the
// grid as the repaint of the cells it wrote, never as a refill.
class RefrescoEdicionTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        ajustesDeVentana();
        empresa.turno(bea, kPrimer + 4, manana);
        extra(bea, kPrimer + 3, {}, 0, {{1, 2.5}});
        registrarTiposTurno();
        registrarIncidencias();
        h = std::make_unique<Horarios>();
        h->resize(1200, 700);
        h->show();
        RegistroVistas::instancia().registrar(h.get());
        ModeloHorarios* m = h->rejilla()->modelo();
        QObject::connect(m, &QAbstractItemModel::modelReset, [this] { ++reinicios; });
        QObject::connect(m, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
            repintadas << QRect(QPoint(a.column(), a.row()), QPoint(b.column(), b.row()));
        });
        fila = m->datos().fila(bea);
    }
    void TearDown() override {
        RegistroVistas::instancia().quitar(h.get());
        AbridoresCelda::ponerAbridorHorario({});
        AbridoresCelda::ponerAbridorIncidencia({});
        AbridoresCelda::ponerAbridorComentario({});
    }
    // Runs f on the window of type W once it is open and modal.
    template <typename W> void alAbrirse(std::function<void(W&)> f) {
        QTimer::singleShot(0, [this, f] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            abierta = w != nullptr;
            if (w) f(*w);
        });
    }
    // Places the grid on Bea's day and forgets what happened so far.
    void situar(int dia) {
        h->rejilla()->situar(fila, dia);
        reinicios = 0;
        repintadas.clear();
    }
    const Horario::Celda& celda(int dia) const { return h->rejilla()->modelo()->datos().celda(fila, dia); }

    std::unique_ptr<Horarios> h;
    int fila = -1;
    int reinicios = 0;
    QList<QRect> repintadas; // (day, row) rectangles of dataChanged
    bool abierta = false;
};

TEST_F(RefrescoEdicionTest, TheShiftEntryWindowsAceptarRepaintsItsCellAlone) {
    situar(4);
    alAbrirse<IntroducirHorarios>([](IntroducirHorarios& w) {
        w.casilla(0)->setChecked(true); // holidays instead of the morning shift
        w.Aceptar_Click();
    });
    h->EditarTurno();
    ASSERT_TRUE(abierta);
    EXPECT_EQ(tipoDe(bea, kPrimer + 4), 1);
    EXPECT_EQ(celda(4).idTipo, 1);
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(repintadas, (QList<QRect>{QRect(4, fila, 1, 1)}));
}

TEST_F(RefrescoEdicionTest, TheIncidenceValueWindowRepaintsItsCellAlone) {
    h->setLngModo(1);
    situar(3);
    EXPECT_EQ(celda(3).texto, Horario::textoValor(2.5));
    alAbrirse<frmIncidenciaValor>([](frmIncidenciaValor& w) {
        w.txtValor()->setText(QStringLiteral("4"));
        w.cmdOK_Click();
    });
    h->EditarTurno();
    ASSERT_TRUE(abierta);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 3, 1), 4.0);
    EXPECT_EQ(celda(3).texto, Horario::textoValor(4));
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(repintadas, (QList<QRect>{QRect(3, fila, 1, 1)}));
}

TEST_F(RefrescoEdicionTest, TheCommentEditorRepaintsItsCellAndTheDetails) {
    situar(6);
    alAbrirse<frmComentarios>([](frmComentarios& w) {
        w.texto()->setPlainText(QStringLiteral("Turno cambiado"));
        w.cmdAceptar();
    });
    h->Coment_DblClick();
    ASSERT_TRUE(abierta);
    EXPECT_EQ(celda(6).notas, QStringLiteral("Turno cambiado"));
    EXPECT_EQ(h->Coment()->toPlainText(), QStringLiteral("Turno cambiado"));
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(repintadas, (QList<QRect>{QRect(6, fila, 1, 1)}));
}

// A block changed by another view: only its cells in this grid are read again.
TEST_F(RefrescoEdicionTest, ABlockFromAnotherViewRepaintsOnlyItsCells) {
    situar(0);
    empresa.turno(ana, kPrimer + 8, noche);
    empresa.turno(bea, kPrimer + 9, noche);
    h->refrescarCambio(CambioBloque{{ana, bea, 9999}, kPrimer + 8, kPrimer + 40, 0});
    const auto& d = h->rejilla()->modelo()->datos();
    EXPECT_EQ(d.celda(d.fila(ana), 8).idTipo, noche);
    EXPECT_EQ(d.celda(d.fila(bea), 9).idTipo, noche);
    EXPECT_EQ(reinicios, 0);
    const int filas = std::abs(d.fila(ana) - d.fila(bea)) + 1;
    EXPECT_EQ(repintadas, (QList<QRect>{QRect(8, std::min(d.fila(ana), d.fila(bea)), Horario::kDias - 8, filas)}));
}

} // namespace
