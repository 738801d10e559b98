#include "comments/BusquedaComentarios.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

class BusquedaTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log");
        glbErrores.setDestination(log);
        empresa.emplace();
        empresa->abrirComoConexion();
        ana = empresa->empleado(QStringLiteral("Ana"));
        beto = empresa->empleado(QStringLiteral("Beto"));
        comentario(ana, dia(2024, 3, 1), QStringLiteral("Cambio de turno con Lucía"));
        comentario(beto, dia(2024, 3, 2), QStringLiteral("MÉDICO a las 9:00"));
        comentario(ana, dia(2024, 3, 3), QStringLiteral("Descuento 50% en cantina"));
        comentario(beto, dia(2024, 3, 3), QStringLiteral("nota_interna revisar"));
        comentario(ana, dia(2024, 3, 4), QStringLiteral("Inventario"));
        comentario(ana, dia(2024, 3, 5), QString(""));   // kept for a colour: never found
        comentario(beto, dia(2024, 3, 5), QVariant());   // no comment at all
        comentario(ana, dia(2024, 3, 6), QStringLiteral("   "));
        comentario(beto, dia(2024, 3, 7), QStringLiteral("Año nuevo: cena d'empresa"));
    }
    void comentario(int emp, int d, const QVariant& notas) {
        glbConexion.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (?, ?, ?)")
            .bindAll(emp, d, notas)
            .exec();
    }
    std::set<QString> buscar(int modo, const QString& texto, int emp = 0,
                             int desde = dia(2024, 3, 1), int hasta = dia(2024, 3, 31)) {
        const auto r = BusquedaComentarios::buscar({desde, hasta, modo, texto, emp});
        std::set<QString> s;
        for (const auto& f : r.filas)
            s.insert(f.notas);
        EXPECT_EQ(s.size(), r.filas.size());
        return s;
    }
    QString log;
    std::optional<EmpresaPrueba> empresa;
    int ana = 0, beto = 0;
};

const QString Cambio = QStringLiteral("Cambio de turno con Lucía");
const QString Medico = QStringLiteral("MÉDICO a las 9:00");
const QString Descuento = QStringLiteral("Descuento 50% en cantina");
const QString Nota = QStringLiteral("nota_interna revisar");
const QString Inventario = QStringLiteral("Inventario");
const QString Blancos = QStringLiteral("   ");
const QString Anyo = QStringLiteral("Año nuevo: cena d'empresa");

