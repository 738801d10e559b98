#include "ArchivosEmpresaPrueba.h"
#include "TrazaLlamadas.h"
#include "companyfiles/ExportarAccess.h"
#include "companyfiles/ExportarTexto.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "platform/Registro.h"

#include <QSettings>
#include <functional>

using namespace ManejoFicheros;

namespace {

using VolcadoDisco = ArchivosEmpresa;

void escribirAntes(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antes");
}

// What a command leaves on the disk, read from its system calls: a file it
// replaces is written aside, flushed, renamed over the old one and then its
// folder is flushed; a file it removes has its folder flushed after.
struct CasoVolcado {
    const char* orden;
    std::function<QStringList(const QString& empresa)> ejecutar; // answers the files it replaces or removes
    bool borra;
};

} // namespace

TEST_F(VolcadoDisco, CadaGuardadoLlegaAlDiscoEnOrden) {
    if (!TrazaLlamadas::disponible()) GTEST_SKIP() << "strace is not installed";
    const CasoVolcado casos[] = {
        {"Guardar",
         [](const QString& empresa) {
             glbModificado = true;
             GuardarMDB();
             EXPECT_FALSE(glbModificado);
             // The saved version, then the settings that name its owner.
             return QStringList{RutaVersionGuardada(empresa), Registro::almacen().fileName()};
         },
         false},
        {"una edición",
         [](const QString& empresa) {
             empleado(QStringLiteral("Luis"));
             return QStringList{empresa + QStringLiteral("-journal")};
         },
         true},
        {"exportar a texto sobre un archivo que ya estaba",
         [this](const QString&) {
             const QString ruta = carpeta + QStringLiteral("/Lista.txt");
             Exportar::EscribirArchivo(ruta, QByteArray("antes\r\n"));
             Exportar::EscribirArchivo(ruta, QByteArray("Ana\r\nLuis\r\n"));
             return QStringList{ruta};
         },
         false},
        {"exportar a SQLite sobre un archivo que ya estaba",
         [this](const QString&) {
             const QString ruta = carpeta + QStringLiteral("/Datos.db");
             escribirAntes(ruta);
             responderDialogo(ruta);
             respuestas().encolar(Msg::Yes); // replace it
             Menus::ExportarMDB();
             return QStringList{ruta};
         },
         false},
    };
    const QString empresa = abrirNueva();
    empleado(QStringLiteral("Ana"));
    for (const CasoVolcado& caso : casos) {
        SCOPED_TRACE(caso.orden);
        TrazaLlamadas traza;
        ASSERT_TRUE(traza.empezar());
        const QStringList rutas = caso.ejecutar(empresa);
        const QList<TrazaLlamadas::Llamada> llamadas = traza.terminar();
        for (const QString& ruta : rutas) {
            const QString falta = caso.borra ? TrazaLlamadas::faltaTrasBorrar(llamadas, ruta)
                                             : TrazaLlamadas::faltaEnReemplazo(llamadas, ruta);
            EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
        }
    }
}
