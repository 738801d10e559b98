#pragma once

#include "companyfiles/EsperaLarga.h"
#include "mainwindow/FrmEspera.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTest>
#include <QTimer>

// The wait window of a merge or split, shown for any file size while alive,
// and a planner who clicks its "Detener": once it is offered and its bar has
// reached `desde` percent (through the event loop the running step keeps
// turning; -1: never by itself), or when pulsar() is called.
class PulsarDetener {
public:
    explicit PulsarDetener(int desde)
        : tamanoAnterior_(ManejoFicheros::EsperaLarga::tamanoVisible()) {
        ManejoFicheros::EsperaLarga::ponerTamanoVisible(0);
        reloj_.setInterval(0);
        QObject::connect(&reloj_, &QTimer::timeout, [this, desde] {
            FrmEspera* w = FrmEspera::Instancia();
            if (w && w->ProgressBar1()->value() >= desde && pulsar()) reloj_.stop();
        });
        if (desde >= 0) reloj_.start();
    }
    ~PulsarDetener() { ManejoFicheros::EsperaLarga::ponerTamanoVisible(tamanoAnterior_); }
    PulsarDetener(const PulsarDetener&) = delete;
    PulsarDetener& operator=(const PulsarDetener&) = delete;

    // Clicks the button when the window shows it; true when clicked.
    // From the thread that runs the work, the click is made on the window's
    // thread and waited for.
    bool pulsar() {
        if (QThread::currentThread() != qApp->thread()) {
            bool hecho = false;
            QMetaObject::invokeMethod(qApp, [this, &hecho] { hecho = pulsar(); }, Qt::BlockingQueuedConnection);
            return hecho;
        }
        FrmEspera* w = FrmEspera::Instancia();
        if (!w || !w->CmdDetener()->isVisible() || !w->CmdDetener()->isEnabled()) return false;
        QTest::mouseClick(w->CmdDetener(), Qt::LeftButton);
        ++pulsaciones;
        return true;
    }
    int pulsaciones = 0;

private:
    qint64 tamanoAnterior_;
    QTimer reloj_;
};
