/*
 * Exercises reading, editing, colouring, printing and exporting of shift types against an SQLite
 * company database. Each test drives one part and then checks the result from outside it: in the
 * stored rows, the drawn strokes, the workbook cells or the messages collected by Respuestas.
 * Several results pass through globals that outlive a test, such as glbModificado and the
 * hourglass hook, so they are set to a known value before use or put back afterwards.
 */
#include "EmpresaPrueba.h"
#include "DiasPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "core/Globales.h"
#include "mainwindow/FrmEspera.h"
#include "printing/ExportarExcel.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Statement.h"
#include "printing/DestinoImpresion.h"
#include "printing/LibroExcel.h"
#include "shifttypes/CatalogoTipos.h"
#include "shifttypes/ColoresTiposModelo.h"
#include "shifttypes/ImprimirTipos.h"
#include "shifttypes/ModificarTipo.h"

#include <QProgressBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Google Test builds a new fixture object for each test, so the company and the two type ids start
// afresh. The globals and the Respuestas singleton do not, which is why SetUp resets them by hand.
class CatalogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        // The afternoon range is given before the morning one on purpose: the tests that read this
        // type expect 08:00 before 14:00, so they would notice if ranges came back in order of
        // entry.
        partido = empresa.tipoTurno(QStringLiteral("PA"), {{h(14), h(18)}, {h(8), h(12)}}, QStringLiteral("Partido"));
        noche = empresa.tipoTurno(QStringLiteral("NO"), {{h(22), h(6)}}, QStringLiteral("Noche"));
        // This name is expected later in the workbook, in row 3 under the heading Empresa.
        glbNombreEmpresa = QStringLiteral("Ejemplo");
        glbModificado = false;
        Respuestas::instancia().limpiar();
    }
    // Reads the colour back through the database lookup instead of asking the object under test,
    // so a value that was only changed in memory does not pass.
    int color(int id) { return BaseDatos::BuscaColorTipoDia(id); }
    EmpresaPrueba empresa;
    int partido = 0, noche = 0;
};

TEST_F(CatalogoTest, LecturaEnUnaConsultaConTramosOrdenados) {
    const auto tipos = CatalogoTipos::Leer();
    ASSERT_EQ(tipos.size(), 6u); // four absences and the two types
    // Searched by id, so the test does not depend on where the type falls in the list.
    const auto pa = std::find_if(tipos.begin(), tipos.end(), [&](const auto& t) { return t.idTipoDia == partido; });
    ASSERT_NE(pa, tipos.end());
    EXPECT_EQ(pa->tramos, (std::vector<std::pair<int, int>>{{h(8), h(12)}, {h(14), h(18)}}));
    EXPECT_EQ(CatalogoTipos::Etiqueta(*pa), QStringLiteral("PA (Partido)"));
    // An end of 0 is midnight and is shown here as 00:00. DlgTipo::TextoTramos writes the same end
    // as 24:00, so the two texts are not interchangeable.
    EXPECT_EQ(CatalogoTipos::TextoTramo({h(22), 0}), QStringLiteral("22:00 a 00:00"));
}

