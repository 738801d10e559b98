#pragma once

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Statement.h"

#include <QLocale>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

// A fresh company open as the shared connection, Spanish dates, the default
// options (rest days Saturday and Sunday) and a log of the test's own; the
// holiday tables are emptied afterwards.
class FixtureFestivos : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        log = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log");
        glbErrores.setDestination(log);
        empresa.emplace();
        empresa->abrirComoConexion();
        glbOpciones = TipoOpciones();
        glbModificado = false;
    }
    void TearDown() override {
        empresa.reset();
        glbFestivos.clear();
        for (auto& m : glbFestivosGlb)
            m.clear();
        Fechas::VaciarCachesFestivos();
        QLocale::setDefault(QLocale::c());
    }
    // Stores a holiday row.
    void festivo(int fecha, const QVariant& concepto = {}) {
        glbConexion.prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, ?)")
            .bindAll(fecha, concepto)
            .exec();
    }
    std::optional<EmpresaPrueba> empresa;
    QString log;
};
