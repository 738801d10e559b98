// The spreadsheet driver: workbooks read back by an independent reader (openpyxl).

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "TrazaLlamadas.h"
#include "core/Globales.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"
#include "printing/ListaInforme.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Every cell of the first sheet as openpyxl reads it.
const char* Lector = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def rgb(c):
    return c.rgb if isinstance(c.rgb, str) else None
out = {"sheets": wb.sheetnames, "cells": {}, "widths": {}}
for row in ws.iter_rows():
    for c in row:
        if c.value is None and not c.has_style:
            continue
        b = c.border
        out["cells"][c.coordinate] = {
            "value": None if c.value is None else str(c.value),
            "type": c.data_type,
            "format": c.number_format,
            "bold": bool(c.font.b),
            "fill": rgb(c.fill.fgColor) if c.fill and c.fill.fill_type == "solid" else None,
            "font": rgb(c.font.color) if c.font.color is not None else None,
            "borders": "".join(s[0] for s in ("left", "right", "top", "bottom")
                               if getattr(b, s).style == "thin"),
            "halign": c.alignment.horizontal,
        }
for k, d in ws.column_dimensions.items():
    out["widths"][k] = d.width
out["row4"] = ws.row_dimensions[4].height
print(json.dumps(out))
)";

class Libro : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("libro.xlsx"));
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud& s) {
            solicitud = s;
            return ruta.isEmpty() ? Dialogos::Respuesta::cancelada()
                                  : Dialogos::Respuesta::conRuta(ruta);
        });
        ExportarExcel::ponerAbridor([this](const QString& r) { abierto = r; });
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        QLocale::setDefault(QLocale::c());
    }
    // The workbook as the reader sees it; an empty object when python3-openpyxl is missing.
    QJsonObject leer() {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(Lector), ruta});
        p.waitForFinished(60000);
        if (p.exitCode() != 0) {
            ADD_FAILURE() << p.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }
    static bool lectorDisponible() {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString ruta;
    QString abierto;
    Dialogos::Solicitud solicitud;
};

ListaFija estadisticas() {
    ListaFija l;
    l.cabeceras = {QStringLiteral("Departamento"), QStringLiteral("Empleado"), QStringLiteral("Horas"),
                   QStringLiteral("Fecha"), QStringLiteral("Entrada"), QStringLiteral("Nota")};
    l.anchos = {1500, 1500, 800, 1000, 800, 1500};
    l.datos = {{QStringLiteral("Cocina"), QStringLiteral("=1+1"), QStringLiteral("7,5"),
                QStringLiteral("15/03/2024"), QStringLiteral("08:30"), QStringLiteral("=HYPERLINK(\"x\")")},
               {QStringLiteral("Sala"), QStringLiteral("Ana"), QStringLiteral("12"),
                QStringLiteral("01/01/2024"), QStringLiteral("22:00")},
               {QStringLiteral("TOTALES"), QString(), QStringLiteral("19,5")}};
    return l;
}