// Follows one type through rejected, unchanged and real edits. Aceptar returns an empty string on
// success and the message to show otherwise, while escrito tells separately whether anything was
// stored; a successful call may therefore have written nothing.
TEST_F(CatalogoTest, ModificarMarcaConflictosYEscribeSoloLoCambiado) {
    ModificarTipo m;
    ASSERT_TRUE(m.Cargar(partido));
    EXPECT_EQ(m.tramos(), (QStringList{"08:00 a 12:00", "14:00 a 18:00"}));
    // The stored abbreviation is NO, so the match ignores case.
    EXPECT_TRUE(m.AbrevAsignada(QStringLiteral("no")));
    EXPECT_FALSE(m.AbrevAsignada(QStringLiteral("pa"))); // its own, any case
    EXPECT_TRUE(m.NombreAsignado(QStringLiteral("NOCHE")));
    EXPECT_EQ(ModificarTipo::CaracterInvalido(QStringLiteral("A-B")), QChar('-'));
    // A null QChar means that no invalid character was found. Ñ and digits are accepted, while the
    // hyphen above is returned as the offender.
    EXPECT_FALSE(ModificarTipo::CaracterInvalido(QStringLiteral("AÑ9")));

    // Starts as true so that the check below proves Aceptar sets it to false even when it rejects
    // the texts.
    bool escrito = true;
    EXPECT_EQ(m.Aceptar(QStringLiteral("NO"), QStringLiteral("Partido"), 255, &escrito),
              QStringLiteral("Existe otro tipo de turno con la misma abreviatura."));
    EXPECT_FALSE(escrito);
    EXPECT_EQ(color(partido), 0); // the colour waits for valid texts
    EXPECT_EQ(m.Aceptar(QStringLiteral("PA"), QStringLiteral("partido"), 0, &escrito), QString());
    EXPECT_FALSE(escrito); // a change of case alone is no change
    EXPECT_FALSE(glbModificado);
    // The quote, semicolon and dashes would break an SQL statement built by joining strings; the
    // name must come back below character for character.
    EXPECT_EQ(m.Aceptar(QStringLiteral("PX"), QStringLiteral("O'Brien; --"), 255, &escrito), QString());
    EXPECT_TRUE(escrito);
    EXPECT_TRUE(glbModificado);
    EXPECT_EQ(BaseDatos::BuscaStrTipoDia(partido), QStringLiteral("PX"));
    EXPECT_EQ(BaseDatos::BuscaNombreTipoDia(partido), QStringLiteral("O'Brien; --"));
    EXPECT_EQ(color(partido), 255);

    // The absences keep a name of at most 10 characters, never empty.
    ModificarTipo libre;
    ASSERT_TRUE(libre.Cargar(4));
    // This name has 16 characters, over the limit of 10; Descanso, with 8, is accepted further
    // down.
    EXPECT_EQ(libre.Aceptar(libre.abrev(), QStringLiteral("Muy largo nombre"), 0),
              QStringLiteral("El nombre no puede contener más de 10 caracteres"));
    EXPECT_EQ(libre.Aceptar(libre.abrev(), QString(), 0),
              QStringLiteral("Los Tipos de Día predeterminados han de tener un nombre"));
    EXPECT_EQ(libre.Aceptar(libre.abrev(), QStringLiteral("Descanso"), 0), QString());
    // Saving an absence must also update the copy of its name held in memory, not just the row in
    // the database.
    EXPECT_EQ(glbTiposEspeciales[4].Nombre, QStringLiteral("Descanso"));
    EXPECT_FALSE(m.Cargar(9999));
}

