#include "ArchivosAbx.h"
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "TrazaLlamadas.h"
#include "calculator/Convertidor.h"
#include "calculator/DiarioConvertidor.h"
#include "calculator/Disco.h"
#include "calculator/EdicionConvertidor.h"
#include "calculator/EstadoConvertidor.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/Inicio.h"

#include <QDir>
#include <QListWidget>
#include <QTabBar>
#include <gtest/gtest.h>
#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace abx;
using ArchivosAbx::escribe;

namespace {

// The user tabs of a converter window, each with its units on the left.
using Pestanas = QList<std::pair<QString, QStringList>>;

Pestanas pestanasDeUsuario(Convertidor& c) {
    Pestanas r;
    for (int p = 26; p <= c.TabStrip()->count(); ++p) {
        c.seleccionarCategoria(p);
        QStringList unidades;
        for (int i = 0; i < c.Lista(0)->count(); ++i) unidades.append(c.Lista(0)->item(i)->text());
        r.append({c.TabStrip()->tabText(p - 1), unidades});
    }
    return r;
}

struct Orden {
    const char* nombre;
    std::function<void(DatosConvertidor&)> ejecutar;
    Pestanas despues;
};

class DiarioConvertidor_ : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = EntornoAbx::carpetaPrueba();
        FuncionesAPI::ponerOyenteSonido([] {});
    }
    void TearDown() override { FuncionesAPI::ponerOyenteSonido({}); }
    void preparar() {
        escribe(carpeta + QStringLiteral("/cat.abx"), "Dinero\t26\tEuro\r\nPeso\t27\tKilo\r\n");
        escribe(carpeta + QStringLiteral("/ud.abx"), "Metro\t201\t2\t1\r\nEuro\t2601\t26\t1\r\nPeseta\t2602\t26\t0.006\r\n"
                                                      "Kilo\t2701\t27\t1\r\nLibra\t2702\t27\t0.4536\r\n");
    }
    // Runs the order in a child process killed after step `paso` of the write.
    void matarEnElPaso(const Orden& orden, int paso) {
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            DiarioConvertidor::ponerPuntoDeControl([paso](int n) {
                if (n == paso) ::raise(SIGKILL);
            });
            DatosConvertidor datos(carpeta);
            datos.FicheroAColeccion();
            orden.ejecutar(datos);
            ::_exit(0);
        }
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << orden.nombre << " paso " << paso;
    }

    QString carpeta;
};

const Pestanas kAntes{{"Dinero", {"Euro", "Peseta"}}, {"Peso", {"Kilo", "Libra"}}};

} // namespace

// A command that changes both converter files, killed after any step of its
// write, leaves a pair that the next start or the next converter window
// reads as all old (before the journal is in place, step 4) or all new, and
// no temporary file stays behind.
TEST_F(DiarioConvertidor_, MuerteEnCadaPasoDejaLosArchivosDeAcuerdo) {
    const QStringList pestanas = EstadoConvertidor::categoriasFijas() + QStringList{"Dinero", "Peso"};
    const Orden ordenes[] = {
        {"añadir categoría",
         [pestanas](DatosConvertidor& d) {
             EdicionConvertidor::AnadirCategoria(d, pestanas, QStringLiteral("Caudal"), QStringLiteral("Litro por segundo"));
         },
         kAntes + Pestanas{{"Caudal", {"Litro por segundo"}}}},
        {"eliminar categoría",
         [](DatosConvertidor& d) { EdicionConvertidor::EliminarCategoria(d, 26, QStringLiteral("Dinero")); },
         {{"Peso", {"Kilo", "Libra"}}}},
    };
    constexpr int kPasos = 7; // two new texts, the journal written, put in place, two renames, the journal gone
    constexpr int kDecidido = 4;
    for (const Orden& orden : ordenes) {
        for (int paso = 1; paso <= kPasos; ++paso) {
            for (const bool alInicio : {false, true}) {
                SCOPED_TRACE(std::string(orden.nombre) + " paso " + std::to_string(paso) + (alInicio ? " al inicio" : ""));
                preparar();
                matarEnElPaso(orden, paso);
                if (alInicio) {
                    // A temporary file of an older, interrupted replacement goes too.
                    escribe(carpeta + QStringLiteral("/ud.abx.q1W2e3"), "Metro\t201\t2\t1\r\n");
                    EXPECT_FALSE(Inicio::PreparaDatos(carpeta + QStringLiteral("/no-hay/"), carpeta));
                    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden),
                              (QStringList{"cat.abx", "ud.abx"}));
                }
                Convertidor c(carpeta);
                ASSERT_TRUE(c.cargado());
                EXPECT_EQ(pestanasDeUsuario(c), paso < kDecidido ? kAntes : orden.despues);
                EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), (QStringList{"cat.abx", "ud.abx"}));
            }
        }
    }
}

