// The monthly grid's workbook, read back by an independent reader (openpyxl).

#include "FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/monthly/ExportacionesHorarios.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/LeyendaTipos.h"
#include "grids/monthly/LibroHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesRegistradas.h"
#include "grids/monthly/RejillaHorarios.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

using namespace Horario;

// Both sheets: every cell with a value or a look, the columns' widths and looks.
const char* Lector = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def rgb(c):
    return c.rgb if c is not None and isinstance(c.rgb, str) else None
def relleno(f):
    return rgb(f.fgColor) if f is not None and f.fill_type == "solid" else None
out = {"sheets": wb.sheetnames}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            b = c.border
            cells[c.coordinate] = {
                "value": None if c.value is None else str(c.value),
                "type": c.data_type,
                "date": c.is_date,
                "format": c.number_format,
                "fill": relleno(c.fill),
                "bold": bool(c.font.b),
                "borders": "".join(s[0] for s in ("left", "right", "top", "bottom")
                                   if getattr(b, s).style == "thin"),
                "halign": c.alignment.horizontal,
                "font": c.font.name,
                "size": c.font.sz,
            }
    cols = {}
    for k, d in ws.column_dimensions.items():
        cols[k] = {"width": d.width, "fill": relleno(d.fill), "max": d.max}
    out[ws.title] = {"cells": cells, "cols": cols}
print(json.dumps(out))
)";

bool lectorDisponible() {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QJsonObject leer(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(Lector), ruta});
    p.waitForFinished(120000);
    if (p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

class LibroHorariosTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        if (!lectorDisponible()) GTEST_SKIP() << "python3-openpyxl is not installed";
        // Beside the company file (a fresh test folder would take it away).
        carpeta = QFileInfo(empresa.ruta()).absolutePath() + QStringLiteral("/salida");
        QDir().mkpath(carpeta);
        ruta = QDir(carpeta).filePath(QStringLiteral("cuadrante.xlsx"));
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud& s) {
            pedida = s;
            return ruta.isEmpty() ? Dialogos::Respuesta::cancelada() : Dialogos::Respuesta::conRuta(ruta);
        });
        ExportarExcel::ponerAbridor([this](const QString& r) { abierto = r; });
        glbNombreEmpresa = QStringLiteral("Hostal Peña");
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        ExportarExcel::ponerAbridor({});
    }
    Datos fill(int primerDia, int campoOrden = kCampoApodo, int modo = 0, int colorModo = 0) {
        Parametros p;
        p.primerDia = primerDia;
        p.campoOrden = campoOrden;
        p.modo = modo;
        p.colorModo = colorModo;
        return rellenar(*db, p);
    }
    // A cell of a sheet as the reader saw it.
    static QJsonObject celda(const QJsonObject& libro, const char* hoja, const char* ref) {
        return libro[QLatin1String(hoja)].toObject()[QStringLiteral("cells")].toObject()[QLatin1String(ref)].toObject();
    }
    static QString valor(const QJsonObject& libro, const char* hoja, const char* ref) {
        return celda(libro, hoja, ref)[QStringLiteral("value")].toString();
    }
    QString carpeta, ruta, abierto;
    Dialogos::Solicitud pedida;
};

