// The files the program holds while a company is open, which no save dialog
// hands out, compared as the file system compares paths.

#include "ArchivosEmpresaPrueba.h"
#include "companyfiles/ArchivosRetenidos.h"

#include <QFile>
#include <optional>
#include <unistd.h>

namespace {

using ManejoFicheros::Retenido;

class ArchivosRetenidos : public ArchivosEmpresa {
protected:
    void TearDown() override {
        ManejoFicheros::ponerArchivoRetenido({});
        ArchivosEmpresa::TearDown();
    }
    static void tocar(const QString& ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

TEST_F(ArchivosRetenidos, LoQueElProgramaTieneSeReconocePorCualquierCamino) {
    const QString ruta = abrirNueva(QStringLiteral("Taller"));
    ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("/sub")));
    ASSERT_TRUE(QFile::link(ruta, carpeta + QStringLiteral("/enlace.kvn")));
    ASSERT_TRUE(QFile::link(carpeta, carpeta + QStringLiteral("/otra")));
    tocar(carpeta + QStringLiteral("/taller.kvn")); // another file: its name differs in case
    // A second hard link to the company, under a name of another type.
    ASSERT_EQ(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(carpeta + QStringLiteral("/duro.xlsx")).constData()), 0);
    std::optional<ManejoFicheros::ArchivoTrabajo> trabajo;
    trabajo.emplace(carpeta + QStringLiteral("/Copia.kvn"), QStringLiteral("copia"));
    const QString vivo = trabajo->ruta();

    struct Caso {
        QString ruta;
        Retenido esperado;
    };
    const QList<Caso> casos = {
        {ruta, Retenido::EmpresaAbierta},
        {carpeta + QStringLiteral("/sub/../Taller.kvn"), Retenido::EmpresaAbierta},
        {carpeta + QStringLiteral("/enlace.kvn"), Retenido::EmpresaAbierta},
        {carpeta + QStringLiteral("/otra/Taller.kvn"), Retenido::EmpresaAbierta},
        {carpeta + QStringLiteral("/duro.xlsx"), Retenido::EmpresaAbierta},
        {carpeta + QStringLiteral("/taller.kvn"), Retenido::No},
        {carpeta + QStringLiteral("/TALLER.kvn"), Retenido::No},
        {ManejoFicheros::RutaVersionGuardada(ruta), Retenido::VersionGuardada},
        {ManejoFicheros::CarpetaBackUp() + QStringLiteral("/Taller.lvn"), Retenido::VersionGuardada},
        {ManejoFicheros::CarpetaBackUp() + QStringLiteral("/taller.lvn"), Retenido::No},
        {ruta + QStringLiteral(".lock"), Retenido::EnUso},
        {carpeta + QStringLiteral("/otra/Taller.kvn.lock"), Retenido::EnUso},
        {ruta + QStringLiteral("-journal"), Retenido::EnUso},
        {vivo, Retenido::EnUso},
        {vivo + QStringLiteral(".lock"), Retenido::EnUso},
        {carpeta + QStringLiteral("/Copia.kvn"), Retenido::No},
        {carpeta + QStringLiteral("/Informe.xlsx"), Retenido::No},
        {QString(), Retenido::No},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ManejoFicheros::RetenidoPorPrograma(c.ruta), c.esperado) << c.ruta.toStdString();

    // A work file that is gone is held no more; with no company open, neither
    // is the company's file.
    trabajo.reset();
    EXPECT_EQ(ManejoFicheros::RetenidoPorPrograma(vivo), Retenido::No);
    ManejoFicheros::DesconectarEmpresa();
    glbRutaEmpresa.clear();
    EXPECT_EQ(ManejoFicheros::RetenidoPorPrograma(ruta), Retenido::No);
}

// The spreadsheet save dialog, answered with the open company: refused with
// its reason and shown again; the company file stays as it was. The save
// dialog of a company file leaves the open company to its caller.
TEST_F(ArchivosRetenidos, ElDialogoDeGuardarRechazaLaEmpresaAbierta) {
    const QString ruta = abrirNueva(QStringLiteral("Ejemplo"));
    empleado(QStringLiteral("Ana"));
    const QByteArray antes = huella(ruta);
    ManejoFicheros::ponerArchivoRetenido(ManejoFicheros::RetenidoPorPrograma);
    QStringList elecciones = {ruta, carpeta + QStringLiteral("/Informe")};
    QList<Dialogos::Solicitud> vistas;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        vistas << s;
        return elecciones.isEmpty() ? Dialogos::Respuesta::cancelada()
                                    : Dialogos::Respuesta::conRuta(elecciones.takeFirst());
    });
    respuestas().limpiar();
    EXPECT_EQ(ManejoFicheros::DialogoArchivo(true, QStringLiteral("Guardar archivo Excel"),
                                             QStringLiteral("Archivos de Excel (*.xlsx)"),
                                             QStringLiteral("*.xlsx"), QStringLiteral("xlsx")),
              carpeta + QStringLiteral("/Informe.xlsx"));
    EXPECT_EQ(vistas.size(), 2);
    EXPECT_TRUE(respuestas().contiene(QStringLiteral(
        "El archivo Ejemplo.kvn es la empresa abierta y no puede reemplazarse.")));
    EXPECT_FALSE(respuestas().contiene(QStringLiteral("¿Desea reemplazarlo?")));
    EXPECT_EQ(huella(ruta), antes);

    respuestas().limpiar();
    respuestas().encolar(Msg::Yes); // replace it?
    vistas.clear();
    elecciones = QStringList{ruta};
    EXPECT_EQ(ManejoFicheros::DialogoArchivo(true, QStringLiteral("Guardar como"),
                                             QStringLiteral("Empresas de Kavrelo (*.kvn)"),
                                             QStringLiteral("*.kvn"), QStringLiteral("kvn")),
              ruta);
    EXPECT_FALSE(respuestas().contiene(QStringLiteral("es la empresa abierta")));
}

} // namespace
