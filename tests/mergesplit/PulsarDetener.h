#pragma once

#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "mainwindow/FrmEspera.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTest>

// The wait window of a merge or split, shown for any file size while alive,
// and a planner who clicks its "Detener": at the work's first look at the
// button once its bar shows `desde` percent (-1: never by itself), or when
// pulsar() is called. A test that sets an interruptor of its own passes the
// stages on to enEtapa().
class PulsarDetener {
public:
    explicit PulsarDetener(int desde)
        : desde_(desde), tamanoAnterior_(ManejoFicheros::EsperaLarga::tamanoVisible()) {
        ManejoFicheros::EsperaLarga::ponerTamanoVisible(0);
        if (desde_ >= 0) ManejoFicheros::ponerInterruptor([this](const QString& e) { enEtapa(e); });
    }
    ~PulsarDetener() {
        if (desde_ >= 0) ManejoFicheros::ponerInterruptor({});
        ManejoFicheros::EsperaLarga::ponerTamanoVisible(tamanoAnterior_);
    }
    PulsarDetener(const PulsarDetener&) = delete;
    PulsarDetener& operator=(const PulsarDetener&) = delete;

    // The work looks at "Detener" (on its own thread): the window's thread
    // shows what the work handed over before, and the planner clicks if the
    // bar is far enough; the work goes on once the click was handled.
    void enEtapa(const QString& etapa) {
        if (desde_ < 0 || etapa != QStringLiteral("detener")) return;
        enVentana([this] {
            FrmEspera* w = FrmEspera::Instancia();
            if (pulsaciones == 0 && w && w->ProgressBar1()->value() >= desde_) pulsar();
        });
    }

    // Clicks the button when the window shows it; true when clicked.
    // From the thread that runs the work, the click is made on the window's
    // thread and waited for.
    bool pulsar() {
        bool hecho = false;
        enVentana([this, &hecho] {
            FrmEspera* w = FrmEspera::Instancia();
            if (!w || !w->CmdDetener()->isVisible() || !w->CmdDetener()->isEnabled()) return;
            QTest::mouseClick(w->CmdDetener(), Qt::LeftButton);
            ++pulsaciones;
            hecho = true;
        });
        return hecho;
    }
    int pulsaciones = 0; // on the window's thread

private:
    template <typename F>
    static void enVentana(F f) {
        if (QThread::currentThread() == qApp->thread()) f();
        else QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
    }

    int desde_;
    qint64 tamanoAnterior_;
};
