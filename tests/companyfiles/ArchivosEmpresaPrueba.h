#pragma once

// A fixture for the company-file tests: a company made from the template in
// the test's folder, opened as the shared connection the way the open
// sequence opens it, with the backup folder in place.

#include "EntornoPrueba.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "platform/Database.h"
#include "platform/DbError.h"
#include "platform/Dialogos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

class ArchivosEmpresa : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = EntornoPrueba::carpetaPrueba();
        QDir(ManejoFicheros::CarpetaBackUp()).removeRecursively();
        QDir().mkpath(ManejoFicheros::CarpetaBackUp());
        borrarTexto(glbPwdEmpresa);
        glbModificado = glbCompactar = glbRecuperando = false;
        glbOpciones = glbOpcionesGuardadas = TipoOpciones{};
        EnlacesPrincipal::enlaces() = {};
        // The open sequence, as far as these tests need it.
        EnlacesPrincipal::enlaces().secuenciaApertura = [this] {
            ++aperturas;
            const QString ruta =
                Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"));
            glbRutaEmpresa = ruta;
            glbNombreEmpresa = ManejoFicheros::NombreSinExtension(ruta);
            conectar(ruta);
        };
        EnlacesPrincipal::enlaces().numEmpleados = [] { return 1; };
        ManejoFicheros::ponerInterruptor({});
        Dialogos::ponerRespondedor({});
    }

    void TearDown() override {
        ManejoFicheros::ponerInterruptor({});
        Dialogos::ponerRespondedor({});
        ManejoFicheros::DesconectarEmpresa();
        glbRutaEmpresa.clear();
        glbNombreEmpresa.clear();
        borrarTexto(glbPwdEmpresa);
        EnlacesPrincipal::enlaces() = {};
    }

    // A new company file from the template, opened as the shared connection.
    QString abrirNueva(const QString& nombre = QStringLiteral("Taller")) {
        const QString ruta = carpeta + QLatin1Char('/') + nombre + QStringLiteral(".kvn");
        EXPECT_TRUE(ManejoFicheros::CrearKVN(ruta));
        abrir(ruta);
        return ruta;
    }

    void abrir(const QString& ruta) {
        glbRutaEmpresa = ruta;
        glbNombreEmpresa = ManejoFicheros::NombreSinExtension(ruta);
        Utilidades::EscribirEmpresa();
        ASSERT_TRUE(conectar(ruta));
    }

    // The shared connection on a company file with its lock, as the open
    // sequence leaves it (the password from glbPwdEmpresa, else asked for).
    static bool conectar(const QString& ruta) {
        ManejoFicheros::DesconectarEmpresa();
        if (!ManejoFicheros::bloqueoEmpresa().tomar(ruta)) return false;
        ManejoFicheros::ArchivoEmpresa a =
            ManejoFicheros::AbrirArchivoEmpresa(ruta, Database::LecturaEscritura, glbPwdEmpresa);
        if (a.estado != ManejoFicheros::ArchivoEmpresa::Abierto) {
            ManejoFicheros::bloqueoEmpresa().soltar();
            return false;
        }
        glbConexion = std::move(a.db);
        borrarTexto(glbPwdEmpresa);
        glbPwdEmpresa = a.clave;
        return true;
    }

    static void empleado(Database& db, const QString& apodo) {
        db.prepare("INSERT INTO Empleados (Apodo) VALUES (?)").bind(1, apodo).exec();
    }
    static void empleado(const QString& apodo) { empleado(glbConexion, apodo); }

    static QStringList apodos(Database& db) {
        QStringList r;
        Statement s = db.prepare("SELECT Apodo FROM Empleados ORDER BY Apodo");
        while (s.step())
            r << s.getText(0);
        return r;
    }
    static QStringList apodos() { return apodos(glbConexion); }
    // The nicknames of a closed file opened with `clave`.
    static QStringList apodosDe(const QString& ruta, const QString& clave = {}) {
        Database db(ruta, Database::SoloLectura, ClaveSegura(clave).bytes());
        return apodos(db);
    }

    static QByteArray huella(const QString& ruta) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    static bool cabeceraSQLite(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
    }

    // Files beside the company whose names end in ".tmp" (work files).
    QStringList archivosTrabajo() const {
        return QDir(carpeta).entryList({QStringLiteral("*.tmp"), QStringLiteral("*-journal")},
                                       QDir::Files);
    }

    // Answers the next file dialog with `ruta`; a dialog shown again (after a
    // refused replace) is cancelled.
    static void responderDialogo(const QString& ruta) {
        Dialogos::ponerRespondedor([ruta, n = 0](const Dialogos::Solicitud&) mutable {
            return n++ == 0 ? Dialogos::Respuesta::conRuta(ruta) : Dialogos::Respuesta::cancelada();
        });
    }

    // Makes the named step of copies and replacements fail.
    static void fallarEn(const QString& etapa) {
        ManejoFicheros::ponerInterruptor([etapa](const QString& e) {
            if (e == etapa)
                throw KvError(75, QStringLiteral("prueba"), QStringLiteral("fallo simulado"));
        });
    }

    Respuestas& respuestas() { return Respuestas::instancia(); }

    QString carpeta;
    int aperturas = 0;
};