TEST_F(LibroHorariosTest, GridSheetHasTypedCellsFillsAndTextNeverAFormula) {
    const int formula = empresa.empleado(QStringLiteral("=1+1"), QStringLiteral("Sala"));
    empresa.turno(ana, kPrimer, manana);
    empresa.turno(ana, kPrimer + 1, partido);
    empresa.turno(formula, kPrimer + 30, noche);
    extra(bea, kPrimer + 3, {}, 0x0000FF); // red, as a user colour
    db->prepare("UPDATE Empleados SET FechaAntig = ? WHERE IdEmpleado = ?").bindAll(kPrimer - 400, ana).exec();

    // Sorted by seniority (shown): dates in B as dates; user colours.
    const Datos d = fill(kPrimer, 6, 0, 2);
    ASSERT_TRUE(ExpExcelHorarios({d, QStringLiteral("FechaAntig"), true}));
    EXPECT_EQ(pedida.titulo, QStringLiteral("Guardar archivo Excel"));
    EXPECT_EQ(pedida.filtros, QStringList{QStringLiteral("Archivos de Excel (*.xlsx)")});
    EXPECT_EQ(abierto, ruta);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();
    const QJsonObject libro = leer(ruta);
    EXPECT_EQ(libro[QStringLiteral("sheets")].toVariant().toStringList(),
              (QStringList{QStringLiteral("Cuadrante"), QStringLiteral("TiposTurno")}));

    // Heading: the month over the days, the days as numbers, in the title look.
    EXPECT_EQ(valor(libro, "Cuadrante", "C1"), QStringLiteral("ene"));
    for (const char* ref : {"C2", "AG2"}) {
        SCOPED_TRACE(ref);
        EXPECT_EQ(celda(libro, "Cuadrante", ref)[QStringLiteral("type")].toString(), QStringLiteral("n"));
        EXPECT_EQ(celda(libro, "Cuadrante", ref)[QStringLiteral("fill")].toString(), QStringLiteral("FF003366"));
        EXPECT_TRUE(celda(libro, "Cuadrante", ref)[QStringLiteral("bold")].toBool());
    }
    EXPECT_EQ(valor(libro, "Cuadrante", "C2"), QStringLiteral("1"));
    EXPECT_EQ(valor(libro, "Cuadrante", "AG2"), QStringLiteral("31"));
    EXPECT_TRUE(celda(libro, "Cuadrante", "AH2").isEmpty());

    // Rows in grid order (seniority: Ana first, then the others by id, with no date last).
    QStringList nombres;
    for (int fila = 3; fila <= 7; ++fila)
        nombres << valor(libro, "Cuadrante", QStringLiteral("A%1").arg(fila).toLatin1().constData());
    ASSERT_EQ(d.numFilas(), 5);
    QStringList esperados;
    for (const Fila& f : d.filas) esperados << f.nombre;
    EXPECT_EQ(nombres, esperados);
    const int filaAna = int(nombres.indexOf(QStringLiteral("Ana"))) + 3;
    const int filaFormula = int(nombres.indexOf(QStringLiteral("=1+1"))) + 3;
    const int filaBea = int(nombres.indexOf(QStringLiteral("Bea"))) + 3;
    const auto en = [&](const char* col, int fila) { return celda(libro, "Cuadrante", QStringLiteral("%1%2").arg(QLatin1String(col)).arg(fila).toLatin1().constData()); };

    // "=1+1" is a name, kept as text; the date in B is a date.
    EXPECT_EQ(en("A", filaFormula)[QStringLiteral("type")].toString(), QStringLiteral("s"));
    EXPECT_EQ(en("A", filaFormula)[QStringLiteral("value")].toString(), QStringLiteral("=1+1"));
    EXPECT_TRUE(en("B", filaAna)[QStringLiteral("date")].toBool());
    EXPECT_TRUE(en("B", filaAna)[QStringLiteral("value")].toString().startsWith(
        DiaNumero::aFecha(kPrimer - 400).toString(Qt::ISODate)));
    // Day cells: the abbreviations as text, with no fill (neither the holiday
    // column L, nor the weekend H, nor a user colour), in the spreadsheet
    // program's own font; the legend sheet in Tahoma 9.
    EXPECT_EQ(en("C", filaAna)[QStringLiteral("value")].toString(), QStringLiteral("M"));
    EXPECT_EQ(en("C", filaAna)[QStringLiteral("type")].toString(), QStringLiteral("s"));
    EXPECT_EQ(en("D", filaAna)[QStringLiteral("value")].toString(), QStringLiteral("PT"));
    EXPECT_EQ(en("AG", filaFormula)[QStringLiteral("value")].toString(), QStringLiteral("N"));
    for (const QJsonObject& c : {en("L", filaAna), en("H", filaBea), en("F", filaBea), en("E", filaBea), en("C", filaAna)})
        EXPECT_TRUE(c[QStringLiteral("fill")].isNull()) << c[QStringLiteral("fill")].toString().toStdString();
    for (const QJsonObject& c : {en("C", filaAna), en("A", filaAna), celda(libro, "Cuadrante", "C2")}) {
        EXPECT_NE(c[QStringLiteral("font")].toString(), QStringLiteral("Tahoma"));
        EXPECT_NE(c[QStringLiteral("size")].toDouble(), 9.0);
    }
    EXPECT_EQ(celda(libro, "TiposTurno", "B7")[QStringLiteral("font")].toString(), QStringLiteral("Tahoma"));
    EXPECT_EQ(celda(libro, "TiposTurno", "B7")[QStringLiteral("size")].toDouble(), 9.0);
    // The frame: names in the title look with lines between them; the whole grid outlined.
    EXPECT_EQ(en("A", filaAna)[QStringLiteral("borders")].toString(), QStringLiteral("lrtb"));
    EXPECT_EQ(en("AG", 7)[QStringLiteral("borders")].toString(), QStringLiteral("rb"));
    EXPECT_EQ(en("E", filaBea)[QStringLiteral("halign")].toString(), QStringLiteral("center"));
    const QJsonObject cols = libro[QStringLiteral("Cuadrante")].toObject()[QStringLiteral("cols")].toObject();
    EXPECT_GT(cols[QStringLiteral("B")].toObject()[QStringLiteral("width")].toDouble(), 8);

    // The legend: the company, the period, the types used with their ranges as times.
    EXPECT_EQ(valor(libro, "TiposTurno", "B2"), QStringLiteral("Empresa"));
    EXPECT_EQ(valor(libro, "TiposTurno", "B3"), QStringLiteral("Hostal Peña"));
    EXPECT_EQ(valor(libro, "TiposTurno", "B5"), QStringLiteral("01-ene-24 al 31-ene-24"));
    EXPECT_EQ(valor(libro, "TiposTurno", "B6"), QStringLiteral("Tipos de turno"));
    // Each range in C as "from a to" in the short time format; nothing in D.
    const auto tramo = [](int h1, int h2) {
        return QStringLiteral("%1:00 a %2:00").arg(h1, 2, 10, QLatin1Char('0')).arg(h2, 2, 10, QLatin1Char('0'));
    };
    const QStringList leyenda = {valor(libro, "TiposTurno", "B7"), valor(libro, "TiposTurno", "C7"),
                                 valor(libro, "TiposTurno", "B8"), valor(libro, "TiposTurno", "C8"),
                                 valor(libro, "TiposTurno", "B9"), valor(libro, "TiposTurno", "C9"),
                                 valor(libro, "TiposTurno", "C10")};
    EXPECT_EQ(leyenda, (QStringList{"M (Mañana)", tramo(7, 15), "N (Noche)", tramo(22, 6), "PT (PT)",
                                    tramo(10, 14), tramo(17, 21)}))
        << leyenda.join('|').toStdString();
    EXPECT_EQ(celda(libro, "TiposTurno", "C7")[QStringLiteral("type")].toString(), QStringLiteral("s"));
    for (const char* ref : {"D7", "D8", "D9", "D10"}) EXPECT_TRUE(celda(libro, "TiposTurno", ref).isEmpty()) << ref;
    // The title look on B:C of rows 2, 4 and 6 with no line between B and C.
    for (const char* ref : {"B2", "C2", "B4", "C4", "B6", "C6"}) {
        SCOPED_TRACE(ref);
        EXPECT_EQ(celda(libro, "TiposTurno", ref)[QStringLiteral("fill")].toString(), QStringLiteral("FF003366"));
        EXPECT_TRUE(celda(libro, "TiposTurno", ref)[QStringLiteral("bold")].toBool());
    }
    EXPECT_EQ(celda(libro, "TiposTurno", "B2")[QStringLiteral("borders")].toString(), QStringLiteral("ltb"));
    EXPECT_EQ(celda(libro, "TiposTurno", "C2")[QStringLiteral("borders")].toString(), QStringLiteral("rtb"));
    EXPECT_EQ(celda(libro, "TiposTurno", "C7")[QStringLiteral("halign")].toString(), QStringLiteral("left"));
    EXPECT_EQ(celda(libro, "TiposTurno", "C9")[QStringLiteral("fill")].toString(), QStringLiteral("FFFFFFFF"));
    EXPECT_TRUE(celda(libro, "TiposTurno", "B11").isEmpty());
}