TEST_F(Libro, ListWorkbookHasTypedCellsTextNeverFormulasLooksAndBorders) {
    if (!lectorDisponible()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const ListaFija l = estadisticas();
    ExportarExcel::ExportarExcelListView(l, QStringLiteral("Horas: [enero]/*?"),
                                         QStringLiteral("Estadísticas de <Cocina> en 2024"), true, 2);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join("|").toStdString();
    EXPECT_EQ(solicitud.titulo, QStringLiteral("Guardar archivo Excel"));
    EXPECT_EQ(solicitud.filtros, QStringList{QStringLiteral("Archivos de Excel (*.xlsx)")});
    EXPECT_EQ(solicitud.extension, QStringLiteral("xlsx"));
    EXPECT_EQ(abierto, ruta);
    const QJsonObject w = leer();
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(w["sheets"].toArray().at(0).toString(), QStringLiteral("Horas_ _enero____"));
    const QJsonObject c = w["cells"].toObject();
    auto celda = [&](const char* ref) { return c[QLatin1String(ref)].toObject(); };

    // Title band, left aligned.
    EXPECT_EQ(celda("A2")["value"].toString(), QStringLiteral("Estadísticas de <Cocina> en 2024"));
    EXPECT_TRUE(celda("A2")["bold"].toBool());
    EXPECT_EQ(celda("F2")["fill"].toString(), QStringLiteral("FF003366"));
    EXPECT_EQ(celda("A2")["halign"].toString(), QStringLiteral("left"));
    // Header row: band colour, white bold, centred, height 40.
    EXPECT_EQ(celda("C4")["value"].toString(), QStringLiteral("Horas"));
    EXPECT_EQ(celda("C4")["fill"].toString(), QStringLiteral("FF003366"));
    EXPECT_EQ(celda("C4")["font"].toString(), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(celda("C4")["halign"].toString(), QStringLiteral("center"));
    EXPECT_DOUBLE_EQ(w["row4"].toDouble(), 40);
    // Text stays text, formulas included; numbers, dates and times are typed.
    EXPECT_EQ(celda("B5")["value"].toString(), QStringLiteral("=1+1"));
    EXPECT_EQ(celda("B5")["type"].toString(), QStringLiteral("s"));
    EXPECT_EQ(celda("F5")["type"].toString(), QStringLiteral("s"));
    EXPECT_EQ(celda("C5")["type"].toString(), QStringLiteral("n"));
    EXPECT_EQ(celda("C5")["value"].toString(), QStringLiteral("7.5"));
    EXPECT_EQ(celda("D5")["type"].toString(), QStringLiteral("d"));
    EXPECT_TRUE(celda("D5")["value"].toString().startsWith(QStringLiteral("2024-03-15")));
    EXPECT_EQ(celda("E5")["type"].toString(), QStringLiteral("d"));
    EXPECT_TRUE(celda("E5")["value"].toString().contains(QStringLiteral("08:30")));
    // Label columns (2) in the band look, totals row in its own look.
    EXPECT_EQ(celda("B6")["fill"].toString(), QStringLiteral("FF003366"));
    EXPECT_TRUE(celda("C6")["fill"].isNull());
    EXPECT_EQ(celda("C7")["fill"].toString(), QStringLiteral("FF969696"));
    EXPECT_EQ(celda("A7")["fill"].toString(), QStringLiteral("FF969696"));
    EXPECT_TRUE(celda("C7")["bold"].toBool());
    // Thin borders on every cell of the table; the title band only outlined.
    for (const char* ref : {"A4", "C5", "F6", "D7", "F7"})
        EXPECT_EQ(celda(ref)["borders"].toString(), QStringLiteral("lrtb")) << ref;
    EXPECT_EQ(celda("C2")["borders"].toString(), QStringLiteral("tb"));
    // Widths fitted to the table, not to the title.
    EXPECT_LT(w["widths"].toObject()["A"].toDouble(), 20);
    EXPECT_GT(w["widths"].toObject()["F"].toDouble(), 15);
}

TEST_F(Libro, HolidaysWorkbookDatesAndYearlyDays) {
    if (!lectorDisponible()) GTEST_SKIP() << "python3-openpyxl is not installed";
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    glbConexion.exec("DELETE FROM Festivos");
    glbConexion.exec("INSERT INTO Festivos (Fecha, Concepto) VALUES (45292, 'G'), (45306, NULL), "
                     "(45383, 'G'), (45400, 'Fiesta')");
    ExportarExcel::ExpFestXL();
    const QJsonObject w = leer();
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(w["sheets"].toArray().at(0).toString(), QStringLiteral("Festivos"));
    const QJsonObject c = w["cells"].toObject();
    auto celda = [&](const char* ref) { return c[QLatin1String(ref)].toObject(); };
    EXPECT_EQ(celda("A1")["value"].toString(), QStringLiteral("Festivos anuales"));
    EXPECT_EQ(celda("B1")["fill"].toString(), QStringLiteral("FF003366"));
    EXPECT_EQ(celda("A2")["type"].toString(), QStringLiteral("d"));
    EXPECT_TRUE(celda("A2")["value"].toString().startsWith(QStringLiteral("2024-01-15")));
    EXPECT_EQ(celda("A2")["format"].toString(), QStringLiteral("dd-mmm-yyyy"));
    EXPECT_TRUE(celda("A3")["value"].toString().startsWith(QStringLiteral("2024-04-18")));
    EXPECT_EQ(celda("B2")["value"].toString(), QStringLiteral("1 de enero"));
    EXPECT_EQ(celda("B3")["value"].toString(), QStringLiteral("1 de abril"));
}

TEST_F(Libro, EmployeesOrderedByNicknameWithTypedDatesAndTheFilter) {
    if (!lectorDisponible()) GTEST_SKIP() << "python3-openpyxl is not installed";
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    glbConexion.exec("DELETE FROM Empleados");
    empresa.empleado(QStringLiteral("=SUMA(A1)"), QStringLiteral("Sala"), 45292);
    empresa.empleado(QStringLiteral("Zoe"), QStringLiteral("Cocina"), 45300);
    empresa.empleado(QStringLiteral("ana"), QStringLiteral("Cocina"));
    ExportarExcel::ExpEmplXL();
    const QJsonObject w = leer();
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(w["sheets"].toArray().at(0).toString(), QStringLiteral("Empleados"));
    const QJsonObject c = w["cells"].toObject();
    auto celda = [&](const char* ref) { return c[QLatin1String(ref)].toObject(); };
    EXPECT_EQ(celda("A1")["value"].toString(), QStringLiteral("Apodo"));
    EXPECT_EQ(celda("S1")["value"].toString(), QStringLiteral("RutaFoto"));
    EXPECT_EQ(celda("A1")["fill"].toString(), QStringLiteral("FF003366"));
    EXPECT_EQ(celda("A2")["value"].toString(), QStringLiteral("=SUMA(A1)"));
    EXPECT_EQ(celda("A2")["type"].toString(), QStringLiteral("s"));
    EXPECT_EQ(celda("A3")["value"].toString(), QStringLiteral("ana"));
    EXPECT_EQ(celda("A4")["value"].toString(), QStringLiteral("Zoe"));
    EXPECT_EQ(celda("F2")["type"].toString(), QStringLiteral("d"));
    EXPECT_TRUE(celda("F2")["value"].toString().startsWith(QStringLiteral("2024-01-01")));

    // A filter that matches nobody: no workbook, nothing asked.
    QFile::remove(ruta);
    solicitud = {};
    ExportarExcel::ExpEmplXL(FiltroEmpleado::igualA(kvDpto, QStringLiteral("Nadie")));
    EXPECT_TRUE(solicitud.titulo.isEmpty());
    EXPECT_FALSE(QFile::exists(ruta));
    // Only Cocina.
    ExportarExcel::ExpEmplXL(FiltroEmpleado::igualA(kvDpto, QStringLiteral("COCINA")));
    const QJsonObject f = leer()["cells"].toObject();
    EXPECT_EQ(f["A2"].toObject()["value"].toString(), QStringLiteral("ana"));
    EXPECT_EQ(f["A3"].toObject()["value"].toString(), QStringLiteral("Zoe"));
    EXPECT_FALSE(f.contains(QStringLiteral("A4")));
}

TEST_F(Libro, CancelWritesNothingAndEmptyCompanyStartsNothing) {
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    glbConexion.exec("DELETE FROM Festivos");
    ExportarExcel::ExpFestXL();
    EXPECT_TRUE(solicitud.titulo.isEmpty()); // no file was asked for
    ruta.clear();
    const ListaFija l = estadisticas();
    ExportarExcel::ExportarExcelListView(l, QStringLiteral("H"), QStringLiteral("T"), false, 0);
    EXPECT_EQ(solicitud.titulo, QStringLiteral("Guardar archivo Excel"));
    EXPECT_TRUE(abierto.isEmpty());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(Libro, UnwritableFileIsReportedAsAnException) {
    ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("no/existe/libro.xlsx"));
    const ListaFija l = estadisticas();
    ExportarExcel::ExportarExcelListView(l, QStringLiteral("H"), QStringLiteral("T"), false, 0);
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_TRUE(Respuestas::instancia().mostrados()[0].texto.startsWith(QStringLiteral("Excepción nº ")));
}

// A workbook saved over an older one, read from the system calls: written
// aside, flushed, renamed over it, then its folder flushed.
TEST_F(Libro, WorkbookSavedOverAnOlderOneReachesTheDiskBeforeItTakesItsPlace) {
    if (!TrazaLlamadas::disponible()) GTEST_SKIP() << "strace is not installed";
    const ListaFija l = estadisticas();
    ExportarExcel::ExportarExcelListView(l, QStringLiteral("H"), QStringLiteral("T"), false, 0);
    ASSERT_TRUE(QFile::exists(ruta));
    TrazaLlamadas traza;
    ASSERT_TRUE(traza.empezar());
    Respuestas::instancia().encolar(Msg::Yes); // yes to replacing it
    ExportarExcel::ExportarExcelListView(l, QStringLiteral("H"), QStringLiteral("T"), false, 0);
    const QString falta = TrazaLlamadas::faltaEnReemplazo(traza.terminar(), ruta);
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
    // Only the replace question was asked.
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_TRUE(Respuestas::instancia().mostrados()[0].texto.contains(QStringLiteral("¿Desea reemplazarlo?")));
}

TEST(HojaExcelTest, SheetNamesAndAddresses) {
    struct Caso {
        QString entrada, salida;
    };
    const Caso casos[] = {{QStringLiteral("Vacaciones"), QStringLiteral("Vacaciones")},
                          {QStringLiteral("a/b\\c?d*e:f[g]"), QStringLiteral("a_b_c_d_e_f_g_")},
                          {QString(40, QLatin1Char('x')), QString(31, QLatin1Char('x'))},
                          {QStringLiteral("'citado'"), QStringLiteral("citado")},
                          {QString(), QStringLiteral("Hoja1")}};
    for (const Caso& c : casos)
        EXPECT_EQ(HojaExcel::nombreValido(c.entrada), c.salida) << c.entrada.toStdString();
    EXPECT_EQ(HojaExcel::Address(4, 28), QStringLiteral("$AB$4"));
    const RangoExcel r = RangoExcel::de(QStringLiteral("A2:C7"));
    EXPECT_EQ(r.Address(), QStringLiteral("$A$2:$C$7"));
}

} // namespace
