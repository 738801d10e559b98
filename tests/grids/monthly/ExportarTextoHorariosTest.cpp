// The monthly grid's text export: both layouts byte for byte, and the file.

#include "FixtureHorarios.h"
#include "grids/monthly/ExportarTextoHorarios.h"
#include "platform/Dialogos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

using namespace Horario;

// A run of n blanks, used to spell out the padding of the aligned layout.
QString b(int n) {
    return QString(n, QLatin1Char(' '));
}
// A run of n tabs, used to skip empty day fields in the tabbed layout.
QString t(int n) {
    return QString(n, QLatin1Char('\t'));
}
// The dates of January 2024 from day `desde` to 31, each preceded by `antes`
// and followed by `despues`.
QString enero(int desde, const QString& antes, const QString& despues) {
    QString s;
    for (int d = desde; d <= 31; ++d) s += antes + QDate(2024, 1, d).toString(QStringLiteral("dd/MM/yy")) + despues;
    return s;
}

class ExportarTextoHorariosTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        empresa.turno(ana, kPrimer, manana);
        empresa.turno(ana, kPrimer + 1, partido);
        empresa.turno(bea, kUltimo, noche);
        empresa.turno(cesa, kPrimer, 1); // V
        // As text this is "-123,4567", nine characters against the eight of a date, so it widens
        // the third day's column in the aligned layout.
        extra(ana, kPrimer + 2, {}, 0, {{2, -123.4567}});
        extra(bea, kPrimer, {}, 0, {{2, 2.5}});
    }
    // Reads the month from the database on each call, so employees added beforehand are included.
    // Mode 0 gives shift abbreviations and mode 2 the values of incidence type 2.
    Datos fill(int campoOrden, int modo = 0) {
        Parametros p;
        p.primerDia = kPrimer;
        p.campoOrden = campoOrden;
        p.modo = modo;
        return rellenar(*db, p);
    }
};

// One layout with its settings and the exact lines expected from it. nombreLargo adds an employee
// to the company before the fill, and that employee stays for any case that follows, so only the
// last case may set it.
struct Caso {
    const char* nombre;
    bool alineado;
    int campoOrden; // 4 nickname, 1 department
    bool mostrarOrden;
    int modo;
    bool nombreLargo;
    std::function<QStringList()> lineas;
};

