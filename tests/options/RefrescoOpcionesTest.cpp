#include "OpcionesPrueba.h"
#include "DiasPrueba.h"
#include "core/FechasFestivos.h"
#include "core/UtilidadesFechas.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// An open view that counts the refreshes after a global change.
class VistaContada : public QWidget, public IVista {
public:
    QString nombreClase() const override { return QStringLiteral("Horarios"); }
    QWidget* widget() override { return this; }
    void refrescarTodo() override { ++refrescos; }
    int refrescos = 0;
};

using RefrescoOpcionesTest = OpcionesPrueba;

// Accepting refreshes the open views once, and what the holiday test and the
// night minutes remember follows the new rest days and night window at once;
// cancelling refreshes nothing.
TEST_F(RefrescoOpcionesTest, AceptarRefrescaLasVistasYLoQueDependeDeLasOpciones) {
    VistaContada vista;
    RegistroVistas::instancia().registrar(&vista);
    const int lunes = dia(2024, 1, 8);
    EXPECT_FALSE(Fechas::EsFestivo(lunes));
    EXPECT_EQ(Utilidades::MinutosNocturnos(h(20), h(22)), 60); // night from 21:00

    conOpciones([&](frmOpciones& d) { clic(d, "cmdCancel"); });
    EXPECT_EQ(vista.refrescos, 0);

    conOpciones([&](frmOpciones& d) {
        const QList<QCheckBox*> dias = d.findChildren<QCheckBox*>(QStringLiteral("chkFestSem"));
        dias[0]->click(); // domingo off
        dias[1]->click(); // lunes on
        hijo<QComboBox>(d, "cmbIniNoche")->setCurrentText(QStringLiteral("20:00"));
        aceptar(d);
    });
    EXPECT_EQ(vista.refrescos, 1);
    EXPECT_TRUE(Fechas::EsFestivo(lunes));
    EXPECT_EQ(Utilidades::MinutosNocturnos(h(20), h(22)), 120);
    RegistroVistas::instancia().quitar(&vista);
}

} // namespace
