/*
 * Checks how the program's file dialog turns a user's choice into a path, without showing a
 * window. A responder set through Dialogos plays the user: it receives the request, the test
 * stores it, and the reply goes back into DialogoArchivo, which accepts it, asks a question or
 * requests the dialog again. Questions and notices pass through Respuestas, which hands out queued
 * answers and keeps what was shown. The responder and the held-file check are shared state, so a
 * test sets what it needs before the call and the fixture removes both afterwards.
 */
#include "core/ManejoFicherosDialogos.h"
#include "EntornoPrueba.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class Dialogo : public ::testing::Test {
protected:
    // The lambdas set by the tests capture locals by reference, and those locals are gone by the
    // time this runs. Both hooks outlive a test, so one left in place would let a later dialog
    // call into dead variables.
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        ManejoFicheros::ponerArchivoRetenido({});
    }
};

TEST_F(Dialogo, DefaultExtensionIsAddedAndAnotherExtensionAsksAgain) {
    // Answers are taken in order. The first has an extension other than txt, so it is turned down
    // with a message and the dialog is requested again; the second has none and becomes
    // /e/informe.txt. There is no third answer, and takeFirst needs a list that is not empty.
    QStringList respuestas = {QStringLiteral("/e/informe.xls"), QStringLiteral("/e/informe")};
    QList<Dialogos::Solicitud> vistas;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        vistas << s;
        return Dialogos::Respuesta::conRuta(respuestas.takeFirst());
    });
    const QString ruta = ManejoFicheros::DialogoArchivo(
        true, QStringLiteral("Guardar"), QStringLiteral("Archivos de Texto (*.txt)"),
        QStringLiteral("*.txt"), QStringLiteral("txt"));
    EXPECT_EQ(ruta, QStringLiteral("/e/informe.txt"));
    // Fatal on a mismatch, because the next lines index the list.
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[0].tipo, Dialogos::Tipo::Guardar);
    // The label already shows its pattern in brackets, so "*.txt" is not appended a second time.
    EXPECT_EQ(vistas[0].filtros, QStringList{QStringLiteral("Archivos de Texto (*.txt)")});
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("El tipo de archivo o extensión elegidos no son correctos")));
}

TEST_F(Dialogo, TwoFilterPairsAndCancel) {
    QList<Dialogos::Solicitud> vistas;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        vistas << s;
        return Dialogos::Respuesta::cancelada();
    });
    const QChar nul(u'\0');
    // Here the third and fourth arguments each carry a whole filter, label and pattern split by a
    // NUL, while the other tests pass one label and its pattern separately. A null QString equals
    // an empty one, so the check accepts either as the cancelled result.
    EXPECT_EQ(ManejoFicheros::DialogoArchivo(
                  false, QStringLiteral("Importar"),
                  QStringLiteral("Empresas (*.kvn)") + nul + QStringLiteral("*.kvn"),
                  QStringLiteral("Textos") + nul + QStringLiteral("*.txt;*.csv")),
              QString());
    ASSERT_EQ(vistas.size(), 1);
    // The first label stays as it is because it ends in its pattern; the second had none, so
    // "*.txt;*.csv" is added in brackets with a space in place of the semicolon.
    EXPECT_EQ(vistas[0].filtros, (QStringList{QStringLiteral("Empresas (*.kvn)"),
                                              QStringLiteral("Textos (*.txt *.csv)")}));
}

