#pragma once

#include "generator/FilaTipoGen.h"

#include <QDialog>
#include <optional>
#include <vector>

class KVHor;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The checks of the range editor, apart from its window.
namespace EditorTramos {
// A typed row: start and end texts ("hh:mm"; "24:00" only as an end), the
// minutes rounded down to the step; an end not after the start lies on the
// next day. nullopt when a text is not a time.
std::optional<std::pair<int, int>> LeerFila(const QString& inicio, const QString& fin, int redondeo);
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
// or typed as rows of a start and an end. Opens empty; Aceptar hands over the
// whole new set.
class frmIntroTipo : public QDialog {
    Q_OBJECT
public:
    explicit frmIntroTipo(int redondeo, QWidget* parent = nullptr);
    // The accepted ranges (after exec() returned Accepted).
    const FilaTipoGen::Tramos& resultado() const { return resultado_; }
    KVHor* barraDia() const { return dia_; }
    KVHor* barraSiguiente() const { return sig_; }
    // Adds a typed row (the tool bar's "Nuevo tramo").
    void NuevoTramo();
    void Aceptar();
    // The delete picture of row i: a drawn range leaves the bar, a row not
    // yet drawn goes and the row before it takes the focus.
    void EliminarFila(std::size_t i);
    // The typed rows, top to bottom: start box, end box and delete picture
    // (shown while the row is wrong).
    std::size_t numFilas() const { return filas_.size(); }
    QLineEdit* inicioFila(std::size_t i) const { return filas_[i].ini; }
    QLineEdit* finFila(std::size_t i) const { return filas_[i].fin; }
    QToolButton* borrarFila(std::size_t i) const { return filas_[i].borrar; }
    // The time under the mouse on a bar.
    QLabel* tip() const { return tip_; }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    // A row is checked when the focus leaves it (not toward Cancelar, not
    // to another window) and when Enter is pressed in it; a refused row
    // keeps the focus.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Fila {
        QWidget* w;
        QLineEdit* ini;
        QLineEdit* fin;
        QToolButton* borrar;
    };
    void mostrarTip(KVHor* barra, int minuto);
    void reconstruir();
    // Checks row i and draws the rows into the bars; false (the row marked
    // red with its delete picture, a beep) when it is refused.
    bool validarFila(std::size_t i);
    // The row whose start or end box is `w`, or numFilas().
    std::size_t filaDe(const QObject* w) const;
    void dibujar(const FilaTipoGen::Tramos& filas);
    void actualizarTotales();
    void botonesDia();
    bool continuaDiaSig() const;
    FilaTipoGen::Tramos leerBarras() const;

    int redondeo_;
    KVHor* dia_;
    KVHor* sig_;
    QLabel* lblDiaSig_;
    QLabel* total_;
    QLabel* error24_;
    QLabel* ayuda_;
    QPushButton* cmdSig_;
    QPushButton* cmdAnt_;
    QPushButton* cancelar_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    QVBoxLayout* filasLayout_;
    QTimer* parpadeo_;
    std::vector<Fila> filas_;
    bool cargando_ = false;
    FilaTipoGen::Tramos resultado_;
    QLabel* tip_;
};
