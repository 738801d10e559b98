// The export commands of the report windows: sheet names and titles, the text file.

#include "EntornoPrueba.h"
#include "FixturaLista.h"
#include "core/Globales.h"
#include "platform/Dialogos.h"
#include "printing/ExportarListas.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

using ExportarListas::VentanaInforme;

TEST(ExportarListasTest, SheetNameTitleTotalsAndLabelsOfEachWindow) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    ExportarListas::PiezasInforme p;
    p.desde = QStringLiteral("01/03/2024");
    p.hasta = QStringLiteral("31/03/2024");
    p.anyo = QStringLiteral("2010");
    p.dpto = QStringLiteral("Cocina");
    p.inci = QStringLiteral("Horas extra");
    const QString d1 = QLocale().toString(QDate(2024, 3, 1), QStringLiteral("dd-MMM-yy"));
    const QString d2 = QLocale().toString(QDate(2024, 3, 31), QStringLiteral("dd-MMM-yy"));
    const QString h = QLocale().toString(QDate(2024, 3, 1), QStringLiteral("ddMMM")) + "-" +
                      QLocale().toString(QDate(2024, 3, 31), QStringLiteral("ddMMM"));
    struct Caso {
        VentanaInforme v;
        int mes;
        QString hoja, titulo;
        bool totales;
        int etiquetas;
    };
    const Caso casos[] = {
        {VentanaInforme::Estadisticas, 13, h, "Estadísticas desde el " + d1 + " al " + d2, true, 1},
        {VentanaInforme::ResAnual, 13, "2010", "Estadísticas de 2010", true, 1},
        {VentanaInforme::ResAnual, 1, "ene-2010", "Estadisticas de enero de 2010", true, 1},
        {VentanaInforme::EstadisticasDpto, 13, h,
         "Estadísticas de <Cocina> desde el " + d1 + " al " + d2, true, 2},
        {VentanaInforme::ResAnualDptos, 2, "feb-2010", "Estadisticas de <Cocina> en febrero de 2010",
         true, 2},
        {VentanaInforme::ResComentarios, 13, "Comentarios", "Busqueda en comentarios", false, 0},
        {VentanaInforme::ResRevisar, 13, "Revision", "Resultados de la revisión", false, 0},
        {VentanaInforme::TiposFiltrados, 13, "Turnos Filtrados", "Filtraje de turnos  ()", false, 0},
        {VentanaInforme::EstadInci, 13, "Horas extra",
         "Estadisticas desde el " + d1 + " al " + d2 + " en: <Horas extra>", true, 1},
        {VentanaInforme::ResAnualIncis, 13, "2010", "Estadisticas de <Horas extra> en 2010", true, 1},
    };
    for (const Caso& c : casos) {
        p.mes = c.mes;
        const auto r = ExportarListas::datosHoja(c.v, p);
        EXPECT_EQ(r.hoja, c.hoja) << int(c.v);
        EXPECT_EQ(r.titulo, c.titulo) << int(c.v);
        EXPECT_EQ(r.totales, c.totales) << int(c.v);
        EXPECT_EQ(r.etiquetas, c.etiquetas) << int(c.v);
    }
    p.hasta.clear();
    EXPECT_EQ(numeroDeError([&] { ExportarListas::datosHoja(VentanaInforme::Estadisticas, p); }), 380);
    QLocale::setDefault(QLocale::c());
}

TEST(ExportarListasTest, InvalidPeriodWarnsAndExportsNothing) {
    Respuestas::instancia().limpiar();
    bool pedido = false;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) {
        pedido = true;
        return Dialogos::Respuesta::cancelada();
    });
    const ListaFija l = listaDePrueba(2);
    ExportarListas::PiezasInforme p;
    p.desde = QStringLiteral("1/1/2024");
    ExportarListas::ExportarExcelLV(VentanaInforme::Estadisticas, l, p);
    EXPECT_FALSE(pedido);
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const QString t = Respuestas::instancia().mostrados()[0].texto;
    EXPECT_TRUE(t.startsWith(QStringLiteral("Excepción nº 380\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Los valores <DATE> del intervalo no son válidos")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("No se han podido exportar los datos.")));
    Dialogos::ponerRespondedor({});
}

TEST(ExportarListasTest, TextExportFollowsTheOptionsAndACancelWarns) {
    Respuestas::instancia().limpiar();
    const QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("l.txt"));
    QString respuesta = ruta;
    Dialogos::Solicitud pedida;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        pedida = s;
        return respuesta.isEmpty() ? Dialogos::Respuesta::cancelada()
                                   : Dialogos::Respuesta::conRuta(respuesta);
    });
    glbOpciones.ExportCabeceras = true;
    glbOpciones.ExportReadable = true;
    const ListaFija l = listaDePrueba(2, 2);
    ExportarListas::ExportarListView(l);
    EXPECT_EQ(pedida.titulo, QStringLiteral("Guardar Archivo"));
    EXPECT_EQ(pedida.extension, QStringLiteral("txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const QString t = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2),
                                         (b.size() - 2) / 2);
    EXPECT_EQ(t, QStringLiteral("Columna 1  Columna 2\r\nEmpleado 1 11\r\nEmpleado 2 21\r\n"));
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    respuesta.clear();
    ExportarListas::ExportarListView(l);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se han podido exportar los datos.")));
    Dialogos::ponerRespondedor({});
    glbOpciones = TipoOpciones{};
}

} // namespace
