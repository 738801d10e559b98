#include "ArchivosEmpresaPrueba.h"
#include "EmpresaPrueba.h"
#include "PaginasArbol.h"
#include "companyfiles/MenusAbrir.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/MenusRespaldo.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>

using namespace ManejoFicheros;

using NuevaYGuardar = ArchivosEmpresa;

TEST_F(NuevaYGuardar, NuevaEmpresaEsUnaCopiaDeLaPlantillaYSeAbre) {
    const QString vieja = abrirNueva(QStringLiteral("Vieja"));
    const QString nueva = carpeta + QStringLiteral("/Nueva.kvn");
    responderDialogo(nueva);

    Menus::NuevaEmpresa();

    EXPECT_EQ(glbRutaEmpresa, nueva);
    EXPECT_EQ(glbNombreEmpresa, QStringLiteral("Nueva"));
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.ruta(), nueva);
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM TiposDia").toInt(), 4);
    EXPECT_EQ(
        glbConexion.valor("SELECT Nombre FROM TipoIncidencia WHERE IdIncidencia = 1").toString(),
        QStringLiteral("Hs Extra"));
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Empleados").toInt(), 0);
    EXPECT_EQ(Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa")),
              nueva);
    EXPECT_TRUE(QFileInfo(nueva).isWritable());
    EXPECT_NE(vieja, nueva);
}

TEST_F(NuevaYGuardar, SinPlantillaNoSeCreaYSeAvisa) {
    // A path in a folder that does not exist cannot take the copy.
    EXPECT_FALSE(CrearKVN(carpeta + QStringLiteral("/no/existe/X.kvn")));
    EXPECT_TRUE(archivosTrabajo().isEmpty());
}

