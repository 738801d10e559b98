// The weekly grid's workbook, read back by an independent reader (openpyxl).

#include "FixtureSemanal.h"
#include "grids/weekly/LibroSemanal.h"
#include "printing/LibroExcel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const char* LectorSemanal = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None and not c.has_style:
            continue
        f = c.fill
        cells[c.coordinate] = {
            "v": c.value.isoformat() if hasattr(c.value, "isoformat") else c.value,
            "fmt": c.number_format,
            "fill": f.fgColor.rgb if f is not None and f.fill_type == "solid" and isinstance(f.fgColor.rgb, str) else None,
            "bold": bool(c.font.b),
            "top": c.border.top.style, "bottom": c.border.bottom.style,
        }
print(json.dumps({"sheets": wb.sheetnames, "cells": cells,
                  "merged": sorted(str(r) for r in ws.merged_cells.ranges),
                  "freeze": ws.freeze_panes}, default=str))
)";

QJsonObject leerSemanal(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(LectorSemanal), ruta});
    p.waitForFinished(120000);
    if (p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

class LibroSemanalTest : public FixtureSemanal {};

TEST_F(LibroSemanalTest, TheWeekAsTheGridShowsItWithTimesAsTimes) {
    Semanal::Parametros p;
    p.lunes = kPrimer;
    const Semanal::Datos d = Semanal::rellenar(*db, p);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("semana.xlsx"));
    Semanal::libroSemanal(d)->SaveAs(ruta);
    const QJsonObject o = leerSemanal(ruta);
    EXPECT_EQ(o["sheets"].toArray().first().toString(), "CuadranteSemanal");
    const QJsonObject c = o["cells"].toObject();
    const auto v = [&](const char* a) -> QJsonValue { return c[QLatin1String(a)].toObject().value(QStringLiteral("v")); };
    EXPECT_EQ(v("B1").toString(), Semanal::textoFecha(kPrimer));
    EXPECT_EQ(v("T2").toString(), Semanal::textoDiaSemana(kPrimer + 6));
    EXPECT_EQ(v("W1").toString(), "Total");
    // Ana: row 3 (first range row), Tuesday's second range on row 4, totals on row 5.
    EXPECT_EQ(v("A3").toString(), "Ana");
    EXPECT_TRUE(v("A4").isNull());
    EXPECT_EQ(v("B3").toString(), "7:00:00"); // read back as a duration
    EXPECT_EQ(c["B3"].toObject()["fmt"].toString(), "[h]:mm");
    EXPECT_EQ(v("E4").toString(), "17:00:00");
    EXPECT_EQ(v("H3").toString(), "22:00:00");
    EXPECT_EQ(c["D5"].toObject()["fill"].toString().right(6), "808080"); // palette index 16
    EXPECT_TRUE(c["D5"].toObject()["bold"].toBool());
    EXPECT_EQ(v("G3").toString(), "4:00:00"); // Tuesday's first range
    EXPECT_EQ(v("W5").toString(), "1 day, 0:00:00"); // 24:00 as a duration
    EXPECT_EQ(c["C3"].toObject()["top"].toString(), "thin");
    EXPECT_EQ(c["C5"].toObject()["bottom"].toString(), "thin");
    // The separator row stays empty; Bea's block starts on row 7.
    EXPECT_TRUE(v("B6").isNull());
    EXPECT_EQ(v("A7").toString(), "Bea");
    EXPECT_EQ(v("D8").toString(), glbTiposEspeciales[1].TipoDia);
}

// Each day's three header cells are one in both header rows, and the two
// header rows stay in view while the blocks scroll.
TEST_F(LibroSemanalTest, TheDayHeadersAreMergedAndTheHeaderRowsFrozen) {
    Semanal::Parametros p;
    p.lunes = kPrimer;
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("semana.xlsx"));
    Semanal::libroSemanal(Semanal::rellenar(*db, p))->SaveAs(ruta);
    const QJsonObject o = leerSemanal(ruta);
    QStringList esperadas;
    for (const char* r : {"B1:D1", "B2:D2", "E1:G1", "E2:G2", "H1:J1", "H2:J2", "K1:M1", "K2:M2", "N1:P1",
                          "N2:P2", "Q1:S1", "Q2:S2", "T1:V1", "T2:V2"})
        esperadas << QLatin1String(r);
    esperadas.sort();
    QStringList combinadas;
    for (const QJsonValue& v : o["merged"].toArray()) combinadas << v.toString();
    EXPECT_EQ(combinadas, esperadas);
    EXPECT_EQ(o["freeze"].toString(), "A3");
    const QJsonObject c = o["cells"].toObject();
    EXPECT_EQ(c["E1"].toObject()["v"].toString(), Semanal::textoFecha(kPrimer + 1));
    EXPECT_EQ(c["E2"].toObject()["v"].toString(), Semanal::textoDiaSemana(kPrimer + 1));
}

} // namespace