TEST_F(Dialogo, SaveAsksBeforeReplacingTheFileNamedWithoutItsExtension) {
    // "Ejemplo" typed for a save that adds ".kvn": the question is about
    // Ejemplo.kvn, which exists; No shows the dialog again, Yes takes it.
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    const QString existente = carpeta + QStringLiteral("/Ejemplo.kvn");
    {
        // The inner scope closes the file, so it is complete on disk before the dialog looks for
        // it.
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("datos");
    }
    QList<Dialogos::Solicitud> vistas;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        vistas << s;
        // The request is stored before this test, so the count includes the current one: requests
        // 1 and 2 get the bare name, request 3 cancels. The cancel also ends the run in which both
        // questions are left unanswered.
        return vistas.size() <= 2 ? Dialogos::Respuesta::conRuta(carpeta + QStringLiteral("/Ejemplo"))
                                  : Dialogos::Respuesta::cancelada();
    });
    const auto dialogo = [] {
        return ManejoFicheros::DialogoArchivo(true, QStringLiteral("Nueva Empresa"),
                                              QStringLiteral("Empresas (*.kvn)"),
                                              QStringLiteral("*.kvn"), QStringLiteral("kvn"));
    };
    Respuestas::instancia().limpiar();
    // Answers are used in the order queued: No sends the first request back to the dialog, Yes
    // accepts the second, which gives two requests and two questions.
    Respuestas::instancia().encolar(Msg::No);
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_EQ(dialogo(), existente);
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[0].extension, QStringLiteral("kvn")); // the dialog knows it
    EXPECT_EQ(vistas[1].nombre, existente);                 // shown again on the name
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 2);
    EXPECT_TRUE(Respuestas::instancia().mostrados()[0].texto.contains(QStringLiteral("Ejemplo.kvn")));

    // Unanswered, the question keeps the file (its default button is No):
    // asked at each of the two answers, then the dialog is cancelled.
    Respuestas::instancia().limpiar();
    // The responder decides by the size of this list, so emptying it makes the next run start
    // again with two accepted names.
    vistas.clear();
    EXPECT_EQ(dialogo(), QString());
    EXPECT_EQ(Respuestas::instancia().mostrados().size(), 2);

    // The open dialog never asks.
    Respuestas::instancia().limpiar();
    vistas.clear();
    // Opening also completes "Ejemplo" to Ejemplo.kvn, and the first request is enough because no
    // question can send it back.
    EXPECT_EQ(ManejoFicheros::DialogoArchivo(false, QStringLiteral("Abrir Empresa"),
                                             QStringLiteral("Empresas (*.kvn)"),
                                             QStringLiteral("*.kvn"), QStringLiteral("kvn")),
              existente);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}


// Each kind of file dialog opens where the last one of its kind was left (a
// kind not used yet, where the last dialog was); a cancelled one moves nothing.
TEST_F(Dialogo, EachKindOpensWhereTheLastOneOfItsKindWasLeft) {
    const QString base = EntornoPrueba::carpetaPrueba();
    const QString a = base + QStringLiteral("/a"), b = base + QStringLiteral("/b");
    QDir().mkpath(a);
    QDir().mkpath(b);
    struct Paso {
        const char* extension; // the kind
        QString abreEn;        // where it must open
        QString elige;         // what is accepted ("" cancels)
    };
    // The steps build on each other, so their order matters. Step 1 leaves "pra" in a; "prb" is
    // new in step 2 and opens there too, then is left in b. Step 3 must open in a although the
    // last dialog was in b, and its cancel must leave step 5 opening in a as well.
    const QList<Paso> pasos = {
        {"pra", {}, a + QStringLiteral("/uno.pra")},
        {"prb", a, b + QStringLiteral("/dos.prb")},
        {"pra", a, {}},
        {"prb", b, b + QStringLiteral("/tres.prb")},
        {"pra", a, a + QStringLiteral("/cuatro.pra")},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.extension);
        QString abierta;
        Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
            abierta = s.carpeta;
            // An empty choice cancels, and a cancelled dialog returns an empty path, so the same
            // field serves as reply and as expected result.
            return p.elige.isEmpty() ? Dialogos::Respuesta::cancelada() : Dialogos::Respuesta::conRuta(p.elige);
        });
        const QString ext = QLatin1String(p.extension);
        EXPECT_EQ(ManejoFicheros::DialogoArchivo(true, QStringLiteral("Guardar"),
                                                 QStringLiteral("Prueba (*.") + ext + QLatin1Char(')'),
                                                 QStringLiteral("*.") + ext, ext),
                  p.elige);
        // Step 1 names no folder: where it opens depends on dialogs that ran before this test.
        if (!p.abreEn.isEmpty()) {
            EXPECT_EQ(abierta, p.abreEn);
        }
    }
}

