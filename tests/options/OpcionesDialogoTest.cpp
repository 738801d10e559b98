#include "OpcionesPrueba.h"
#include "options/ModeloPuestos.h"
#include "companyfiles/MenusSettings.h"
#include "core/UtilidadesRegistro.h"
#include "core/Varios.h"
#include "outside/TipoTurnoGen.h"

#include <QTabBar>
#include <QCheckBox>
#include <QImage>
#include <QRegion>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QLabel>
#include <QStackedWidget>
#include <cstring>
#include <QTableView>
#include <QTest>

namespace {

using OpcionesDialogoTest = OpcionesPrueba;

// The review-rows box with the keyboard, on its page, as a Tab gives it.
QSpinBox* enfocarFilas(frmOpciones& d) {
    auto* filas = d.findChild<QSpinBox*>(QStringLiteral("TxtFilasMaxRev"));
    d.pestanas()->setCurrentIndex(1);
    d.activateWindow();
    filas->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return filas;
}

// Every user option goes from the record to the controls and back: options
// changed on every page are stored, and a second showing shows them again.
TEST_F(OpcionesDialogoTest, CadaOpcionVaYVuelve) {
    TipoOpciones esperado = glbOpciones;
    conOpciones([&](frmOpciones& d) {
        const ValoresOpciones v = d.valores();
        EXPECT_TRUE(v.festSem[0] && v.festSem[6]); // defaults: Sunday and Saturday
        EXPECT_EQ(v.redondeo, 5);
        EXPECT_EQ(v.iniNoche, QStringLiteral("21:00"));
        EXPECT_EQ(v.finNoche, QStringLiteral("06:00"));
        EXPECT_EQ(v.frmInicio, QStringLiteral("Horarios"));
        clic(d, "chkFestSem"); // the first box: Sunday off
        // Generales
        for (QCheckBox* c : d.findChildren<QCheckBox*>(QStringLiteral("chkFestSem")))
            if (c->text() == QStringLiteral("lunes")) c->click();
        hijo<QComboBox>(d, "cmbFrmInicio")->setCurrentText(QStringLiteral("Anual"));
        for (const char* n : {"ChkMostrarTips", "chkAutoBackUp", "chkGuardarSiempre", "chkCopiarDptos", "chkGenDptos"})
            clic(d, n);
        hijo<QSpinBox>(d, "txtDiasEliminar")->stepBy(3);
        // Revisión-Estadísticas
        for (const char* n : {"ChkDiaSigEspecialRev", "ChkTramosContiguosRev", "ChkMostrarNombre", "OptDobleClicStats",
                              "ChkEspecialesTodasFest"})
            clic(d, n);
        hijo<QSpinBox>(d, "TxtFilasMaxRev")->stepBy(-2);
        // Imprimir - Exportar
        for (const char* n : {"OptInterlineaAncho", "ChkFechaImpresion", "ChkRecordarPie", "OptExportAncho",
                              "chkExportCabeceras", "chkHTMLEmples"})
            clic(d, n);
        hijo<QLineEdit>(d, "TxtHTMLDonde")->setText(QStringLiteral("/tmp/html"));
        d.pestanas()->setCurrentIndex(2);
        aceptar(d);
    });
    esperado.Festivo1 = 2; // lunes
    esperado.Festivo2 = 7; // sábado
    esperado.FrmInicio = QStringLiteral("Anual");
    esperado.MostrarTips = esperado.AutoBackUp = esperado.GuardarSiempreAlCerrar = true;
    esperado.CopyDptos = esperado.GenAsignarDptos = true;
    esperado.DiasEliminarBackUp = 13;
    esperado.prohibDiaSig = true; // the box was ticked (allowed) and is now clear
    esperado.TramosContiguos = esperado.MostrarNombre = esperado.DblClickStatInd = esperado.TotHsFestLab = true;
    esperado.FilasMaxRevision = 580;
    esperado.InterLinea = 210;
    esperado.PrintFecha = esperado.MemorizaPie = esperado.ExportReadable = esperado.ExportCabeceras = true;
    esperado.PagsHTML = 5; // principal and turnos stay, empleados cleared
    esperado.GuardarHTML = QStringLiteral("/tmp/html");
    EXPECT_EQ(glbOpciones, esperado);
    EXPECT_EQ(glbTabOpciones, 2);
    EXPECT_TRUE(glbModificado);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << Respuestas::instancia().textos().join(u'|').toStdString();

    // Shown again as stored, on the page last shown; Aceptar without changes
    // keeps everything and leaves the company unmarked.
    glbModificado = false;
    conOpciones([&](frmOpciones& d) {
        EXPECT_EQ(d.pagina(), 2);
        const ValoresOpciones v = d.valores();
        EXPECT_EQ(v.festSem, (std::array<bool, 7>{false, true, false, false, false, false, true}));
        EXPECT_EQ(v.diasEliminar, 13);
        EXPECT_EQ(v.filasMax, 580);
        EXPECT_EQ(v.interLinea, 210);
        EXPECT_EQ(v.pagsHTML, 5);
        EXPECT_FALSE(v.diaSigPermitido);
        aceptar(d);
    });
    EXPECT_EQ(glbOpciones, esperado);
    EXPECT_FALSE(glbModificado);
}

// Cancel and Esc store nothing, not even the page; only the repair of a day
// count or row limit below 1 happens on opening.
TEST_F(OpcionesDialogoTest, CancelarNoGuardaNada) {
    glbOpciones.DiasEliminarBackUp = 0;
    glbOpciones.FilasMaxRevision = -3;
    TipoOpciones antes = glbOpciones;
    for (bool esc : {false, true}) {
        conOpciones([&](frmOpciones& d) {
            clic(d, "chkAutoBackUp");
            d.findChildren<QRadioButton*>().front()->click();
            d.pestanas()->setCurrentIndex(1);
            if (esc)
                d.reject();
            else
                clic(d, "cmdCancel");
        });
    }
    antes.DiasEliminarBackUp = 10;
    antes.FilasMaxRevision = 600;
    EXPECT_EQ(glbOpciones, antes);
    EXPECT_EQ(glbTabOpciones, 0);
    EXPECT_FALSE(glbModificado);
    EXPECT_EQ(valorOpcion(2), QStringLiteral("5"));
}

// The night window: 00:00 to 00:00 is refused (the dialog stays open and
// nothing is stored); other pairs store their minutes, an end of 00:00 as 1440.
TEST_F(OpcionesDialogoTest, PeriodoNocturno) {
    struct Caso {
        const char* ini;
        const char* fin;
        bool aceptado;
        int inicio, final;
    };
    const Caso casos[] = {{"00:00", "00:00", false, 1260, 360},
                          {"18:00", "00:00", true, 1080, 1440},
                          {"00:00", "06:00", true, 0, 360},
                          {"22:15", "07:45", true, 1335, 465}};
    for (const Caso& c : casos) {
        glbNocheInicio = 1260;
        glbNocheFin = 360;
        Respuestas::instancia().limpiar();
        const bool abierto = conOpciones([&](frmOpciones& d) {
            hijo<QComboBox>(d, "cmbIniNoche")->setCurrentText(QString::fromLatin1(c.ini));
            hijo<QComboBox>(d, "cmbFinNoche")->setCurrentText(QString::fromLatin1(c.fin));
            aceptar(d);
        });
        EXPECT_EQ(abierto, !c.aceptado) << c.ini;
        EXPECT_EQ(Respuestas::instancia().contiene(QStringLiteral("periodo nocturno empiece a las 00:00")), !c.aceptado);
        EXPECT_EQ(glbNocheInicio, c.inicio) << c.ini;
        EXPECT_EQ(glbNocheFin, c.final) << c.fin;
        EXPECT_EQ(valorOpcion(3), QString::number(c.aceptado ? c.inicio : 1260));
        EXPECT_EQ(valorOpcion(4), QString::number(c.aceptado ? c.final : 360));
    }
    // A stored start of 1440 and an end of 0 both show 00:00.
    glbNocheInicio = 1440;
    glbNocheFin = 0;
    conOpciones([&](frmOpciones& d) {
        EXPECT_EQ(d.valores().iniNoche, QStringLiteral("00:00"));
        EXPECT_EQ(d.valores().finNoche, QStringLiteral("00:00"));
    });
}

// At most two weekly rest days: a third is refused with the message and left
// clear; the stored pair is in weekday order whatever the order of ticking.
TEST_F(OpcionesDialogoTest, DosFestivosSemanalesComoMucho) {
    conOpciones([&](frmOpciones& d) {
        const QList<QCheckBox*> dias = d.findChildren<QCheckBox*>(QStringLiteral("chkFestSem"));
        ASSERT_EQ(dias.size(), 7);
        dias[3]->click(); // miércoles: a third
        EXPECT_FALSE(dias[3]->isChecked());
        EXPECT_TRUE(dias[0]->isChecked() && dias[6]->isChecked());
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No es posible elegir más de 2 festivos semanales.")));
        dias[0]->click();
        dias[3]->click();
        EXPECT_TRUE(d.marcas().festivos);
        aceptar(d);
    });
    EXPECT_EQ(glbOpciones.Festivo1, 4);
    EXPECT_EQ(glbOpciones.Festivo2, 7);
    conOpciones([&](frmOpciones& d) {
        for (QCheckBox* c : d.findChildren<QCheckBox*>(QStringLiteral("chkFestSem")))
            if (c->isChecked()) c->click();
        aceptar(d);
    });
    EXPECT_EQ(glbOpciones.Festivo1, 0);
    EXPECT_EQ(glbOpciones.Festivo2, 0);
}

// A stored review-row limit outside 10..50000 is shown but refused on
// Aceptar with the range, and the dialog stays open until it is in range.
TEST_F(OpcionesDialogoTest, FilasDeRevisionFueraDeRango) {
    glbOpciones.FilasMaxRevision = 5;
    const bool abierto = conOpciones([&](frmOpciones& d) {
        EXPECT_EQ(hijo<QSpinBox>(d, "TxtFilasMaxRev")->value(), 5);
        aceptar(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.pagina(), 1);
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Introduzca un número entero entre 10 y 50000")));
        hijo<QSpinBox>(d, "TxtFilasMaxRev")->stepBy(1);
        aceptar(d);
    });
    EXPECT_FALSE(abierto);
    EXPECT_EQ(glbOpciones.FilasMaxRevision, 15);
}

// Leaving the review-rows box with a value outside its range refuses it at
// once: the prompt, the box red and the focus back in it; Cancelar leaves.
TEST_F(OpcionesDialogoTest, FilasDeRevisionSeCompruebanAlSalirDeLaCasilla) {
    glbOpciones.FilasMaxRevision = 5;
    const bool abierto = conOpciones([&](frmOpciones& d) {
        QSpinBox* filas = enfocarFilas(d);
        ASSERT_TRUE(filas->hasFocus());
        QTest::keyClick(filas, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Introduzca un número entero entre 10 y 50000")));
        EXPECT_EQ(Respuestas::instancia().mostrados().size(), 1);
        EXPECT_TRUE(filas->hasFocus());
        EXPECT_TRUE(filas->styleSheet().contains(QStringLiteral("red")));
        // In range again: leaving is quiet and the box loses its red.
        filas->stepBy(1);
        QTest::keyClick(filas, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(filas->hasFocus());
        EXPECT_EQ(Respuestas::instancia().mostrados().size(), 1);
        EXPECT_TRUE(filas->styleSheet().isEmpty());
    });
    EXPECT_TRUE(abierto);
    EXPECT_EQ(glbOpciones.FilasMaxRevision, 5);
}

// A start view that is none of the list's shows "Horarios" and is stored so;
// a line spacing other than 30 or 210 shows "Normal" and is stored as 90.
TEST_F(OpcionesDialogoTest, ValoresDesconocidosSeNormalizan) {
    glbOpciones.FrmInicio = QStringLiteral("Otra");
    glbOpciones.InterLinea = 45;
    glbOpciones.PagsHTML = 7;
    conOpciones([&](frmOpciones& d) {
        EXPECT_EQ(d.valores().frmInicio, QStringLiteral("Horarios"));
        EXPECT_TRUE(hijo<QRadioButton>(d, "OptInterlineaNormal")->isChecked());
        clic(d, "chkAutoBackUp");
        clic(d, "chkHTMLTurnos");
        clic(d, "chkHTMLTurnos");
        aceptar(d);
    });
    EXPECT_EQ(glbOpciones.FrmInicio, QStringLiteral("Horarios"));
    EXPECT_EQ(glbOpciones.InterLinea, 90);
    EXPECT_EQ(glbOpciones.PagsHTML, 7);
}

// The review-row box steps by tens between 10 and 50000, whatever it starts
// from; a limit of 0 in the settings is read as 600 and shown so. The
// daily-posts number column is wide enough for three digits.
TEST_F(OpcionesDialogoTest, FilasDeRevisionEnDecenasYPuestosDeTresCifras) {
    Utilidades::EscribirLngRegistro(QStringLiteral("Opciones"), QStringLiteral("FilasMaxRevision"), 0);
    Menus::CargarOpciones();
    EXPECT_EQ(glbOpciones.FilasMaxRevision, 600);
    TipoTurnoGen p;
    p.setId(qint16(empresa->tipoTurno(QStringLiteral("M"), {{8 * 60, 15 * 60}})));
    p.setNum(100);
    p.DiasProhib().setMascara(127);
    p.DiasProhib().Invertir();
    glbPuestosDiarios = {p};
    conOpciones([&](frmOpciones& d) {
        auto* filas = hijo<QSpinBox>(d, "TxtFilasMaxRev");
        EXPECT_EQ(filas->value(), 600);
        EXPECT_EQ(filas->minimum(), 10);
        EXPECT_EQ(filas->maximum(), 50000);
        EXPECT_EQ(filas->singleStep(), 10);
        const struct {
            int desde, pasos, hasta;
        } casos[] = {{10, -1, 10}, {10, 1, 20}, {20, -1, 10}, {50000, 1, 50000}, {49990, 1, 50000}, {600, -59, 10}};
        for (const auto& c : casos) {
            filas->setValue(c.desde);
            filas->stepBy(c.pasos);
            EXPECT_EQ(filas->value(), c.hasta) << c.desde << " " << c.pasos;
        }
        auto* tabla = d.findChild<QTableView*>(QStringLiteral("PicPuestos"));
        ASSERT_NE(tabla, nullptr);
        ASSERT_EQ(d.modeloPuestos()->rowCount(), 1);
        EXPECT_EQ(d.modeloPuestos()->index(0, ModeloPuestos::ColNum).data().toString(), QStringLiteral("100"));
        const int margen = 2 * (tabla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabla) + 1);
        EXPECT_GE(tabla->columnWidth(ModeloPuestos::ColNum),
                  tabla->fontMetrics().horizontalAdvance(QStringLiteral("999")) + margen);
    });
    glbPuestosDiarios.clear();
}

// Each page shows in the dialog's own colour (229, 236, 242), not in the
// colour the style gives a tab's pane: the page's ground, wherever no control
// stands on it, is that colour.
TEST_F(OpcionesDialogoTest, PaginasDelColorDelDialogo) {
    conOpciones([&](frmOpciones& d) {
        d.resize(d.sizeHint());
        for (int i = 0; i < d.pestanas()->count(); ++i) {
            d.pestanas()->setCurrentIndex(i);
            QWidget* hoja = d.pestanas()->widget(i);
            const QImage imagen = d.pestanas()->grab().toImage();
            const QPoint origen = hoja->mapTo(d.pestanas(), QPoint(0, 0));
            QRegion suelo(hoja->rect());
            for (QWidget* control : hoja->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (control->isVisible()) suelo -= control->geometry();
            int total = 0, delColor = 0;
            for (const QRect& r : suelo)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) {
                        ++total;
                        delColor += imagen.pixelColor(origen + QPoint(x, y)) == QColor(229, 236, 242);
                    }
            ASSERT_GT(total, 1000) << "page " << i;
            EXPECT_GT(delColor, total * 9 / 10) << "page " << i;
        }
    });
}

// The review-rows box takes only its arrows: a letter, a blank or Enter gives
// the click sound (Enter then goes no further and leaves the dialog open);
// digits, backspace and the arrows are quiet, and the arrows still step.
TEST_F(OpcionesDialogoTest, TeclaRechazadaEnFilasDeRevisionSuena) {
    QStringList oidos;
    Varios::ponerReproductor([&](const QString& ruta) { oidos << ruta; });
    const bool abierto = conOpciones([&](frmOpciones& d) {
        QSpinBox* filas = enfocarFilas(d);
        ASSERT_TRUE(filas->hasFocus());
        const std::pair<Qt::Key, int> casos[] = {{Qt::Key_A, 1},  {Qt::Key_5, 0},      {Qt::Key_Backspace, 0},
                                                 {Qt::Key_Space, 1}, {Qt::Key_Comma, 1}, {Qt::Key_Up, 0},
                                                 {Qt::Key_Return, 1}, {Qt::Key_Enter, 1}};
        for (const auto& [tecla, sonidos] : casos) {
            oidos.clear();
            QTest::keyClick(filas, tecla);
            EXPECT_EQ(oidos.size(), sonidos) << tecla;
            EXPECT_TRUE(d.isVisible()) << tecla;
        }
        EXPECT_EQ(filas->value(), 610);
        ASSERT_FALSE(oidos.isEmpty());
        EXPECT_TRUE(oidos.last().isEmpty() || oidos.last().endsWith(QStringLiteral("/plop.wav"))) << oidos.last().toStdString();
    });
    Varios::ponerReproductor({});
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

} // namespace

// The strip of pages takes no keyboard input: Ctrl+Tab, Ctrl+Shift+Tab and
// Ctrl+PgUp/PgDn leave the page as it is, and Tab never stops on the strip.
TEST_F(OpcionesDialogoTest, LasPaginasSoloCambianConElRaton) {
    const bool abierto = conOpciones([&](frmOpciones& d) {
        QSpinBox* filas = enfocarFilas(d);
        ASSERT_TRUE(filas->hasFocus());
        const int pagina = d.pestanas()->currentIndex();
        using Tecla = std::pair<Qt::Key, Qt::KeyboardModifiers>;
        for (const auto& [tecla, mod] : {Tecla{Qt::Key_Tab, Qt::ControlModifier},
                                         Tecla{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                                         Tecla{Qt::Key_PageDown, Qt::ControlModifier},
                                         Tecla{Qt::Key_PageUp, Qt::ControlModifier}}) {
            QTest::keyClick(QApplication::focusWidget(), tecla, mod);
            EXPECT_EQ(d.pestanas()->currentIndex(), pagina) << tecla;
        }
        for (const char* nombre : {"LblGenerales", "LblGeneralesBack", "LblRevisionStats", "LblRevisionStatsBack",
                                   "LblImprimirExport", "LblImprimirExportBack", "TiraPaginas"})
            EXPECT_EQ(d.findChild<QWidget*>(QString::fromLatin1(nombre))->focusPolicy(), Qt::NoFocus) << nombre;
    });
    EXPECT_TRUE(abierto);
}

namespace {

// The pages are switched by a strip of labels drawn as tabs: a third of the
// width each, 400 twips high with the caption 90 twips down, a grey line
// under each tab but the one shown and two separators; the pages 500 twips
// from the top at the left edge. A click on a caption or on its background
// shows its page, sets no change mark, and makes that caption bold and its
// background let the page colour through.
TEST_F(OpcionesDialogoTest, LaTiraDeEtiquetasCambiaDePagina) {
    conOpciones([&](frmOpciones& d) {
        d.resize(d.sizeHint());
        QApplication::processEvents();
        auto* tira = d.findChild<QWidget*>(QStringLiteral("TiraPaginas"));
        ASSERT_NE(tira, nullptr);
        EXPECT_EQ(tira->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(tira->width(), d.width());
        EXPECT_EQ(d.pestanas()->geometry().topLeft(), QPoint(0, 500 / 15));
        const char* fondos[] = {"LblGeneralesBack", "LblRevisionStatsBack", "LblImprimirExportBack"};
        const char* titulos[] = {"LblGenerales", "LblRevisionStats", "LblImprimirExport"};
        const char* inferiores[] = {"LInfIzda", "LInfCentral", "LInfDcha"};
        const int w = tira->width() / 3;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(hijo<QLabel>(d, fondos[i])->geometry(), QRect(i * w, 0, w, 400 / 15)) << i;
            EXPECT_EQ(hijo<QLabel>(d, titulos[i])->geometry().topLeft(), QPoint(i * w, 90 / 15)) << i;
        }
        EXPECT_EQ(hijo<QLabel>(d, "LblRevisionStats")->text(), QStringLiteral("Revisión-Estadísticas"));
        EXPECT_TRUE(hijo<QWidget>(d, "LVertIzda")->isVisible());
        EXPECT_EQ(hijo<QWidget>(d, "LVertDcha")->x(), 2 * w);
        const MarcasCambio antes = d.marcas();
        struct Caso {
            const char* pulsado;
            int pagina;
        };
        for (const Caso& c : {Caso{"LblRevisionStatsBack", 1}, Caso{"LblImprimirExport", 2}, Caso{"LblGenerales", 0},
                              Caso{"LblGenerales", 0}}) {
            QTest::mouseClick(hijo<QWidget>(d, c.pulsado), Qt::LeftButton, {}, QPoint(3, 3));
            EXPECT_EQ(d.pagina(), c.pagina) << c.pulsado;
            for (int i = 0; i < 3; ++i) {
                const bool elegida = i == c.pagina;
                EXPECT_EQ(hijo<QLabel>(d, titulos[i])->font().bold(), elegida) << c.pulsado << " " << i;
                EXPECT_EQ(hijo<QLabel>(d, fondos[i])->autoFillBackground(), !elegida) << c.pulsado << " " << i;
                EXPECT_EQ(hijo<QWidget>(d, inferiores[i])->isVisible(), !elegida) << c.pulsado << " " << i;
            }
        }
        const MarcasCambio despues = d.marcas();
        EXPECT_EQ(std::memcmp(&antes, &despues, sizeof antes), 0);
    });
}

} // namespace
