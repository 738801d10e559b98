#pragma once

#include "generator/FilaTipoGen.h"
#include "generator/ValidacionTipos.h"

#include <QWidget>
#include <vector>

class FilaTipoTurno;
class QScrollArea;
class QVBoxLayout;
struct TipoParaGenerador;

// Step 1 of the wizard: the list of shift types the generator is to staff.
// Rows are new types (their ranges drawn in the range editor) or locked
// copies of company types; "Siguiente" checks them (ValidacionTipos) and
// builds the generator's types.
class PasoTipos : public QWidget {
    Q_OBJECT
public:
    explicit PasoTipos(QWidget* parent = nullptr);

    int numFilas() const { return int(filas_.size()); }
    FilaTipoTurno* fila(int i) const { return filas_[std::size_t(i)]; }
    // The selected row (the one that last got the focus), -1 when none.
    int seleccionada() const;

    void NuevoTipo();
    // "Nuevo": a row, then the range editor for it.
    void Nuevo();
    // "Buscar": the company's types chosen in the shift-type chooser.
    void Buscar();
    void FillTipExist(const std::vector<TipoParaGenerador>& tipos);
    // The ranges the editor gives replace the selected row's; ranges of a
    // company type make the row a locked copy of it.
    void modificaTramoActual(const FilaTipoGen::Tramos& tramos);
    void Elimina(int i);
    void Sube(int i);
    void Baja(int i);
    void RestFore();
    // "Siguiente": true when the rows are valid; then tipos() and
    // maxPuestos() hold what was built.
    bool Siguiente();
    const std::vector<TipoGenerado>& tipos() const { return tipos_; }
    int maxPuestos() const { return maxPuestos_; }

private:
    std::vector<FilaTipoGen> leerFilas() const;
    void ponerFilas(const std::vector<FilaTipoGen>& filas);
    void seleccionar(FilaTipoTurno* f);
    void abrirEditor();
    void colocar();

    QScrollArea* scroll_;
    QWidget* lienzo_;
    QVBoxLayout* lista_;
    std::vector<FilaTipoTurno*> filas_;
    std::vector<TipoGenerado> tipos_;
    int maxPuestos_ = 0;
};
