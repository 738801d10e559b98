// After a write the weekly grid's current cell is the cell written, however
// many rows the employee's block takes now: the real window opened from the
// main window's menu on the sample company, driven with clicks and keys, the
// company file read back.

#include "../VistasAbiertas.h"
#include "grids/weekly/ModeloSemanal.h"
#include "grids/weekly/SemanalExcel.h"

#include <QTableView>
#include <chrono>
#include <thread>

namespace {

// Monday 7 January 2030: a week with no shifts in the sample company.
const QDate kLunes(2030, 1, 7);

class CeldaApuntadaSemanal : public VistasAbiertas {
protected:
    void SetUp() override {
        VistasAbiertas::SetUp();
        if (HasFatalFailure()) return;
        ponerTurno(QStringLiteral("Álex"), kLunes.addDays(2), QStringLiteral("PT")); // two ranges
        ponerTurno(QStringLiteral("Carmen"), kLunes.addDays(1), QStringLiteral("M"));
        ponerTurno(QStringLiteral("David"), kLunes, QStringLiteral("M"));
        ponerTurno(QStringLiteral("Javi"), kLunes, QStringLiteral("T"));
        s = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
        ASSERT_NE(s, nullptr);
        s->ponerLunes(DiaNumero::deFecha(kLunes));
        asentar();
        s->rejilla()->setFocus();
        asentar();
    }
    // The first cell of an employee's day (its first range's start).
    QModelIndex celda(const QString& apodo, int dia) const {
        return s->modelo()->index(s->modelo()->datos().filaDe(idEmpleado(apodo)),
                                  ModeloSemanal::columnaModelo(Semanal::colDesde(dia)));
    }
    static QString dia(const QString& apodo, int d) { return turno(apodo, kLunes.addDays(d)); }

    SemanalExcel* s = nullptr;
};

TEST_F(CeldaApuntadaSemanal, TheCurrentCellStaysOnTheCellWrittenWhenItsBlockChangesSize) {
    const int carmen = idEmpleado(QStringLiteral("Carmen"));
    clic(s->rejilla(), celda(QStringLiteral("Álex"), 2));
    tecla(Qt::Key_C, Qt::ControlModifier);

    clic(s->rejilla(), celda(QStringLiteral("Carmen"), 0));
    struct Paso {
        const char* nombre;
        int tecla;
        Qt::KeyboardModifiers mod;
        QString carmenLunes;
    };
    const Paso pasos[] = {
        {"pegar", Qt::Key_V, Qt::ControlModifier, QStringLiteral("PT")}, // the block grows by a row
        {"pegar otra vez", Qt::Key_V, Qt::ControlModifier, QStringLiteral("PT")},
        {"Supr", Qt::Key_Delete, {}, QString()}, // and shrinks
        {"Supr otra vez", Qt::Key_Delete, {}, QString()},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        tecla(p.tecla, p.mod);
        if (&p == &pasos[1]) captura(QStringLiteral("semanal-dos-pegados"));
        EXPECT_EQ(dia(QStringLiteral("Carmen"), 0), p.carmenLunes);
        EXPECT_EQ(s->empleadoActual(), carmen);
        EXPECT_EQ(s->diaActual(), DiaNumero::deFecha(kLunes));
        EXPECT_EQ(dia(QStringLiteral("David"), 0), QStringLiteral("M"));
        EXPECT_EQ(dia(QStringLiteral("Javi"), 0), QStringLiteral("T"));
    }
    EXPECT_EQ(dia(QStringLiteral("Carmen"), 1), QStringLiteral("M"));
    EXPECT_EQ(dia(QStringLiteral("Álex"), 2), QStringLiteral("PT"));
}

// The arrow keys also stop on a day's thin separator column: it belongs to
// that day, and Supr there deletes that day's shift, nobody else's.
TEST_F(CeldaApuntadaSemanal, SuprOnADaysSeparatorColumnDeletesThatDaysShift) {
    clic(s->rejilla(), celda(QStringLiteral("David"), 0));
    for (int i = 0; i < 3; ++i) tecla(Qt::Key_Right); // from, to, hours, separator
    ASSERT_EQ(s->colActual(), 4);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(dia(QStringLiteral("David"), 0), QString());
    EXPECT_EQ(dia(QStringLiteral("Javi"), 0), QStringLiteral("T"));
    EXPECT_EQ(dia(QStringLiteral("Carmen"), 1), QStringLiteral("M"));
    EXPECT_EQ(s->empleadoActual(), idEmpleado(QStringLiteral("David")));
}

// Another program reading the company holds the file's lock for a moment:
// Supr waits for it and deletes the shift, with no message.
TEST_F(CeldaApuntadaSemanal, SuprWaitsForABriefReadOfAnotherProgram) {
    clic(s->rejilla(), celda(QStringLiteral("David"), 0));
    Database lector(glbConexion.ruta(), Database::SoloLectura);
    lector.exec("BEGIN");
    ASSERT_GT(lector.valor("SELECT count(*) FROM Turnos").toInt(), 0);
    std::thread fin([&lector] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        lector.exec("COMMIT");
    });
    Respuestas::instancia().limpiar();
    tecla(Qt::Key_Delete);
    fin.join();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join(u'|').toStdString();
    EXPECT_EQ(dia(QStringLiteral("David"), 0), QString());
    EXPECT_EQ(dia(QStringLiteral("Javi"), 0), QStringLiteral("T"));
    EXPECT_EQ(s->empleadoActual(), idEmpleado(QStringLiteral("David")));
}

} // namespace
