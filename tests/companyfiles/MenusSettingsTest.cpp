/*
 * Checks how user options and window settings travel between the global variables and the settings
 * store. Loading is tested on an empty store, for the defaults, and on odd stored values, for the
 * rules that correct them. Writing is tested by reading the raw store and then loading it back.
 * The globals are shared by the tests, so they are set to other values before a load, which shows
 * that the result comes from the store and not from what was left in memory.
 */
#include "companyfiles/MenusSettings.h"
#include "EntornoPrueba.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "platform/Registro.h"

#include <QSettings>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Valor = std::variant<qint32, bool, QString>;

// One user option: its stored name, how to read the field, its value on an
// empty store.
struct Opcion {
    // This is also the name under which the value is stored, so a table row serves both to write a
    // raw value and to find the field it lands in.
    const char* nombre;
    std::function<Valor(const TipoOpciones&)> campo;
    Valor defecto;
};

// The casts pick the alternative of the variant. Two variants holding different types are never
// equal, so a field of another integer type has to become qint32 to match the expected value.
#define NUM(f) [](const TipoOpciones& o) -> Valor { return qint32(o.f); }
#define FLAG(f) [](const TipoOpciones& o) -> Valor { return bool(o.f); }
#define TEXTO(f) [](const TipoOpciones& o) -> Valor { return o.f; }

// The one list of options and defaults, used by the test on the empty store and by the one on
// stored values. A new option belongs here and in the write-and-read test.
std::vector<Opcion> opciones() {
    return {
        {"Festivo1", NUM(Festivo1), 1},
        {"Festivo2", NUM(Festivo2), 7},
        {"InterLinea", NUM(InterLinea), 90},
        {"TramosContiguos", FLAG(TramosContiguos), false},
        {"CopyDptos", FLAG(CopyDptos), false},
        {"MemorizaPie", FLAG(MemorizaPie), false},
        {"PrintFecha", FLAG(PrintFecha), false},
        {"ExportReadable", FLAG(ExportReadable), false},
        {"ExportCabeceras", FLAG(ExportCabeceras), false},
        {"PagsHTML", NUM(PagsHTML), 7},
        {"GuardarHTML", TEXTO(GuardarHTML), Utilidades::DirPersonal() + QStringLiteral("/HTML")},
        {"prohibDiaSig", FLAG(prohibDiaSig), false},
        {"GenAsignarDptos", FLAG(GenAsignarDptos), false},
        {"TotHsFestLab", FLAG(TotHsFestLab), false},
        {"FrmInicio", TEXTO(FrmInicio), QStringLiteral("Horarios")},
        {"MostrarTips", FLAG(MostrarTips), false},
        {"AutoBackUp", FLAG(AutoBackUp), false},
        {"DiasEliminarBackUp", NUM(DiasEliminarBackUp), 10},
        {"GuardarSiempreAlCerrar", FLAG(GuardarSiempreAlCerrar), false},
        {"FilasMaxRevision", NUM(FilasMaxRevision), 600},
        {"DblClickStatInd", FLAG(DblClickStatInd), false},
        {"MostrarNombre", FLAG(MostrarNombre), false},
    };
}

void guardar(const char* seccion, const char* nombre, const Registro::Valor& v) {
    Registro::escribir(QString::fromLatin1(seccion), QString::fromLatin1(nombre), v);
}

Registro::Valor leido(const char* seccion, const char* nombre) {
    return Registro::leer(QString::fromLatin1(seccion), QString::fromLatin1(nombre));
}

TEST(MenusSettingsTest, EmptyStoreGivesEveryOptionItsDefault) {
    glbOpciones.Festivo1 = 5; // left from before: must not survive the load
    Menus::CargarOpciones();
    for (const Opcion& o : opciones()) {
        SCOPED_TRACE(o.nombre);
        EXPECT_EQ(o.campo(glbOpciones), o.defecto);
    }
    // Loading also sets the saved copy, so just after a load there is no difference between the
    // two.
    EXPECT_EQ(glbOpcionesGuardadas, glbOpciones);
}

// Stored values and what the option reads them as.
struct Caso {
    // The stored value and the one read have separate types because they can differ in kind: the
    // text "True" is read as the flag true.
    const char* nombre;
    Registro::Valor guardado;
    Valor leido;
};

