// divisionbench: times the merge of two companies of 500 employees and five
// years, and the split by years (and by departments) of the large company,
// through the menu commands' own code, with the wait window's bar counted.
// Works on copies; the companies given are left untouched. Run it by hand.
//
//   divisionbench GRANDE A B
//     GRANDE: kvbench --conservar GRANDE (1,000 employees, ten years)
//     GRANDE: "-" for no split; DIVISIONBENCH_COMBINADA=FILE keeps a copy of the merged company
//     A, B:   ("-" for A: no merge) kvbench --empleados 500 --anyos 5 --conservar A (B likewise);
//             the copy of B has every other employee renamed, so half the
//             employees are shared (their shifts meet and are joined or
//             refused) and half are added.

#include "CasaTemporal.h"
#include "companyfiles/EsperaLarga.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "mergesplit/Division.h"
#include "mergesplit/Fusion.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <cstdio>
#include <set>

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

qint64 contar(const QString& ruta, const char* sql) {
    Database db(ruta, Database::SoloLectura);
    return db.valor(sql).toLongLong();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "uso: divisionbench GRANDE A B\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir casa;
    // DIVISIONBENCH_CONSERVAR=1 keeps the made companies (the folder is printed).
    if (qEnvironmentVariableIsSet("DIVISIONBENCH_CONSERVAR")) {
        casa.setAutoRemove(false);
        std::printf("carpeta: %s\n", qPrintable(casa.path()));
    }
    Medicion::casaTemporal(casa.path());
    QApplication app(argc, argv);

    // The wait window: a bare progress bar; every value it takes is counted.
    QProgressBar barra;
    std::set<int> valores;
    int cambios = 0;
    QObject::connect(&barra, &QProgressBar::valueChanged, [&](int v) {
        ++cambios;
        valores.insert(v);
    });
    BaseDatos::ponerVentanaEspera({[&](const QString& texto) {
                                       barra.setFormat(texto + QStringLiteral(" %p%"));
                                       barra.show();
                                       return &barra;
                                   },
                                   [&] { barra.hide(); }});
    // No report, no password for the merged company.
    // A message other than the usual end windows is shown on the console.
    ponerRespondedorMensajes([](const MensajeSolicitud& m) {
        if (qEnvironmentVariableIsSet("DIVISIONBENCH_MENSAJES"))
            std::fprintf(stderr, "mensaje: %s\n", qPrintable(m.texto));
        return int(Msg::No);
    });
    ponerRespondedorEntradas([](const EntradaSolicitud&) -> std::optional<QString> { return std::nullopt; });

    auto informar = [&](const char* que, qint64 ms) {
        std::printf("  %-52s %7.1f s   (barra: %d cambios, %zu valores distintos)\n", que, ms / 1000.0, cambios,
                    valores.size());
        cambios = 0;
        valores.clear();
    };
    try {
        QElapsedTimer t;
        // "-" for A skips the merge.
        if (qstrcmp(argv[2], "-") != 0) {
            const QString a = copia(QString::fromLocal8Bit(argv[2]), casa.path() + QStringLiteral("/A.kvn"));
            const QString b = copia(QString::fromLocal8Bit(argv[3]), casa.path() + QStringLiteral("/B.kvn"));
            Database(b).exec("UPDATE Empleados SET Apodo = Apodo || '_b' WHERE IdEmpleado % 2 = 0");
            const QString combinada = casa.path() + QStringLiteral("/Combinada.kvn");
            Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
                return Dialogos::Respuesta::conRuta(s.tipo == Dialogos::Tipo::Abrir ? b : combinada);
            });
            std::printf("Combinación: %lld + %lld turnos\n", contar(a, "SELECT count(*) FROM Turnos"),
                        contar(b, "SELECT count(*) FROM Turnos"));
            abrir(a);
            t.start();
            if (Fusion::FusionaEmpresas().isEmpty()) throw std::runtime_error("la combinación no se ha hecho");
            informar("combinar dos empresas de 500 empleados y 5 años", t.elapsed());
            std::printf("    resultado: %lld turnos, %lld empleados\n", contar(combinada, "SELECT count(*) FROM Turnos"),
                        contar(combinada, "SELECT count(*) FROM Empleados"));
            const QString guardar = qEnvironmentVariable("DIVISIONBENCH_COMBINADA");
            if (!guardar.isEmpty()) {
                QFile::remove(guardar);
                QFile::copy(combinada, guardar);
            }
        }
        if (qstrcmp(argv[1], "-") == 0) return 0;
        const QString grande = copia(QString::fromLocal8Bit(argv[1]), casa.path() + QStringLiteral("/Grande.kvn"));
        abrir(grande);
        const QString carpeta = Utilidades::DirPersonal() + QStringLiteral("/Divisiones");
        for (int modo : {0, -1}) {
            QDir(carpeta).removeRecursively();
            t.restart();
            Division::DivideEmpresa(modo);
            informar(modo == 0 ? "dividir la empresa grande por años" : "dividir la empresa grande por departamentos",
                     t.elapsed());
            qint64 turnos = 0;
            const QStringList partes = QDir(carpeta).entryList({QStringLiteral("*.kvn")}, QDir::Files, QDir::Name);
            for (const QString& p : partes) turnos += contar(carpeta + QLatin1Char('/') + p, "SELECT count(*) FROM Turnos");
            std::printf("    %lld empresas, %lld turnos en total\n", qint64(partes.size()), turnos);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fallo: %s\n", e.what());
        return 1;
    }
    return 0;
}
