// Tips, about box, wait window, first-employee prompt, daily posts and the
// consistency report.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "mainwindow/ConsistenciaDB.h"
#include "mainwindow/DlgNueva.h"
#include "mainwindow/FrmAbout.h"
#include "mainwindow/FrmEspera.h"
#include "mainwindow/FrmTip.h"
#include "mainwindow/PuestosDiarios.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Each call overwrites the same file, since WriteOnly truncates it. The QFile is closed by its
// destructor on return, so the caller reads the complete contents.
QString archivo(const QByteArray& contenido) {
    const QString ruta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Sugerencias.txt");
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(contenido);
    return ruta;
}

TEST(SugerenciasTest, NextTipNeverRepeatsAndEmptyLinesAreNoTips) {
    Sugerencias s;
    ASSERT_TRUE(s.LoadTips(archivo("uno\r\n\r\ndos\r\n\r\ntres\r\n")));
    EXPECT_EQ(s.tips(), (QStringList{"uno", "dos", "tres"}));
    // Positions count from 1, so three tips give 1 to 3; many rounds check the step from whichever
    // tip is current.
    for (int i = 0; i < 500; ++i) {
        const int antes = s.actual();
        s.DoNextTip();
        EXPECT_NE(s.actual(), antes);
        EXPECT_GE(s.actual(), 1);
        EXPECT_LE(s.actual(), 3);
    }
    Sugerencias una;
    una.LoadTips(archivo("   \n"));
    una.DoNextTip(); // a single tip (blanks are a tip): stays on it
    EXPECT_EQ(una.textoActual(), "   ");
    Sugerencias ninguna;
    EXPECT_FALSE(ninguna.LoadTips(EntornoPrueba::carpetaPrueba() + "/no.txt"));
    // Position 0 is what a failed load leaves, below the first real tip.
    EXPECT_EQ(ninguna.actual(), 0);
}

TEST(FrmTipTest, CheckBoxIsStoredOnCloseAndMissingFileShowsNothing) {
    glbOpciones.MostrarTips = true;
    {
        // The inner block destroys the dialog before the option is read, so the value must have
        // reached glbOpciones and not just the check box.
        FrmTip tip(nullptr, archivo("a\nb\n"));
        EXPECT_TRUE(tip.chkLoadTipsAtStartup()->isChecked());
        // Two tips are the least that make this check possible: with one, the next tip would be
        // the same text.
        const QString antes = tip.sugerencias().textoActual();
        tip.cmdNextTip_Click();
        EXPECT_NE(tip.lblTipText()->text(), antes);
        tip.chkLoadTipsAtStartup()->setChecked(false);
        tip.reject(); // Esc stores it as Aceptar does
    }
    EXPECT_FALSE(glbOpciones.MostrarTips);
    FrmTip sinArchivo(nullptr, EntornoPrueba::carpetaPrueba() + "/no.txt");
    EXPECT_FALSE(sinArchivo.DisplayCurrentTip());
    EXPECT_FALSE(glbOpciones.MostrarTips);
}

TEST(VentanasMenoresTest, AboutVersionLineAndWaitWindowStartsFromDesign) {
    EXPECT_EQ(FrmAbout::lineaVersion(10, 0, 0), QStringLiteral("Versión 10.0.0"));
    FrmEspera* w = FrmEspera::Cargar();
    EXPECT_EQ(FrmEspera::Cargar(), w); // one instance
    w->LblEspere()->setText(QStringLiteral("Por favor, espere mientras se exportan los datos"));
    // Unloading drops the shared instance, so the next Cargar builds a window with the design text
    // instead of the export message set above.
    FrmEspera::Descargar();
    EXPECT_EQ(FrmEspera::Instancia(), nullptr);
    EXPECT_EQ(FrmEspera::Cargar()->LblEspere()->text(), QString::fromUtf8(FrmEspera::TextoDiseno));
    // The instance is static and would otherwise stay loaded for later tests.
    FrmEspera::Descargar();
}

