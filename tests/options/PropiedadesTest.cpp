/*
 * Checks the company figures worked out by clsProps and the frmProps window that shows them. The
 * clsProps tests build the object for a given day, the date up to which ages are counted. The
 * window tests go through the menu command, find the window in RegistroVistas and read its labels
 * by name. Rows have to be in place before the window opens, since an open one keeps its first
 * figures.
 */
#include "OpcionesPrueba.h"
#include "DiasPrueba.h"
#include "options/clsProps.h"
#include "options/frmProps.h"
#include "platform/Transaction.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

namespace {

class PropiedadesTest : public OpcionesPrueba {
protected:
    // An empty QVariant leaves that column without a value, which keeps the employee out of the
    // matching mean or count.
    void empleadoCon(const QString& apodo, const QVariant& nac, const QVariant& antig, const QVariant& dpto) {
        glbConexion.prepare("INSERT INTO Empleados (Apodo, FechaNac, FechaAntig, Dpto) VALUES (?, ?, ?, ?)")
            .bindAll(apodo, nac, antig, dpto)
            .exec();
    }
    void festivo(int fecha, const QVariant& concepto) {
        glbConexion.prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, ?)").bindAll(fecha, concepto).exec();
    }
    void comentario(int emple, int d, const QVariant& notas) {
        glbConexion.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (?, ?, ?)")
            .bindAll(emple, d, notas)
            .exec();
    }
    QString texto(frmProps& p, const char* nombre) { return p.etiqueta(QString::fromLatin1(nombre))->text(); }
};

// An empty company: no shifts, no dates, no departments, no holidays.
TEST_F(PropiedadesTest, EmpresaVacia) {
    const clsProps p(dia(2005, 5, 10));
    EXPECT_EQ(p.totTurnos(), 0);
    EXPECT_EQ(p.Turno1(), 0);
    EXPECT_EQ(p.Turno2(), 0);
    EXPECT_EQ(p.EdadM(), 0);
    EXPECT_EQ(p.AntiguedadM(), 0);
    EXPECT_EQ(p.totDptos(), 0);
    EXPECT_EQ(p.totFest(), 0);
    EXPECT_EQ(p.totComents(), 0);
    EXPECT_EQ(p.totTipos(), 4); // the four absences
    EXPECT_GT(p.Tamanio(), 0);
    EXPECT_TRUE(p.Empresa().contains(QStringLiteral("/ ")));
}

// The figures of a small company, read with a few set queries.
TEST_F(PropiedadesTest, Cifras) {
    empleadoCon(QStringLiteral("Ana"), dia(1960, 5, 20), dia(2000, 1, 1), QStringLiteral("Sala"));
    empleadoCon(QStringLiteral("Beto"), dia(1980, 5, 20), QVariant(), QVariant());
    empleadoCon(QStringLiteral("Ciro"), QVariant(), dia(2000, 1, 3), QStringLiteral("Sala"));
    glbConexion.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (1, 1, 'Cocina')");
    const int tipo = empresa->tipoTurno(QStringLiteral("A"), {{h(8), h(15)}});
    empresa->turno(1, dia(2024, 3, 5), tipo);
    // Inserted second though it is the earliest day, so the first shift has to come from the dates
    // and not from insertion order.
    empresa->turno(2, dia(2023, 12, 31), tipo);
    empresa->turno(3, dia(2024, 6, 1), 1);
    // Concept G counts towards FestG and an empty concept towards FestN: 3 + 5 gives the 8 of
    // totFest.
    for (int i = 0; i < 3; ++i) festivo(dia(2024, 1, 1 + i), QStringLiteral("G"));
    for (int i = 0; i < 5; ++i) festivo(dia(2024, 2, 1 + i), QString());
    comentario(1, dia(2024, 1, 1), QStringLiteral("nota"));
    // Neither an empty text nor a missing one counts as a comment, so these three rows give a
    // totComents of 1.
    comentario(1, dia(2024, 1, 2), QString(""));
    comentario(2, dia(2024, 1, 2), QVariant());

    // Mean birth date 20 May 1970: 34 years on 10 May 2005, 35 on 20 May.
    for (const auto& [hoy, edad] : {std::pair{dia(2005, 5, 10), 34}, std::pair{dia(2005, 5, 20), 35}}) {
        const clsProps p(hoy);
        // The two birth dates lie 7305 days apart, so their exact mean falls half a day into 20
        // May 1970. Expecting 35 on 20 May 2005 makes sure that this half day does not delay the
        // birthday.
        EXPECT_EQ(p.EdadM(), edad);
        EXPECT_EQ(p.totEmples(), 3);
        // The mean start date as a day number, not a length of service: 1 and 3 January give 2
        // January, and Beto, without a date, is left out.
        EXPECT_DOUBLE_EQ(p.AntiguedadM(), dia(2000, 1, 2));
        EXPECT_EQ(p.totTurnos(), 3);
        EXPECT_EQ(p.Turno1(), dia(2023, 12, 31));
        EXPECT_EQ(p.Turno2(), dia(2024, 6, 1));
        EXPECT_EQ(p.totTipos(), 5);
        EXPECT_EQ(p.proxAbrev(), QStringLiteral("B"));
        // Sala, held by two employees, counts once; Cocina comes from DtosTrabajados alone, and
        // Beto's missing department adds nothing.
        EXPECT_EQ(p.totDptos(), 2);
        EXPECT_EQ(p.FestG(), 3);
        EXPECT_EQ(p.FestN(), 5);
        EXPECT_EQ(p.totFest(), 8);
        EXPECT_EQ(p.totComents(), 1);
    }
}