// Values out of range fall back to the default: 45 for InterLinea gives 90 while 30 and 210 stay,
// and zero or less gives 10 days or 600 rows. Zero is kept for Festivo1. Text where a number is
// expected depends on the option: PagsHTML gives 0, not its default 7, and InterLinea gives 90.
TEST(MenusSettingsTest, StoredOptionsAreReadWithTheirRules) {
    const Caso casos[] = {
        {"InterLinea", qint32(45), 90},
        {"InterLinea", qint32(30), 30},
        {"InterLinea", qint32(210), 210},
        {"InterLinea", qint32(0), 90},
        {"DiasEliminarBackUp", qint32(-3), 10},
        {"DiasEliminarBackUp", qint32(0), 10},
        {"DiasEliminarBackUp", qint32(4), 4},
        {"FilasMaxRevision", qint32(0), 600},
        {"FilasMaxRevision", qint32(-1), 600},
        {"FilasMaxRevision", qint32(25), 25},
        {"Festivo1", qint32(0), 0},
        {"Festivo2", qint32(3), 3},
        {"PagsHTML", qint32(5), 5},
        {"PagsHTML", QStringLiteral("x"), 0},
        {"InterLinea", QStringLiteral("abc"), 90},
        {"GuardarHTML", QStringLiteral("/datos/web"), QStringLiteral("/datos/web")},
        {"FrmInicio", QStringLiteral("Semanal"), QStringLiteral("Semanal")},
        {"FrmInicio", QString(), QStringLiteral("Horarios")},
        {"AutoBackUp", QStringLiteral("True"), true},
        {"AutoBackUp", QStringLiteral("quizá"), false},
        {"MostrarNombre", QStringLiteral("False"), false},
    };
    const auto tabla = opciones();
    for (const Caso& c : casos) {
        // The index tells whether the stored value was a number or a text, which separates the
        // cases of one option.
        SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(c.guardado.index()));
        // The store is emptied for each case, so a value from the case before cannot influence
        // this one.
        Registro::almacen().clear();
        guardar("Opciones", c.nombre, c.guardado);
        Menus::CargarOpciones();
        const auto o = std::find_if(tabla.begin(), tabla.end(), [&](const Opcion& x) {
            return std::string(x.nombre) == c.nombre;
        });
        // A name missing from the table stops the test here, before the iterator is used.
        ASSERT_NE(o, tabla.end());
        EXPECT_EQ(o->campo(glbOpciones), c.leido);
    }
}

TEST(MenusSettingsTest, EveryOptionIsWrittenAndReadBack) {
    // Each field is given a value other than its default; a field that was not written or not read
    // would come back as the default and fail the comparison.
    TipoOpciones o;
    o.Festivo1 = 2;
    o.Festivo2 = 0;
    o.InterLinea = 210;
    o.TramosContiguos = o.CopyDptos = o.MemorizaPie = o.PrintFecha = true;
    o.ExportReadable = o.ExportCabeceras = o.prohibDiaSig = o.GenAsignarDptos = true;
    o.TotHsFestLab = o.MostrarTips = o.AutoBackUp = o.GuardarSiempreAlCerrar = true;
    o.DblClickStatInd = o.MostrarNombre = true;
    o.PagsHTML = 3;
    o.GuardarHTML = QStringLiteral("/tmp/web");
    o.FrmInicio = QStringLiteral("Anual");
    o.DiasEliminarBackUp = 30;
    o.FilasMaxRevision = 50;
    glbOpciones = o;
    Menus::EscribirOpciones();

    // The raw store is checked as well, since a load alone could not show a change of format:
    // numbers are kept as numbers and flags as the text "True".
    EXPECT_EQ(leido("Opciones", "InterLinea"), Registro::Valor(qint32(210)));
    EXPECT_EQ(leido("Opciones", "AutoBackUp"), Registro::Valor(QStringLiteral("True")));
    EXPECT_EQ(leido("Opciones", "FrmInicio"), Registro::Valor(QStringLiteral("Anual")));

    // Clears the options in memory, so that the equality below can only come from the store.
    glbOpciones = TipoOpciones();
    Menus::CargarOpciones();
    EXPECT_EQ(glbOpciones, o);
    EXPECT_EQ(glbOpcionesGuardadas, o);
}

TEST(MenusSettingsTest, WritingATextThatDiffersOnlyInCaseKeepsTheStoredOne) {
    guardar("Opciones", "FrmInicio", QStringLiteral("SEMANAL"));
    Menus::CargarOpciones();
    glbOpciones.FrmInicio = QStringLiteral("Semanal");
    Menus::EscribirOpciones();
    // The write sees "Semanal" as equal to the stored "SEMANAL" and leaves it. A change of letter
    // case alone never reaches the store this way.
    EXPECT_EQ(leido("Opciones", "FrmInicio"), Registro::Valor(QStringLiteral("SEMANAL")));
}

