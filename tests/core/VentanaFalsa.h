#pragma once

#include "core/VentanaPrincipal.h"

#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

// A stand-in for the main window: a real status bar and progress bar, a list
// of loaded views, and a record of every value bolStatus was given.
class VentanaFalsa : public IVentanaPrincipal {
public:
    VentanaFalsa() {
        auto* capa = new QVBoxLayout(&ventana_);
        capa->addStretch();
        capa->addWidget(barraProgreso_ = new QProgressBar);
        capa->addWidget(barraEstado_ = new QStatusBar);
        barraProgreso_->setRange(0, 100);
        barraProgreso_->hide();
        ventana_.resize(400, 300);
        ventana_.show();
        ponerVentanaPrincipal(this);
    }
    ~VentanaFalsa() override {
        ponerVentanaPrincipal(nullptr);
        for (auto& v : vistas_)
            delete v;
    }

    // Adds a loaded view of that name (closing it deletes it).
    QWidget* abrirVista(const QString& nombre) {
        auto* w = new QWidget;
        w->setObjectName(nombre);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        vistas_ << w;
        return w;
    }

    QWidget* ventana() override { return &ventana_; }
    QStatusBar* StatusBar1() override { return barraEstado_; }
    QProgressBar* ProgressBar1() override { return barraProgreso_; }
    bool bolStatus() const override { return bolStatus_; }
    void setBolStatus(bool v) override {
        bolStatus_ = v;
        historialBolStatus << v;
    }
    QList<QWidget*> formularios() override {
        QList<QWidget*> r;
        for (auto& v : vistas_)
            if (v && v->isVisible()) r << v.data();
        return r;
    }
    QWidget* formularioActivo() override { return nullptr; }
    void PrincipalVacio() override {}

    QList<bool> historialBolStatus;

private:
    QWidget ventana_;
    QStatusBar* barraEstado_;
    QProgressBar* barraProgreso_;
    bool bolStatus_ = false;
    QList<QPointer<QWidget>> vistas_;
};
