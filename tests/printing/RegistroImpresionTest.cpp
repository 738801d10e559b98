// The print command of the main window: enabled without a print server (the
// PDF file printer), and the general dialog opened for a printable view.

#include "EntornoPrueba.h"
#include "FixturaLista.h"
#include "companyfiles/MenusEstados.h"
#include "core/UtilidadesColecciones.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/SecuenciaApertura.h"
#include "printing/RegistroImpresion.h"

#include <QAction>
#include <QPrinterInfo>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(RegistroImpresionTest, PrintCommandEnabledWithNoPrinterInstalled) {
    // With real printers installed the command could be enabled because of them, and the test
    // would prove nothing about the PDF printer.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    EXPECT_TRUE(Menus::hayImpresora());
    // The opening sequence asks through its own set of links, which must give the same answer as
    // Menus.
    EXPECT_TRUE(SecuenciaApertura::enlacesPorDefecto().hayImpresora());
    Principal p;
    // The employee collection is global: one row goes in before the menus are recalculated, and it
    // is cleared at the end so that later tests do not find it.
    glbColEmpl.Add(QStringLiteral("1"), FilaEmpleado{});
    Menus::HabilitaMenus();
    EXPECT_TRUE(p.accion("mnuImprimir")->isEnabled());
    glbColEmpl.Clear();
}

// Is both a registered view and something printable, so the dispatcher can get from the active
// view to its IImprimible side. The class name is given by the test, the widget is an empty one
// owned by the view.
class Vista : public IVista, public VentanaLista {
public:
    Vista(const QString& clase, const ListaInforme& l) : VentanaLista(l), clase_(clase) {}
    QString nombreClase() const override { return clase_; }
    QWidget* widget() override { return &w_; }

private:
    QString clase_;
    QWidget w_;
};

// Has no IImprimible side at all, only a class name and a widget.
class SoloVista : public IVista {
public:
    QString nombreClase() const override { return QStringLiteral("frmEstadisticas"); }
    QWidget* widget() override { return &w_; }

private:
    QWidget w_;
};

TEST(RegistroImpresionTest, PrintCommandOpensTheGeneralDialogForAPrintableView) {
    registrarImpresion();
    Respuestas::instancia().limpiar();
    int abiertos = 0;
    PresetImpresion visto;
    IImprimible* impreso = nullptr;
    // Puts a recorder in place of the general dialog. It is set after registrarImpresion(), so
    // nothing registered there can replace it.
    RegistroImpresion::ponerDialogo(PresetImpresion::Impresora,
                                    [&](IVista&, IImprimible& f, const PresetImpresion& p) {
                                        ++abiertos;
                                        visto = p;
                                        impreso = &f;
                                    });
    const ListaFija l = listaDePrueba(3);
    Vista tipos(QStringLiteral("TiposDia"), l);
    RegistroVistas::instancia().registrar(&tipos);
    RegistroVistas::instancia().ponerActiva(&tipos);
    DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia());
    EXPECT_EQ(abiertos, 1);
    // The view has two base classes, so its IImprimible part may lie at another address than the
    // object itself; the cast makes both sides point to the same part.
    EXPECT_EQ(impreso, static_cast<IImprimible*>(&tipos));
    EXPECT_TRUE(visto.ocultarMostrar);

    // A printable class whose view does not print yet: said, not crashed.
    SoloVista sin;
    RegistroVistas::instancia().registrar(&sin);
    RegistroVistas::instancia().ponerActiva(&sin);
    DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia());
    // Still 1 from the first command: this one ended in a message and never reached the dialog.
    EXPECT_EQ(abiertos, 1);
    EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(DespachoImpresion::NoImprimible)));
    // The registry was given the addresses of local objects, so it is emptied before they go out
    // of scope.
    RegistroVistas::instancia().ponerActiva(nullptr);
    RegistroVistas::instancia().vaciar();
}

} // namespace
