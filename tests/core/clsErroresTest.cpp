/*
 * Checks the error log and the stack of procedure names that goes into it. Most tests push names,
 * hand an error to ManejoError and read the written file back; others check the size limits of the
 * log, the raising again of a caught error, and the helpers ErrorScope and intentar. The fixture
 * has a clsErrores of its own with a log in the test folder, whereas those two helpers work on the
 * global glbErrores, so their tests compare with its earlier state or restore it.
 */
#include "EntornoPrueba.h"
#include "core/clsErrores.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <thread>

namespace {

class ErroresTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log");
        errores.setDestination(log);
    }
    // A log that does not exist yet reads as an empty text.
    QString leer() {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    clsErrores errores;
    QString log;
};

// Procedures that run on a worker thread (a company built beside the wait
// window) leave the main thread's stack as it was; an error they handle is
// still logged.
TEST_F(ErroresTest, AWorkerThreadLeavesTheMainStackAlone) {
    errores.Push(QStringLiteral("Division \\ porAnyos"));
    // The thread is joined at once, so nothing runs side by side. It pushes two names and pops
    // one, and even that leftover must not show in the main thread's level.
    std::thread([this] {
        errores.Push(QStringLiteral("BaseDatos \\ LimpiarEmpresa"));
        errores.Push(QStringLiteral("Abreviaturas \\ AsignarAbrev"));
        errores.ManejoError(KvError(7, QStringLiteral("Hilo"), QStringLiteral("fallo en el hilo")));
        errores.Pop();
    }).join();
    EXPECT_EQ(errores.Nivel(), 1);
    EXPECT_TRUE(leer().contains(QStringLiteral("ErrorDescription = fallo en el hilo")));
    // The name reported is the one this thread pushed, not one left by the worker.
    errores.ManejoError(KvError(5, QStringLiteral("Motor"), QStringLiteral("x")));
    EXPECT_EQ(errores.Procedimiento(), QStringLiteral("Division \\ porAnyos"));
    errores.Pop();
}

TEST_F(ErroresTest, EntryHoldsTheErrorAndTheIndentedStack) {
    errores.Push(QStringLiteral("Varios \\ Main"));
    errores.Push(QStringLiteral("Principal \\ MDIForm_Load"));
    errores.Push(QStringLiteral("Utilidades \\ DirPersonal"));
    // The 300 letters are cut to 255 in the log, while ErrorDescription keeps them all.
    errores.ManejoError(KvError(-2147217900, QStringLiteral("Motor"), QString(300, QLatin1Char('d'))));
    const QString t = leer();
    const QStringList lineas = t.split(QStringLiteral("\r\n"));
    // Guards the indexing below, which would go out of range on a shorter log.
    ASSERT_GE(lineas.size(), 12);
    EXPECT_EQ(lineas[0], QString(20, QLatin1Char('=')));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("Fecha = ")));
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("Kavrelo Version:")));
    EXPECT_EQ(lineas[3], QStringLiteral("ErrorNumber = -2147217900"));
    EXPECT_EQ(lineas[4], QStringLiteral("ErrorDescription = ") + QString(255, QLatin1Char('d')));
    EXPECT_EQ(lineas[5], QStringLiteral("ErrorSource = Motor"));
    EXPECT_EQ(lineas[6], QStringLiteral("ErrorLine = 0"));
    EXPECT_EQ(lineas[7], QStringLiteral("Procedimiento = Utilidades \\ DirPersonal"));
    // A name is indented by two blanks for each level: 2 at level 01, 6 at level 03 and 40 at
    // level 20.
    EXPECT_EQ(lineas[8], QStringLiteral("PilaLlamadas = 01  Varios \\ Main"));
    EXPECT_EQ(lineas[9], QStringLiteral("02    Principal \\ MDIForm_Load"));
    EXPECT_EQ(lineas[10], QStringLiteral("03      Utilidades \\ DirPersonal"));
    EXPECT_EQ(lineas[11], QString());
    EXPECT_EQ(errores.ErrorDescription().size(), 300);
}

