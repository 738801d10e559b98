#pragma once

#include "generator/FilaTipoGen.h"

#include <QDialog>
#include <optional>
#include <utility>

class KVHor;
class KVmaskHor;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;
class clsMaskHor;
class clsMasksHors;

// The checks of the range editor, apart from its window.
namespace EditorTramos {
// Ranges may touch but not overlap, and one that passes midnight must be the
// one that starts latest.
bool Compatibles(const FilaTipoGen::Tramos& filas);
// The result of the two bars: the day's ranges, the one ending at 24:00
// joined to the next day's first range when that starts at 00:00.
FilaTipoGen::Tramos Unir(const FilaTipoGen::Tramos& dia, const FilaTipoGen::Tramos& siguiente);
// The time tip of a minute of the bar: rounded down to the step, 24:00 at
// the end of the day.
QString TextoTip(int minuto, int redondeo);
} // namespace EditorTramos

// "Introducir Tipo de Turno": the ranges of one shift type drawn with the
// mouse on a day bar (and, for a range past midnight, on the next day's bar)
// or typed as range rows of a start and an end, checked and rounded as every
// typed range of the program. Opens empty; Aceptar hands over the whole new
// set. The rounding step is the program's.
class frmIntroTipo : public QDialog {
    Q_OBJECT
public:
    explicit frmIntroTipo(QWidget* parent = nullptr);
    ~frmIntroTipo() override;
    // The accepted ranges (after exec() returned Accepted).
    const FilaTipoGen::Tramos& resultado() const { return resultado_; }
    KVHor* barraDia() const { return dia_; }
    KVHor* barraSiguiente() const { return sig_; }
    // The tool bar's "Nuevo tramo": an empty row after the others, focused.
    void NuevoTramo();
    void Aceptar();
    // The rows, top to bottom.
    std::size_t numFilas() const;
    KVmaskHor* fila(std::size_t i) const;
    QLineEdit* inicioFila(std::size_t i) const;
    QLineEdit* finFila(std::size_t i) const;
    // The delete picture, shown while the row holds an incorrect range.
    QToolButton* borrarFila(std::size_t i) const;
    // The time under the mouse on a bar.
    QLabel* tip() const { return tip_; }
    // "Total:", the total and "hs", and the over-24-hours warning.
    QLabel* total() const { return total_; }
    QLabel* etiquetaTotal() const { return lblTotal_; }
    QLabel* etiquetaHs() const { return lblHs_; }
    QLabel* error24() const { return error24_; }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    // A press on a bar first checks the row being edited; a refused row
    // keeps the focus and nothing is drawn.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The rows again from the bars: row i for range i of the day bar, the
    // range past midnight on the last one; rows typed but never accepted
    // (but `quitar`) stay after them. Then one row takes the focus: the
    // last one when the next day changed, row `indice` (0 below 0) else.
    void RefrescaMasksDesdeKVHor(int indice, bool diaSig, const KVmaskHor* quitar = nullptr);
    KVmaskHor* crearFila();
    void alValidar(clsMaskHor* m, bool& cancel);
    void validarFila(clsMaskHor* m, bool& cancel);
    // The row's range against the other rows' accepted ranges.
    bool ValidaTramos(const KVmaskHor* m) const;
    void marcar(KVmaskHor* m, bool incorrecto);
    // The accepted ranges of the rows into the bars.
    void IntentaDibujar();
    void EliminarFila(clsMaskHor* m);
    void Eliminar();
    // The row's range on the day bar, or -1 when it is not drawn.
    int indiceEnBarra(const KVmaskHor* m) const;
    // The row that stands for range i of the day bar, or -1.
    int filaDeTramo(int i) const;
    void enfocar(int fila);
    void mostrarTip(KVHor* barra, int minuto);
    bool ContinuaDiaSig() const;
    int UltimoTramo() const;
    void BotonesCambioDia();
    void ActualizaTotales();
    void RedimensionaForm();
    void pintarTotal(bool rojo);
    FilaTipoGen::Tramos leerBarras() const;

    clsMasksHors* objMasks_;
    bool bolCambio_ = false;
    int altoInicial_ = 0; // the first height, in pixels
    bool cargando_ = false;
    KVHor* dia_;
    KVHor* sig_;
    QLabel* lblDiaSig_;
    QLabel* lblTotal_;
    QLabel* total_;
    QLabel* lblHs_;
    QLabel* error24_;
    QLabel* ayuda_;
    QPushButton* cmdSig_;
    QPushButton* cmdAnt_;
    QPushButton* cancelar_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    QVBoxLayout* filasLayout_;
    QTimer* parpadeo_;
    FilaTipoGen::Tramos resultado_;
    QLabel* tip_;
};