TEST_F(BusquedaTest, FourModesFoldCaseAndAccentsAndKeepTheirWildcards) {
    using B = BusquedaComentarios::Modo;
    const std::set<QString> todos{Cambio, Medico, Descuento, Nota, Inventario, Blancos, Anyo};
    struct Caso {
        int modo;
        QString texto;
        std::set<QString> esperado;
    } casos[] = {
        // Contains: accents and case do not count; "%" stands for any run and
        // "_" for any one character, as in the database's LIKE.
        {B::Contiene, QStringLiteral("medico"), {Medico}},
        {B::Contiene, QStringLiteral("LUCIA"), {Cambio}},
        {B::Contiene, QStringLiteral("%"), todos},
        {B::Contiene, QStringLiteral("_"), todos},
        {B::Contiene, QStringLiteral("50%"), {Descuento}},
        {B::Contiene, QStringLiteral("Cambio_de"), {Cambio}},
        {B::Contiene, QStringLiteral("c_mbio%lucia"), {Cambio}},
        {B::Contiene, QStringLiteral("descuento%cantina"), {Descuento}},
        {B::Contiene, QStringLiteral("nota_interna"), {Nota}},
        {B::Contiene, QStringLiteral("____________________________"), {}},
        {B::Contiene, QStringLiteral("d'empresa"), {Anyo}},
        {B::Contiene, QStringLiteral("año"), {Anyo}},
        {B::Contiene, QStringLiteral("ano"), {}}, // ñ is a letter of its own
        {B::Contiene, QString(), todos},
        // Exact: the whole comment, without regard to case or accents.
        {B::Exacto, QStringLiteral("INVENTARIO"), {Inventario}},
        {B::Exacto, QStringLiteral("invent"), {}},
        {B::Exacto, QStringLiteral("%"), {}},
        {B::Exacto, QString(), {}},
        // All words, in any order, inside longer words too.
        {B::Todas, QStringLiteral("lucia turno"), {Cambio}},
        {B::Todas, QStringLiteral("turno medico"), {}},
        {B::Todas, QStringLiteral("turno  lucia"), {Cambio}}, // the empty word matches all
        {B::Todas, QStringLiteral("   "), todos},
        {B::Todas, QStringLiteral("ENTAR"), {Inventario}},
        // Any word; empty words are skipped.
        {B::Alguna, QStringLiteral("turno medico"), {Cambio, Medico}},
        {B::Alguna, QStringLiteral("   "), {}},
        {B::Alguna, QString(), todos},
        {B::Alguna, QStringLiteral("_ zzz"), {Nota}},
        // Word patterns: ? one character, # a digit, [list].
        {B::Todas, QStringLiteral("9:0?"), {Medico}},
        {B::Todas, QStringLiteral("#%"), {Descuento}},
        {B::Alguna, QStringLiteral("[xyz]zz c[aeiou]mbio"), {Cambio}},
        {B::Todas, QStringLiteral("n[!o]ta"), {}},
        {B::Todas, QStringLiteral("n[a-o]ta"), {Nota}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(buscar(c.modo, c.texto), c.esperado)
            << "mode " << c.modo << " '" << c.texto.toStdString() << "'";
}

TEST_F(BusquedaTest, PeriodEmployeeAndOrder) {
    // Both ends included; one day alone.
    EXPECT_EQ(buscar(0, QString(), 0, dia(2024, 3, 3), dia(2024, 3, 3)),
              (std::set<QString>{Descuento, Nota}));
    EXPECT_EQ(buscar(0, QString(), beto, dia(2024, 3, 1), dia(2024, 3, 4)),
              (std::set<QString>{Medico, Nota}));
    EXPECT_TRUE(buscar(0, QString(), 0, dia(2024, 4, 1), dia(2024, 4, 30)).empty());
    const auto r = BusquedaComentarios::buscar({dia(2024, 3, 1), dia(2024, 3, 31), 0, {}, 0});
    ASSERT_EQ(r.filas.size(), 7u);
    for (std::size_t i = 1; i < r.filas.size(); ++i)
        EXPECT_LE(r.filas[i - 1].dia, r.filas[i].dia);
}

TEST_F(BusquedaTest, DescriptionAndStatus) {
    using BusquedaComentarios::descripcion;
    EXPECT_EQ(descripcion(0, QStringLiteral("a b")), QStringLiteral("(contienen \"a b\")"));
    EXPECT_EQ(descripcion(3, QStringLiteral("a")), QStringLiteral("(con la frase exacta: \"a\")"));
    EXPECT_EQ(descripcion(1, QStringLiteral("a  b")),
              QStringLiteral("(contienen las palabras: \"a /  / b\")"));
    EXPECT_EQ(descripcion(1, QString()), QStringLiteral("(contienen la palabra: \"\")"));
    EXPECT_EQ(descripcion(2, QStringLiteral("a b")),
              QStringLiteral("(contienen alguna de las palabras: \"a / b\")"));
    EXPECT_EQ(descripcion(2, QStringLiteral("a")), QStringLiteral("(contienen la palabra: \"a\")"));

    const auto r = BusquedaComentarios::buscar({dia(2024, 3, 1), dia(2024, 3, 31), 0,
                                                QStringLiteral("turno"), 0});
    EXPECT_EQ(r.estado, QStringLiteral("1  registros coincidentes  \r\n(contienen \"turno\")"));
    const auto nada = BusquedaComentarios::buscar({dia(2024, 3, 1), dia(2024, 3, 31), 3,
                                                   QStringLiteral("zz"), 0});
    EXPECT_EQ(nada.estado, QStringLiteral("0 registros coincidentes"));
}

TEST_F(BusquedaTest, BadWordPatternIsLoggedOnce) {
    // An opening bracket without its closing one: mode 1 lists nothing, mode 2 everything.
    EXPECT_TRUE(buscar(1, QStringLiteral("[abc")).empty());
    EXPECT_EQ(buscar(2, QStringLiteral("[abc")).size(), 7u);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QStringLiteral("Cadena de modelo no válida")), 2);
}

} // namespace
