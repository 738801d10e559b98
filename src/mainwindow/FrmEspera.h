#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The wait window long operations show while they run: a text and a progress
// bar the caller drives. It stays above every other window and cannot be
// closed by the user. One instance at a time; each load starts from the
// design texts. Its "Detener" button stays hidden until the step offers a
// stop (ManejoFicheros::EsperaLarga::ofrecerDetener).
//
//   FrmEspera* w = FrmEspera::Cargar();
//   w->LblEspere()->setText(...);           // or keep the design text
//   clsProgressBar p; p.setMiProgressBar(w->ProgressBar1());
//   w->Mostrar();                            // shown and drawn before the work
//   ... p.setPorcentaje(n) ...
//   FrmEspera::Descargar();
class FrmEspera : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* TextoDiseno = "Por favor, espere mientras se genera ...";

    // The loaded instance, created (unshown) when none is loaded.
    static FrmEspera* Cargar();
    // The loaded instance, or nullptr.
    static FrmEspera* Instancia();
    // Unloads it (nothing when none is loaded).
    static void Descargar();

    QLabel* LblEspere() const { return lblEspere_; }
    QLabel* Label2() const { return label2_; }
    QProgressBar* ProgressBar1() const { return progreso_; }
    QPushButton* CmdDetener() const { return detener_; }
    // Shows it modeless, centred on its owner, and draws it at once.
    void Mostrar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit FrmEspera(QWidget* parent);
    QLabel* lblEspere_;
    QLabel* label2_;
    QProgressBar* progreso_;
    QPushButton* detener_;
};
