// paradabench: times "Detener" in the merge and the split. For each moment
// given (ms after the wait window shows) it runs the menu command's own code
// on copies of the companies, presses "Detener" of the real wait window at
// that moment and prints the time from the press (the click handled) to the
// command's end (the work stopped, its files gone, the window closed).
// The companies given are left untouched. Run it by hand.
//
//   paradabench GRANDE A B MS[,MS...] [PASOS]
//     GRANDE: kvbench --conservar GRANDE (1,000 employees, ten years), for the splits
//     A, B:   kvbench --empleados 500 --anyos 5 --conservar A (B likewise), for the merge
//     PASOS:  any of anyos,dptos,combinar,combinar-clave (all by default);
//             combinar-clave gives the merged company a password.

#include "CasaTemporal.h"
#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "core/UtilidadesCarpetas.h"
#include "mainwindow/FrmEspera.h"
#include "mergesplit/Division.h"
#include "mergesplit/Fusion.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

QString copia(const QString& origen, const QString& destino) {
    QFile::remove(destino);
    if (!QFile::copy(origen, destino)) throw std::runtime_error("no se copia la empresa");
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

void abrir(const QString& ruta) {
    glbConexion.cerrar();
    glbConexion.abrir(ruta);
    glbRutaEmpresa = ruta;
    glbNombreEmpresa = QFileInfo(ruta).completeBaseName();
    glbPwdEmpresa.clear();
}

// Runs `orden` and presses "Detener" `ms` after the wait window shows;
// prints the time from the press to the end, or "acabada" when the work
// ended (or could no longer be stopped) before the press.
void medir(const char* que, int ms, const std::function<void()>& orden) {
    QElapsedTimer desdeVentana, desdePulsar;
    QString texto;
    int porcentaje = -1;
    QTimer mirar;
    mirar.setInterval(2);
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        FrmEspera* w = FrmEspera::Instancia();
        if (!w || !w->isVisible()) return;
        if (!desdeVentana.isValid()) desdeVentana.start();
        if (desdePulsar.isValid() || desdeVentana.elapsed() < ms) return;
        if (!w->CmdDetener()->isVisible() || !w->CmdDetener()->isEnabled()) return;
        texto = w->LblEspere()->text();
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("Label2"))) texto += QLatin1Char(' ') + l->text();
        porcentaje = w->ProgressBar1()->value();
        w->CmdDetener()->click();
        desdePulsar.start();
        mirar.stop();
    });
    mirar.start();
    QElapsedTimer total;
    total.start();
    orden();
    mirar.stop();
    if (desdePulsar.isValid())
        std::printf("  %-16s a %5d ms: %6lld ms  (%d%%, %s)\n", que, ms, desdePulsar.elapsed(), porcentaje,
                    qPrintable(texto.simplified()));
    else
        std::printf("  %-16s a %5d ms: acabada (%.1f s)\n", que, ms, total.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "uso: paradabench GRANDE A B MS[,MS...] [PASOS]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir casa;
    Medicion::casaTemporal(casa.path());
    QApplication app(argc, argv);
    BaseDatos::ponerVentanaEspera({[](const QString& texto) {
                                       FrmEspera* w = FrmEspera::Cargar();
                                       w->LblEspere()->setText(texto);
                                       w->Mostrar();
                                       return w->ProgressBar1();
                                   },
                                   [] { FrmEspera::Descargar(); }});
    ponerRespondedorMensajes([](const MensajeSolicitud& m) {
        if (qEnvironmentVariableIsSet("PARADABENCH_MENSAJES")) std::fprintf(stderr, "mensaje: %s\n", qPrintable(m.texto));
        return int(Msg::No);
    });
    bool conClave = false;
    ponerRespondedorEntradas([&conClave](const EntradaSolicitud&) -> std::optional<QString> {
        if (conClave) return QStringLiteral("Clave-2026");
        return std::nullopt;
    });
    QList<int> momentos;
    for (const QByteArray& m : QByteArray(argv[4]).split(',')) momentos << m.toInt();
    const QStringList pasos = QString::fromLocal8Bit(argc > 5 ? argv[5] : "anyos,dptos,combinar,combinar-clave")
                                  .split(QLatin1Char(','));
    try {
        // The other company protected, for the merge whose result gets a password.
        const QString bClave = casa.path() + QStringLiteral("/BClave.kvn");
        if (pasos.contains(QStringLiteral("combinar-clave"))) {
            Database b(QString::fromLocal8Bit(argv[3]), Database::SoloLectura);
            ManejoFicheros::ExportarEmpresa(b, bClave, ClaveSegura(QStringLiteral("Clave-2026")).bytes());
        }
        const QString carpeta = Utilidades::DirPersonal() + QStringLiteral("/Divisiones");
        for (const QString& paso : pasos) {
            for (int ms : momentos) {
                if (paso.startsWith(QStringLiteral("combinar"))) {
                    conClave = paso == QStringLiteral("combinar-clave");
                    const QString a = copia(QString::fromLocal8Bit(argv[2]), casa.path() + QStringLiteral("/A.kvn"));
                    const QString b = copia(conClave ? bClave : QString::fromLocal8Bit(argv[3]),
                                            casa.path() + QStringLiteral("/B.kvn"));
                    if (!conClave)
                        Database(b).exec("UPDATE Empleados SET Apodo = Apodo || '_b' WHERE IdEmpleado % 2 = 0");
                    const QString combinada = casa.path() + QStringLiteral("/Combinada.kvn");
                    QFile::remove(combinada);
                    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
                        return Dialogos::Respuesta::conRuta(s.tipo == Dialogos::Tipo::Abrir ? b : combinada);
                    });
                    abrir(a);
                    medir(qPrintable(paso), ms, [] { Fusion::FusionaEmpresas(); });
                } else {
                    const QString grande =
                        copia(QString::fromLocal8Bit(argv[1]), casa.path() + QStringLiteral("/Grande.kvn"));
                    abrir(grande);
                    QDir(carpeta).removeRecursively();
                    const int modo = paso == QStringLiteral("anyos") ? 0 : -1;
                    medir(qPrintable(paso), ms, [modo] { Division::DivideEmpresa(modo); });
                }
                glbConexion.cerrar();
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fallo: %s\n", e.what());
        return 1;
    }
    // What went to the error log (a stop writes nothing there).
    QFile registro(glbErrores.Destination());
    if (registro.open(QIODevice::ReadOnly) && registro.size() > 0)
        std::printf("Errores.log:\n%s\n", registro.readAll().constData());
    return 0;
}
