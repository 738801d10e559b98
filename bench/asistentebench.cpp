// asistentebench: the automatic generation of a month of every employee
// through the wizard, as a planner runs it. A copy of the company is opened
// by the program's own open sequence, the wizard is opened from the main
// window's menu ("&Generación automática de cuadrantes"), step 1 takes the
// company's types M, N (a day of rest after it) and T with their posts a
// day, step 2 every employee, step 3 the month with the wizard's own default
// time; then "Siguiente" is pressed and the time to the result step is
// taken. The runs go back to step 3 and press it again; the schedules are
// compared. Work on a copy; the company given is left untouched.
//
//   asistentebench EMPRESA [--anyo 2026] [--mes 11] [--veces 3]
//                  [--puestos 250,150,250] [--grabar]
//     --grabar: after the last run, "Finalizar" and "Sí", and the time of
//               the write until the wizard closes.
// Every message the program shows is printed with the time it came and
// answered with its default button.

#include "CasaTemporal.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "generator/FilaTipoTurno.h"
#include "generator/GenTurnos.h"
#include "generator/OpcionesGeneracion.h"
#include "generator/PasoEmpleados.h"
#include "generator/PasoPeriodo.h"
#include "generator/PasoTipos.h"
#include "generator/RegistroGenerador.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/SecuenciaApertura.h"
#include "outside/CalendarioMes.h"
#include "outside/autogen/GeneradorTurnos.h"
#include "platform/DiaNumero.h"
#include "platform/Idioma.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "shifttypes/DlgTipo.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

QElapsedTimer reloj; // since the program started, for the messages' times

double ahora() { return double(reloj.nsecsElapsed()) / 1e9; }

// CPU seconds of the whole process (every thread) so far.
double cpu() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

QString opcion(const QStringList& args, const char* nombre, const QString& porDefecto) {
    const int i = int(args.indexOf(QLatin1String(nombre)));
    return i > 0 && i + 1 < args.size() ? args[i + 1] : porDefecto;
}

// Waits in an event loop, as the program does between events, until
// `hecho` or `segundos` pass (looked at every 20 ms).
bool esperar(const std::function<bool()>& hecho, double segundos) {
    if (hecho()) return true;
    QElapsedTimer t;
    t.start();
    QEventLoop bucle;
    QTimer sondeo;
    QObject::connect(&sondeo, &QTimer::timeout, &bucle, [&] {
        if (hecho() || double(t.elapsed()) / 1000 > segundos) bucle.quit();
    });
    sondeo.start(20);
    bucle.exec();
    return hecho();
}

QPushButton* boton(GenTurnos* asistente, const char* texto) {
    for (QPushButton* b : asistente->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(texto) && b->isVisible()) return b;
    std::fprintf(stderr, "error: no hay botón %s\n", texto);
    std::exit(1);
}

// A fingerprint of a schedule, to compare runs of different processes.
quint64 huella(const std::vector<qint16>& matriz) {
    quint64 h = 1469598103934665603ULL;
    for (qint16 v : matriz) h = (h ^ quint16(v)) * 1099511628211ULL;
    return h;
}

int idTipo(const char* abrev) {
    auto s = glbConexion.prepare("SELECT IdTipoDia FROM TiposDia WHERE TipoDia = ?");
    s.bindAll(QString::fromLatin1(abrev));
    if (!s.step()) {
        std::fprintf(stderr, "error: la empresa no tiene el tipo %s\n", abrev);
        std::exit(1);
    }
    return s.getInt(0);
}

} // namespace

