#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The system report: a plain-text description of the machine, the platform
// and the running program, written to IS.log for diagnosis. It never holds a
// password. Gathering the facts (RecogerDatosInforme) and writing them
// (ComponerInforme) are apart, so the text can be checked from given facts.
namespace InfoSistema {

// Properties of the printer that printing uses.
struct DatosImpresora {
    QString deviceName;
    QString driverName;
    int paperSize = 0;   // paper code (9 A4, 1 letter, ...)
    int orientation = 1; // 1 portrait, 2 landscape
    int colorMode = 1;   // 1 monochrome, 2 colour
    int drawMode = 13;   // raster operation: copy pen
    int duplex = 1;      // 1 one-sided, 2 and 3 two-sided
    int zoom = 100;
    QString fontName;
    double fontSize = 0;
    int height = 0; // page, twips
    double scaleHeight = 0;
    int width = 0;
    double scaleWidth = 0;
    int scaleMode = 1; // twips
    double textWidthHola = 0;
    double textHeightX = 0;
};

// One mounted volume. Types: 0 unknown, 2 removable, 3 fixed, 4 network,
// 5 optical, 6 memory (no line).
struct Unidad {
    QString raiz;
    int tipo = 3;
    qint64 bytesLibres = -1; // -1 when it cannot be read
};

// Everything the report prints. A value left empty (nullopt) could not be read
// and its line is left out.
struct DatosInforme {
    QDateTime ahora;
    // General
    QString nombreOrdenador;
    QString tituloApp;
    std::optional<QString> rutaApp;
    QString version;
    std::optional<bool> instanciasPrevias;
    std::optional<QString> nombreExe;
    std::optional<QDateTime> exeModificado;
    std::optional<qint64> tamanoExe;
    // Operating system
    QString versionSistema;
    QString carpetaWindows, carpetaSystem, carpetaProgramFiles, carpetaCommonFiles,
        carpetaMyDocuments, carpetaAllUsersDocuments, carpetaCommonAppData, carpetaAppData,
        carpetaLocalAppData;
    std::optional<QString> carpetaActual;
    // Data access
    QString versionSQLite;
    QString versionSQLCipher;
    QString versionQt;
    // Locale
    QString lenguaje, pais, separadorFecha, separadorTiempo, formatoFechaLarga, formatoFechaCorta,
        formatoHora, separadorDecimal, midEast, dbcs;
    // Memory, processor, drives
    std::array<QString, 4> memoria;
    QString cpu;
    QString numeroCPUs;
    std::vector<Unidad> unidades;
    // Default printer (none installed: nullopt)
    std::optional<DatosImpresora> impresora;
    // Screen and mouse
    QString colores, resolucion, monitores;
    bool hayRaton = false;
    QString botonesRaton, hayRueda;
    // Program state
    std::optional<QString> conexion; // description of the open company, never with a key
    int redondeoMin = 0;
    int empleados = 0;
    QStringList formularios;
};

// From now on notes the program's windows as they are loaded, for the list of
// loaded windows (the main window calls it as it is made).
void SeguirVentanasCargadas();

// The report of this moment: gathered and written.
QString InformeSistema();
// Writes IS.log in the local data folder: the application title, an empty
// line and the report. Failures are logged; nothing is shown.
void GuardarInformeSistema();

// Gathers the facts of this moment.
DatosInforme RecogerDatosInforme();
// Writes the report from given facts. Lines end with CR LF.
QString ComponerInforme(const DatosInforme& datos, const QLocale& locale = QLocale());

// The queries the report prints; each gives an empty text when it fails.
QString NombreOrdenador();
QString TipoCPU();
QString NumeroCPUs();
QString VersionWindows(); // the operating system's name and version
std::array<QString, 4> InfoMemoria();
QString ColoresPantalla();
QString ResolucionPantalla();
QString NumeroMonitores();
QString BotonesRaton();
QString HayRueda();
QString HayMidEast();
QString HayDBCS();
// Appends the lines of the mounted volumes to the text.
void InfoUnidades(QString& texto);

// Texts of the four memory entries from byte counts (total and available
// physical memory, total and available virtual memory).
std::array<QString, 4> TextosMemoria(quint64 fisicaTotal, quint64 fisicaDisponible,
                                     quint64 virtualTotal, quint64 virtualDisponible,
                                     const QLocale& locale = QLocale());
// The lines of a list of volumes (what InfoUnidades appends).
QString LineasUnidades(const std::vector<Unidad>& unidades, const QLocale& locale = QLocale());
// The colour count of a screen depth: "True Color" for 24 bits, else 2^bits.
QString TextoColores(int bitsPorPixel);
// A number rounded to a whole one and grouped by threes with the locale's
// group separator; zero gives an empty text. A text that is not a number is
// returned unchanged.
QString NumeroAgrupado(double valor, const QLocale& locale = QLocale());
QString NumeroAgrupado(const QString& texto, const QLocale& locale = QLocale());
// A date and time in the locale's short date and long time; the time is left
// out at midnight.
QString TextoFechaHora(const QDateTime& momento, const QLocale& locale = QLocale());
// A connection string without its password items (Password, Pwd, Key, Clave).
QString QuitarClave(const QString& cadenaConexion);

} // namespace InfoSistema