TEST_F(ExportarTextoHorariosTest, BothLayoutsByteForByte) {
    const std::vector<Caso> casos = {
        {"tabs, sort column hidden: its field stays, empty", false, 1, false, 0, false,
         [] {
             // By department, Entra comes first with none, and Cocina and COCINA sort together
             // regardless of case. Each line has 32 tabs: two lead to day 1 and 30 more to day 31,
             // so Bea's N on the 31st comes after all of them, while Ana's M, one tab and PT leave
             // 29.
             return QStringList{QStringLiteral("Nombre Corto\t") + enero(1, QStringLiteral("\t"), {}),
                                QStringLiteral("Entra\t\t") + t(30),
                                QStringLiteral("Bea\t\t") + t(30) + QStringLiteral("N"),
                                QStringLiteral("Cesa\t\tV") + t(30),
                                QStringLiteral("Ana\t\tM\tPT") + t(29)};
         }},
        {"tabs, sorted by nickname: no sort heading even when shown", false, 4, true, 0, false,
         [] {
             return QStringList{QStringLiteral("Nombre Corto\t") + enero(1, QStringLiteral("\t"), {}),
                                QStringLiteral("Ana\t\tM\tPT") + t(29),
                                QStringLiteral("Bea\t\t") + t(30) + QStringLiteral("N"),
                                QStringLiteral("Cesa\t\tV") + t(30), QStringLiteral("Entra\t\t") + t(30)};
         }},
        {"tabs, department shown", false, 1, true, 0, false,
         [] {
             // With the column shown, each department appears as the employee has it stored,
             // COCINA in capitals included, and Entra's field is empty.
             return QStringList{QStringLiteral("Nombre Corto\tDpto") + enero(1, QStringLiteral("\t"), {}),
                                QStringLiteral("Entra\t\t") + t(30),
                                QStringLiteral("Bea\tCocina\t") + t(30) + QStringLiteral("N"),
                                QStringLiteral("Cesa\tCOCINA\tV") + t(30),
                                QStringLiteral("Ana\tSala\tM\tPT") + t(29)};
         }},
        {"aligned, sort column hidden: one blank for it; the heading keeps its last blank", true, 1,
         false, 0, false,
         [] {
             // The name column is 13 wide ("Nombre Corto" + 1) and the hidden sort column 1, so
             // day 1 starts after 14 characters: Bea's 3 letters need 11 blanks. Each day takes 9
             // (a date + 1), which puts her N another 30 * 9 = 270 blanks along. Employee rows end
             // at their last value, without trailing blanks.
             return QStringList{QStringLiteral("Nombre Corto ") + b(1) + enero(1, {}, b(1)),
                                QStringLiteral("Entra"), QStringLiteral("Bea") + b(11 + 30 * 9) + QStringLiteral("N"),
                                QStringLiteral("Cesa") + b(10) + QStringLiteral("V"),
                                QStringLiteral("Ana") + b(11) + QStringLiteral("M") + b(8) + QStringLiteral("PT")};
         }},
        {"aligned, incidences, department shown, a long name, a value wider than a date", true, 1,
         true, 2, true,
         [] {
             // Names 16 wide (15 + 1), departments 7 ("COCINA" + 1), the third day 10.
             return QStringList{
                 QStringLiteral("Nombre Corto ") + b(3) + QStringLiteral("Dpto") + b(3) +
                     QStringLiteral("01/01/24 02/01/24 03/01/24") + b(2) + enero(4, {}, b(1)),
                 QStringLiteral("Entra"), QStringLiteral("Bea") + b(13) + QStringLiteral("Cocina ") + QStringLiteral("2,5"),
                 QStringLiteral("Cesa") + b(12) + QStringLiteral("COCINA"),
                 QStringLiteral("Ana") + b(13) + QStringLiteral("Sala") + b(3 + 18) + QStringLiteral("-123,4567"),
                 QStringLiteral("Maximiliano Gil Sala")};
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The 15 letters and blank of this name set the 16-wide column of the last case. There,
        // Ana's "Sala" is followed by 3 blanks to fill its 7-wide column and 18 for two empty
        // days, and then her value.
        if (c.nombreLargo) empresa.empleado(QStringLiteral("Maximiliano Gil"), QStringLiteral("Sala"));
        const Datos d = fill(c.campoOrden, c.modo);
        // Sorting by nickname would only repeat the name column, so the sort column counts as
        // shown only for another field, even if the setting is on.
        const CuadroExportado cuadro{d, QStringLiteral("Dpto"), c.mostrarOrden && c.campoOrden != kCampoApodo};
        const QString texto = textoHorarios(cuadro, c.alineado);
        // The join puts line ends only between lines; the one added here closes the last line, so
        // every line ends in CR LF.
        const QString esperado = c.lineas().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        EXPECT_EQ(texto, esperado) << texto.toStdString();
    }
}

TEST_F(ExportarTextoHorariosTest, FileIsWrittenWholeReplacedOnlyAfterYesAndFailuresAreTold) {
    // Beside the company file (a fresh test folder would take it away).
    const QString carpeta = QFileInfo(empresa.ruta()).absolutePath() + QStringLiteral("/salida");
    QDir().mkpath(carpeta);
    QString ruta = QDir(carpeta).filePath(QStringLiteral("horarios"));
    Dialogos::Solicitud pedida;
    // Keeps the request for the checks below and answers with the current value of ruta; an empty
    // ruta stands for a cancelled dialog.
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        pedida = s;
        return ruta.isEmpty() ? Dialogos::Respuesta::cancelada() : Dialogos::Respuesta::conRuta(ruta);
    });
    const Datos d = fill(4);
    const CuadroExportado cuadro{d, QStringLiteral("Apodo"), false};
    auto& r = Respuestas::instancia();
    // The marker text for a file that cannot be opened keeps a missing file from passing for an
    // empty one.
    const auto contenido = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
    };

    // The aligned layout by the option; the heading whatever ExportCabeceras says.
    glbOpciones.ExportReadable = true;
    glbOpciones.ExportCabeceras = false;
    EXPECT_TRUE(ExpHorariosCSV(cuadro));
    EXPECT_EQ(pedida.titulo, QStringLiteral("Exportar Horarios"));
    EXPECT_EQ(pedida.filtros, QStringList{QStringLiteral("Archivos de Texto (*.txt)")});
    const QString escrito = ruta + QStringLiteral(".txt"); // the extension added
    // The comparison is on raw bytes, so the file must be plain UTF-8 with no byte order mark and
    // unchanged line ends.
    EXPECT_EQ(contenido(escrito), textoHorarios(cuadro, true).toUtf8());
    EXPECT_TRUE(r.mostrados().isEmpty());

    // An existing file is replaced only after Yes.
    ruta = escrito;
    glbOpciones.ExportReadable = false;
    // The answer is queued first because the question is asked while the export runs.
    r.encolar(Msg::Yes);
    EXPECT_TRUE(ExpHorariosCSV(cuadro));
    EXPECT_TRUE(r.textos().value(0).contains(QStringLiteral("¿Desea reemplazarlo?")));
    // The option was switched to tabs above, so the new content differs from the old and shows
    // that the file really was replaced.
    EXPECT_EQ(contenido(escrito), textoHorarios(cuadro, false).toUtf8());

    // A cancel says nothing was exported.
    r.limpiar();
    ruta.clear();
    EXPECT_FALSE(ExpHorariosCSV(cuadro));
    // This has to stop the test on failure, since the next line reads the first message.
    ASSERT_EQ(r.mostrados().size(), 1);
    EXPECT_TRUE(r.textos()[0].startsWith(QStringLiteral("No se han podido exportar los datos.")));

    // A folder that is not there: told why, and nothing is made.
    r.limpiar();
    ruta = QDir(carpeta).filePath(QStringLiteral("no-existe/horarios.txt"));
    EXPECT_FALSE(ExpHorariosCSV(cuadro));
    ASSERT_EQ(r.mostrados().size(), 1);
    EXPECT_TRUE(r.textos()[0].startsWith(QStringLiteral("No se ha podido guardar el archivo ")));
    EXPECT_TRUE(r.textos()[0].contains(QStringLiteral("no-existe no existe."))) << r.textos()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(ruta));
    EXPECT_EQ(contenido(escrito), textoHorarios(cuadro, false).toUtf8()); // the earlier file untouched
    // The responder refers to pedida and ruta, which end with this function, so it must not stay
    // installed.
    Dialogos::ponerRespondedor({});
}

} // namespace