TEST_F(LibroHorariosTest, IncidenceValuesAreNumbersAndAMonthChangeGetsItsNameAndFrame) {
    // From 15 January: February starts in column T (the 18th day).
    const int desde = kPrimer + 14;
    extra(ana, desde, {}, 0, {{2, 2.5}});
    extra(bea, desde + 20, {}, 0, {{2, -1}});
    empresa.turno(ana, desde + 1, manana);
    const Datos d = fill(desde, 1, 2);
    const auto libro = libroHorarios({d, QStringLiteral("Dpto"), false}, QStringLiteral("X"));
    libro->SaveAs(ruta);
    const QJsonObject l = leer(ruta);
    const auto ref = [&](const QString& r) { return celda(l, "Cuadrante", r.toLatin1().constData()); };
    EXPECT_EQ(ref("C1")[QStringLiteral("value")].toString(), QStringLiteral("ene"));
    EXPECT_EQ(ref("T1")[QStringLiteral("value")].toString(), QStringLiteral("feb"));
    EXPECT_EQ(ref("T2")[QStringLiteral("value")].toString(), QStringLiteral("1"));
    EXPECT_TRUE(ref("S1")[QStringLiteral("borders")].toString().contains(QLatin1Char('r')));
    EXPECT_TRUE(ref("T1")[QStringLiteral("borders")].toString().contains(QLatin1Char('l')));
    // Incidence values as numbers; the shift of the day is not shown.
    const int filaAna = d.fila(ana) + 3, filaBea = d.fila(bea) + 3;
    EXPECT_EQ(ref(QStringLiteral("C%1").arg(filaAna))[QStringLiteral("type")].toString(), QStringLiteral("n"));
    EXPECT_EQ(ref(QStringLiteral("C%1").arg(filaAna))[QStringLiteral("value")].toString(), QStringLiteral("2.5"));
    EXPECT_EQ(ref(QStringLiteral("W%1").arg(filaBea))[QStringLiteral("value")].toString(), QStringLiteral("-1"));
    EXPECT_EQ(ref(QStringLiteral("D%1").arg(filaAna))[QStringLiteral("value")].toString(), QString());
    // The sort column hidden: B one character wide, still holding the values.
    EXPECT_EQ(ref(QStringLiteral("B%1").arg(filaBea))[QStringLiteral("value")].toString(), QStringLiteral("Cocina"));
    const QJsonObject cols = l[QStringLiteral("Cuadrante")].toObject()[QStringLiteral("cols")].toObject();
    EXPECT_LT(cols[QStringLiteral("B")].toObject()[QStringLiteral("width")].toDouble(), 2.0); // 1 and the padding
    // No shift type shown: the legend sheet is grey and holds nothing.
    const QJsonObject tipos = l[QStringLiteral("TiposTurno")].toObject();
    EXPECT_TRUE(tipos[QStringLiteral("cells")].toObject().isEmpty());
    EXPECT_EQ(tipos[QStringLiteral("cols")].toObject()[QStringLiteral("A")].toObject()[QStringLiteral("fill")].toString(),
              QStringLiteral("FFC0C0C0"));
}

