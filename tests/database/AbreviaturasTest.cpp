#include "database/Abreviaturas.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "database/BaseDatosIdentidadTipos.h"
#include "outside/KVUtils7.h"
#include "platform/Transaction.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class AbreviaturasTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        glbConexion.exec("DELETE FROM TiposDia");
    }
    void abreviaturas(const QStringList& codigos) {
        Savepoint sp(glbConexion);
        Statement s = glbConexion.prepare("INSERT INTO TiposDia (TipoDia) VALUES (?)");
        for (const QString& c : codigos) {
            s.bind(1, c).exec();
            s.reset();
        }
        sp.commit();
    }
    static QStringList codigos(int desde, int hasta) {
        QStringList r;
        for (int n = desde; n <= hasta; ++n)
            r << KVUtils7::NumAAbrev(n);
        return r;
    }
    EmpresaPrueba empresa;
};

struct CasoAbrev {
    const char* nombre;
    QStringList existentes;
    QString esperada;
};

TEST_F(AbreviaturasTest, FirstFreeCodeInCodeOrder) {
    const QStringList letras = codigos(0, 25);
    QStringList sinQ = letras;
    sinQ.removeAll(QStringLiteral("Q"));
    sinQ << QStringLiteral("B"); // 26 rows, one letter twice, Q free
    const CasoAbrev casos[] = {
        {"empty table", {}, QStringLiteral("A")},
        {"built-in letters only", {"V", "E", "P", "L"}, QStringLiteral("A")},
        {"a gap", {"A", "C"}, QStringLiteral("B")},
        {"lower case takes its code", {"a", "b"}, QStringLiteral("C")},
        {"all letters taken", letras, QStringLiteral("AA")},
        {"AA and AB taken", letras + QStringList{"AA", "AB"}, QStringLiteral("AC")},
        {"digit and Ñ codes ignored", letras + QStringList{"A1", "Ñ", "AÑ", "1", "ÑA"},
         QStringLiteral("AA")},
        {"26 one-letter rows with one letter twice fill the length", sinQ,
         QStringLiteral("AA")},
        {"25 one-letter rows with one letter twice: the free letter",
         QStringList(sinQ).filter(QRegularExpression(QStringLiteral("^[^Z]$"))),
         QStringLiteral("Q")},
        {"25 letters and two odd one-character rows fill the length",
         letras.mid(1) + QStringList{"-", "*"}, QStringLiteral("AA")},
        {"one and two letters taken", codigos(0, 701), QStringLiteral("AAA")},
    };
    for (const CasoAbrev& c : casos) {
        glbConexion.exec("DELETE FROM TiposDia");
        abreviaturas(c.existentes);
        EXPECT_EQ(Abreviaturas::AsignarAbrev(glbConexion), c.esperada) << c.nombre;
    }
}

TEST_F(AbreviaturasTest, NoFreeCodeIsError515AndInsertarTipoDiaPassesItOn) {
    abreviaturas(codigos(0, Abreviaturas::NumCodigos - 1) + QStringList{"A1", "Ñ"});
    try {
        Abreviaturas::AsignarAbrev(glbConexion);
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), Abreviaturas::ErrSinAbreviatura);
        EXPECT_EQ(e.numero(), kvObjectError + 515);
        EXPECT_EQ(e.descripcion(), QStringLiteral("No se ha encontrado una abreviatura vacante."));
    }
    const int tipos = glbConexion.valor("SELECT count(*) FROM TiposDia").toInt();
    try {
        BaseDatos::InsertarTipoDia(true);
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), kvObjectError + 515);
    }
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM TiposDia").toInt(), tipos);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(AbreviaturasTest, OtherInsertFailuresBecomeError514) {
    glbConexion.exec("CREATE TRIGGER sinTipos BEFORE INSERT ON TiposDia "
                     "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    try {
        BaseDatos::InsertarTipoDia(false, QStringLiteral("X"));
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), BaseDatos::ErrInsertarTipo);
        EXPECT_EQ(e.numero(), kvObjectError + 514);
        EXPECT_EQ(e.descripcion(),
                  QStringLiteral("No ha sido posible insertar un nuevo Tipo de Turno"));
    }
}

TEST_F(AbreviaturasTest, ModifyDialogIsWhateverTheShiftTypeWindowsRegistered) {
    int veces = 0;
    Abreviaturas::ponerDialogoModificarTipos([&] { ++veces; });
    Abreviaturas::ModificarTipos();
    Abreviaturas::ponerDialogoModificarTipos({});
    Abreviaturas::ModificarTipos();
    EXPECT_EQ(veces, 1);
}

} // namespace
