// The annual grid's workbook, read back by an independent reader (openpyxl).

#include "../monthly/FixtureHorarios.h"
#include "grids/annual/LibroAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "mainwindow/FrmEspera.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>

namespace {

const char* LectorAnual = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames}
for ws in wb.worksheets:
    out[ws.title] = {c.coordinate: [str(c.value), c.data_type]
                     for row in ws.iter_rows() for c in row if c.value is not None}
print(json.dumps(out))
)";

bool hayLector() {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class LibroAnualTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        if (!hayLector()) GTEST_SKIP() << "python3-openpyxl is not installed";
        const QString carpeta = QFileInfo(empresa.ruta()).absolutePath() + QStringLiteral("/salida");
        QDir().mkpath(carpeta);
        ruta = QDir(carpeta).filePath(QStringLiteral("anual.xlsx"));
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
        ExportarExcel::ponerAbridor([](const QString&) {});
        glbNombreEmpresa = QStringLiteral("Hostal Peña");
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        ExportarExcel::ponerAbridor({});
    }
    QJsonObject leer() {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(LectorAnual), ruta});
        p.waitForFinished(120000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
    static QString valor(const QJsonObject& l, const char* hoja, const char* ref) {
        return l[QLatin1String(hoja)].toObject()[QLatin1String(ref)].toArray().at(0).toString();
    }
    QString ruta;
};

// "Cuadrante": the title, the day numbers, the months and the cells
// (abbreviations as text, values as numbers); "TiposTurno": the company, the
// employee, the year and each type used with its ranges.
TEST_F(LibroAnualTest, BothSheetsHoldTheYearAndItsShiftTypes) {
    empresa.turno(ana, DiaNumero::deFecha(QDate(2024, 1, 3)), manana);
    extra(ana, DiaNumero::deFecha(QDate(2024, 2, 4)), {}, 0, {{1, 2.5}});
    ASSERT_TRUE(Anual::ExpExcelAnual(Anual::rellenar(*db, {ana, 2024, 0, 0})));
    QJsonObject l = leer();
    EXPECT_EQ(l[QStringLiteral("sheets")].toArray().at(0).toString(), QStringLiteral("Cuadrante"));
    EXPECT_EQ(l[QStringLiteral("sheets")].toArray().at(1).toString(), QStringLiteral("TiposTurno"));
    EXPECT_EQ(valor(l, "Cuadrante", "B1"), QStringLiteral("Empleado: Ana       Periodo: 2024"));
    EXPECT_EQ(valor(l, "Cuadrante", "AF2"), QStringLiteral("31"));
    EXPECT_EQ(valor(l, "Cuadrante", "A3"), ModeloAnual::nombreMes(1));
    EXPECT_EQ(valor(l, "Cuadrante", "D3"), QStringLiteral("M"));
    EXPECT_EQ(valor(l, "TiposTurno", "B3"), QStringLiteral("Hostal Peña"));
    EXPECT_EQ(valor(l, "TiposTurno", "B7"), QStringLiteral("2024"));
    EXPECT_EQ(valor(l, "TiposTurno", "B9"), QStringLiteral("M (Mañana)"));
    EXPECT_EQ(valor(l, "TiposTurno", "C9"), QStringLiteral("07:00 a 15:00"));

    // Incidence mode: the values as numbers, and no type to list.
    ruta = QFileInfo(ruta).absolutePath() + QStringLiteral("/incidencias.xlsx");
    ASSERT_TRUE(Anual::ExpExcelAnual(Anual::rellenar(*db, {ana, 2024, 1, 0})));
    l = leer();
    EXPECT_EQ(valor(l, "Cuadrante", "E4"), QStringLiteral("2.5"));
    EXPECT_EQ(l[QStringLiteral("Cuadrante")].toObject()[QStringLiteral("E4")].toArray().at(1).toString(),
              QStringLiteral("n"));
    EXPECT_TRUE(l[QStringLiteral("TiposTurno")].toObject().isEmpty());
}

