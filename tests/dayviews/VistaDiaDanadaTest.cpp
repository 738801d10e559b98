// A day view that meets a damaged page while it fills itself: the read fails
// quietly, the repair question comes once, no view reads while it is up or
// after the connection is closed for the repair, and the repaired company
// opens again.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PaginasArbol.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "dayviews/FilasDia.h"
#include "dayviews/RegistroVistasDia.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DbError.h"
#include "platform/Dialogos.h"
#include "platform/Transaction.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class VistaDiaDanada : public ::testing::Test {
protected:
    void SetUp() override {
        registrarArchivosEmpresa();
        registrarVistasDia();
        glbLineaComandos.clear();
        borrarTexto(glbPwdEmpresa);
        glbRecuperando = false;
        glbModificado = false;
        glbOpciones = TipoOpciones{};
        Dialogos::ponerRespondedor({});
        Respuestas::instancia().limpiar();
        principal = std::make_unique<Principal>();
    }
    void TearDown() override {
        Respuestas::instancia().limpiar();
        Utilidades::CerrarFormularios();
        QTest::qWait(50);
        RegistroVistas::instancia().vaciar();
        principal->PrincipalVacio();
        principal.reset();
    }
    static int veces(const QString& fragmento) {
        int n = 0;
        for (const auto& m : Respuestas::instancia().mostrados()) n += m.texto.contains(fragmento) ? 1 : 0;
        return n;
    }

    EmpresaPrueba empresa;
    std::unique_ptr<Principal> principal;
};

constexpr int primerDia = 46000;

// Thirty employees with a shift and its department every day for sixty days;
// the page in the middle of the department index (or table) overwritten.
void danarEmpresa(EmpresaPrueba& empresa, const QString& arbol = QStringLiteral("idxDtosTurno")) {
    const int tipo = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
    {
        Database db(empresa.ruta());
        Transaction t(db);
        Statement emp = db.prepare("INSERT INTO Empleados (Apodo) VALUES (?)");
        for (int e = 1; e <= 30; ++e) emp.reset(), emp.bind(1, QStringLiteral("E%1").arg(e)).exec();
        Statement turno = db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
        for (int d = 0; d < 60; ++d)
            for (int e = 1; e <= 30; ++e) turno.reset(), turno.bindAll(e, primerDia + d, tipo).exec();
        db.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                "SELECT Turnos.IdTurno, Tramos.IdTramo, 'Sala ' || (Turnos.IdEmpleado % 3) "
                "FROM Turnos JOIN Tramos ON Tramos.IdTipoDia = Turnos.IdTipoDia ORDER BY Turnos.IdTurno");
        t.commit();
    }
    const auto hojas = PaginasArbol::hojas(empresa.ruta(), arbol);
    ASSERT_GE(hojas.size(), 3);
    ASSERT_TRUE(PaginasArbol::estropear(empresa.ruta(), hojas[hojas.size() / 2].pagina));
    Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), empresa.ruta());
}

// The departments of one day are read from an index whose page was
// overwritten: the view is opened on that day by its menu command.
TEST_F(VistaDiaDanada, LaLecturaFallidaNoTumbaLaVistaYSeReparaUnaVez) {
    ASSERT_NO_FATAL_FAILURE(danarEmpresa(empresa));
    // A day whose departments cannot be read now.
    int danado = 0;
    {
        Database db(empresa.ruta(), Database::SoloLectura);
        for (int d = primerDia; d < primerDia + 60 && danado == 0; ++d) {
            try {
                FilasDia::departamentosDia(db, d, {});
            } catch (const DbError&) {
                danado = d;
            }
        }
    }
    ASSERT_NE(danado, 0);
    auto& r = Respuestas::instancia();
    ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
    ASSERT_TRUE(r.mostrados().isEmpty()) << r.textos().join(u'|').toStdString();
    glbPrimerDia = danado;
    // While a message is up its own loop turns: the view asks to be filled
    // again, and its timer runs.
    int lecturasConPregunta = 0;
    r.alMostrar([&] {
        if (IVista* v = RegistroVistas::instancia().buscar(QStringLiteral("TurnosDptos"))) {
            v->refrescarTodo();
            ++lecturasConPregunta;
        }
        QTest::qWait(300);
    });
    r.encolar(Msg::Yes); // repair it

    principal->ejecutarComando(QStringLiteral("mnuTurnDptos"));
    for (int i = 0; i < 200 && veces(QStringLiteral("Se ha reparado la empresa")) == 0; ++i) QTest::qWait(50);

    EXPECT_EQ(veces(QStringLiteral("¿Quiere reparar el archivo")), 1) << r.textos().join(u'|').toStdString();
    EXPECT_EQ(veces(QStringLiteral("Se ha reparado la empresa")), 1) << r.textos().join(u'|').toStdString();
    EXPECT_GT(lecturasConPregunta, 0);
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM DtosTrabajados").toInt(), 30 * 60);
}

// Damage met on the way out, cleaning or compacting after Sí to the save
// question: the repair is offered then, and the exit completes on the
// repaired file (the company is not opened again).
TEST_F(VistaDiaDanada, LaReparacionOfrecidaAlSalirDejaSalir) {
    for (const bool compactar : {false, true}) {
        SCOPED_TRACE(compactar ? "compacting" : "cleaning");
        empresa.~EmpresaPrueba();
        new (&empresa) EmpresaPrueba;
        // The cleaning reads the department table, the compaction every page.
        ASSERT_NO_FATAL_FAILURE(
            danarEmpresa(empresa, compactar ? QStringLiteral("idxDtosTurno") : QStringLiteral("DtosTrabajados")));
        auto& r = Respuestas::instancia();
        r.limpiar();
        ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
        ASSERT_TRUE(r.mostrados().isEmpty()) << r.textos().join(u'|').toStdString();
        principal->show();
        glbModificado = true;
        glbCompactar = compactar;
        r.encolar(Msg::Yes); // keep the changes
        r.encolar(Msg::Yes); // repair it

        principal->ejecutarComando(QStringLiteral("mnuSalir"));
        QTest::qWait(400);

        EXPECT_EQ(veces(QStringLiteral("¿Quiere reparar el archivo")), 1) << r.textos().join(u'|').toStdString();
        EXPECT_EQ(veces(QStringLiteral("Se ha reparado la empresa")), 1) << r.textos().join(u'|').toStdString();
        EXPECT_FALSE(principal->isVisible());
        glbConexion.cerrar();
        Database db(empresa.ruta(), Database::SoloLectura);
        EXPECT_EQ(db.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        if (compactar) {
            EXPECT_EQ(db.valor("SELECT count(*) FROM DtosTrabajados").toInt(), 30 * 60);
        }
        principal->PrincipalVacio();
        principal = std::make_unique<Principal>();
    }
}

} // namespace
