#pragma once

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Statement.h"

#include <QLocale>
#include <gtest/gtest.h>

// A small company for the monthly grid, shown from Monday 1 January 2024:
// employees who join, leave and work in different departments; a day, a
// night, a split and an absence type; a dated holiday on the 10th (weekends
// are the weekly rest days); two incidence types; comments and user colours.
class FixtureHorarios : public ::testing::Test {
protected:
    static constexpr int kPrimer = 45292;          // Monday 1 January 2024
    static constexpr int kUltimo = kPrimer + 30;   // Wednesday 31 January
    static constexpr int kFestivo = kPrimer + 9;   // Wednesday 10th, a dated holiday
    static constexpr int kSabado = kPrimer + 5;    // Saturday 6th

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        db = &empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Sala"));
        bea = empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Cocina"));
        cesa = empresa.empleado(QStringLiteral("Cesa"), QStringLiteral("COCINA"), -1, kPrimer);
        entra = empresa.empleado(QStringLiteral("Entra"), {}, kUltimo);
        ido = empresa.empleado(QStringLiteral("Ido"), QStringLiteral("Sala"), -1, kPrimer - 1);
        futuro = empresa.empleado(QStringLiteral("Futuro"), QStringLiteral("Sala"), kUltimo + 1);
        manana = empresa.tipoTurno(QStringLiteral("M"), {{420, 900}}, QStringLiteral("Mañana"));
        noche = empresa.tipoTurno(QStringLiteral("N"), {{1320, 360}}, QStringLiteral("Noche"));
        partido = empresa.tipoTurno(QStringLiteral("PT"), {{600, 840}, {1020, 1260}});
        db->prepare("UPDATE TiposDia SET Color = ? WHERE IdTipoDia = ?").bindAll(0x00FF00, manana).exec();
        db->exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (2, 'Dietas')");
        db->prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, 'Fiesta')").bindAll(kFestivo).exec();

        glbOpciones = TipoOpciones{};
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        BaseDatos::ActualizaVacios();
        glbPrimerDia = kPrimer;
        glbRedondeoMin = 5;
    }

    // The grid window's stored settings as a first start leaves them: rows by
    // nickname, no sort column, every department; colour mode as given.
    static void ajustesDeVentana(int colorModo = 0) {
        glbOrdenHorarios = 4;
        glbColorHorarios = colorModo;
        glbMostrarColumnaOrden = false;
        glbUltimoFiltroDpto = QStringLiteral("TODOS");
    }

    // A day record with comment, colour and incidence values.
    int extra(int emp, int dia, const QString& notas, int color,
              std::initializer_list<std::pair<int, double>> incidencias = {}) {
        Statement s = db->prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas, Color) VALUES (?, ?, ?, ?)");
        s.bind(1, emp).bind(2, dia).bind(3, notas.isEmpty() ? QVariant() : QVariant(notas)).bind(4, color);
        s.exec();
        const int id = db->valor("SELECT max(IdDiaEmple) FROM DiaEmple").toInt();
        for (const auto& [tipo, valor] : incidencias)
            db->prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, ?)")
                .bindAll(id, tipo, valor)
                .exec();
        return id;
    }
    int tipoDe(int emp, int dia) {
        Statement s = db->prepare("SELECT IdTipoDia FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
        s.bindAll(emp, dia);
        return s.step() ? s.getInt(0) : 0;
    }
    double valorDe(int emp, int dia, int tipo) {
        Statement s = db->prepare("SELECT Valor FROM Incidencias JOIN DiaEmple USING (IdDiaEmple)"
                                  " WHERE IdEmpleado = ? AND Dia = ? AND IdIncidencia = ?");
        s.bindAll(emp, dia, tipo);
        return s.step() ? s.getDouble(0) : 0;
    }

    EmpresaPrueba empresa;
    Database* db = nullptr;
    int ana = 0, bea = 0, cesa = 0, entra = 0, ido = 0, futuro = 0;
    int manana = 0, noche = 0, partido = 0;
};
