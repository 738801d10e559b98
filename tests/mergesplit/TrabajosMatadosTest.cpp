// A split, a merge or a Save as killed half-way (kill -9) by the main window's
// own commands, in a child process: what it left in its folder goes at the
// next start or the next use of that folder, even while the killed process
// is not yet reaped.

#include "mergesplit/RegistroFusion.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "ProcesoMatado.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/clsErrores.h"
#include "mainwindow/ConexionEmpresa.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Dialogos.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

namespace trabajos_matados {

QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The files of a folder that belong to no finished result: work files, their
// journals and locks, and company locks.
QStringList restos(const QString& carpeta) {
    return QDir(carpeta).entryList({QStringLiteral("*.tmp"), QStringLiteral("*.tmp-journal"),
                                    QStringLiteral("*.lock")},
                                   QDir::Files | QDir::Hidden, QDir::Name);
}

enum class Despues { Inicio, MismaOrden };

struct Caso {
    const char* nombre;
    const char* comando;
    const char* etapa;  // the point where the child is killed; "fin": after the command
    const char* carpeta; // where the results go, under the test's folder ("" the personal Divisiones)
    Despues despues;     // what clears it: the next start, or the next use of the folder
};

class TrabajosMatados : public ::testing::Test {
protected:
    void SetUp() override {
        base = EntornoPrueba::carpetaPrueba(); // emptied at each call
        glbErrores.setDestination(base + QStringLiteral("/Errores.log"));
        Respuestas::instancia().limpiar();
        QDir(Utilidades::DirPersonal() + QStringLiteral("/Divisiones")).removeRecursively();
        empresa.emplace();
        const int m = empresa->tipoTurno(QStringLiteral("M"), {{480, 840}});
        const int ana = empresa->empleado(QStringLiteral("Ana"));
        for (int anyo : {2021, 2022})
            for (int d = 0; d < 3; ++d) empresa->turno(ana, DiaNumero::deFecha(QDate(anyo, 3, 1 + d)), m);
        otra = QFileInfo(empresa->ruta()).path() + QStringLiteral("/Segunda.kvn");
        QFile::remove(otra);
        QFile::copy(empresa->ruta(), otra);
        QFile::setPermissions(otra, QFile::ReadOwner | QFile::WriteOwner);
        Database(otra).exec("UPDATE Empleados SET Apodo = 'Pepe'");
        registrarFusion();
        principal.emplace();
    }
    void TearDown() override {
        ManejoFicheros::ponerInterruptor({});
        Dialogos::ponerRespondedor({});
        RegistroVistas::instancia().vaciar();
        ManejoFicheros::DesconectarEmpresa();
        principal.reset();
        empresa.reset();
    }
    // The company opened as the program opens it.
    bool abrir() {
        glbRutaEmpresa = empresa->ruta();
        glbNombreEmpresa = QStringLiteral("Hotel Sol");
        borrarTexto(glbPwdEmpresa);
        glbPrimerDia = DiaNumero::deFecha(QDate(2021, 3, 1));
        return ConexionEmpresa::AbrirConexionEmpresa(*principal);
    }
    // The command with its file dialogs answered and its report declined.
    void ejecutar(const Caso& c, const QString& destino) {
        Dialogos::ponerRespondedor([this, destino](const Dialogos::Solicitud& s) {
            return Dialogos::Respuesta::conRuta(s.tipo == Dialogos::Tipo::Abrir ? otra : destino);
        });
        Respuestas::instancia().limpiar();
        if (QFileInfo::exists(destino)) Respuestas::instancia().encolar(Msg::Yes); // replace it
        Respuestas::instancia().encolar(Msg::No);
        principal->ejecutarComando(QString::fromLatin1(c.comando));
    }

    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
    QString otra, base;
};

TEST_F(TrabajosMatados, WhatAKilledRunLeavesGoesAtTheNextStartOrUseOfItsFolder) {
    const Caso casos[] = {
        {"split killed before its part is put in place", "mnuDivAnual", "division", "", Despues::Inicio},
        {"split killed while its part is put in place", "mnuDivAnual", "reemplazo", "", Despues::MismaOrden},
        {"merge killed before the result is put in place", "mnuCombinar", "fusion", "Combinadas", Despues::MismaOrden},
        {"merge killed while the result is put in place", "mnuCombinar", "reemplazo", "Combinadas", Despues::MismaOrden},
        {"Save as killed before the copy is put in place", "mnuGuardarComo", "copia", "Copias", Despues::MismaOrden},
        {"Save as killed while working on the copy", "mnuGuardarComo", "fin", "Copias", Despues::MismaOrden},
        {"merge killed beside the company", "mnuCombinar", "fusion", ".", Despues::Inicio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool junto = QLatin1String(c.carpeta) == QLatin1String(".");
        const QString carpeta = junto ? QFileInfo(empresa->ruta()).absolutePath()
                                : *c.carpeta ? base + QLatin1Char('/') + QLatin1String(c.carpeta)
                                             : Utilidades::DirPersonal() + QStringLiteral("/Divisiones");
        if (!junto) QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        const QString destino = carpeta + QStringLiteral("/Resultado.kvn");
        const QByteArray antes = huella(empresa->ruta()), antesOtra = huella(otra);

        const pid_t hijo = ProcesoMatado::lanzar([&] {
            const QString etapa = QString::fromLatin1(c.etapa);
            ManejoFicheros::ponerInterruptor([etapa](const QString& e) {
                if (e == etapa) ProcesoMatado::matar();
            });
            if (!abrir()) return;
            ejecutar(c, destino);
            if (etapa == QStringLiteral("fin")) ProcesoMatado::matar();
        });
        ASSERT_GT(hijo, 0);
        ProcesoMatado::Recogida recogida{hijo};
        ASSERT_TRUE(ProcesoMatado::esperarSinRecoger(hijo)) << "not killed where chosen";
        ASSERT_TRUE(QFile::exists(empresa->ruta()));
        ASSERT_FALSE(restos(carpeta).isEmpty());
        EXPECT_EQ(huella(empresa->ruta()), antes);
        EXPECT_EQ(huella(otra), antesOtra);

        // The killed process is still there, unreaped.
        ASSERT_TRUE(abrir());
        if (c.despues == Despues::MismaOrden) {
            ejecutar(c, destino);
            EXPECT_TRUE(QFileInfo::exists(destino) || !QDir(carpeta).entryList({QStringLiteral("*.kvn")}).isEmpty())
                << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
        }
        QStringList quedan = restos(carpeta);
        // The open company's own lock is the one lock that belongs there.
        quedan.removeAll(QFileInfo(glbConexion.ruta()).fileName() + QStringLiteral(".lock"));
        EXPECT_EQ(quedan, QStringList());
        ManejoFicheros::DesconectarEmpresa();
        ASSERT_TRUE(QFile::exists(empresa->ruta()));
    }
}

} // namespace trabajos_matados