int main(int argc, char** argv) {
    reloj.start();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir casa;
    Medicion::casaTemporal(casa.path());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrelo"));
    QApplication::setApplicationName(QStringLiteral("Kavrelo"));
    Idioma::fijarLocalePrograma();
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: asistentebench EMPRESA [--anyo A] [--mes M] [--veces N] [--puestos M,N,T] "
                             "[--grabar]\n");
        return 2;
    }
    const int anyo = opcion(args, "--anyo", QStringLiteral("2026")).toInt();
    const int mes = opcion(args, "--mes", QStringLiteral("11")).toInt();
    const int veces = opcion(args, "--veces", QStringLiteral("3")).toInt();
    const QStringList puestos = opcion(args, "--puestos", QStringLiteral("250,150,250")).split(QLatin1Char(','));
    if (puestos.size() != 3) {
        std::fprintf(stderr, "error: --puestos pide tres cifras (M, N, T)\n");
        return 2;
    }

    ponerRespondedorMensajes([](const MensajeSolicitud& m) -> int {
        std::printf("  [%.2f s] mensaje: %s\n", ahora(), qPrintable(QString(m.texto).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        const int botones = m.estilo & 7;
        return botones == Msg::YesNo || botones == Msg::YesNoCancel ? Msg::Yes : Msg::OK;
    });

    const QString ruta = casa.path() + QLatin1Char('/') + QFileInfo(args[1]).fileName();
    if (!QFile::copy(args[1], ruta)) {
        std::fprintf(stderr, "error: no se copia %s\n", qPrintable(args[1]));
        return 1;
    }
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);

    // The program's start: the open sequence on the company the settings name.
    registrarArchivosEmpresa();
    registrarGenerador();
    Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), ruta);
    QElapsedTimer apertura;
    apertura.start();
    auto principal = std::make_unique<Principal>();
    if (principal->MDIForm_Load() != SecuenciaApertura::Resultado::Completa) {
        std::fprintf(stderr, "error: la empresa no se abre\n");
        return 1;
    }
    principal->show();
    QApplication::processEvents();
    std::printf("empresa %s abierta en %.2f s\n", qPrintable(glbNombreEmpresa), double(apertura.elapsed()) / 1000);

    principal->ejecutarComando(QStringLiteral("mnuGenAutoHerr"));
    QPointer<GenTurnos> asistente = GenTurnos::Instancia();
    if (!asistente || !esperar([&] { return asistente->isVisible(); }, 10)) {
        std::fprintf(stderr, "error: el asistente no se abre desde el menú\n");
        return 1;
    }

    // Step 1: the company's M, N and T, as the shift-type chooser hands them.
    PasoTipos* p1 = asistente->paso1();
    p1->FillTipExist(DlgTipo::PasaTiposAGenTurnos({idTipo("M"), idTipo("N"), idTipo("T")}));
    for (int i = 0; i < 3; ++i) p1->fila(i)->num()->setText(puestos[i].trimmed());
    p1->fila(1)->descanso()->setText(QStringLiteral("1"));
    boton(asistente, "&Siguiente >")->click();
    if (asistente->paso() != 2) {
        std::fprintf(stderr, "error: el paso 1 no avanza\n");
        return 1;
    }
    // Step 2: every employee.
    asistente->paso2()->marcarTodos(0);
    const int empleados = int(asistente->paso2()->lista().size());
    boton(asistente, "&Siguiente >")->click();
    if (asistente->paso() != 3) {
        std::fprintf(stderr, "error: el paso 2 no avanza\n");
        return 1;
    }
    // Step 3: the month, the wizard's own time cap.
    const QDate desde(anyo, mes, 1);
    const QDate hasta(anyo, mes, desde.daysInMonth());
    asistente->paso3()->desde()->setFecha(DiaNumero::deFecha(desde));
    asistente->paso3()->hasta()->setFecha(DiaNumero::deFecha(hasta));
    std::printf("%d empleados, %s-%s, M %s, N %s (un día de descanso), T %s; tiempo máximo %d s\n", empleados,
                qPrintable(desde.toString(Qt::ISODate)), qPrintable(hasta.toString(Qt::ISODate)),
                qPrintable(puestos[0]), qPrintable(puestos[1]), qPrintable(puestos[2]),
                asistente->paso3()->segundos()->value());

    std::vector<qint16> primera;
    for (int vez = 1; vez <= veces; ++vez) {
        if (vez > 1) {
            boton(asistente, "< &Anterior")->click();
            if (asistente->paso() != 3) {
                std::fprintf(stderr, "error: no vuelve al paso 3\n");
                return 1;
            }
        }
        const double cpu0 = cpu();
        QElapsedTimer t;
        t.start();
        boton(asistente, "&Siguiente >")->click();
        const double pulsado = double(t.nsecsElapsed()) / 1e9; // reading the company, building the generator
        if (!esperar([&] { return asistente && asistente->paso() == 4; }, 600)) {
            std::fprintf(stderr, "error: la generación no llega al paso 4\n");
            return 1;
        }
        QApplication::processEvents(); // the result step painted
        const double total = double(t.nsecsElapsed()) / 1e9;
        const double cpuRun = cpu() - cpu0;
        const InformeGen inf = asistente->generador()->Informe();
        const std::vector<qint16>& matriz = asistente->generacion().matriz;
        if (vez == 1) primera = matriz;
        long long distintas = 0;
        for (std::size_t i = 0; i < matriz.size() && i < primera.size(); ++i) distintas += matriz[i] != primera[i];
        std::printf("vez %d: %.2f s hasta el paso 4, %.2f s de CPU (la pulsación %.2f s, el generador %.2f s, el resto %.2f s); "
                    "fin: %s; %d de %d puestos (cota %d); %d rondas, %lld nodos, %lld iteraciones; coste %lld; huella %016llx, %s\n",
                    vez, total, cpuRun, pulsado, inf.segundosTotal, total - pulsado - inf.segundosTotal,
                    inf.tiempoAgotado ? "TIEMPO MÁXIMO" : (inf.cancelado ? "cancelada" : "presupuesto"),
                    inf.puestosCubiertos, inf.puestosPedidos, inf.cotaPuestos, inf.rondas, static_cast<long long>(inf.nodos),
                    static_cast<long long>(inf.iteraciones), static_cast<long long>(inf.coste),
                    static_cast<unsigned long long>(huella(matriz)),
                    vez == 1 ? "primera"
                             : (distintas == 0 && matriz.size() == primera.size()
                                    ? "igual a la primera"
                                    : qPrintable(QStringLiteral("%1 celdas distintas de la primera").arg(distintas))));
    }

    if (args.contains(QStringLiteral("--grabar"))) {
        QElapsedTimer t;
        t.start();
        boton(asistente, "&Finalizar")->click();
        if (!esperar([&] { return !asistente || !asistente->isVisible(); }, 600)) {
            std::fprintf(stderr, "error: el asistente no se cierra tras grabar\n");
            return 1;
        }
        std::printf("grabado en %.2f s\n", double(t.nsecsElapsed()) / 1e9);
    }
    if (asistente) asistente->close();
    RegistroVistas::instancia().vaciar();
    principal->PrincipalVacio();
    return 0;
}
