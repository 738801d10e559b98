#include "companyfiles/CausaFallo.h"
#include "EntornoPrueba.h"

#include <QDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// The reason told for a write that failed, by the folder and by what the
// failing call said. A full disk is told only for a file system that has
// room to run out of: the kernel's folders (/proc, /sys) report none at all.
TEST(CausaFallo, AFullDiskIsToldOnlyWhereThereIsADisk) {
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    const QString archivo = carpeta + QStringLiteral("/datos.kvn");
    const QString sinPermiso = QStringLiteral("No tiene permiso para escribir en la carpeta ");
    const struct {
        QString ruta;
        int codigo;
        QString causa;
    } casos[] = {
        {archivo, 0, QString()},
        {archivo, ENOSPC, QStringLiteral("El disco está lleno.")},
        {archivo, -13, QStringLiteral("El disco está lleno.")}, // the engine's full disk
        {archivo, EROFS, QStringLiteral("El disco es de sólo lectura.")},
        {carpeta + QStringLiteral("/no/datos.kvn"), ENOSPC,
         QStringLiteral("La carpeta ") + QDir::toNativeSeparators(carpeta + QStringLiteral("/no")) +
             QStringLiteral(" no existe.")},
        {QStringLiteral("/proc/datos.kvn"), 0, sinPermiso + QStringLiteral("/proc.")},
        {QStringLiteral("/proc/datos.kvn"), ENOENT, sinPermiso + QStringLiteral("/proc.")},
        {QStringLiteral("/proc/datos.kvn"), ENOSPC, sinPermiso + QStringLiteral("/proc.")},
        {QStringLiteral("/proc/datos.kvn"), -13, sinPermiso + QStringLiteral("/proc.")},
        {QStringLiteral("/sys/datos.kvn"), EACCES, sinPermiso + QStringLiteral("/sys.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta.toStdString() + " " + std::to_string(c.codigo));
        EXPECT_EQ(ManejoFicheros::CausaEscritura(c.ruta, c.codigo).toStdString(), c.causa.toStdString());
    }
}

} // namespace
