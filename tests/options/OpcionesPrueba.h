/*
 * Runs option tests against an open company and main window, and drives the modal options dialog
 * from inside its own event loop. SetUp opens the company, resets the option globals and builds
 * the window last; TearDown goes the other way. Tests hand their steps to conOpciones, then check
 * what was stored with valorOpcion.
 */
#pragma once

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "options/RegistroOpciones.h"
#include "options/frmOpciones.h"
#include "platform/Statement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// A fresh company open in the real main window, the options in force at
// their defaults and the options dialog reachable from the menu command.
class OpcionesPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        empresa.emplace();
        empresa->abrirComoConexion();
        // Reset after the company is open, so that whatever opening it leaves in these globals is
        // overwritten.
        glbOpciones = TipoOpciones{};
        glbRedondeoMin = 5;
        glbNocheInicio = 1260;
        glbNocheFin = 360;
        glbPuestosDiarios.clear();
        glbTabOpciones = 0;
        glbModificado = false;
        glbCompactar = false;
        Respuestas::instancia().limpiar();
        registrarOpciones();
        principal.emplace();
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        principal.reset();
        empresa.reset();
    }
    // Herramientas › Opciones, with `f` acting on the open dialog; answers
    // whether the dialog was still open after `f` (it is then cancelled).
    bool conOpciones(const std::function<void(frmOpciones&)>& f) {
        bool abierto = false;
        bool visto = false;
        // Queued before the command because the command blocks while the modal dialog runs; the
        // dialog's event loop fires the timer. Without the reject below, a dialog left open would
        // keep the command from returning.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmOpciones*>(QApplication::activeModalWidget());
            if (!d) return;
            visto = true;
            f(*d);
            abierto = d->isVisible();
            if (abierto) d->reject();
        });
        principal->ejecutarComando(QStringLiteral("mnuOpciones"));
        EXPECT_TRUE(visto) << "the options dialog did not open";
        return abierto;
    }
    QString valorOpcion(int id) {
        Statement s = glbConexion.prepare("SELECT Valor FROM Opciones WHERE IdOpcion = ?");
        s.bindAll(id);
        // The marker tells a missing row from one that stores an empty text.
        return s.step() ? s.getText(0) : QStringLiteral("<none>");
    }
    static void clic(QWidget& d, const char* nombre) {
        auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(nombre));
        // A failed ASSERT leaves only this helper; the caller's next statements still run.
        ASSERT_NE(b, nullptr) << nombre;
        b->click();
    }
    static void aceptar(QWidget& d) { clic(d, "cmdOK"); }
    template <typename W> static W* hijo(QWidget& w, const char* nombre) {
        return w.findChild<W*>(QString::fromLatin1(nombre));
    }
    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
};
