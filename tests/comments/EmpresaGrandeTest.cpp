#include "comments/BusquedaComentarios.h"
#include "comments/ColoresDepartamentos.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// On the benchmark company (kvbench --conservar RUTA; KVBENCH_EMPRESA=RUTA):
// a search over ten years of comments and the department list stay quick.
TEST(EmpresaGrandeTest, SearchAndDepartmentsOnTheBenchmarkCompany) {
    const QString ruta = qEnvironmentVariable("KVBENCH_EMPRESA");
    if (ruta.isEmpty() || !QFile::exists(ruta)) GTEST_SKIP() << "KVBENCH_EMPRESA not set";
    glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
    glbConexion.abrir(ruta, Database::SoloLectura);

    for (int modo : {0, 1, 2, 3}) {
        QElapsedTimer reloj;
        reloj.start();
        const auto r = BusquedaComentarios::buscar(
            {0, DiaNumero::deFecha(QDate(9999, 12, 31)), modo, QStringLiteral("cambio turno"), 0});
        const qint64 ms = reloj.elapsed();
        std::cout << "search mode " << modo << ": " << r.filas.size() << " rows in " << ms
                  << " ms\n";
        EXPECT_LT(ms, 5000);
    }
    QElapsedTimer reloj;
    reloj.start();
    const auto dptos = ColoresDepartamentos::cargar();
    std::cout << "departments: " << dptos.size() << " in " << reloj.elapsed() << " ms\n";
    EXPECT_LT(reloj.elapsed(), 5000);
    glbConexion.cerrar();
}

} // namespace