// A save dialog never hands out a file the program holds: it says why, with
// the file's name, and comes again on that name; the replace question is not
// asked about it. A company file's save dialog leaves the open company to its
// caller; an open dialog checks nothing.
TEST_F(Dialogo, SaveRefusesTheFilesTheProgramHolds) {
    using ManejoFicheros::Retenido;
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    const QString empresa = carpeta + QStringLiteral("/Ejemplo.kvn");
    const QString libre = carpeta + QStringLiteral("/libre.kvn");
    for (const QString& r : {empresa, libre}) {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The check goes by file name alone, so Ejemplo.lvn and Ejemplo.kvn.lock count as held without
    // having to exist on disk.
    ManejoFicheros::ponerArchivoRetenido([&](const QString& ruta) {
        const QString nombre = QFileInfo(ruta).fileName();
        if (nombre == QLatin1String("Ejemplo.kvn")) return Retenido::EmpresaAbierta;
        if (nombre == QLatin1String("Ejemplo.lvn")) return Retenido::VersionGuardada;
        if (nombre.endsWith(QLatin1String(".lock"))) return Retenido::EnUso;
        return Retenido::No;
    });
    struct Caso {
        bool guardar;
        const char* extension;
        QString elegido;
        const char* mensaje; // "" when taken at once
    };
    // A held file is reported before a wrong extension: Ejemplo.kvn chosen for an xlsx save must
    // give the held message first. The exception for "kvn" saves covers just the open company, so
    // Ejemplo.lvn is still refused there.
    const QList<Caso> casos = {
        {true, "xlsx", empresa, "El archivo Ejemplo.kvn es la empresa abierta y no puede reemplazarse."},
        {true, "pdf", empresa, "El archivo Ejemplo.kvn es la empresa abierta y no puede reemplazarse."},
        {true, "txt", carpeta + QStringLiteral("/Ejemplo.lvn"),
         "El archivo Ejemplo.lvn es la versión guardada de la empresa abierta y no puede reemplazarse."},
        {true, "kvn", carpeta + QStringLiteral("/Ejemplo.lvn"),
         "El archivo Ejemplo.lvn es la versión guardada de la empresa abierta y no puede reemplazarse."},
        {true, "txt", empresa + QStringLiteral(".lock"),
         "El archivo Ejemplo.kvn.lock está en uso por Kavrelo y no puede reemplazarse."},
        {true, "kvn", carpeta + QStringLiteral("/Ejemplo"), ""}, // the caller's own message
        {false, "kvn", empresa, ""},
        {true, "txt", carpeta + QStringLiteral("/informe"), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.elegido.toStdString() + " " + c.extension);
        Respuestas::instancia().limpiar();
        // The bare "Ejemplo" row needs this answer: it becomes Ejemplo.kvn, which exists, so the
        // replace question has to be accepted for the path to come back.
        Respuestas::instancia().encolar(Msg::Yes); // yes to any replace question
        QList<Dialogos::Solicitud> vistas;
        Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
            vistas << s;
            // The second request is cancelled, otherwise a refused name would be offered again
            // without end.
            return vistas.size() == 1 ? Dialogos::Respuesta::conRuta(c.elegido) : Dialogos::Respuesta::cancelada();
        });
        const QString ext = QLatin1String(c.extension);
        const QString ruta = ManejoFicheros::DialogoArchivo(
            c.guardar, QStringLiteral("Guardar"), QStringLiteral("Prueba (*.") + ext + QLatin1Char(')'),
            QStringLiteral("*.") + ext, ext);
        const QString mensaje = QString::fromUtf8(c.mensaje);
        if (mensaje.isEmpty()) {
            // Rows without a message must be accepted on the first request, so the checks on a
            // refusal below do not apply to them.
            EXPECT_FALSE(ruta.isEmpty());
            EXPECT_EQ(vistas.size(), 1);
            continue;
        }
        EXPECT_EQ(ruta, QString());
        ASSERT_EQ(vistas.size(), 2);
        EXPECT_EQ(vistas[1].nombre, c.elegido); // shown again on the name
        ASSERT_FALSE(Respuestas::instancia().mostrados().isEmpty());
        EXPECT_TRUE(Respuestas::instancia().mostrados().first().texto.startsWith(mensaje))
            << Respuestas::instancia().mostrados().first().texto.toStdString();
        EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("¿Desea reemplazarlo?")));
    }
}

} // namespace