TEST_F(NuevaYGuardar, GuardarEscribeLaVersionGuardadaYVolverLaRecupera) {
    const QString ruta = abrirNueva();
    empleado(QStringLiteral("Ana"));
    glbModificado = true;
    glbOpciones.PagsHTML = 3;

    GuardarMDB();

    EXPECT_FALSE(glbModificado);
    EXPECT_EQ(glbOpcionesGuardadas.PagsHTML, 3);
    const QString lvn = RutaVersionGuardada(ruta);
    ASSERT_TRUE(QFile::exists(lvn));
    EXPECT_EQ(apodosDe(lvn), QStringList{QStringLiteral("Ana")});

    empleado(QStringLiteral("Luis"));
    glbModificado = true;
    glbOpciones.PagsHTML = 9;
    respuestas().encolar(Msg::Yes);

    Recuperar();

    EXPECT_EQ(aperturas, 1);
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(apodos(), QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(glbOpciones.PagsHTML, 3);
    EXPECT_FALSE(glbModificado);
    EXPECT_FALSE(glbRecuperando);
    EXPECT_TRUE(archivosTrabajo().isEmpty());
}

// A save copied a company whose shift index had lost its pages over its
// sound saved version without a word: the last good copy was gone.
TEST_F(NuevaYGuardar, GuardarUnaEmpresaDanadaNoReemplazaLaVersionGuardadaYOfreceRepararla) {
    std::optional<EmpresaPrueba> empresa;
    empresa.emplace();
    const int tipo = empresa->tipoTurno(QStringLiteral("M"), {{480, 900}});
    {
        Database db(empresa->ruta());
        db.exec("BEGIN");
        Statement emp = db.prepare("INSERT INTO Empleados (Apodo) VALUES (?)");
        for (int e = 1; e <= 20; ++e) emp.reset(), emp.bind(1, QStringLiteral("E%1").arg(e)).exec();
        Statement turno = db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
        for (int d = 0; d < 200; ++d)
            for (int e = 1; e <= 20; ++e) turno.reset(), turno.bindAll(e, 45000 + d, tipo).exec();
        db.exec("COMMIT");
    }
    const QString ruta = empresa->ruta();
    abrir(ruta);
    GuardarMDB();
    const QString guardada = RutaVersionGuardada(ruta);
    const QByteArray sana = huella(guardada);
    ASSERT_FALSE(sana.isEmpty());

    DesconectarEmpresa();
    const auto hojas = PaginasArbol::hojas(ruta, QStringLiteral("idxTurnosDia"));
    ASSERT_GE(hojas.size(), 3);
    for (const auto& h : hojas) ASSERT_TRUE(PaginasArbol::estropear(ruta, h.pagina));
    abrir(ruta);
    glbModificado = true;
    respuestas().limpiar();

    GuardarMDB();

    EXPECT_EQ(huella(guardada), sana);
    EXPECT_TRUE(glbModificado);
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("No ha podido guardarse el respaldo de la base de datos.")));
    // The repair is offered once the command has returned (No by default).
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("Se ha detectado que la base de datos está dañada.")));
    EXPECT_EQ(huella(guardada), sana);
    EXPECT_TRUE(glbConexion.abierta());
    EXPECT_TRUE(QDir(CarpetaBackUp()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    DesconectarEmpresa();
}

TEST_F(NuevaYGuardar, VolverSinVersionGuardadaAvisaReabreSinCambiosYNoHaceVersion) {
    const QString ruta = abrirNueva();
    empleado(QStringLiteral("Ana"));
    glbModificado = true;
    respuestas().encolar(Msg::Yes);

    Recuperar();

    EXPECT_TRUE(
        respuestas().contiene(QStringLiteral("No se ha encontrado el archivo de respaldo:")));
    EXPECT_EQ(apodos(), QStringList{QStringLiteral("Ana")});
    // The company reopens as it was and counts as saved: no save question,
    // and its saved version comes with the next save or open.
    EXPECT_FALSE(glbModificado);
    EXPECT_FALSE(QFileInfo::exists(RutaVersionGuardada(ruta)));
}

TEST_F(NuevaYGuardar, GuardarComoSigueEnElNuevoYDejaElViejoEnSuVersionGuardada) {
    const QString vieja = abrirNueva(QStringLiteral("Vieja"));
    empleado(QStringLiteral("Ana"));
    GuardarMDB();
    empleado(QStringLiteral("Luis")); // not saved
    glbModificado = true;
    const QString nueva = carpeta + QStringLiteral("/Copia.kvn");
    responderDialogo(nueva);

    GuardarComo();

    EXPECT_EQ(glbRutaEmpresa, nueva);
    EXPECT_EQ(glbNombreEmpresa, QStringLiteral("Copia"));
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.ruta(), nueva);
    EXPECT_EQ(apodos(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Luis")}));
    EXPECT_EQ(apodosDe(vieja), QStringList{QStringLiteral("Ana")});
    EXPECT_FALSE(glbModificado);
    EXPECT_TRUE(bloqueoEmpresa().tomado());
    EXPECT_EQ(bloqueoEmpresa().ruta(), QFileInfo(nueva).absoluteFilePath());
    EXPECT_TRUE(archivosTrabajo().isEmpty());
}

// "Guardar como" makes no saved version of the new file: a saved version
// left under the new name by another company never comes back over the copy,
// and the next save makes the copy's own.
TEST_F(NuevaYGuardar, GuardarComoDejaLaVersionGuardadaParaElProximoGuardar) {
    const QString otra = abrirNueva(QStringLiteral("Copia"));
    empleado(QStringLiteral("Otra"));
    GuardarMDB(); // BackUp/Copia.lvn now holds that other company

    const QString carpetaVieja = carpeta + QStringLiteral("/vieja");
    QDir().mkpath(carpetaVieja);
    abrirNueva(QStringLiteral("Vieja"));
    empleado(QStringLiteral("Ana"));
    glbModificado = true;
    const QString nueva = carpetaVieja + QStringLiteral("/Copia.kvn");
    responderDialogo(nueva);
    const QStringList antes = QDir(CarpetaBackUp()).entryList(QDir::Files);

    GuardarComo();

    ASSERT_EQ(glbRutaEmpresa, nueva);
    EXPECT_FALSE(glbModificado);
    EXPECT_EQ(QDir(CarpetaBackUp()).entryList(QDir::Files), antes);
    EXPECT_FALSE(VersionGuardadaPropia(nueva));

    // Back to the saved version: there is none of its own yet, so nothing is
    // undone and the other company's stays its own.
    empleado(QStringLiteral("Luis"));
    respuestas().limpiar();
    respuestas().encolar(Msg::Yes);
    Recuperar();
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("No se ha encontrado el archivo de respaldo:")));
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.ruta(), nueva);
    EXPECT_EQ(apodos(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Luis")}));
    EXPECT_EQ(apodosDe(otra), QStringList{QStringLiteral("Otra")});
    EXPECT_EQ(apodosDe(RutaVersionGuardada(otra)), QStringList{QStringLiteral("Otra")});

    GuardarMDB();
    EXPECT_TRUE(VersionGuardadaPropia(nueva));
    EXPECT_EQ(apodosDe(RutaVersionGuardada(nueva)), (QStringList{QStringLiteral("Ana"), QStringLiteral("Luis")}));
    EXPECT_EQ(apodosDe(RutaVersionGuardada(otra)), QStringList{QStringLiteral("Otra")});
}

TEST_F(NuevaYGuardar, GuardarComoSobreLaPropiaEmpresaSeRechaza) {
    const QString ruta = abrirNueva();
    empleado(QStringLiteral("Ana"));
    responderDialogo(ruta);
    respuestas().encolar(Msg::Yes); // yes to replacing it: still refused

    GuardarComo();

    EXPECT_TRUE(
        respuestas().contiene(QStringLiteral("No es posible seleccionar la empresa abierta")));
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(apodos(), QStringList{QStringLiteral("Ana")});
}

TEST_F(NuevaYGuardar, EscribePrimerDiaGuardaElNumeroDeDia) {
    abrirNueva();
    glbPrimerDia = 45292;
    Menus::EscribePrimerDia();
    EXPECT_EQ(glbConexion.valor("SELECT Valor FROM Opciones WHERE IdOpcion = 1").toString(),
              QStringLiteral("45292"));
}

using AbrirEmpresa = ArchivosEmpresa;

TEST_F(AbrirEmpresa, ResultadosSinCerrarNada) {
    const QString ruta = abrirNueva();
    EXPECT_EQ(Menus::Abrir(ruta), Menus::AbrirYaAbierta);
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("La empresa seleccionada ya está abierta")));
    EXPECT_EQ(Menus::Abrir(QString()), Menus::AbrirVacio);
    EXPECT_EQ(aperturas, 0);
    EXPECT_TRUE(glbConexion.abierta());
}

