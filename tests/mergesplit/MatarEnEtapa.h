#pragma once

#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosCopias.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QThread>

#include <QString>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs `orden` (a menu command) in a child process that is killed outright
// when it reaches the `vez`-th stop of the stage `etapa` of the file steps;
// true when the child died there. Whatever it wrote stays as a kill leaves it.
// With `etapa` "avance" the child dies instead when the wait window's bar
// (shown for any file size) first reaches `vez` percent: in the middle of
// the work, its transaction open (seen at the work's next look at its stop).
inline bool matarEnEtapa(const std::function<void()>& orden, const QString& etapa, int vez) {
    const pid_t hijo = ::fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        int n = 0;
        ManejoFicheros::ponerInterruptor([&n, etapa, vez](const QString& e) {
            if (e == etapa && ++n == vez) ::raise(SIGKILL);
            // The work looks at its stop from its own thread: the window's
            // thread shows what it handed over before, the bar included,
            // and the work goes on after.
            if (e == QStringLiteral("detener") && etapa == QStringLiteral("avance") &&
                QThread::currentThread() != qApp->thread())
                QMetaObject::invokeMethod(qApp, [] {}, Qt::BlockingQueuedConnection);
        });
        QProgressBar barra;
        if (etapa == QStringLiteral("avance")) {
            ManejoFicheros::EsperaLarga::ponerTamanoVisible(0);
            QObject::connect(&barra, &QProgressBar::valueChanged, [vez](int v) {
                if (v >= vez) ::raise(SIGKILL);
            });
            BaseDatos::ponerVentanaEspera({[&barra](const QString&) { return &barra; }, [] {}});
        }
        orden();
        ::_exit(0);
    }
    int estado = 0;
    if (::waitpid(hijo, &estado, 0) != hijo) return false;
    return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}