// The wait window tells of the export and shows its progress while the
// workbook is built, and is gone before the file is asked for.
TEST_F(LibroAnualTest, TheWaitWindowShowsWhileTheWorkbookIsBuilt) {
    empresa.turno(ana, DiaNumero::deFecha(QDate(2024, 1, 3)), manana);
    FrmEspera* w = FrmEspera::Cargar(); // the export takes the one loaded
    QList<int> pasos;
    QStringList textos;
    bool visible = true;
    QObject::connect(w->ProgressBar1(), &QProgressBar::valueChanged, w, [&, w](int v) {
        pasos << v;
        textos << w->LblEspere()->text();
        visible = visible && w->isVisible();
    });
    bool cargadaAlPedir = true;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) {
        cargadaAlPedir = FrmEspera::Instancia() != nullptr;
        return Dialogos::Respuesta::conRuta(ruta);
    });
    ASSERT_TRUE(Anual::ExpExcelAnual(Anual::rellenar(*db, {ana, 2024, 0, 0})));
    EXPECT_EQ(pasos, (QList<int>{2, 8, 10}));
    EXPECT_EQ(textos.value(0), QStringLiteral("Por favor, espere mientras se exportan los datos a Excel"));
    EXPECT_TRUE(visible);
    EXPECT_FALSE(cargadaAlPedir);
    EXPECT_EQ(FrmEspera::Instancia(), nullptr);
}

// The title spreads over the 31 days in one merged cell, so no day's column
// widens for it; the grid's sheet is in the spreadsheet program's own font,
// the legend in Tahoma 9.
TEST_F(LibroAnualTest, TheTitleIsMergedOverTheDaysAndTheGridSheetKeepsTheProgramsFont) {
    empresa.turno(ana, DiaNumero::deFecha(QDate(2024, 1, 3)), manana);
    ASSERT_TRUE(Anual::ExpExcelAnual(Anual::rellenar(*db, {ana, 2024, 0, 0})));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
c, t = wb["Cuadrante"], wb["TiposTurno"]
def look(ws, ref):
    x = ws[ref]
    f = x.fill
    return [x.font.name, x.font.sz, bool(x.font.b),
            f.fgColor.rgb if f is not None and f.fill_type == "solid" else None]
print(json.dumps({
    "merged": [str(r) for r in c.merged_cells.ranges],
    "widths": {k: d.width for k, d in c.column_dimensions.items()},
    "B1": look(c, "B1"), "AF2": look(c, "AF2"), "C2": look(c, "C2"), "D3": look(c, "D3"),
    "legend": look(t, "B9"),
}))
)"), ruta});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject l = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(l[QStringLiteral("merged")].toArray(), QJsonArray{QStringLiteral("B1:AF1")});
    const QJsonObject anchos = l[QStringLiteral("widths")].toObject();
    const double b = anchos[QStringLiteral("B")].toDouble(), c = anchos[QStringLiteral("C")].toDouble();
    EXPECT_LT(b, 8) << b;
    EXPECT_NEAR(b, c, 1.0);
    // The title look on B1:AF2; the day cells plain.
    for (const char* ref : {"B1", "AF2", "C2"}) {
        SCOPED_TRACE(ref);
        const QJsonArray v = l[QLatin1String(ref)].toArray();
        EXPECT_TRUE(v.at(2).toBool());
        EXPECT_EQ(v.at(3).toString(), QStringLiteral("FF003366"));
    }
    for (const char* ref : {"B1", "D3"}) {
        SCOPED_TRACE(ref);
        const QJsonArray v = l[QLatin1String(ref)].toArray();
        EXPECT_NE(v.at(0).toString(), QStringLiteral("Tahoma"));
        EXPECT_NE(v.at(1).toDouble(), 9.0);
    }
    EXPECT_TRUE(l[QStringLiteral("D3")].toArray().at(3).isNull());
    EXPECT_EQ(l[QStringLiteral("legend")].toArray().at(0).toString(), QStringLiteral("Tahoma"));
    EXPECT_EQ(l[QStringLiteral("legend")].toArray().at(1).toDouble(), 9.0);
}

} // namespace