TEST(VentanasMenoresTest, FirstEmployeePromptAnswers) {
    // Starts at the opposite of the expected value, so the check passes only if the click writes
    // the flag.
    glbImportarEmpleados = true;
    DlgNueva d;
    d.Command1_Click(); // "I&ntroducir" is preselected
    EXPECT_FALSE(glbImportarEmpleados);
    DlgNueva i;
    // Radio buttons under one parent exclude each other, so checking this one releases the
    // preselected answer.
    i.findChild<QRadioButton*>("Option1_1")->setChecked(true);
    i.Command1_Click();
    EXPECT_TRUE(glbImportarEmpleados);
}

TEST(PuestosDiariosTest, EntriesAreAcceptedSkippedOrTheWholeTextAbandoned) {
    EmpresaPrueba e;
    Database& db = e.abrirComoConexion();
    const int a = e.tipoTurno("M", {{480, 900}}, "Mañana");
    const int b = e.tipoTurno("T", {{900, 1320}});
    const auto dos =
        PuestosDiarios::CargaPuestosDiarios(db, QStringLiteral("%1;2;31/%2;1;96").arg(a).arg(b));
    // Entries are separated by "/" and hold type id, number of posts and a mask of allowed days. A
    // wrong size must stop the test here, because the lines below index both elements.
    ASSERT_EQ(dos.size(), 2u);
    EXPECT_EQ(dos[0].Abrev(), "M");
    EXPECT_EQ(dos[0].Nombre(), QStringLiteral("Mañana"));
    EXPECT_EQ(dos[0].Num(), 2);
    EXPECT_EQ(dos[0].DiasProhib().Mascara(), 0x60); // Saturday and Sunday excluded
    // The stored mask is the complement within seven bits: 31 is 0x1F and leaves 0x60, while 96 is
    // 0x60 and leaves 0x1F.
    EXPECT_EQ(dos[1].DiasProhib().Mascara(), 0x1F);
    // Six entries are skipped one by one: two fields, four fields, an unknown type, zero posts, a
    // plus sign and a leading space. Only the last one counts, and the closing "/" adds no entry.
    const QString saltadas =
        QStringLiteral("%1;2/%1;2;3;4/999;1;1/%1;0;1/%1;+2;1/%1; 2;1/%2;1;1/").arg(a).arg(b);
    EXPECT_EQ(PuestosDiarios::CargaPuestosDiarios(db, saltadas).size(), 1u);
    // A mask of 300 is not skipped like the bad entries above: it discards the whole list,
    // including the valid first entry.
    EXPECT_TRUE(
        PuestosDiarios::CargaPuestosDiarios(db, QStringLiteral("%1;2;31/%2;2;300").arg(a).arg(b))
            .empty());
    EXPECT_TRUE(PuestosDiarios::CargaPuestosDiarios(db, QString()).empty());
}

TEST(ConsistenciaTest, ShiftsOutsideTheEmploymentDates) {
    EmpresaPrueba e;
    Database& db = e.abrirComoConexion();
    const int t = e.tipoTurno("M", {{480, 900}});
    const int ana = e.empleado("Ana", {}, 45000, 45100);
    // Bea has no leaving date, so only her joining date can limit her shifts.
    const int bea = e.empleado("Bea", {}, 45000);
    e.turno(ana, 45100, t); // on the leaving date: fine
    e.turno(bea, 45000, t); // on the joining date: fine
    ConsistenciaDB::ConsistenciaDB(db);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    // One day past each end of Ana's 45000 to 45100, so each shift breaks a different rule and
    // gets its own message, the leaving date first.
    e.turno(ana, 45101, t);
    e.turno(ana, 44999, t);
    ConsistenciaDB::ConsistenciaDB(db);
    // The first run showed nothing, so both messages come from the second. The names appear in
    // capitals, and Bea is in neither list.
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 2);
    EXPECT_TRUE(
        Respuestas::instancia().textos()[0].contains("posteriores a su fecha de cese:\n\nANA\n\n"));
    EXPECT_TRUE(Respuestas::instancia().textos()[1].contains("antigüedad:\n\nANA\n\n\n Debería"));
    EXPECT_EQ(Respuestas::instancia().mostrados()[0].contextoAyuda, 1063);
}

} // namespace