TEST(MenusSettingsTest, EmptyStoreGivesTheWindowSettingsTheirDefaults) {
    // These values differ from the defaults on purpose: 77 must become 0, 9 must become 1 and the
    // text must become empty.
    glbAnchoSemanal = 77;
    glbImpLeyenda = 9;
    glbImpLineasSecundarias = false;
    glbPanelStatsTipo = QStringLiteral("Dptos");
    Menus::CargarSettings();
    EXPECT_EQ(glbAnchoHorarios, 11400);
    EXPECT_EQ(glbAltoHorarios, 6500);
    EXPECT_EQ(glbOrdenHorarios, 4);
    EXPECT_EQ(glbOrdenSemanal, 4);
    EXPECT_EQ(glbImpLeyenda, 1);
    EXPECT_TRUE(glbImpLineasSecundarias);
    EXPECT_EQ(glbAnchoSemanal, 0);
    EXPECT_EQ(glbTabOpciones, 0);
    EXPECT_TRUE(glbPanelStatsTipo.isEmpty());
    EXPECT_FALSE(glbImpVertical);
}

TEST(MenusSettingsTest, WindowSettingsAreWrittenInTheirSectionsAndReadBack) {
    glbAnchoHorarios = 9000;
    glbOrdenSemanal = 2;
    glbColorAnual = 3;
    glbAltoResRevisar = 4100;
    glbPanelStatsTipo = QStringLiteral("Incis");
    glbImpVertical = true;
    glbImpLineasSecundarias = false;
    glbTabOpciones = 2;
    Menus::EscribirSettings();

    // Section and value names are part of the stored format. Changing one would lose the settings
    // users already have.
    EXPECT_EQ(leido("Horarios", "Width"), Registro::Valor(qint32(9000)));
    EXPECT_EQ(leido("Semanal", "Ordenar"), Registro::Valor(qint32(2)));
    EXPECT_EQ(leido("FrmAnual", "ColorearAnual"), Registro::Valor(qint32(3)));
    EXPECT_EQ(leido("frmResRevisar", "AltoForm"), Registro::Valor(qint32(4100)));
    EXPECT_EQ(leido("PanelStats", "Tipo"), Registro::Valor(QStringLiteral("Incis")));
    EXPECT_EQ(leido("Imprimir", "Vertical"), Registro::Valor(QStringLiteral("True")));
    EXPECT_EQ(leido("Imprimir", "LineasSecundarias"), Registro::Valor(QStringLiteral("False")));
    // the options tab is written as text and read back as the number
    EXPECT_EQ(leido("frmOpciones", "Tab"), Registro::Valor(QStringLiteral("2")));

    // Everything read back below as a number or a flag is first set to something else, so an old
    // value in memory cannot pass for a loaded one.
    glbAnchoHorarios = glbOrdenSemanal = glbColorAnual = glbAltoResRevisar = glbTabOpciones = 0;
    glbImpVertical = false;
    glbImpLineasSecundarias = true;
    Menus::CargarSettings();
    EXPECT_EQ(glbAnchoHorarios, 9000);
    EXPECT_EQ(glbOrdenSemanal, 2);
    EXPECT_EQ(glbColorAnual, 3);
    EXPECT_EQ(glbAltoResRevisar, 4100);
    EXPECT_EQ(glbTabOpciones, 2);
    EXPECT_TRUE(glbImpVertical);
    EXPECT_FALSE(glbImpLineasSecundarias);
}

// A text that is no number and a stored 0 both give field 4, the same as an empty store.
TEST(MenusSettingsTest, UnreadableSortFieldReadsAsTheNickname) {
    guardar("Horarios", "Ordenar", QStringLiteral("no"));
    guardar("Semanal", "Ordenar", qint32(0));
    Menus::CargarSettings();
    EXPECT_EQ(glbOrdenHorarios, 4);
    EXPECT_EQ(glbOrdenSemanal, 4);
}

} // namespace

namespace {

// A stored zero must not be taken for a missing value. The defaults here are 1 for Festivo1, 7 for
// PagsHTML and 1 for glbImpLeyenda, so treating 0 as absent would bring one of those back.
TEST(MenusSettingsTest, ZeroSurvivesWhereTheDefaultIsNotZero) {
    glbOpciones = TipoOpciones();
    glbOpciones.Festivo1 = 0; // no weekly rest day
    glbOpciones.PagsHTML = 0;
    Menus::EscribirOpciones();
    glbImpLeyenda = 0;
    Menus::EscribirSettings();

    glbOpciones = TipoOpciones();
    Menus::CargarOpciones();
    // glbImpLeyenda is not reset before this load. It still tests the rule, because a zero taken
    // for missing would be replaced by 1.
    Menus::CargarSettings();
    EXPECT_EQ(glbOpciones.Festivo1, 0);
    EXPECT_EQ(glbOpciones.PagsHTML, 0);
    EXPECT_EQ(glbImpLeyenda, 0);
}

} // namespace