// A flush that fails (a device error on one of the new texts, on the journal
// or on the folder once the journal is renamed in) stops the change before
// any data file is touched: the old files stay, nothing is left beside them,
// and the planner is told which file could not be written.
TEST_F(DiarioConvertidor_, FalloAlVolcarAlDiscoDejaLosArchivosViejosYSeDice) {
    struct Caso {
        const char* falla;   // the path whose flush fails, inside the folder ("" = the folder)
        const char* avisado; // the file named in the message
    };
    const Caso casos[] = {
        {"ud.abx.nuevo", "ud.abx"},
        {"cat.abx.nuevo", "cat.abx"},
        {"diario.abx.nuevo", "diario.abx"},
        {"", "cat.abx"},
    };
    const QStringList pestanas = EstadoConvertidor::categoriasFijas() + QStringList{"Dinero", "Peso"};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.falla);
        preparar();
        const QByteArray udAntes = ArchivosAbx::lee(carpeta + QStringLiteral("/ud.abx"));
        const QByteArray catAntes = ArchivosAbx::lee(carpeta + QStringLiteral("/cat.abx"));
        const QString falla = QDir::cleanPath(carpeta + QLatin1Char('/') + QLatin1String(caso.falla));
        Disco::ponerFalloSincronizacion([falla](const QString& ruta) { return QDir::cleanPath(ruta) == falla; });
        DatosConvertidor datos(carpeta);
        datos.FicheroAColeccion();
        const qsizetype mensajes = EntornoAbx::mostrados().size();
        const EdicionConvertidor::Despues d = EdicionConvertidor::AnadirCategoria(datos, pestanas, QStringLiteral("Caudal"),
                                                              QStringLiteral("Litro por segundo"));
        Disco::ponerFalloSincronizacion({});
        EXPECT_EQ(d, EdicionConvertidor::Despues::Nada);
        ASSERT_EQ(EntornoAbx::mostrados().size(), mensajes + 1);
        EXPECT_TRUE(EntornoAbx::mostrados().last().texto.startsWith(
            QStringLiteral("Hubo un error (nº 57) al escribir en el fichero ") + carpeta + QLatin1Char('/') +
            QLatin1String(caso.avisado) + QLatin1Char('\r')))
            << EntornoAbx::mostrados().last().texto.toStdString();
        EXPECT_EQ(ArchivosAbx::lee(carpeta + QStringLiteral("/ud.abx")), udAntes);
        EXPECT_EQ(ArchivosAbx::lee(carpeta + QStringLiteral("/cat.abx")), catAntes);
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), (QStringList{"cat.abx", "ud.abx"}));
        Convertidor c(carpeta);
        ASSERT_TRUE(c.cargado());
        EXPECT_EQ(pestanasDeUsuario(c), kAntes);
    }
}

// Read from its system calls: each data file is written aside and flushed,
// the journal is renamed in and the folder flushed before any data file is
// renamed over, the folder is flushed after the renames and after the
// journal goes.
TEST_F(DiarioConvertidor_, ElCambioLlegaAlDiscoEnOrden) {
    if (!TrazaLlamadas::disponible()) GTEST_SKIP() << "strace is not installed";
    preparar();
    DatosConvertidor datos(carpeta);
    datos.FicheroAColeccion();
    const QStringList pestanas = EstadoConvertidor::categoriasFijas() + QStringList{"Dinero", "Peso"};
    TrazaLlamadas traza;
    ASSERT_TRUE(traza.empezar());
    EXPECT_EQ(EdicionConvertidor::AnadirCategoria(datos, pestanas, QStringLiteral("Caudal"),
                                                  QStringLiteral("Litro por segundo")),
              EdicionConvertidor::Despues::Recargar);
    const QList<TrazaLlamadas::Llamada> llamadas = traza.terminar();
    for (const char* archivo : {"cat.abx", "ud.abx", "diario.abx"}) {
        const QString falta = TrazaLlamadas::faltaEnReemplazo(llamadas, carpeta + QLatin1Char('/') + QLatin1String(archivo));
        EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
    }
    const QString falta = TrazaLlamadas::faltaTrasBorrar(llamadas, carpeta + QStringLiteral("/diario.abx"));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
    // No data file takes its new text before the journal's entry is on the disk.
    qsizetype diarioVolcado = -1, primerDato = -1;
    for (qsizetype i = 0; i < llamadas.size(); ++i) {
        const TrazaLlamadas::Llamada& l = llamadas[i];
        if (l.nombre == QLatin1String("rename") && l.destino.endsWith(QLatin1String("/diario.abx"))) diarioVolcado = -2;
        else if (diarioVolcado == -2 && l.nombre == QLatin1String("fsync") && l.ruta == QFileInfo(carpeta).absoluteFilePath())
            diarioVolcado = i;
        else if (primerDato < 0 && l.nombre == QLatin1String("rename") && !l.destino.endsWith(QLatin1String("/diario.abx")))
            primerDato = i;
    }
    EXPECT_GE(diarioVolcado, 0);
    EXPECT_LT(diarioVolcado, primerDato);
}

