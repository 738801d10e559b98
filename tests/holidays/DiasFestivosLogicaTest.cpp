#include "holidays/DiasFestivosLogica.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "FixtureFestivos.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A stored row as (date, concept) for comparisons.
struct Fila {
    int fecha;
    QString concepto;
    bool operator==(const Fila&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Fila& f) {
    return o << DiaNumero::aFecha(f.fecha).toString(Qt::ISODate).toStdString() << " '"
             << f.concepto.toStdString() << "'";
}

class FestivosLogicaTest : public FixtureFestivos {
protected:
    // Loads the window's rows and the holiday tables after the fixture rows.
    void cargar() {
        Fechas::FestivosAMatriz();
        logica.cargar();
        logica.alCambiar = [this] { ++avisos; };
        glbModificado = false;
    }
    std::vector<Fila> filas() {
        std::vector<Fila> r;
        Statement s = glbConexion.prepare(
            "SELECT Fecha, COALESCE(Concepto, '') FROM Festivos ORDER BY Fecha, IdFestivo");
        while (s.step())
            r.push_back({s.getInt(0), s.getText(1)});
        return r;
    }
    DiasFestivosLogica logica;
    int avisos = 0;
};

// Wednesday 6 March 2024 is a working day; Sunday 10 March a rest day.
const int Miercoles = dia(2024, 3, 6);
const int Domingo = dia(2024, 3, 10);

TEST_F(FestivosLogicaTest, MakingDatedAndYearlyHolidays) {
    cargar();
    // A dated holiday: a row without concept, seen at once by every holiday test.
    EXPECT_FALSE(Fechas::EsFestivo(Miercoles));
    EXPECT_TRUE(logica.hacerFechado(Miercoles));
    EXPECT_TRUE(Fechas::EsFestivo(Miercoles));
    EXPECT_EQ(filas(), (std::vector<Fila>{{Miercoles, ""}}));
    // The company's flag waits for the window to close.
    EXPECT_TRUE(logica.modificado());
    EXPECT_FALSE(glbModificado);
    EXPECT_EQ(avisos, 1);

    // Enter again on the same day (the key skips the button's checks): no second row.
    EXPECT_FALSE(logica.hacerFechado(Miercoles));
    EXPECT_EQ(filas().size(), 1u);

    // The dated holiday becomes yearly, keeping its stored date.
    EXPECT_TRUE(logica.hacerAnual(Miercoles));
    EXPECT_EQ(filas(), (std::vector<Fila>{{Miercoles, "G"}}));
    EXPECT_TRUE(Fechas::FestivoGlb(dia(2031, 3, 6)));
    // Yearly already, in this year or any other: neither command adds a row.
    EXPECT_FALSE(logica.hacerAnual(dia(2030, 3, 6)));
    EXPECT_FALSE(logica.hacerFechado(dia(2030, 3, 6)));
    EXPECT_EQ(filas().size(), 1u);

    // A weekly rest day can be made a yearly holiday too.
    EXPECT_TRUE(logica.hacerAnual(Domingo));
    EXPECT_EQ(filas().back(), (Fila{Domingo, "G"}));
    EXPECT_EQ(avisos, 3);
}

TEST_F(FestivosLogicaTest, DuplicateRowsOfADateAreLeftAlone) {
    // An import brought two rows for one date.
    festivo(Miercoles, QStringLiteral("Fiesta"));
    festivo(Miercoles);
    cargar();
    const EstadoEtiqueta e = logica.etiqueta(Miercoles);
    EXPECT_EQ(e.texto, QStringLiteral("Festivo normal = ") + DiasFestivosLogica::fechaMedia(Miercoles));
    EXPECT_TRUE(e.botonGlobal && e.botonEliminar && !e.botonNormal);
    const std::vector<Fila> antes = filas();

    // "Hacer festivo global", "Eliminar", the double click and the tree's
    // Delete key: no row changes, and the window still counts as modified.
    EXPECT_FALSE(logica.hacerAnual(Miercoles));
    EXPECT_FALSE(logica.eliminar(Miercoles));
    EXPECT_FALSE(logica.alternar(Miercoles));
    EXPECT_FALSE(logica.eliminarFechado(Miercoles));
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(Fechas::EsFestivoNoSemanal(Miercoles));
    EXPECT_EQ(avisos, 0);
    EXPECT_TRUE(logica.modificado());
}

TEST_F(FestivosLogicaTest, DeletingAYearlyHolidayAsksAndTakesTheDayAndMonthOfEveryYear) {
    festivo(dia(2005, 12, 25), QStringLiteral("G"));
    festivo(dia(2010, 12, 25), QStringLiteral("g")); // a second yearly row of the day
    festivo(dia(2024, 12, 25), QStringLiteral("Navidad")); // dated, same day and month
    festivo(dia(2024, 12, 26));
    cargar();

    // No: nothing changes.
    Respuestas::instancia().encolar(Msg::No);
    EXPECT_FALSE(logica.eliminar(dia(2026, 12, 25)));
    EXPECT_EQ(filas().size(), 4u);
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const MensajeSolicitud m = Respuestas::instancia().mostrados().first();
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Este festivo corresponde a un festivo global")));
    EXPECT_TRUE(m.texto.endsWith(QStringLiteral("\n\n¿Realmente quiere eliminarlo?")));
    EXPECT_EQ(m.estilo, Msg::YesNo | Msg::HelpButton | Msg::Information);
    EXPECT_EQ(m.contextoAyuda, 1044);

    // The double click asks with the question icon; Yes deletes every row of
    // that day and month, the dated holiday of another year too.
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_TRUE(logica.alternar(dia(2026, 12, 25)));
    EXPECT_EQ(Respuestas::instancia().mostrados().last().estilo,
              Msg::YesNo | Msg::HelpButton | Msg::Question);
    EXPECT_EQ(filas(), (std::vector<Fila>{{dia(2024, 12, 26), ""}}));
    EXPECT_FALSE(Fechas::FestivoGlb(dia(2026, 12, 25)));
    EXPECT_FALSE(Fechas::EsFestivoNoSemanal(dia(2024, 12, 25)));

    // The tree's Delete key on a dated holiday: no question.
    const int preguntas = Respuestas::instancia().mostrados().size();
    EXPECT_TRUE(logica.eliminarFechado(dia(2024, 12, 26)));
    EXPECT_EQ(Respuestas::instancia().mostrados().size(), preguntas);
}

// Every source dropped on every target, on a working day, a dated holiday and
// a yearly holiday: what the drop writes, and whether the drag shows it acts.
TEST_F(FestivosLogicaTest, DropMatrix) {
    using O = OrigenFestivo;
    using D = DestinoFestivo;
    enum Dia { Laborable, Fechado, Anual };
    struct Caso {
        O origen;
        D destino;
        Dia tipo;
        bool activo;
        const char* resultado; // concept of the row left on the date; "-" none
    } casos[] = {
        {O::Calendario, D::Arbol, Laborable, true, ""},
        {O::Calendario, D::Arbol, Fechado, false, ""},
        {O::Calendario, D::Arbol, Anual, false, "G"},
        {O::Calendario, D::Lista, Laborable, true, "G"},
        {O::Calendario, D::Lista, Fechado, true, "G"},
        {O::Calendario, D::Lista, Anual, false, "G"},
        {O::Calendario, D::Calendario, Fechado, false, ""},
        {O::Calendario, D::Fuera, Laborable, false, "-"},
        {O::Calendario, D::Fuera, Fechado, true, "-"},
        {O::Calendario, D::Fuera, Anual, true, "-"},
        {O::Calendario, D::BotonEliminar, Fechado, true, "-"},
        {O::Calendario, D::BotonNormal, Laborable, true, ""},
        {O::Calendario, D::BotonNormal, Fechado, false, ""},
        {O::Calendario, D::BotonGlobal, Fechado, true, "G"},
        {O::Arbol, D::Lista, Fechado, true, "G"},
        {O::Arbol, D::BotonGlobal, Fechado, true, "G"},
        {O::Arbol, D::Calendario, Fechado, true, "-"},
        {O::Arbol, D::Fuera, Fechado, true, "-"},
        {O::Arbol, D::BotonEliminar, Fechado, true, "-"},
        {O::Arbol, D::Arbol, Fechado, false, ""},
        {O::Arbol, D::BotonNormal, Fechado, false, ""},
        {O::Lista, D::Arbol, Anual, true, "-"},
        {O::Lista, D::Calendario, Anual, true, "-"},
        {O::Lista, D::Fuera, Anual, true, "-"},
        {O::Lista, D::Lista, Anual, false, "G"},
        {O::Lista, D::BotonGlobal, Anual, false, "G"},
    };
    for (const Caso& c : casos) {
        glbConexion.exec("DELETE FROM Festivos");
        if (c.tipo == Fechado) festivo(Miercoles);
        if (c.tipo == Anual) festivo(Miercoles, QStringLiteral("G"));
        cargar();
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(Msg::Yes);
        const auto traza = [&] {
            return ::testing::Message()
                   << int(c.origen) << " -> " << int(c.destino) << " on kind " << int(c.tipo);
        };
        EXPECT_EQ(logica.activo(c.origen, c.destino, Miercoles), c.activo) << traza();
        EXPECT_EQ(logica.soltar(c.origen, c.destino, Miercoles), c.activo) << traza();
        const std::vector<Fila> f = filas();
        if (QLatin1String(c.resultado) == QLatin1String("-")) {
            EXPECT_TRUE(f.empty()) << traza();
        } else if (c.tipo == Laborable && !c.activo) {
            EXPECT_TRUE(f.empty()) << traza();
        } else {
            EXPECT_EQ(f, (std::vector<Fila>{{Miercoles, QString::fromUtf8(c.resultado)}})) << traza();
        }
        // Only deleting a yearly holiday asks.
        const bool pregunta = c.activo && c.tipo == Anual;
        EXPECT_EQ(Respuestas::instancia().mostrados().size(), pregunta ? 1 : 0) << traza();
    }
}

TEST_F(FestivosLogicaTest, LabelsNameTheKindOfDay) {
    festivo(dia(2020, 1, 6), QStringLiteral("G"));
    festivo(Domingo); // a dated holiday on a rest day
    cargar();
    struct Caso {
        int fecha;
        QString texto;
        bool normal, global, eliminar;
    } casos[] = {
        {dia(2024, 1, 6), QStringLiteral("Festivo global = 6-ene"), false, false, true},
        {Domingo, "Festivo normal = " + DiasFestivosLogica::fechaMedia(Domingo), false, true, true},
        {dia(2024, 3, 9), "Festivo semanal = " + DiasFestivosLogica::fechaMedia(dia(2024, 3, 9)),
         true, true, false},
        {Miercoles, "Laborable = " + DiasFestivosLogica::fechaMedia(Miercoles), true, true, false},
    };
    for (const Caso& c : casos) {
        const EstadoEtiqueta e = logica.etiqueta(c.fecha);
        EXPECT_TRUE(e.visible);
        EXPECT_EQ(e.texto, c.texto);
        EXPECT_EQ(e.botonNormal, c.normal) << c.texto.toStdString();
        EXPECT_EQ(e.botonGlobal, c.global) << c.texto.toStdString();
        EXPECT_EQ(e.botonEliminar, c.eliminar) << c.texto.toStdString();
        EXPECT_EQ(e.menuCrear, c.normal);
        EXPECT_EQ(e.menuEliminar, c.eliminar);
    }
    EXPECT_FALSE(logica.etiqueta(0).visible);
    EXPECT_EQ(DiasFestivosLogica::textoAnual(dia(2005, 12, 25)), QStringLiteral("25 de diciembre"));
}

TEST(CalendariosFestivosTest, HalfYearShownAndSteps) {
    using CalendariosFestivos::Paso;
    EXPECT_EQ(CalendariosFestivos::primerMesDe(QDate(2024, 6, 30)), QDate(2024, 1, 1));
    EXPECT_EQ(CalendariosFestivos::primerMesDe(QDate(2024, 7, 1)), QDate(2024, 7, 1));
    struct Caso {
        QDate desde;
        Paso paso;
        bool adelante;
        QDate hasta;
    } casos[] = {
        {QDate(2024, 1, 1), Paso::Meses, true, QDate(2024, 2, 1)},
        {QDate(2024, 8, 1), Paso::Semestres, false, QDate(2024, 2, 1)},
        {QDate(2024, 1, 1), Paso::Semestres, false, QDate(2023, 7, 1)},
        {QDate(2023, 7, 1), Paso::Anyos, false, QDate(2022, 7, 1)},
        {QDate(2024, 12, 1), Paso::Meses, true, QDate(2025, 1, 1)},
        {QDate(2024, 1, 1), Paso::Meses, false, QDate(2023, 12, 1)},
        {QDate(2024, 3, 1), Paso::Ninguno, true, QDate(2024, 3, 1)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CalendariosFestivos::mover(c.desde, c.paso, c.adelante), c.hasta)
            << c.desde.toString(Qt::ISODate).toStdString();
}

} // namespace
