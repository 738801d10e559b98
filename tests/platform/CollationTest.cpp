#include "platform/Collation.h"
#include "platform/Database.h"
#include "EntornoPrueba.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char16_t* a;
    const char16_t* b;
    int signo;
};

TEST(CollationTest, SpanishOrderIgnoringCaseAndAccents) {
    const Caso casos[] = {
        {u"ana", u"ANA", 0},   {u"José", u"jose", 0}, {u"Nuñez", u"Nunez", 1},
        {u"Ñu", u"Nz", 1},     {u"Ñu", u"O", -1},     {u"niño", u"ninos", 1},
        {u"abc", u"abcd", -1}, {u"Ábaco", u"abad", -1}, {u"", u"a", -1},
    };
    for (const auto& c : casos) {
        const int r = Collation::comparar(QString::fromUtf16(c.a), QString::fromUtf16(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.signo)
            << QString::fromUtf16(c.a).toStdString() << " vs " << QString::fromUtf16(c.b).toStdString();
    }
}

TEST(CollationTest, RegisteredOnEveryConnection) {
    Database db(EntornoPrueba::carpetaPrueba() + QStringLiteral("/c.db"), Database::Crear);
    db.exec("CREATE TABLE T (v TEXT)");
    db.exec(QString::fromUtf8("INSERT INTO T VALUES ('Oso'), ('ñandú'), ('nube'), ('Zorro'), ('árbol')"));
    Statement s = db.prepare("SELECT group_concat(v, ',') FROM (SELECT v FROM T ORDER BY v COLLATE ES)");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getText(0), QString::fromUtf8("árbol,nube,ñandú,Oso,Zorro"));
    Statement e = db.prepare("SELECT count(*) FROM T WHERE v = ? COLLATE ES");
    e.bind(1, QStringLiteral("OSO"));
    ASSERT_TRUE(e.step());
    EXPECT_EQ(e.getInt(0), 1);
}

} // namespace
