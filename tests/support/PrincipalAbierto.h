#pragma once

// The real main window, shown, with a company file opened through the
// program's own open sequence (the last company of the settings), as the
// program starts. Header only: the test programs that include it link the
// main window's library.

#include "EntornoPrueba.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "core/Varios.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/SecuenciaApertura.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class PrincipalAbierto {
public:
    explicit PrincipalAbierto(const QString& rutaEmpresa) {
        registrarArchivosEmpresa();
        glbLineaComandos.clear();
        glbRutaEmpresa.clear();
        glbNombreEmpresa.clear();
        glbRecuperando = false;
        glbOpciones = TipoOpciones{};
        glbImportarEmpleados = false;
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), rutaEmpresa);
        principal_ = std::make_unique<Principal>();
        SecuenciaApertura::Enlaces enlaces = SecuenciaApertura::enlacesPorDefecto();
        enlaces.instanciaUnica = [] { return true; };
        enlaces.dlgNueva = [] {};
        enlaces.abrirFichaEmpleados = [] {};
        enlaces.abreFrmInicio = [] {};
        enlaces.hayImpresora = [] { return true; };
        SecuenciaApertura s(*principal_, enlaces);
        resultado_ = s.MDIForm_Load();
        principal_->show();
        principal_->activateWindow();
        (void)QTest::qWaitForWindowActive(principal_.get(), 2000);
        QApplication::processEvents();
    }
    ~PrincipalAbierto() {
        RegistroVistas::instancia().vaciar();
        principal_->PrincipalVacio();
        principal_.reset();
    }
    PrincipalAbierto(const PrincipalAbierto&) = delete;
    PrincipalAbierto& operator=(const PrincipalAbierto&) = delete;

    Principal& principal() { return *principal_; }
    SecuenciaApertura::Resultado resultado() const { return resultado_; }

    // Runs a menu command; a modal dialog it opens is handed to `dialogo`
    // once it shows.
    void menu(const char* comando, const std::function<void(QWidget*)>& dialogo = {}) {
        if (dialogo)
            QTimer::singleShot(0, [dialogo] {
                if (QWidget* d = QApplication::activeModalWidget()) dialogo(d);
            });
        principal_->ejecutarComando(QLatin1String(comando));
        QApplication::processEvents();
    }
    // Runs a menu command whose modal dialog is answered by clicking its
    // buttons of those names, in order.
    void menuConBotones(const char* comando, const QStringList& botones) {
        menu(comando, [botones](QWidget* d) {
            for (const QString& b : botones) {
                auto* boton = d->findChild<QAbstractButton*>(b);
                if (!boton) {
                    ADD_FAILURE() << "no button " << b.toStdString();
                    d->close();
                    return;
                }
                boton->click();
            }
        });
    }
    // The statistics panel with a kind of statistics and a period kind, then
    // the view it opens.
    QWidget* panelEstadisticas(const char* opcion, bool intervalo, const char* clase) {
        menuConBotones("mnuEstadisticasM", {QLatin1String(opcion),
                                            QLatin1String(intervalo ? "optIntervalo" : "optAnual"),
                                            QStringLiteral("cmdOK")});
        return vista(clase);
    }
    // The open view of a class, or null.
    static QWidget* vista(const char* clase) {
        IVista* v = RegistroVistas::instancia().buscar(QLatin1String(clase));
        return v ? v->widget() : nullptr;
    }

    // A click on the header of the column with that title.
    static void clicCabecera(QTableView* lista, const QString& titulo) {
        QHeaderView* h = lista->horizontalHeader();
        for (int c = 0; c < lista->model()->columnCount(); ++c) {
            if (lista->model()->headerData(c, Qt::Horizontal).toString() != titulo) continue;
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
            return;
        }
        ADD_FAILURE() << "no column " << titulo.toStdString();
    }

private:
    std::unique_ptr<Principal> principal_;
    SecuenciaApertura::Resultado resultado_{};
};
