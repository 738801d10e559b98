#include "mergesplit/Division.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicheros.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"
#include "database/LimpiezaEmpresa.h"
#include "mergesplit/InformeTexto.h"
#include "mergesplit/MotorDivision.h"
#include "mergesplit/frmFinCombinar.h"
#include "mergesplit/frmInformeFusion.h"
#include "platform/Database.h"
#include "platform/Disco.h"
#include "platform/Mensajes.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace Division {

void DivideEmpresa(int modo) {
    ErrorScope pila("Division \\ DivideEmpresa");
    if (!glbConexion.abierta()) {
        MsgBox(QStringLiteral("No hay una conexión establecida."), Msg::Exclamation);
        return;
    }
    const QString espere = QStringLiteral("Por favor, espere mientras se divide la Empresa.");
    // The open company is cleaned in place (one transaction: a kill leaves it
    // as it was) before the rest; the cleaning of a large file runs off this
    // thread, the window drawn meanwhile.
    {
        ManejoFicheros::EsperaLarga espera(espere, QFileInfo(glbConexion.ruta()).size());
        espera.ejecutar([] { BaseDatos::LimpiarEmpresa(glbConexion); });
    }
    const QString carpeta = Utilidades::DirPersonal() + QStringLiteral("/Divisiones");
    if (!Disco::crearCarpeta(carpeta)) {
        MsgBox(QStringLiteral("No se puede crear la carpeta ") + carpeta, Msg::Exclamation);
        return;
    }
    DatosInformeDivision datos;
    datos.empresa = glbNombreEmpresa;
    datos.inicio = QDateTime::currentMSecsSinceEpoch();
    QElapsedTimer reloj;
    reloj.start();
    bool detenida = false;
    bool hechasAlgunas = false; // targets in place when it stopped
    {
        const ClaveSegura clave(glbPwdEmpresa);
        ManejoFicheros::EsperaLarga espera(espere, QFileInfo(glbConexion.ruta()).size());
        // Then compacted, on a copy that replaces it only once it is whole and
        // checked (it says its own failures; the split goes on whatever it
        // returns). The stop is offered once it has ended.
        BaseDatos::CompactaDB(glbConexion, false);
        espera.reservarBarra();
        espera.ofrecerDetener();
        // What the work needs of the open company, taken here.
        const QString ruta = glbConexion.ruta();
        const QString nombre = glbNombreEmpresa;
        const int primerDia = glbPrimerDia;
        const QString plantilla = ManejoFicheros::RutaPlantilla();
        QStringList colocados;
        // The work runs on a worker thread with a connection of its own; this
        // thread keeps the wait window and "Detener" answering.
        try {
            espera.enSegundoPlano([&] {
                Database empresa(ruta, Database::SoloLectura,
                                 ManejoFicheros::claveParaArchivo(ruta, clave.bytes()));
                // Every statement read from the company gives up at a press of "Detener".
                empresa.ponerCorte(espera.senalDetener());
                MotorDivision motor({&empresa, clave.bytes(), nombre, primerDia}, carpeta, plantilla);
                motor.ponerProgreso([&](int p, const QString& que) {
                    espera.texto(que.isEmpty() ? espere : espere + QLatin1Char('\n') + que);
                    espera.avance(p);
                });
                motor.ponerParada([&] { espera.comprobarDetener(); });
                motor.ponerSinParada(
                    [&](const std::function<void()>& paso, bool ultimo) { espera.sinDetener(paso, ultimo); });
                struct Colocados {
                    const MotorDivision& m;
                    QStringList& en;
                    ~Colocados() { en = m.colocados(); }
                } anotar{motor, colocados};
                datos.informe = modo == -1 ? motor.porDepartamentos() : motor.porAnyos();
            });
        } catch (const ManejoFicheros::Detenido&) {
            detenida = true;
            hechasAlgunas = !colocados.isEmpty();
        } catch (...) {
            glbErrores.ManejoError();
            datos.informe.fallos << QStringLiteral("la división se ha interrumpido");
        }
    }
    datos.duracion = reloj.elapsed();
    const InformeDivision& inf = datos.informe;
    if (detenida) {
        // The target in the making is gone; those made before stay whole.
        QString texto = QString::fromUtf8(ManejoFicheros::Detenido::Texto);
        if (hechasAlgunas)
            texto += QStringLiteral("\n\nLas empresas ya creadas se encuentran en la carpeta:\n") +
                     QDir::toNativeSeparators(carpeta);
        MsgBox(texto, Msg::Information);
        return;
    }
    if (!inf.parada.isEmpty()) {
        MsgBox(inf.parada, Msg::Information);
        return;
    }
    const bool ver = frmFinCombinar::Mostrar(
        inf.fallido() ? QStringLiteral("Sucedió una excepción. Revise el resultado de la operación.")
                      : QStringLiteral("La división de la Empresa ha finalizado.\n\n"
                                       "Las nuevas empresas se encuentran en la carpeta:\n%1\n\n"
                                       "Pulse el botón inferior si quiere ver el informe de la operación realizada.")
                            .arg(QDir::toNativeSeparators(carpeta)),
        !inf.fallido());
    if (ver) frmInformeFusion::Mostrar(frmInformeFusion::Modo::Division, informeDivision(datos));
}

} // namespace Division
