#include "grids/annual/ImpresionAnual.h"
#include "../monthly/FixtureHorarios.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/ManejoFicherosDialogos.h"
#include "grids/annual/FrmAnual.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "printing/DestinoImpresion.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace {

class ImpresionAnualTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        glbColorAnual = 0;
        empresa.turno(ana, DiaNumero::deFecha(QDate(2024, 3, 5)), manana);
        empresa.turno(bea, DiaNumero::deFecha(QDate(2024, 7, 9)), noche);
    }
    static QString todo(const PaginaGrabada& p) {
        QString r;
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto) r += t.texto + QLatin1Char('|');
        return r;
    }
    std::vector<PaginaGrabada> imprimir(FrmAnual& f, int periodo, int leyenda) {
        EleccionHorario e;
        e.periodo = periodo;
        e.leyenda = leyenda;
        const GuardaImpresion guarda = f.prepararImpresion(e);
        DestinoPaginas d(GeometriaImpresora::A4(true));
        d.setFontSize(8.25);
        f.imprimir(d);
        EXPECT_TRUE(d.terminado());
        return d.tomarPaginas();
    }
};

// The further files of "Todos los empleados" go through the save dialog with
// the file chosen: one question covers replacing those that exist (No asks
// for another file), and a file the program holds is refused.
TEST_F(ImpresionAnualTest, TheFurtherPdfFilesAskOnceBeforeReplacingAndRefuseHeldOnes) {
    FrmAnual f;
    const QDir carpeta = QFileInfo(empresa.ruta()).dir();
    const QString ruta = carpeta.filePath(QStringLiteral("Anual.pdf"));
    const QString tercero = carpeta.filePath(QStringLiteral("Anual-3.pdf"));
    const QString cuarto = carpeta.filePath(QStringLiteral("Anual-4.pdf"));
    const auto escribir = [](const QString& r) {
        QFile a(r);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("viejo");
    };
    const auto contenido = [](const QString& r) {
        QFile a(r);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    };
    escribir(tercero);
    escribir(cuarto);
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    ImpresoraActual::setOrientation(2);
    EleccionHorario e;
    e.periodo = 1;
    const GuardaImpresion guarda = f.prepararImpresion(e);
    struct Caso {
        bool retenido;
        int respuesta; // to the replace question; 0 none asked
        Imprimir::Resultado resultado;
    };
    for (const Caso c :
         {Caso{true, 0, Imprimir::Resultado::Nada}, Caso{false, Msg::No, Imprimir::Resultado::Nada},
          Caso{false, Msg::Yes, Imprimir::Resultado::Impreso}}) {
        Respuestas::instancia().limpiar();
        int pedidos = 0;
        Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) {
            return ++pedidos == 1 ? Dialogos::Respuesta::conRuta(ruta)
                                  : Dialogos::Respuesta::cancelada();
        });
        ManejoFicheros::ponerArchivoRetenido([&](const QString& r) {
            return c.retenido && r == cuarto ? ManejoFicheros::Retenido::EnUso
                                             : ManejoFicheros::Retenido::No;
        });
        if (c.respuesta) Respuestas::instancia().encolar(c.respuesta);
        EXPECT_EQ(Imprimir::ImprimirPreview(false, f), c.resultado);
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1) << c.retenido << c.respuesta;
        const QString texto = Respuestas::instancia().mostrados()[0].texto;
        if (c.retenido) {
            EXPECT_EQ(texto,
                      ManejoFicheros::MotivoRetenido(ManejoFicheros::Retenido::EnUso, cuarto));
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("Anual-3.pdf, Anual-4.pdf")))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("¿Desea reemplazarlos?")))
                << texto.toStdString();
        }
        EXPECT_EQ(pedidos, c.resultado == Imprimir::Resultado::Impreso ? 1 : 2);
        const bool impreso = c.resultado == Imprimir::Resultado::Impreso;
        EXPECT_EQ(QFile::exists(ruta), impreso);
        EXPECT_EQ(contenido(tercero) == "viejo", !impreso);
        EXPECT_EQ(contenido(cuarto) == "viejo", !impreso);
    }
    ManejoFicheros::ponerArchivoRetenido({});
    Dialogos::ponerRespondedor({});
    ImpresoraActual::setOrientation(1);
}