TEST_F(ErroresTest, DepthLimitKeepsTwentyNames) {
    // The 21st push is counted but its name is not kept, so the current procedure is empty until
    // one Pop brings back P20. Pushes and pops therefore stay paired beyond the limit.
    for (int i = 1; i <= 21; ++i) errores.Push(QStringLiteral("M \\ P%1").arg(i));
    errores.ManejoError(KvError(5, QStringLiteral("s"), QStringLiteral("d")));
    EXPECT_EQ(errores.Procedimiento(), QString());
    EXPECT_FALSE(leer().contains(QStringLiteral("P21")));
    EXPECT_TRUE(leer().contains(QStringLiteral("20") + QString(40, QLatin1Char(' ')) +
                                QStringLiteral("M \\ P20")));
    errores.Pop();
    errores.ManejoError(KvError(5, QStringLiteral("s"), QStringLiteral("d")));
    EXPECT_EQ(errores.Procedimiento(), QStringLiteral("M \\ P20"));
    // Twenty levels are left for thirty pops; the level stops at 0 and does not go negative.
    for (int i = 0; i < 30; ++i) errores.Pop();
    EXPECT_EQ(errores.Nivel(), 0);
}

TEST_F(ErroresTest, NoCurrentErrorLogsZero) {
    // With no argument the error is taken from the exception being handled; there is none here, so
    // the number is 0.
    errores.ManejoError();
    EXPECT_TRUE(leer().contains(QStringLiteral("ErrorNumber = 0\r\n")));
    EXPECT_EQ(errores.ErrorNumber(), 0);
}

TEST_F(ErroresTest, CapturedErrorIsRaisedAgainUnchanged) {
    try {
        try {
            throw KvError(kvObjectError + 515, QStringLiteral("Abreviaturas"), QStringLiteral("x"));
        } catch (...) {
            // Has to be called inside the catch block, where the exception is still the current
            // one; Relanzar then throws it on to the outer handler.
            errores.ManejoError();
            errores.Relanzar();
        }
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), kvObjectError + 515);
        EXPECT_EQ(e.fuente(), QStringLiteral("Abreviaturas"));
        EXPECT_EQ(e.descripcion(), QStringLiteral("x"));
    }
}

TEST_F(ErroresTest, LogStopsGrowingAtTheSizeLimit) {
    // One byte below the limit the entry is still added; at 100000 the file keeps its size.
    for (qint64 tam : {99999, 100000}) {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(tam, 'x'));
        f.close();
        errores.ManejoError(KvError(1, QStringLiteral("s"), QStringLiteral("d")));
        EXPECT_EQ(QFile(log).size() > tam, tam == 99999) << tam;
    }
}

TEST_F(ErroresTest, TruncationKeepsTheLastTenth) {
    // A log of 80000 bytes is left alone. One byte more and it is cut to a tenth, 80001 / 10 =
    // 8000, below a line that tells the date.
    for (int n : {80000, 80001}) {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray datos(n, 'a');
        // A different last byte shows that the end of the log is kept, not its beginning.
        datos[n - 1] = 'z';
        f.write(datos);
        f.close();
        errores.TruncaLog();
        const QString t = leer();
        if (n == 80000) {
            EXPECT_EQ(t.size(), 80000);
        } else {
            const QStringList partes = t.split(QStringLiteral("\r\n"));
            ASSERT_EQ(partes.size(), 2);
            EXPECT_TRUE(partes[0].startsWith(QStringLiteral("Log Truncado el ")));
            EXPECT_EQ(partes[1].size(), 8000);
            EXPECT_TRUE(partes[1].endsWith(QLatin1Char('z')));
        }
    }
}

