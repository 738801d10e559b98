#include "comments/CampoFecha.h"
#include "comments/ComentariosDia.h"
#include "comments/PeriodoBusqueda.h"
#include "comments/RegistroComentarios.h"
#include "comments/frmBuscarTexto.h"
#include "comments/frmResComentarios.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <optional>

namespace {

int dia(int a, int m, int d) {
    return DiaNumero::deFecha(QDate(a, m, d));
}

// The monthly grid, as far as the refresh of open views sees it.
class GridContado : public IVista {
public:
    QString nombreClase() const override { return QStringLiteral("Horarios"); }
    QWidget* widget() override { return nullptr; }
    void refrescarCambio() override { ++veces; }
    int veces = 0;
};

class ResultadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        empresa.emplace();
        empresa->abrirComoConexion();
        ana = empresa->empleado(QStringLiteral("Ana"));
        beto = empresa->empleado(QStringLiteral("Beto"));
        Utilidades::NuevaColEmpl();
        registrarComentarios();
        glbPrimerDia = dia(2024, 3, 1);
        glbModificado = false;
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        empresa.reset();
        QLocale::setDefault(QLocale::c());
    }
    int comentario(int emp, int d, const QVariant& notas, const QVariant& color = {}) {
        glbConexion.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas, Color) VALUES (?, ?, ?, ?)")
            .bindAll(emp, d, notas, color)
            .exec();
        return int(glbConexion.lastInsertId());
    }
    QStringList columna(frmResComentarios* v, int c) {
        QStringList r;
        for (int i = 0; i < v->modelo()->rowCount(); ++i)
            r << v->modelo()->index(i, c).data().toString();
        return r;
    }
    std::optional<EmpresaPrueba> empresa;
    int ana = 0, beto = 0;
};

TEST_F(ResultadosTest, ClearingKeepsTheDayRowOrderAndSelectionAndRefreshesTheGrid) {
    GridContado grid;
    RegistroVistas::instancia().registrar(&grid);
    const int id1 = comentario(ana, dia(2024, 3, 1), QStringLiteral("uno"), 255);
    comentario(beto, dia(2024, 3, 2), QStringLiteral("dos"));
    comentario(ana, dia(2024, 3, 3), QStringLiteral("tres"));
    glbConexion.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) "
                        "SELECT ?, MIN(IdIncidencia), 2 FROM TipoIncidencia")
        .bindAll(id1)
        .exec();

    frmResComentarios* v = BuscarTexto::entregar({dia(2024, 3, 1), dia(2024, 3, 31), 0, {}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->empleados()->currentIndex(), 0);
    EXPECT_EQ(columna(v, 0), (QStringList{"Ana", "Beto", "Ana"}));
    EXPECT_TRUE(v->estado()->text().startsWith(QStringLiteral("3  registros coincidentes  \r\n")));

    // Three clicks on "Fecha": earliest first, latest first, earliest first.
    v->modelo()->clicCabecera(ModeloComentarios::Fecha);
    EXPECT_EQ(columna(v, 2), (QStringList{"uno", "dos", "tres"}));
    v->modelo()->clicCabecera(ModeloComentarios::Fecha);
    EXPECT_EQ(columna(v, 2), (QStringList{"tres", "dos", "uno"}));

    // Clearing the last row of the latest-first order: the order stays, the new
    // last row is chosen, the day keeps its colour and incidence, the grid follows.
    v->elegirFila(2);
    v->EliminarCom();
    EXPECT_EQ(columna(v, 2), (QStringList{"tres", "dos"}));
    EXPECT_EQ(v->filaElegida(), 1);
    const auto limpio = ComentariosDia::leer(id1);
    ASSERT_TRUE(limpio.has_value());
    EXPECT_TRUE(limpio->notas.isEmpty());
    Statement s = glbConexion.prepare(
        "SELECT d.Color, (SELECT COUNT(*) FROM Incidencias i WHERE i.IdDiaEmple = d.IdDiaEmple) "
        "FROM DiaEmple d WHERE IdDiaEmple = ?");
    s.bindAll(id1);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getInt(0), 255);
    EXPECT_EQ(s.getInt(1), 1);
    EXPECT_TRUE(glbModificado);
    EXPECT_EQ(grid.veces, 1);

    // Editing through the prompt writes the comment, updates the row and the grid.
    v->elegirFila(0);
    Respuestas::instancia().encolarEntrada(QStringLiteral("  tres y medio "));
    v->ListView1_DblClick();
    EXPECT_EQ(columna(v, 2).first(), QStringLiteral("tres y medio"));
    EXPECT_EQ(grid.veces, 2);

    // Only one employee: the search runs again.
    v->elegirEmpleado(v->empleados()->findText(QStringLiteral("Beto")));
    EXPECT_EQ(columna(v, 2), (QStringList{"dos"}));
    EXPECT_EQ(v->tituloImpresion(),
              QStringLiteral("Resultados al buscar comentarios de \"Beto\" del ") +
                  QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat) +
                  QStringLiteral(" al ") +
                  QLocale().toString(QDate(2024, 3, 31), QLocale::ShortFormat));

    // Clearing the only row leaves the empty list and its status.
    v->elegirFila(0);
    v->EliminarCom();
    EXPECT_EQ(v->modelo()->rowCount(), 0);
    EXPECT_EQ(v->estado()->text(), QStringLiteral("0 registros coincidentes"));
    v->EliminarCom(); // nothing chosen: nothing happens
    delete v;
    RegistroVistas::instancia().quitar(&grid);
}

