#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: one window beside the program (no owner), reused by every
// help request, showing the program's HTML help pages.
class VentanaAyuda : public QWidget {
    Q_OBJECT
public:
    // Shows the page in the help window, creating the window when there is
    // none; `primerosPasos` gives the window the first-steps style.
    static void mostrar(const QString& pagina, bool primerosPasos);
    // The help window, or nullptr when none is open.
    static VentanaAyuda* actual();

    QString paginaActual() const;
    bool primerosPasos() const { return primerosPasos_; }

private:
    VentanaAyuda();
    void abrir(const QString& pagina, bool primerosPasos);
    void acompanarDialogo();

    QTextBrowser* navegador_;
    bool primerosPasos_ = false;
};