TEST_F(AbrirEmpresa, ArchivoQueNoExisteDejaLaEmpresaAbierta) {
    const QString ruta = abrirNueva();
    EXPECT_EQ(Menus::Abrir(carpeta + QStringLiteral("/Falta.kvn")), Menus::AbrirNoExiste);
    EXPECT_EQ(glbRutaEmpresa, ruta);
    EXPECT_TRUE(glbConexion.abierta());
}

TEST_F(AbrirEmpresa, RespuestaNoPoneLaVersionGuardadaEnLaVieja) {
    const QString vieja = abrirNueva(QStringLiteral("Vieja"));
    empleado(QStringLiteral("Ana"));
    GuardarMDB();
    empleado(QStringLiteral("Luis"));
    glbModificado = true;
    ASSERT_TRUE(CrearKVN(carpeta + QStringLiteral("/Otra.kvn")));
    respuestas().encolar(Msg::No);

    EXPECT_EQ(Menus::Abrir(carpeta + QStringLiteral("/Otra.kvn")), Menus::AbrirHecho);

    EXPECT_EQ(aperturas, 1);
    EXPECT_EQ(glbNombreEmpresa, QStringLiteral("Otra"));
    EXPECT_EQ(apodosDe(vieja), QStringList{QStringLiteral("Ana")});
}

TEST_F(AbrirEmpresa, CancelarLaPreguntaDejaLaEmpresaAbierta) {
    const QString ruta = abrirNueva();
    empleado(QStringLiteral("Ana"));
    glbModificado = true;
    ASSERT_TRUE(CrearKVN(carpeta + QStringLiteral("/Otra.kvn")));
    respuestas().encolar(Msg::Cancel);

    EXPECT_EQ(Menus::Abrir(carpeta + QStringLiteral("/Otra.kvn")), Menus::AbrirHecho);

    EXPECT_EQ(aperturas, 0);
    EXPECT_EQ(glbRutaEmpresa, ruta);
    EXPECT_TRUE(glbConexion.abierta());
}