TEST(ErrorScopeTest, PopsOnEveryExit) {
    // The stack is global, so the test compares with the depth it finds and does not assume 0.
    const int antes = glbErrores.Nivel();
    try {
        ErrorScope s("Prueba \\ Lanza");
        EXPECT_EQ(glbErrores.Nivel(), antes + 1);
        throw KvError(1, QString(), QString());
    } catch (const KvError&) {
    }
    EXPECT_EQ(glbErrores.Nivel(), antes);
}

// The one run-and-go-on helper: what a step gives back, and which failures
// reach the log.
TEST(IntentarTest, StepsGiveTheirValueOrTheFallbackAndLogAsTold) {
    // A log of its own, empty whatever the tests before it wrote.
    struct LogPropio {
        // This initializer runs before the constructor's body, so the old destination is saved
        // before it changes; the destructor puts it back even if an assert ends the test early.
        QString antes = glbErrores.Destination();
        LogPropio() { glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Intentar.log")); }
        ~LogPropio() { glbErrores.setDestination(antes); }
    } logPropio;
    // A file that does not exist has size 0, so the same check covers a log never written.
    const auto tamanoLog = [] { return QFileInfo(glbErrores.Destination()).size(); };
    const auto falla = [] { throw KvError(13, QStringLiteral("Prueba"), QStringLiteral("No")); };
    const auto fallaConValor = []() -> int {
        throw KvError(5, QStringLiteral("Prueba"), QStringLiteral("No"));
    };

    // A step without a value gives true or false for success; one with a value gives that value,
    // or the fallback if it throws.
    EXPECT_TRUE(intentar([] {}));
    EXPECT_EQ(intentar([] { return 7; }, -1), 7);
    EXPECT_EQ(tamanoLog(), 0);

    // With Callar the failure still gives false or the fallback, but nothing is logged.
    EXPECT_FALSE(intentar(falla, SiFalla::Callar));
    EXPECT_EQ(intentar(fallaConValor, -1, SiFalla::Callar), -1);
    EXPECT_EQ(tamanoLog(), 0);

    // Without that choice a failure is logged, and its number can be read from glbErrores.
    EXPECT_FALSE(intentar(falla));
    EXPECT_EQ(glbErrores.ErrorNumber(), 13);
    const qint64 trasUna = tamanoLog();
    EXPECT_GT(trasUna, 0);
    EXPECT_EQ(intentar(fallaConValor, 8), 8);
    EXPECT_EQ(glbErrores.ErrorNumber(), 5);
    EXPECT_GT(tamanoLog(), trasUna);

    // A hook nobody set is a step with nothing to do.
    std::function<void()> sinFijar;
    // Calling an empty std::function would throw bad_function_call; here it counts as success, or
    // gives the fallback where there is one.
    std::function<bool()> sinValor;
    EXPECT_TRUE(intentar(sinFijar));
    EXPECT_TRUE(intentar(sinValor));
    EXPECT_EQ(intentar(std::function<int()>(), 3), 3);
}

} // namespace

// A procedure logs its error and raises it again; its caller handles it too.
// The log held the same failure twice.
TEST_F(ErroresTest, AnErrorRaisedAgainIsLoggedOnce) {
    try {
        try {
            throw KvError(75, QStringLiteral("Guardar"), QStringLiteral("disco lleno"));
        } catch (...) {
            errores.ManejoError();
            errores.Relanzar();
        }
    } catch (...) {
        // The same exception arrives a second time: its number is still reported, but no second
        // entry is written.
        errores.ManejoError(); // the menu handler
    }
    EXPECT_EQ(errores.ErrorNumber(), 75);
    EXPECT_EQ(leer().count(QStringLiteral("ErrorDescription = disco lleno")), 1);
    // A new failure in the handler is logged as usual.
    try {
        // A different error raised while the log still remembers the last one must not be taken
        // for a repeat.
        throw KvError(76, QStringLiteral("Otra"), QStringLiteral("otra cosa"));
    } catch (...) {
        errores.ManejoError();
    }
    EXPECT_EQ(leer().count(QStringLiteral("ErrorDescription = otra cosa")), 1);
}
