#pragma once

#include "generator/EmpleadosPaso2.h"
#include "generator/Generacion.h"
#include "generator/OpcionesGeneracion.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class GeneradorTurnos;
class PasoEmpleados;
class PasoPeriodo;
class PasoResultado;
class PasoTipos;
class QLabel;
class QPushButton;
class QStackedWidget;

// "Kavrelo. Generación automática de cuadrantes": the four steps of the
// automatic generation, one page each, with the state they share for one run
// of the wizard (the remembered options and the choices of step 2 while the
// planner goes back to step 1). The main window stays hidden while it is open.
// Going forward keeps a step as it is; going back drops the later step,
// remembering what the wizard keeps.
class GenTurnos : public QWidget {
    Q_OBJECT
public:
    explicit GenTurnos(QWidget* parent = nullptr);
    ~GenTurnos() override;

    // Opens the wizard (one at a time) and hides the main window.
    static GenTurnos* Abrir();
    static GenTurnos* Instancia();

    int paso() const { return paso_; }
    PasoTipos* paso1() const { return paso1_; }
    PasoEmpleados* paso2() const { return paso2_; }
    PasoPeriodo* paso3() const { return paso3_; }
    PasoResultado* paso4() const { return paso4_; }
    const OpcionesGen& memOpciones() const { return memOpciones_; }
    const Generacion& generacion() const { return generacion_; }
    // The generator of step 3 (none before its first run).
    const GeneradorTurnos* generador() const { return gen_.get(); }
    bool generando() const;

    void Siguiente();
    void Anterior();
    // "Finalizar": writes the accepted schedule after the question.
    void Finalizar();

signals:
    void pasoCambiado(int paso);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostrarPaso(int paso);
    void ejecutar();
    void terminado();
    bool escribir();

    QLabel* lblPaso_;
    QLabel* lblCabecera_;
    QLabel* lblInstr_;
    QStackedWidget* paginas_;
    QPushButton* cmdCancel_;
    QPushButton* cmdAnt_;
    QPushButton* cmdSig_;
    PasoTipos* paso1_ = nullptr;
    PasoEmpleados* paso2_ = nullptr;
    PasoPeriodo* paso3_ = nullptr;
    PasoResultado* paso4_ = nullptr;
    int paso_ = 1;
    OpcionesGen memOpciones_;
    std::optional<EstadoPaso2> recordado_;
    std::vector<TipoGenerado> tipos_;
    int maxPuestos_ = 0;
    std::vector<EmpleadoPaso2> elegidos_;
    std::unique_ptr<GeneradorTurnos> gen_;
    Generacion generacion_;
    QHash<qint64, int> ausencias_;
    bool escribiendo_ = false;
};