// A name typed without its extension used to replace the company of that
// name with an empty one, without a question.
TEST_F(NuevaYGuardar, NuevaEmpresaPreguntaAntesDeReemplazarYNuncaSobreLaAbierta) {
    const QString ejemplo = abrirNueva(QStringLiteral("Ejemplo"));
    empleado(QStringLiteral("Ana"));
    GuardarMDB();
    const QByteArray guardada = huella(RutaVersionGuardada(ejemplo));
    const QString otra = abrirNueva(QStringLiteral("Otra"));
    empleado(QStringLiteral("Eva"));

    // No to the replace question: the dialog comes again and is cancelled.
    responderDialogo(carpeta + QStringLiteral("/Ejemplo"));
    respuestas().encolar(Msg::No);
    Menus::NuevaEmpresa();
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("Ejemplo.kvn ya existe")));
    EXPECT_EQ(apodosDe(ejemplo), QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(huella(RutaVersionGuardada(ejemplo)), guardada);
    EXPECT_EQ(glbRutaEmpresa, otra);

    // The open company's own file, even after a yes, is refused.
    respuestas().limpiar();
    responderDialogo(carpeta + QStringLiteral("/../") + QFileInfo(carpeta).fileName() +
                     QStringLiteral("/Otra"));
    respuestas().encolar(Msg::Yes);
    Menus::NuevaEmpresa();
    EXPECT_TRUE(
        respuestas().contiene(QStringLiteral("No es posible seleccionar la empresa abierta")));
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(apodos(), QStringList{QStringLiteral("Eva")});
}

// Two companies of the same name in two folders shared one saved version:
// going back to it put one company's data onto the other.
TEST_F(NuevaYGuardar, LaVersionGuardadaDeOtroArchivoDelMismoNombreNoSePone) {
    QDir().mkpath(carpeta + QStringLiteral("/a"));
    QDir().mkpath(carpeta + QStringLiteral("/b"));
    const QString a = carpeta + QStringLiteral("/a/X.kvn");
    const QString b = carpeta + QStringLiteral("/b/X.kvn");
    ASSERT_TRUE(CrearKVN(a));
    ASSERT_TRUE(CrearKVN(b));
    abrir(a);
    empleado(QStringLiteral("Ana"));
    GuardarMDB();
    abrir(b);
    empleado(QStringLiteral("Eva"));
    glbModificado = true;
    EXPECT_TRUE(VersionGuardadaPropia(a));
    EXPECT_FALSE(VersionGuardadaPropia(b));

    EXPECT_FALSE(Menus::ReponerRespaldo(b));
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("No se ha encontrado el archivo de respaldo")));
    EXPECT_EQ(apodosDe(b), QStringList{QStringLiteral("Eva")});

    abrir(b);
    respuestas().encolar(Msg::Yes);
    Recuperar();
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(apodos(), QStringList{QStringLiteral("Eva")});
    EXPECT_FALSE(glbModificado);
    // No saved version is made for it; the other's stays.
    EXPECT_FALSE(VersionGuardadaPropia(b));
    EXPECT_TRUE(VersionGuardadaPropia(a));
    EXPECT_EQ(apodosDe(RutaVersionGuardada(a)), QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(apodosDe(a), QStringList{QStringLiteral("Ana")});
}

// A file that cannot be opened closed the open company first, and a failed
// open entered the file in the recent files and cleared the last company.
TEST_F(AbrirEmpresa, UnaAperturaFallidaNoCierraNadaNiEntraEnRecientes) {
    const QString vieja = abrirNueva(QStringLiteral("Vieja"));
    empleado(QStringLiteral("Ana"));
    glbModificado = true;

    // Not a company: refused before anything is closed (no save question).
    const QString texto = carpeta + QStringLiteral("/texto.kvn");
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una empresa");
    }
    EXPECT_EQ(Menus::Abrir(texto), Menus::AbrirSoloLectura);
    EXPECT_TRUE(respuestas().contiene(QStringLiteral("No es posible convertir ") + texto));
    EXPECT_FALSE(respuestas().contiene(QStringLiteral("¿Desea guardar los cambios")));
    EXPECT_EQ(aperturas, 0);
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(apodos(), QStringList{QStringLiteral("Ana")});

    // A protected company whose password is not given: the one open before
    // comes back, and the lists are as they were.
    const QString cifrada = abrirNueva(QStringLiteral("Cifrada"));
    ASSERT_TRUE(EstablecerClave({}, QStringLiteral("x"), QStringLiteral("x")));
    abrir(vieja);
    const QStringList antes = Menus::LeeMRU();
    glbModificado = false;
    respuestas().limpiar();
    aperturas = 0;

    Menus::Abrir(cifrada); // the prompt is cancelled

    EXPECT_EQ(respuestas().pedidas().size(), 1);
    EXPECT_EQ(aperturas, 2);
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbRutaEmpresa, vieja);
    EXPECT_EQ(apodos(), QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(Menus::LeeMRU(), antes);
    EXPECT_EQ(Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa")),
              vieja);
}