// One employee's year, the legend under the table or on pages of its own;
// every employee is not previewed: nothing is drawn.
TEST_F(ImpresionAnualTest, PrintsOneOrEveryEmployeeEachNumberedFromPageOne) {
    FrmAnual f;
    ASSERT_EQ(f.lngEmpleado(), ana);
    struct Caso { int periodo, leyenda, paginas; };
    // Active in 2024: Ana, Bea, Cesa (leaves on 1 January), Entra, Futuro
    // (joins in February); Ido left in 2023.
    const Caso casos[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 2}};
    for (const Caso& c : casos) {
        const auto paginas = imprimir(f, c.periodo, c.leyenda);
        ASSERT_EQ(int(paginas.size()), c.paginas) << c.periodo << "/" << c.leyenda;
        const int porEmpleado = c.leyenda == 2 ? 2 : 1;
        for (int i = 0; i < c.paginas; ++i)
            EXPECT_TRUE(todo(paginas[std::size_t(i)]).contains(QStringLiteral("pág %1|").arg(i % porEmpleado + 1)))
                << i;
        const QString primera = todo(paginas[0]);
        EXPECT_TRUE(primera.contains(QStringLiteral("|Cuadrante anual de 2024|Empleado: Ana|")));
        EXPECT_TRUE(primera.contains(QStringLiteral("|M|")));
        if (c.leyenda == 1) {
            EXPECT_TRUE(primera.contains(QStringLiteral("M (Mañana)")));
        }
        if (c.leyenda == 2) {
            EXPECT_TRUE(todo(paginas[1]).contains(QStringLiteral("Tipos de Turno en Ana en el año 2024")));
        }
    }
    EleccionHorario e;
    e.periodo = 1;
    const GuardaImpresion guarda = f.prepararImpresion(e);
    DestinoPaginas d(GeometriaImpresora::A4(true));
    f.imprimir(d);
    for (const PaginaGrabada& p : d.tomarPaginas())
        EXPECT_TRUE(todo(p).isEmpty());
}

