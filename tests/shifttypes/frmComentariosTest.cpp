/*
 * Tests what the comment dialog does with its text on accepting. Without a callback it compares
 * the text with the stored comment, and only a real change is written and raises glbModificado.
 * With a callback the trimmed text goes to the caller and the database keeps its own.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "database/BaseDatosEscritura.h"
#include "database/BaseDatosTiposTurno.h"
#include "shifttypes/frmComentarios.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

constexpr int DiaComentario = 45292;

class ComentariosTest : public ::testing::Test {
protected:
    // The company must be open before the employee and the comment are stored. The flag and the
    // recorded messages are reset last, so that nothing from the setup counts in a test.
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"));
        BaseDatos::ActualizaComentario(ana, DiaComentario, QStringLiteral("Médico"));
        glbModificado = false;
        Respuestas::instancia().limpiar();
    }
    EmpresaPrueba empresa;
    int ana = 0;
};

TEST_F(ComentariosTest, EscribeSoloUnCambioYEntregaALaVentanaDeTurnos) {
    struct Caso {
        const char* texto;
        bool escribe;
    };
    // Blanks around the text are no change; a change of case is.
    const Caso casos[] = {{"  Médico  ", false}, {"médico", true}, {"Línea 1\nLínea 2 ", true}};
    // The cases build on each other: the second stores "médico", and the third is compared with
    // that.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        glbModificado = false;
        const QString antes = BaseDatos::BuscarComentario(ana, DiaComentario);
        frmComentarios dlg(ana, DiaComentario);
        dlg.texto()->setPlainText(QString::fromUtf8(c.texto));
        dlg.cmdAceptar();
        EXPECT_EQ(glbModificado, c.escribe);
        EXPECT_EQ(BaseDatos::BuscarComentario(ana, DiaComentario),
                  c.escribe ? frmComentarios::Limpio(QString::fromUtf8(c.texto)) : antes);
    }
    // From the shift entry window the text is handed over, not written.
    QString entregado;
    frmComentarios dlg(ana, DiaComentario, [&](const QString& t) { entregado = t; });
    dlg.texto()->setPlainText(QStringLiteral(" Otro "));
    dlg.cmdAceptar();
    EXPECT_EQ(entregado, QStringLiteral("Otro"));
    EXPECT_NE(BaseDatos::BuscarComentario(ana, DiaComentario), QStringLiteral("Otro"));
    // Too long a text is told, not cut.
    frmComentarios largo(ana, DiaComentario);
    // One character over the limit of 250; the message comes on setting the text, before any
    // accept.
    largo.texto()->setPlainText(QString(251, QLatin1Char('x')));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Ha superado el máximo número de caracteres (250)")));
    // Without a target only closing is possible.
    frmComentarios sinDestino(0, DiaComentario);
    // Employee 0 stands for no target, so the accept button is disabled.
    EXPECT_FALSE(sinDestino.aceptar()->isEnabled());
}

} // namespace
