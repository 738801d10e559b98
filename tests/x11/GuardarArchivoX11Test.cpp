// The save dialogs of the spreadsheet export, the PDF print and the list text
// export on a real X display with a window manager, from the "Turnos
// filtrados según Tipo" window: the open company is refused, a name of
// another type is refused, an existing file is replaced only after a yes; the
// company file is read back whole.

#include "FixtureX11.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray huellaDe(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class GuardarArchivoX11 : public FixtureX11 {
protected:
    // Waits for a window of the program other than those of `excepto` and
    // the main one to have the keyboard; its id, empty when none came.
    QString esperarOtra(const QStringList& excepto, int ms = 20000) {
        QString v;
        const auto nueva = [&] { return !v.isEmpty() && !excepto.contains(v) && v != programa->principal(); };
        X11::esperar([&] {
            v = programa->ventanaActiva();
            return nueva();
        }, ms);
        if (!nueva()) return QString();
        programa->asentar();
        return v;
    }
    // A path typed into the file dialog that has the keyboard, and Return.
    void escribirRuta(const QString& r) {
        programa->tecla(QStringLiteral("ctrl+a"));
        programa->escribir(r);
        programa->tecla(QStringLiteral("Return"));
    }
    // Tipos de Turno › Filtrar, its first type, and the first employee in its
    // list: the window every export below starts from.
    void abrirFiltrados() {
        programa->tecla(QStringLiteral("alt+t"));
        programa->asentar();
        programa->tecla(QStringLiteral("f"));
        ASSERT_TRUE(programa->esperarOtraActiva().has_value()) << "no type chooser";
        programa->teclas({QStringLiteral("alt+s"), QStringLiteral("Down")});
        programa->asentar();
        programa->tecla(QStringLiteral("Return"));
        ASSERT_TRUE(programa->esperarPrincipalActiva());
        programa->asentar(1500);
        programa->tecla(QStringLiteral("Down"));
        programa->asentar(1500);
    }
    // The file dialog is up with `titulo`: `ruta` typed brings a message
    // box, and Return on it brings the same dialog back.
    void rechazado(const QString& dialogo, const QString& debajo, const QString& titulo, const QString& ruta,
                   const char* paso) {
        SCOPED_TRACE(paso);
        escribirRuta(ruta);
        const QString caja = esperarOtra({dialogo, debajo}, 10000);
        if (caja.isEmpty()) programa->guardarCaptura(QStringLiteral("sin-mensaje-") + QLatin1String(paso));
        ASSERT_FALSE(caja.isEmpty()) << "taken without a word";
        programa->tecla(QStringLiteral("Return")); // OK, or the replace question's default No
        const QString otra = esperarOtra({caja, debajo}, 10000);
        ASSERT_FALSE(otra.isEmpty()) << "the dialog did not come back";
        EXPECT_EQ(programa->titulo(otra), titulo);
    }
    // Escape until the main window has the keyboard again (the dialog, then
    // what its cancel brings).
    void volverAPrincipal() {
        for (int i = 0; i < 4 && !programa->principalActiva(); ++i) {
            programa->tecla(QStringLiteral("Escape"));
            programa->esperarPrincipalActiva(4000);
        }
        ASSERT_TRUE(programa->principalActiva()) << programa->tituloActiva().toStdString();
    }
    // The three refusals through the save dialog titled `titulo`, for files
    // of `tipo`, that `abrirDialogo` brings up (it returns the window that
    // stays under it, if any).
    void tresRechazos(const std::function<QString()>& abrirDialogo, const QString& titulo, const QString& tipo,
                      const QString& otroTipo) {
        arrancar(QStringLiteral("Semanal"));
        if (HasFatalFailure()) return;
        const QString empresa = programa->rutaEmpresa();
        const QString carpeta = QFileInfo(empresa).path();
        const int turnos = programa->empresa().valor("SELECT count(*) FROM Turnos").toInt();
        ASSERT_GT(turnos, 0);
        const qint64 tamano = QFileInfo(empresa).size();
        // What the planner keeps beside the company: a note of another type
        // and the file an earlier export of this kind left.
        const QString nota = carpeta + QStringLiteral("/notas.") + otroTipo;
        const QString previo = carpeta + QStringLiteral("/inc1.") + tipo;
        for (const QString& r : {nota, previo}) {
            QFile f(r);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("lo que el planificador guardó\n");
        }
        const QByteArray huellaNota = huellaDe(nota), huellaPrevio = huellaDe(previo);
        abrirFiltrados();
        if (HasFatalFailure()) return;

        const QString debajo = abrirDialogo();
        if (HasFatalFailure()) return;
        const QString dialogo = esperarOtra({debajo});
        if (dialogo.isEmpty()) programa->guardarCaptura(QStringLiteral("sin-dialogo"));
        ASSERT_FALSE(dialogo.isEmpty()) << "no save dialog";
        ASSERT_EQ(programa->titulo(dialogo), titulo);
        rechazado(dialogo, debajo, titulo, empresa, "empresa-abierta");
        if (HasFatalFailure()) return;
        rechazado(dialogo, debajo, titulo, nota, "otro-tipo");
        if (HasFatalFailure()) return;
        rechazado(dialogo, debajo, titulo, previo, "existente");
        if (HasFatalFailure()) return;
        volverAPrincipal();
        if (HasFatalFailure()) return;

        // The company file as it was, read anew from the disk.
        EXPECT_EQ(QFileInfo(empresa).size(), tamano);
        Database leida(empresa, Database::SoloLectura);
        EXPECT_EQ(leida.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        EXPECT_EQ(leida.valor("SELECT count(*) FROM Turnos").toInt(), turnos);
        EXPECT_EQ(huellaDe(nota), huellaNota);
        EXPECT_EQ(huellaDe(previo), huellaPrevio);
    }
};

TEST_F(GuardarArchivoX11, LaExportacionAExcelNoReemplazaNadaSinPermiso) {
    tresRechazos(
        [&] {
            programa->teclas({QStringLiteral("alt+a"), QStringLiteral("x")});
            return QString();
        },
        QStringLiteral("Guardar archivo Excel"), QStringLiteral("xlsx"), QStringLiteral("txt"));
}

TEST_F(GuardarArchivoX11, LaImpresionEnPdfNoReemplazaNadaSinPermiso) {
    tresRechazos(
        [&] {
            programa->tecla(QStringLiteral("ctrl+p"));
            const QString impresora = esperarOtra({});
            EXPECT_FALSE(impresora.isEmpty()) << "no print dialog";
            programa->tecla(QStringLiteral("alt+i"));
            return impresora;
        },
        QStringLiteral("Imprimir a archivo PDF"), QStringLiteral("pdf"), QStringLiteral("txt"));
}

TEST_F(GuardarArchivoX11, LaExportacionDeListasATextoNoReemplazaNadaSinPermiso) {
    tresRechazos(
        [&] {
            programa->teclas({QStringLiteral("alt+a"), QStringLiteral("e")});
            programa->asentar();
            programa->tecla(QStringLiteral("e"));
            return QString();
        },
        QStringLiteral("Guardar Archivo"), QStringLiteral("txt"), QStringLiteral("pdf"));
}

} // namespace