// Archivo › Propiedades opens the window once; a second command brings the
// same window with its first figures; Esc closes it.
TEST_F(PropiedadesTest, VentanaDesdeElMenu) {
    principal->show();
    principal->ejecutarComando(QStringLiteral("mnuProps"));
    auto* p = dynamic_cast<frmProps*>(RegistroVistas::instancia().buscar(QStringLiteral("frmProps")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(texto(*p, "Lbl2_5"), QStringLiteral("0"));
    EXPECT_TRUE(texto(*p, "Lbl2T1").isEmpty());
    EXPECT_TRUE(texto(*p, "Lbl2Edad").isEmpty());
    EXPECT_TRUE(texto(*p, "Lbl2_2").endsWith(QStringLiteral(" bytes")));
    EXPECT_EQ(texto(*p, "Lbl2FestN"), QStringLiteral("Festivos normales : 0"));
    EXPECT_EQ(p->etiqueta(QStringLiteral("Lbl2_1"))->toolTip(), glbRutaEmpresa);

    const int emple = empresa->empleado(QStringLiteral("Ana"));
    empresa->turno(emple, dia(2024, 3, 5), 1);
    principal->ejecutarComando(QStringLiteral("mnuProps"));
    EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmProps")), p);
    EXPECT_EQ(texto(*p, "Lbl2_5"), QStringLiteral("0"));

    QPointer<frmProps> vivo = p;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(p, &esc);
    // No event loop is running here, so a deletion deferred by the close has to be flushed by
    // hand. From here on p must not be used until it is looked up again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistroVistas::instancia().abierta(QStringLiteral("frmProps")));

    principal->ejecutarComando(QStringLiteral("mnuProps"));
    p = dynamic_cast<frmProps*>(RegistroVistas::instancia().buscar(QStringLiteral("frmProps")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(texto(*p, "Lbl2_5"), QStringLiteral("1"));
    EXPECT_TRUE(texto(*p, "Lbl2T1").startsWith(QStringLiteral("Primer turno : 05-")));
}

// Counts carry the group mark from the thousands on ("3.693" in Spanish),
// though the locale itself groups only from five digits.
TEST_F(PropiedadesTest, CuentasConPuntoDeMiles) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const int emple = empresa->empleado(QStringLiteral("Ana"));
    {
        Transaction t(glbConexion);
        Statement s = glbConexion.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, 1)");
        for (int d = 0; d < 3693; ++d) {
            // One prepared statement serves 3693 consecutive days, from 1 January 2010 to 10
            // February 2020, and is reset before each new binding.
            s.reset();
            s.bindAll(emple, dia(2010, 1, 1) + d).exec();
        }
        t.commit();
    }
    principal->show();
    principal->ejecutarComando(QStringLiteral("mnuProps"));
    auto* p = dynamic_cast<frmProps*>(RegistroVistas::instancia().buscar(QStringLiteral("frmProps")));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(texto(*p, "Lbl2_5"), QStringLiteral("3.693"));
    const QString tamano = texto(*p, "Lbl2_2");
    // Needs at least one full group of three digits after a point: 52.224 would match, 52224 would
    // not. The exact size is left open.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{3})+ bytes$")).match(tamano).hasMatch())
        << tamano.toStdString();
}

} // namespace