TEST_F(LibroHorariosTest, TheWindowsExportKeepsHiddenSortValuesAndListsTypesNamedByIncidenceValues) {
    registrarOperacionesHorarios();
    registrarExportacionesHorarios();
    glbOrdenHorarios = 1; // by department, the column hidden
    glbColorHorarios = 0;
    glbMostrarColumnaOrden = false;
    glbUltimoFiltroDpto = QStringLiteral("TODOS");
    const int dos = empresa.tipoTurno(QStringLiteral("2"), {{600, 720}}, QStringLiteral("Doble"));
    empresa.turno(bea, kPrimer + 4, dos);
    extra(ana, kPrimer, {}, 0, {{2, 2}});   // shows "2", the abbreviation of a type
    extra(bea, kPrimer + 1, {}, 0, {{2, 1.5}});
    empresa.turno(ana, kPrimer + 2, manana); // a shift, not shown in incidence mode
    Horarios h;
    h.show();
    h.cmbIncidencias()->setCurrentIndex(h.cmbIncidencias()->findText(QStringLiteral("Dietas")));
    ASSERT_EQ(h.lngModo(), 2);
    ASSERT_FALSE(h.MostrarColOrden());
    h.comando(QStringLiteral("Toolbar1:ExpExcel"));
    ASSERT_EQ(abierto, ruta);
    const QJsonObject l = leer(ruta);

    // The hidden sort column: one character wide, holding each row's department.
    const Datos& d = h.rejilla()->modelo()->datos();
    const auto ref = [&](const QString& r) { return celda(l, "Cuadrante", r.toLatin1().constData()); };
    EXPECT_EQ(ref(QStringLiteral("B%1").arg(d.fila(ana) + 3))[QStringLiteral("value")].toString(), QStringLiteral("Sala"));
    EXPECT_EQ(ref(QStringLiteral("B%1").arg(d.fila(bea) + 3))[QStringLiteral("value")].toString(), QStringLiteral("Cocina"));
    const QJsonObject cols = l[QStringLiteral("Cuadrante")].toObject()[QStringLiteral("cols")].toObject();
    EXPECT_LT(cols[QStringLiteral("B")].toObject()[QStringLiteral("width")].toDouble(), 2.0);

    // The legend lists the one type whose abbreviation is a value shown.
    EXPECT_EQ(valor(l, "TiposTurno", "B6"), QStringLiteral("Tipos de turno"));
    EXPECT_EQ(valor(l, "TiposTurno", "B7"), QStringLiteral("2 (Doble)"));
    EXPECT_EQ(valor(l, "TiposTurno", "C7"), QStringLiteral("10:00 a 12:00"));
    EXPECT_TRUE(celda(l, "TiposTurno", "B8").isEmpty());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join('|').toStdString();
}