// On paper "Todos los empleados" prints one document per employee active in
// the year, in nickname order: with the PDF printer the file chosen and one
// file beside it for each further employee, each of its employee alone.
TEST_F(ImpresionAnualTest, OnPaperEveryEmployeeIsADocumentOfItsOwn) {
    FrmAnual f;
    const QString ruta = QFileInfo(empresa.ruta()).dir().filePath(QStringLiteral("Anual.pdf"));
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    ImpresoraActual::setOrientation(2);
    EleccionHorario e;
    e.periodo = 1;
    {
        const GuardaImpresion guarda = f.prepararImpresion(e);
        EXPECT_EQ(Imprimir::ImprimirPreview(false, f), Imprimir::Resultado::Impreso);
    }
    Dialogos::ponerRespondedor({});
    ImpresoraActual::setOrientation(1);
    const QStringList archivos = {ruta, QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-2.pdf")),
                                  QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-3.pdf")),
                                  QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-4.pdf")),
                                  QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-5.pdf"))};
    for (const QString& a : archivos) EXPECT_TRUE(QFile::exists(a)) << a.toStdString();
    EXPECT_FALSE(QFile::exists(QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-6.pdf"))));
    const QString primero = LectoresExternos::textoPdf(ruta);
    if (primero.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    const QString segundo = LectoresExternos::textoPdf(archivos[1]);
    EXPECT_TRUE(primero.contains(QStringLiteral("Empleado: Ana")));
    EXPECT_FALSE(primero.contains(QStringLiteral("Empleado: Bea")));
    EXPECT_TRUE(segundo.contains(QStringLiteral("Empleado: Bea")));
    EXPECT_FALSE(segundo.contains(QStringLiteral("Empleado: Ana")));
}

// On paper a cell is filled with the holiday shade, the colour mode's colour
// over it, and the grey of a date that does not exist; an incidence of
// another type darkens nothing.
TEST_F(ImpresionAnualTest, CellFillsFollowTheHolidaysTheColourModeAndMissingDates) {
    extra(ana, kFestivo, {}, 0x0000FF, {{1, 2.0}}); // red on the dated holiday, with an incidence
    struct Caso { int colorModo, rosas, rojas; };
    // 2024: 104 Saturdays and Sundays and the holiday on 10 January.
    for (const Caso c : {Caso{0, 105, 0}, Caso{2, 104, 1}}) {
        Anual::TrabajoImpresion t;
        t.empleados = {ana};
        t.anyo = 2024;
        t.colorModo = c.colorModo;
        DestinoPaginas d(GeometriaImpresora::A4(true));
        d.setFontSize(8.25);
        Anual::ImprimirAnual(d, *db, t);
        const auto paginas = d.tomarPaginas();
        ASSERT_EQ(paginas.size(), 1u);
        const auto cuenta = [&](const QColor& relleno) {
            return std::count_if(paginas[0].begin(), paginas[0].end(),
                                 [&](const Trazo& r) { return r.tipo == Trazo::Caja && r.relleno == relleno; });
        };
        EXPECT_EQ(cuenta(QColor(255, 230, 230)), c.rosas) << c.colorModo;
        EXPECT_EQ(cuenta(QColor(255, 0, 0)), c.rojas) << c.colorModo;
        EXPECT_EQ(cuenta(QColor(150, 150, 150)), 6) << c.colorModo; // 30-31 Feb, the 31st of four months
        EXPECT_EQ(std::count_if(paginas[0].begin(), paginas[0].end(),
                                [](const Trazo& r) { return r.tipo == Trazo::Caja && r.relleno.isValid(); }),
                  c.rosas + c.rojas + 6);
    }
}

// The footer note goes right under the grid, before the legend, whether the
// legend follows on the grid's page or on a page of its own.
TEST_F(ImpresionAnualTest, TheFooterNoteIsPrintedUnderTheGridBeforeTheLegend) {
    Imprimir::glbNotaPie() = QStringLiteral("Revisar en enero");
    FrmAnual f;
    for (const int leyenda : {0, 1, 2}) {
        SCOPED_TRACE(leyenda);
        const auto paginas = imprimir(f, 0, leyenda);
        ASSERT_EQ(int(paginas.size()), leyenda == 2 ? 2 : 1);
        const QString primera = todo(paginas[0]);
        EXPECT_EQ(primera.count(QStringLiteral("Nota: |Revisar en enero|")), 1) << primera.toStdString();
        if (leyenda == 2) {
            EXPECT_FALSE(todo(paginas[1]).contains(QStringLiteral("Revisar en enero")));
        }
        if (leyenda != 1) continue;
        // On the grid's page: the note under December's row, the legend's title under the note.
        double yNota = -1, yTitulo = -1, yDiciembre = -1;
        for (const Trazo& t : paginas[0]) {
            if (t.tipo != Trazo::Texto) continue;
            if (t.texto == QStringLiteral("Nota: ")) yNota = t.rect.top();
            if (t.texto.startsWith(QStringLiteral("Tipos de Turno en"))) yTitulo = t.rect.top();
            if (t.texto.startsWith(QStringLiteral("Dic")) || t.texto.startsWith(QStringLiteral("dic"))) yDiciembre = t.rect.top();
        }
        EXPECT_GT(yDiciembre, 0);
        EXPECT_GT(yNota, yDiciembre);
        EXPECT_GT(yTitulo, yNota);
        EXPECT_LT(primera.indexOf(QStringLiteral("Revisar en enero")), primera.indexOf(QStringLiteral("Tipos de Turno en")));
    }
    Imprimir::glbNotaPie().clear();
}

} // namespace
