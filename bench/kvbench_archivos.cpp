// kvbench_archivos: times the company-file steps on the large company that
// `kvbench --conservar RUTA` writes, and the longest time the user interface
// goes without drawing while each runs (a timer that fires only when events
// are handled). Not a test: run it by hand.
//
//   kvbench_archivos RUTA           (RUTA: the large company, left untouched)
//   kvbench_archivos --poner RUTA   (only: open, set a password, leave with Sí)

#include "CasaTemporal.h"
#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosClave.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "companyfiles/MenusRespaldo.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/UtilidadesRegistro.h"
#include "mainwindow/ConexionEmpresa.h"
#include "mainwindow/Principal.h"
#include "mainwindow/SecuenciaCierre.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

// The longest stretch without a handled event while `f` runs.
struct Medida {
    double segundos = 0;
    double mayorPausa = 0;
};

template <typename F> Medida medir(F&& f) {
    QElapsedTimer total, pausa;
    double mayor = 0;
    QTimer latido;
    latido.setInterval(20);
    QObject::connect(&latido, &QTimer::timeout, [&] {
        mayor = std::max(mayor, pausa.elapsed() / 1000.0);
        pausa.restart();
    });
    latido.start();
    total.start();
    pausa.start();
    f();
    mayor = std::max(mayor, pausa.elapsed() / 1000.0);
    return {total.elapsed() / 1000.0, mayor};
}

void imprimir(const char* que, const Medida& m) {
    std::printf("  %-55s %7.1f s   (mayor pausa sin dibujar %.2f s)\n", que, m.segundos,
                m.mayorPausa);
    std::fflush(stdout);
}

// A company opened the way the open sequence opens it: the shared connection
// and its saved version.
void abrir(const QString& ruta) {
    glbRutaEmpresa = ruta;
    glbNombreEmpresa = ManejoFicheros::NombreSinExtension(ruta);
    Utilidades::EscribirEmpresa();
    Principal principal;
    if (!ConexionEmpresa::AbrirConexionEmpresa(principal))
        throw std::runtime_error("no se abre la empresa");
    ManejoFicheros::CopiarVersionGuardada();
    glbModificado = glbCompactar = false;
}

// Leaves the program the way the main window does, the save question
// answered with `respuesta`.
void salir(int respuesta) {
    ponerRespondedorMensajes([respuesta](const MensajeSolicitud&) { return respuesta; });
    SecuenciaCierre::Enlaces e = SecuenciaCierre::enlacesPorDefecto();
    e.cerrarFormularios = [] {};
    e.escribirSettings = [] {};
    e.escribirOpciones = [] {};
    SecuenciaCierre(e).MDIForm_Unload();
    ManejoFicheros::DesconectarEmpresa();
}

} // namespace

int main(int argc, char** argv) {
    const bool soloPoner = argc > 2 && std::strcmp(argv[1], "--poner") == 0;
    if (argc < 2 || (argc > 2 && !soloPoner)) {
        std::fprintf(stderr, "uso: kvbench_archivos [--poner] RUTA_EMPRESA_GRANDE\n");
        return 2;
    }
    const QString origen = QString::fromLocal8Bit(argv[argc - 1]);
    QTemporaryDir casa;
    Medicion::casaTemporal(casa.path());
    QApplication app(argc, argv);
    QDir().mkpath(ManejoFicheros::CarpetaBackUp());

    // The wait window: a bare progress bar shown on screen.
    QProgressBar barra;
    BaseDatos::ponerVentanaEspera({[&](const QString& texto) {
                                       barra.setFormat(texto + QStringLiteral(" %p%"));
                                       barra.show();
                                       return &barra;
                                   },
                                   [&] { barra.hide(); }});

    const QString ruta = casa.path() + QStringLiteral("/Grande.kvn");
    std::printf("Empresa: %s (%lld MB)\n", qPrintable(origen), QFile(origen).size() >> 20);
    try {
        for (int respuesta : {Msg::Yes, Msg::No}) {
            if (soloPoner && respuesta == Msg::No) return 0;
            QFile::remove(ruta);
            if (!QFile::copy(origen, ruta)) throw std::runtime_error("no se copia la empresa");
            QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
            borrarTexto(glbPwdEmpresa);
            imprimir("abrir (conexión y versión guardada)", medir([&] { abrir(ruta); }));
            if (respuesta == Msg::Yes)
                imprimir("guardar (Ctrl+G: copia comprobada)", medir([] { ManejoFicheros::GuardarMDB(); }));
            imprimir("poner contraseña", medir([] {
                         if (!ManejoFicheros::EstablecerClave({}, QStringLiteral("Clave-1"),
                                                              QStringLiteral("Clave-1")))
                             throw std::runtime_error("no se pone la contraseña");
                     }));
            imprimir(respuesta == Msg::Yes ? "salir después: guardar cambios (Sí)"
                                           : "salir después: descartar cambios (No)",
                     medir([&] { salir(respuesta); }));
        }
        // Changing and removing the key of an encrypted company.
        imprimir("abrir la empresa cifrada", medir([&] { abrir(ruta); }));
        imprimir("guardar la empresa cifrada (Ctrl+G)", medir([] { ManejoFicheros::GuardarMDB(); }));
        imprimir("cambiar contraseña", medir([] {
                     ManejoFicheros::EstablecerClave(QStringLiteral("Clave-1"),
                                                     QStringLiteral("Clave-2"),
                                                     QStringLiteral("Clave-2"));
                 }));
        ponerRespondedorMensajes([](const MensajeSolicitud&) { return int(Msg::Yes); });
        imprimir("quitar contraseña", medir([] {
                     ManejoFicheros::EstablecerClave(QStringLiteral("Clave-2"), {}, {});
                 }));
        imprimir("salir después: guardar cambios (Sí)", medir([&] { salir(Msg::Yes); }));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fallo: %s\n", e.what());
        return 1;
    }
    return 0;
}