// The export leaves the grid's employee rows on the clipboard: name, sort
// value (kept while its column is hidden) and the 31 days, TAB between cells,
// CR between rows.
TEST_F(LibroHorariosTest, TheGridsRowsStayOnTheClipboardAfterTheExport) {
    registrarOperacionesHorarios();
    registrarExportacionesHorarios();
    glbOrdenHorarios = 1; // by department, the column hidden
    glbColorHorarios = 0;
    glbMostrarColumnaOrden = false;
    glbUltimoFiltroDpto = QStringLiteral("TODOS");
    empresa.turno(ana, kPrimer, manana);
    empresa.turno(ana, kPrimer + 2, partido);
    empresa.turno(bea, kPrimer + 30, noche);
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    Horarios h;
    h.show();
    ASSERT_FALSE(h.MostrarColOrden());
    h.comando(QStringLiteral("Toolbar1:ExpExcel"));
    ASSERT_EQ(abierto, ruta);

    const Datos& d = h.rejilla()->modelo()->datos();
    const QStringList filas = QApplication::clipboard()->text().split(QLatin1Char('\r'));
    ASSERT_EQ(filas.size(), d.numFilas()) << QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(filas[d.fila(ana)], QStringLiteral("Ana\tSala\tM\t\tPT") + QString(28, QLatin1Char('\t')));
    EXPECT_EQ(filas[d.fila(bea)], QStringLiteral("Bea\tCocina") + QString(31, QLatin1Char('\t')) + QStringLiteral("N"));
    EXPECT_FALSE(QApplication::clipboard()->text().contains(QLatin1Char('\n')));
}

TEST_F(LibroHorariosTest, CancelWritesNothingAndAFailedWriteSaysWhyAndKeepsTheOldFile) {
    empresa.turno(ana, kPrimer, manana);
    const Datos d = fill(kPrimer);
    const CuadroExportado cuadro{d, QStringLiteral("Apodo"), false};
    auto& r = Respuestas::instancia();

    const QString elegido = ruta;
    ruta.clear();
    EXPECT_FALSE(ExpExcelHorarios(cuadro));
    EXPECT_TRUE(r.mostrados().isEmpty());
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());

    // A folder that is not there.
    ruta = QDir(carpeta).filePath(QStringLiteral("falta/cuadrante.xlsx"));
    EXPECT_FALSE(ExpExcelHorarios(cuadro));
    ASSERT_EQ(r.mostrados().size(), 1);
    EXPECT_EQ(r.textos()[0], QStringLiteral("No se ha podido guardar el archivo ") + ruta +
                                 QStringLiteral(".\r\nLa carpeta ") + QDir(carpeta).filePath(QStringLiteral("falta")) +
                                 QStringLiteral(" no existe."));
    EXPECT_TRUE(abierto.isEmpty());

    // An older workbook of that name survives a write that fails half-way
    // (its temporary file cannot be made), after Yes to replacing it.
    ruta = elegido;
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("antiguo");
    viejo.close();
    ASSERT_TRUE(QDir(carpeta).mkdir(QStringLiteral("cuadrante.xlsx.kavrelo-tmp")));
    r.limpiar();
    r.encolar(Msg::Yes);
    EXPECT_FALSE(ExpExcelHorarios(cuadro));
    ASSERT_EQ(r.mostrados().size(), 2);
    EXPECT_TRUE(r.textos()[1].startsWith(QStringLiteral("No se ha podido guardar el archivo ")));
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("antiguo"));
}