// Unticking Auto on an automatic type without choosing a colour stores the
// window background reference; once anything was changed, even back again,
// every row is written and the company counts as changed.
TEST_F(CatalogoTest, ColoresTrasCualquierCambioSeEscribenTodasLasFilas) {
    // Gives type 1 a fixed colour before the trigger exists, so this update is not counted. It
    // leaves one row that is not automatic among rows whose colour is 0.
    glbConexion.exec("UPDATE TiposDia SET Color = 65280 WHERE IdTipoDia = 1");
    glbConexion.exec("CREATE TEMP TABLE Escritos (Id INTEGER)");
    // SQLite triggers run once per updated row, even when the new value equals the old one, so
    // Escritos counts rows written and not rows that differ.
    glbConexion.exec("CREATE TEMP TRIGGER cuenta AFTER UPDATE ON TiposDia BEGIN "
                     "INSERT INTO Escritos VALUES (NEW.IdTipoDia); END");
    const auto escritos = [] { return glbConexion.valor("SELECT COUNT(*) FROM Escritos").toInt(); };
    // One way of touching the model, with the colour the night type must have in the database
    // afterwards.
    struct Caso {
        const char* nombre;
        std::function<void(ColoresTiposModelo&, int fila)> cambio;
        int colorNoche;
    };
    // The first value is 0x80000005 read as a signed 32-bit number: -2147483648 + 5 = -2147483643.
    // The other two cases end with the colours they began with, yet still count as a change.
    const Caso casos[] = {
        {"AutoQuitadoSinElegir", [](ColoresTiposModelo& m, int f) { m.ponerAuto(f, false); }, -2147483643},
        {"AutoQuitadoYPuesto",
         [](ColoresTiposModelo& m, int f) {
             m.ponerAuto(f, false);
             m.ponerAuto(f, true);
         },
         0},
        {"MismoColorOtraVez", [](ColoresTiposModelo& m, int) { m.ponerColor(0, 65280); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Undoes the colour left by the previous case. This update fires the trigger too, so
        // Escritos has to be emptied after it and not before.
        glbConexion.prepare("UPDATE TiposDia SET Color = 0 WHERE IdTipoDia = ?").bind(1, noche).exec();
        glbConexion.exec("DELETE FROM Escritos");
        glbModificado = false;
        ColoresTiposModelo m;
        m.Cargar();
        ASSERT_EQ(m.rowCount(), 6);
        EXPECT_FALSE(m.bolCambios());
        // Row 0 is type 1, whose stored 65280 makes it not automatic. The third case relies on
        // this when it sets row 0 to the same colour again.
        EXPECT_FALSE(m.filas()[0].automatico);
        // Turns the iterator into a row number, because ponerAuto takes a row and not a type id.
        const int fila = int(std::find_if(m.filas().begin(), m.filas().end(),
                                          [&](const auto& f) { return f.idTipoDia == noche; }) -
                             m.filas().begin());
        c.cambio(m, fila);
        EXPECT_EQ(m.Guardar(), 6);
        // Agrees with the return value of Guardar, but is counted by the database itself: six
        // rows, although at most one colour differs.
        EXPECT_EQ(escritos(), 6);
        EXPECT_EQ(color(noche), c.colorNoche);
        EXPECT_EQ(color(1), 65280);
        EXPECT_TRUE(glbModificado);
        // Saving clears the change mark, so the same model starts again as unchanged.
        EXPECT_FALSE(m.bolCambios());
    }
    // Nothing changed: nothing written, the flag left alone.
    glbConexion.exec("DELETE FROM Escritos");
    // The last case left this set to true, so without the reset the final check would fail.
    glbModificado = false;
    ColoresTiposModelo m;
    m.Cargar();
    EXPECT_EQ(m.Guardar(), 0);
    EXPECT_EQ(escritos(), 0);
    EXPECT_FALSE(glbModificado);
}

// Prints to pages kept in memory, so that the position and text of each stroke can be examined.
TEST_F(CatalogoTest, ImpresionEnColumnasYPaginas) {
    GeometriaImpresora geo = GeometriaImpresora::A4(false);
    // Enough types to fill several columns and a second page.
    std::vector<TipoCatalogo> tipos;
    // Makes T000 to T159, padded to three digits so that each label has exactly four characters;
    // the position check further down picks labels by that length.
    for (int i = 0; i < 160; ++i)
        tipos.push_back({i + 5, QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')), {}, 0, {{h(8), h(15)}, {h(16), h(20)}}});
    // A type taller than a whole column is told and left out.
    TipoCatalogo enorme{999, QStringLiteral("ZZZ"), {}, 0, {}};
    for (int i = 0; i < 200; ++i) enorme.tramos.emplace_back(i, i + 1);
    // Placed second, not last, so that the printing has to carry on after skipping it. T159
    // appearing on a page shows that it did.
    tipos.insert(tipos.begin() + 1, enorme);
    DestinoPaginas d(geo, true);
    ImprimirTipos::ImprimeMe(d, tipos);
    ASSERT_GE(d.paginas().size(), 2u);
    EXPECT_TRUE(d.textos(0).contains(QStringLiteral("TIPOS DE TURNO")));
    EXPECT_TRUE(d.textos(0).contains(QStringLiteral("pág 1")));
    EXPECT_TRUE(d.textos(1).contains(QStringLiteral("pág 2")));
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("No es posible imprimir el Tipo de Turno 'ZZZ' porque no cabe en la hoja")));
    QStringList todos;
    // Gathers the texts of all pages, since the page on which a given type falls depends on the
    // layout.
    for (std::size_t p = 0; p < d.paginas().size(); ++p) todos += d.textos(int(p));
    EXPECT_TRUE(todos.contains(QStringLiteral("T159")));
    EXPECT_FALSE(todos.contains(QStringLiteral("ZZZ")));
    // Blocks stand in columns 2000 twips apart, all inside the paper.
    const Trazo* primero = d.buscarTexto(0, QStringLiteral("T000"));
    ASSERT_NE(primero, nullptr);
    double maxX = 0;
    // Four characters beginning with T select the type labels and pass over the heading TIPOS DE
    // TURNO. The remainder of the distance from T000 divided by 2000 must be about 0: a label 4000
    // twips to the right passes, one 4100 to the right leaves 100 and fails.
    for (const Trazo& t : d.paginas()[0])
        if (t.tipo == Trazo::Texto && t.texto.startsWith(QLatin1Char('T')) && t.texto.size() == 4) {
            EXPECT_NEAR(std::fmod(t.rect.left() - primero->rect.left(), 2000.0), 0.0, 0.5);
            maxX = std::max(maxX, t.rect.right());
        }
    EXPECT_LT(maxX, geo.Width);
    // Without this the column check could pass with a single column, where each distance is 0.
    EXPECT_GT(maxX, primero->rect.left() + 2000);
}

// Fills the workbook directly, with no save dialog, and reads its cells by row and column.
TEST_F(CatalogoTest, LibroConEtiquetasYTramos) {
    LibroExcel libro;
    ImprimirTipos::LlenarLibro(libro, CatalogoTipos::Leer());
    const HojaExcel& hoja = libro.hoja();
    EXPECT_EQ(hoja.Name(), QStringLiteral("Tipos de turno"));
    EXPECT_EQ(hoja.celda(2, 2)->texto, QStringLiteral("Empresa"));
    EXPECT_EQ(hoja.celda(3, 2)->texto, QStringLiteral("Ejemplo"));
    EXPECT_EQ(hoja.celda(5, 2)->texto, QStringLiteral("Tipos de turno"));
    // Find the split type: label beside its first range, the second below.
    int fila = 0;
    // The row depends on how many types come before this one, so it is searched for. A cell may be
    // null where nothing was written, hence the test before reading its text.
    for (int f = 6; f < 20; ++f)
        if (hoja.celda(f, 2) && hoja.celda(f, 2)->texto == QStringLiteral("PA (Partido)")) fila = f;
    // Still 0 if the label was not found; stopping here keeps the checks below from reading the
    // wrong rows.
    ASSERT_GT(fila, 0);
    EXPECT_EQ(hoja.celda(fila, 3)->texto, QStringLiteral("08:00 a 12:00"));
    EXPECT_EQ(hoja.celda(fila + 1, 3)->texto, QStringLiteral("14:00 a 18:00"));
    // The label must not be repeated beside the second range; an absent cell and an empty one are
    // equally good.
    EXPECT_TRUE(!hoja.celda(fila + 1, 2) || hoja.celda(fila + 1, 2)->texto.isEmpty());
    // The sheet grey, its used range white (the title bands keep their own).
    ASSERT_NE(hoja.formatoHoja(), nullptr);
    EXPECT_EQ(hoja.formatoHoja()->relleno, ExportarExcel::ColorGris);
    const RangoExcel usado = hoja.UsedRange();
    EXPECT_EQ(hoja.celda(3, 2)->formato.relleno, ExportarExcel::ColorBlanco);
    EXPECT_EQ(hoja.celda(usado.fila2, 3)->formato.relleno, ExportarExcel::ColorBlanco);
    EXPECT_EQ(hoja.celda(fila + 1, 2)->formato.relleno, ExportarExcel::ColorBlanco);
    EXPECT_EQ(hoja.celda(2, 2)->formato.relleno, ExportarExcel::ColorBanda);
}

// The export shows its wait window with the bar at 2 under the hourglass.
TEST_F(CatalogoTest, LaExportacionEmpiezaEnDosConElRelojDeArena) {
    std::vector<int> alEmpezar;
    // Notes the value of the bar each time the hourglass is switched on while the wait window
    // exists. The vector must end up with exactly one entry, so a second activation would fail the
    // test as well as a wrong value.
    EnlacesPrincipal::enlaces().relojArena = [&](bool activo) {
        if (activo && FrmEspera::Instancia())
            alEmpezar.push_back(FrmEspera::Instancia()->ProgressBar1()->value());
    };
    ImprimirTipos::ExpExcelTipos(); // the save dialog is cancelled
    // The hook holds a reference to the local vector, so it has to be removed before the test
    // returns.
    EnlacesPrincipal::enlaces().relojArena = {};
    EXPECT_EQ(alEmpezar, std::vector<int>{2});
}

} // namespace