// The rename of the second data file fails once the journal is on the disk
// (something put a folder in its place): the change is decided, so the
// window shows the new list and says no failure, and a new load reads the
// new pair (the pending new text in place of the old file). While the rename
// cannot be made no other change is written over it: that one is told and
// changes nothing. Once the obstacle goes the next load completes the change.
TEST_F(DiarioConvertidor_, FalloAlRenombrarElSegundoArchivoDejaElCambioDecididoYMostrado) {
    preparar();
    Convertidor c(carpeta);
    ASSERT_TRUE(c.cargado());
    const QString ud = carpeta + QStringLiteral("/ud.abx");
    // Steps: the two new texts (1, 2), the journal (3), its flush (4), the
    // first rename (5): then the second file's place is taken by a folder.
    DiarioConvertidor::ponerPuntoDeControl([ud](int n) {
        if (n != 5) return;
        QFile::remove(ud);
        QDir().mkdir(ud);
    });
    const qsizetype mensajes = EntornoAbx::mostrados().size();
    c.AnadirCategoria(QStringLiteral("Caudal"), QStringLiteral("Litro por segundo"));
    DiarioConvertidor::ponerPuntoDeControl({});
    ASSERT_TRUE(QFileInfo(ud).isDir());
    EXPECT_EQ(EntornoAbx::mostrados().size(), mensajes) << EntornoAbx::mostrados().last().texto.toStdString();
    const Pestanas nuevas = kAntes + Pestanas{{"Caudal", {"Litro por segundo"}}};
    EXPECT_EQ(pestanasDeUsuario(c), nuevas);
    {
        Convertidor leido(carpeta);
        ASSERT_TRUE(leido.cargado());
        EXPECT_EQ(pestanasDeUsuario(leido), nuevas);
    }
    // Another change is refused while the first waits for its rename.
    c.seleccionarCategoria(27);
    c.AnadirUnidad(QStringLiteral("Onza"), QStringLiteral("0.02835"));
    ASSERT_EQ(EntornoAbx::mostrados().size(), mensajes + 1);
    EXPECT_TRUE(EntornoAbx::mostrados().last().texto.startsWith(QStringLiteral("Hubo un error (nº 75) al escribir en el fichero ")))
        << EntornoAbx::mostrados().last().texto.toStdString();
    EXPECT_EQ(pestanasDeUsuario(c), nuevas);
    // The folder goes: the next load completes the change.
    QDir().rmdir(ud);
    Convertidor leido(carpeta);
    ASSERT_TRUE(leido.cargado());
    EXPECT_EQ(pestanasDeUsuario(leido), nuevas);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), (QStringList{"cat.abx", "ud.abx"}));
}

// The folder flush after the new files are renamed in fails: the change is
// made all the same (the files on disk are the new ones), so the window says
// nothing of a failure and shows the new list, and the next change is made
// from it: nothing the planner added is lost. The next load clears the
// journal left behind.
TEST_F(DiarioConvertidor_, FalloAlVolcarTrasRenombrarDejaElCambioHechoYMostrado) {
    struct Caso {
        const char* nombre;
        std::function<void(Convertidor&)> ejecutar;
        Pestanas despues;
    };
    const Caso casos[] = {
        {"añadir unidad",
         [](Convertidor& c) {
             c.seleccionarCategoria(26);
             c.AnadirUnidad(QStringLiteral("Duro"), QStringLiteral("5"));
         },
         {{"Dinero", {"Duro", "Euro", "Peseta"}}, {"Peso", {"Kilo", "Libra"}}}},
        {"añadir categoría",
         [](Convertidor& c) { c.AnadirCategoria(QStringLiteral("Caudal"), QStringLiteral("Litro por segundo")); },
         kAntes + Pestanas{{"Caudal", {"Litro por segundo"}}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        preparar();
        Convertidor c(carpeta);
        ASSERT_TRUE(c.cargado());
        // The second flush of the folder is the one after the renames (a
        // reload of the window after it flushes again).
        const QString dir = QDir::cleanPath(carpeta);
        int vecesCarpeta = 0;
        Disco::ponerFalloSincronizacion(
            [dir, &vecesCarpeta](const QString& ruta) { return QDir::cleanPath(ruta) == dir && ++vecesCarpeta == 2; });
        const qsizetype mensajes = EntornoAbx::mostrados().size();
        caso.ejecutar(c);
        Disco::ponerFalloSincronizacion({});
        ASSERT_GE(vecesCarpeta, 2);
        EXPECT_EQ(EntornoAbx::mostrados().size(), mensajes)
            << EntornoAbx::mostrados().last().texto.toStdString();
        EXPECT_EQ(pestanasDeUsuario(c), caso.despues);
        {
            Convertidor leido(carpeta);
            ASSERT_TRUE(leido.cargado());
            EXPECT_EQ(pestanasDeUsuario(leido), caso.despues);
        }
        // The next change keeps what the first one added.
        c.seleccionarCategoria(27);
        c.AnadirUnidad(QStringLiteral("Onza"), QStringLiteral("0.02835"));
        Pestanas esperadas = caso.despues;
        esperadas[1].second = QStringList{"Kilo", "Libra", "Onza"};
        EXPECT_EQ(pestanasDeUsuario(c), esperadas);
        Convertidor leido(carpeta);
        ASSERT_TRUE(leido.cargado());
        EXPECT_EQ(pestanasDeUsuario(leido), esperadas);
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), (QStringList{"cat.abx", "ud.abx"}));
    }
}