TEST(LibroHorariosEjemplo, SampleCompanyMonthOpensInAnIndependentReader) {
    if (!lectorDisponible()) GTEST_SKIP() << "python3-openpyxl is not installed";
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    Respuestas::instancia().limpiar();
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    glbConexion.abrir(EmpresaPrueba::crearEjemplo(carpeta));
    glbOpciones = TipoOpciones{};
    Fechas::FestivosAMatriz();
    Utilidades::NuevaColEmpl();
    Utilidades::NuevaColIncid();
    glbNombreEmpresa = QStringLiteral("Ejemplo");
    const QDate hoy = QDate::currentDate();
    Parametros p;
    p.primerDia = DiaNumero::deFecha(QDate(hoy.year(), hoy.month(), 1));
    p.colorModo = 3;
    const Datos d = rellenar(glbConexion, p);
    ASSERT_GT(d.numFilas(), 15);
    ASSERT_TRUE(d.fallos.isEmpty());
    const QString ruta = carpeta + QStringLiteral("/Ejemplo.xlsx");
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    ExportarExcel::ponerAbridor({});
    ASSERT_TRUE(ExpExcelHorarios({d, QStringLiteral("Apodo"), false}));
    Dialogos::ponerRespondedor({});

    const QJsonObject libro = leer(ruta);
    EXPECT_EQ(libro[QStringLiteral("sheets")].toVariant().toStringList(),
              (QStringList{QStringLiteral("Cuadrante"), QStringLiteral("TiposTurno")}));
    const QJsonObject celdas = libro[QStringLiteral("Cuadrante")].toObject()[QStringLiteral("cells")].toObject();
    // Every shift shown is there as text, in its row and column, nothing else.
    int turnos = 0, vistos = 0;
    for (int f = 0; f < d.numFilas(); ++f) {
        EXPECT_EQ(celdas[QStringLiteral("A%1").arg(f + 3)].toObject()[QStringLiteral("value")].toString(),
                  d.filas[std::size_t(f)].nombre);
        for (int k = 0; k < kDias; ++k) {
            const QString& texto = d.celda(f, k).texto;
            const QJsonObject c = celdas[HojaExcel::letras(k + 3) + QString::number(f + 3)].toObject();
            if (texto.isEmpty()) {
                EXPECT_TRUE(c[QStringLiteral("value")].isNull());
                continue;
            }
            ++turnos;
            if (c[QStringLiteral("value")].toString() == texto && c[QStringLiteral("type")].toString() == QStringLiteral("s"))
                ++vistos;
        }
    }
    EXPECT_GT(turnos, 100);
    EXPECT_EQ(vistos, turnos);
    // The legend lists each type shown once, in the order of their abbreviations.
    const QJsonObject tipos = libro[QStringLiteral("TiposTurno")].toObject()[QStringLiteral("cells")].toObject();
    QStringList lineas;
    for (int r = 7; r < 200; ++r) {
        const QString v = tipos[QStringLiteral("B%1").arg(r)].toObject()[QStringLiteral("value")].toString();
        if (!v.isEmpty()) lineas << v;
    }
    QStringList esperadas;
    for (const TipoLeyenda& t : tiposLeyenda(d)) esperadas << t.linea;
    EXPECT_FALSE(esperadas.isEmpty());
    EXPECT_EQ(lineas, esperadas);
    glbConexion.cerrar();
}

} // namespace