TEST_F(ResultadosTest, DialogHandsOverEachPeriodKind) {
    comentario(ana, dia(2023, 5, 14), QStringLiteral("primero"));
    comentario(ana, dia(2025, 1, 9), QStringLiteral("último"));
    comentario(beto, dia(2025, 2, 1), QString()); // empty: not counted
    const QDate hoy(2024, 6, 15);
    using T = PeriodoBusqueda::Tipo;
    struct Caso {
        T tipo;
        int mesElegido; // index of ComboMes after the kind is chosen (-1: keep)
        int desde, hasta;
    } casos[] = {
        {T::Todo, -1, dia(2023, 5, 14), dia(2025, 1, 9)},
        {T::MesActual, -1, dia(2024, 6, 1), dia(2024, 6, 30)},
        {T::MesAnyo, -1, dia(2023, 1, 1), dia(2023, 1, 31)}, // reset to enero, earliest year
        {T::MesAnyo, 11, dia(2023, 12, 1), dia(2023, 12, 31)},
        {T::Intervalo, -1, dia(2024, 3, 1), dia(2024, 3, 31)}, // month of the grids
    };
    for (const Caso& c : casos) {
        frmBuscarTexto dlg(nullptr, hoy);
        EXPECT_EQ(dlg.comboAnyo()->count(), 3);
        EXPECT_EQ(dlg.comboAnyo()->itemText(0), QStringLiteral("2023"));
        dlg.elegirTipo(c.tipo);
        if (c.mesElegido >= 0) dlg.comboMes()->setCurrentIndex(c.mesElegido);
        dlg.texto()->setText(QStringLiteral(" Último "));
        dlg.modos()->setCurrentIndex(3);
        ASSERT_TRUE(dlg.cmdBuscar_Click());
        auto* v = dynamic_cast<frmResComentarios*>(
            RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios")));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->dat1, c.desde) << int(c.tipo);
        EXPECT_EQ(v->dat2, c.hasta) << int(c.tipo);
        EXPECT_EQ(v->optTexto, 3);
        EXPECT_EQ(v->Cadena, QStringLiteral(" Último ")); // as typed, not trimmed
    }
    delete RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios"))->widget();
}

TEST_F(ResultadosTest, DialogRefusals) {
    // No comment in the company.
    {
        frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
        EXPECT_EQ(dlg.comboAnyo()->count(), 1);
        EXPECT_EQ(dlg.comboAnyo()->itemText(0), QStringLiteral("2024"));
        EXPECT_FALSE(dlg.cmdBuscar_Click());
        EXPECT_TRUE(Respuestas::instancia().contiene(
            QStringLiteral("No hay comentarios introducidos en la base de datos.")));
    }
    // An interval the wrong way round is refused; another kind is not checked.
    comentario(ana, dia(2024, 3, 5), QStringLiteral("x"));
    {
        frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
        dlg.elegirTipo(PeriodoBusqueda::Intervalo);
        dlg.desde()->ponerFecha(dia(2024, 3, 20));
        dlg.hasta()->ponerFecha(dia(2024, 3, 10));
        EXPECT_FALSE(dlg.cmdBuscar_Click());
        EXPECT_TRUE(Respuestas::instancia().contiene(
            QStringLiteral("La fecha inicial no puede ser posterior a la final")));
        EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios")), nullptr);
    }
    {
        frmBuscarTexto dlg(nullptr, QDate(2024, 6, 15));
        dlg.desde()->ponerFecha(dia(2024, 3, 20));
        dlg.hasta()->ponerFecha(dia(2024, 3, 10));
        dlg.elegirTipo(PeriodoBusqueda::Todo);
        EXPECT_TRUE(dlg.cmdBuscar_Click());
        delete RegistroVistas::instancia().buscar(QStringLiteral("frmResComentarios"))->widget();
    }
}

} // namespace
