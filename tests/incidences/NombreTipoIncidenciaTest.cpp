/*
 * Opens the incidence types window through the main window's menu command and measures the
 * question label of the rename prompt raised from it. Both windows block their caller, so
 * zero-delay timers queued beforehand do the clicking and measuring.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "incidences/RegistroIncidencias.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The rename prompt of an incidence type, opened from the menu's types
// window, shows its whole question, whatever the font.
TEST(NombreTipoIncidencia, TheRenamePromptShowsItsWholeQuestion) {
    Respuestas::instancia().limpiar();
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    glbConexion.exec("DELETE FROM TipoIncidencia");
    glbConexion.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (4, 'Guardia')");
    Utilidades::NuevaColIncid();
    registrarIncidencias();
    Principal principal;
    principal.show();

    QString pregunta;
    // If no prompt is found these stay 0 and the width check passes as 0 >= 0, so it is the
    // comparison of pregunta that proves the prompt was seen.
    int ancho = 0, necesario = 0;
    QTimer::singleShot(0, [&] {
        QWidget* tipos = QApplication::activeModalWidget();
        if (!tipos) return;
        // Queued before the click on cmdEdit, which does not return until the prompt closes. It
        // fires in the prompt's own event loop, when the active modal widget is no longer tipos.
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d || d == tipos) return;
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->text().startsWith(QStringLiteral("Modificar"))) {
                    pregunta = l->text();
                    ancho = l->contentsRect().width();
                    necesario = l->fontMetrics().horizontalAdvance(l->text());
                }
            d->close();
        });
        tipos->findChild<QListWidget*>(QStringLiteral("lstIncidencias"))->setCurrentRow(0);
        tipos->findChild<QAbstractButton*>(QStringLiteral("cmdEdit"))->click();
        tipos->close();
    });
    principal.ejecutarComando(QStringLiteral("mnuPrincTiposInci"));
    RegistroVistas::instancia().vaciar();
    EXPECT_EQ(pregunta, QStringLiteral("Modificar el nombre del tipo de incidencia"));
    EXPECT_GE(ancho, necesario);
}

} // namespace
