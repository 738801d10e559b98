// The wait window of a long step, whose text changes while it runs: a longer
// text is never cut, the window grows to hold it.

#include "EntornoPrueba.h"
#include "companyfiles/EsperaLarga.h"
#include "mainwindow/FrmEspera.h"
#include "mainwindow/Principal.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// The whole text of the label shows, above the bar.
void textoEntero(FrmEspera* w) {
    QApplication::processEvents();
    QLabel* l = w->LblEspere();
    EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
    EXPECT_LE(l->geometry().bottom(), w->ProgressBar1()->geometry().top());
    EXPECT_LE(w->ProgressBar1()->geometry().bottom(), w->height());
}

TEST(EsperaTexto, LaVentanaCreceConSuTexto) {
    Principal principal;
    const qint64 antes = ManejoFicheros::EsperaLarga::tamanoVisible();
    ManejoFicheros::EsperaLarga::ponerTamanoVisible(0);
    {
        const QString espere = QStringLiteral("Por favor, espere mientras se divide la Empresa.");
        ManejoFicheros::EsperaLarga espera(espere, 1);
        FrmEspera* w = FrmEspera::Instancia();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        textoEntero(w);
        const int alto = w->height();
        espera.texto(espere + QStringLiteral("\nHotelSol_0 (procesando tramos sin departamento asignado)\n") +
                     QStringLiteral("Recepción, Cocina, Lavandería, Mantenimiento y Dirección"));
        textoEntero(w);
        EXPECT_GT(w->height(), alto);
        const int crecido = w->height();
        espera.texto(espere); // a shorter one: the window stays as it is
        textoEntero(w);
        EXPECT_EQ(w->height(), crecido);
    }
    ManejoFicheros::EsperaLarga::ponerTamanoVisible(antes);
}

} // namespace
