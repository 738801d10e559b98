#pragma once

// A company opened by the open sequence, with type M (08:00-15:00) and the
// given employees, and the generation wizard opened from the main window's
// menu on it.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PrincipalAbierto.h"
#include "generator/GenTurnos.h"
#include "generator/RegistroGenerador.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

class AsistenteDesdeMenu : public ::testing::Test {
protected:
    void abrir(std::initializer_list<const char*> empleados) {
        Respuestas::instancia().limpiar();
        registrarGenerador();
        for (const char* a : empleados) ids_.push_back(empresa_.empleado(QString::fromUtf8(a)));
        m_ = empresa_.tipoTurno(QStringLiteral("M"), {{480, 900}}, QStringLiteral("Mañana"));
        abierto_ = std::make_unique<PrincipalAbierto>(empresa_.ruta());
        abierto_->menu("mnuGenAutoHerr");
        asistente_ = GenTurnos::Instancia();
        ASSERT_NE(asistente_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(asistente_));
    }
    void TearDown() override {
        if (asistente_) asistente_->close();
        abierto_.reset();
        Respuestas::instancia().limpiar();
    }

    EmpresaPrueba empresa_;
    std::vector<int> ids_;
    int m_ = 0;
    std::unique_ptr<PrincipalAbierto> abierto_;
    QPointer<GenTurnos> asistente_;
};
