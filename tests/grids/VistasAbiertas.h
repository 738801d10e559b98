#pragma once

// The sample company opened through the program's own open sequence in the
// real main window, with the grids opened from its menu, as a planner has
// them: keys and clicks go to the real widgets, and what a test reads back is
// the company file.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "core/UtilidadesVentanas.h"
#include "grids/annual/RegistroAnual.h"
#include "grids/monthly/RegistroCuadranteMensual.h"
#include "grids/weekly/RegistroCuadranteSemanal.h"
#include "dayviews/RegistroVistasDia.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "platform/Statement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class VistasAbiertas : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        registrarArchivosEmpresa();
        registrarCuadranteMensual();
        registrarCuadranteSemanal();
        registrarCuadranteAnual();
        registrarVistasDia();
        glbLineaComandos.clear();
        glbModificado = false;
        glbOpciones = TipoOpciones{};
        glbColorAnual = 0;
        glbAnchoAnual = glbAltoAnual = 0;
        glbColorSemanal = 0;
        glbOrdenSemanal = 4;
        glbUltimoFiltroDpto = QStringLiteral("TODOS");
        Dialogos::ponerRespondedor({});
        Respuestas::instancia().limpiar();
        principal = std::make_unique<Principal>();
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"),
                                        EmpresaPrueba::crearEjemplo());
        ASSERT_EQ(principal->MDIForm_Load(), SecuenciaApertura::Resultado::Completa);
        principal->show();
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        asentar();
        if (capturando()) {
            // Seen on a real display with every view open.
            principal->showMaximized();
            for (const char* vista : {"mnuMensual", "mnuTurnEmplDia", "mnuTurnDptos"})
                principal->accion(QLatin1String(vista))->trigger();
            asentar();
        }
    }
    void TearDown() override {
        Respuestas::instancia().limpiar();
        Dialogos::ponerRespondedor({});
        Utilidades::CerrarFormularios();
        asentar();
        principal->PrincipalVacio();
        principal.reset();
        // What the sample company's options left in the program's globals.
        glbPuestosDiarios.clear();
        glbOpciones = TipoOpciones{};
    }

    // What the event loop does between two user actions.
    static void asentar() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // A run on a real display with KAVRELO_CAPTURAS naming a folder saves the
    // screen at the moments a test names; other runs save nothing.
    static bool capturando() { return !qEnvironmentVariable("KAVRELO_CAPTURAS").isEmpty(); }
    static void captura(const QString& nombre) {
        if (!capturando()) return;
        asentar();
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("KAVRELO_CAPTURAS") +
                                                             QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }
    // Opens a view from the main window's menu and returns it.
    template <class V> V* abrirVista(const char* comando, const char* clase) {
        principal->accion(QLatin1String(comando))->trigger();
        asentar();
        return dynamic_cast<V*>(RegistroVistas::instancia().buscar(QLatin1String(clase)));
    }
    // The frame's window that holds a view.
    QMdiSubWindow* marcoDe(QWidget* vista) const {
        for (QMdiSubWindow* s : principal->mdi()->subWindowList())
            if (s->widget() == vista) return s;
        return nullptr;
    }

    // A click on a cell of a view, with the modifiers given.
    static void clic(QAbstractItemView* v, const QModelIndex& i, Qt::KeyboardModifiers m = {}) {
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, m, v->visualRect(i).center());
        asentar();
    }
    // Keys typed where the focus is.
    static void teclear(const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            asentar();
        }
    }
    static void tecla(int k, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        asentar();
    }

    // The company file.
    static int idEmpleado(const QString& apodo) {
        Statement s = glbConexion.prepare("SELECT IdEmpleado FROM Empleados WHERE Apodo = ?");
        s.bindAll(apodo);
        return s.step() ? s.getInt(0) : 0;
    }
    static int idTipo(const QString& abrev) {
        Statement s = glbConexion.prepare("SELECT IdTipoDia FROM TiposDia WHERE TipoDia = ?");
        s.bindAll(abrev);
        return s.step() ? s.getInt(0) : 0;
    }
    // The abbreviation of an employee's shift of a day ("" when none).
    static QString turno(const QString& apodo, const QDate& d) {
        Statement s = glbConexion.prepare(
            "SELECT TipoDia FROM Turnos JOIN TiposDia USING (IdTipoDia) JOIN Empleados USING (IdEmpleado)"
            " WHERE Apodo = ? AND Dia = ?");
        s.bindAll(apodo, DiaNumero::deFecha(d));
        return s.step() ? s.getText(0) : QString();
    }
    static void ponerTurno(const QString& apodo, const QDate& d, const QString& abrev) {
        Statement s = glbConexion.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?)");
        s.bindAll(idEmpleado(apodo), DiaNumero::deFecha(d), idTipo(abrev)).exec();
    }
    // Shifts of the employees of a year, as "apodo dd-mm X" lines, in order.
    static QStringList turnosDelAnyo(int anyo) {
        Statement s = glbConexion.prepare(
            "SELECT Apodo, Dia, TipoDia FROM Turnos JOIN TiposDia USING (IdTipoDia) JOIN Empleados USING (IdEmpleado)"
            " WHERE Dia BETWEEN ? AND ? ORDER BY Apodo, Dia");
        s.bindAll(DiaNumero::deFecha(QDate(anyo, 1, 1)), DiaNumero::deFecha(QDate(anyo, 12, 31)));
        QStringList r;
        while (s.step())
            r << s.getText(0) + QLatin1Char(' ') + DiaNumero::aFecha(s.getInt(1)).toString(QStringLiteral("dd-MM")) +
                     QLatin1Char(' ') + s.getText(2);
        return r;
    }

    std::unique_ptr<Principal> principal;
};
