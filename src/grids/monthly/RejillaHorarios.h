#pragma once

#include "grids/monthly/AnchosHorarios.h"
#include "grids/monthly/BotonDerecho.h"
#include "platform/SinBusqueda.h"

#include <QTableView>
#include <functional>

class CabeceraDias;
class CabeceraNombres;
class ModeloHorarios;
class QLineEdit;

// The monthly grid's table: day cells that scroll under fixed day headers and
// fixed employee names, the cell editor laid over the current cell, the right
// button that picks a cell up to drag it, and the pop-up menu.
class RejillaHorarios : public SinBusqueda<QTableView> {
    Q_OBJECT
public:
    explicit RejillaHorarios(QWidget* parent = nullptr);

    ModeloHorarios* modelo() const { return modelo_; }
    CabeceraDias* cabeceraDias() const { return dias_; }
    CabeceraNombres* cabeceraNombres() const { return nombres_; }

    int pixeles(int twips) const;
    // Column widths in twips (names, sort value, days) and the sort header.
    void ponerAnchos(const Horario::Anchos& twips, const QString& cabeceraOrden);
    const QString& cabeceraOrden() const { return cabeceraOrden_; }

    // The current cell (-1 when none) and the selected block.
    int filaActual() const;
    int diaActual() const;
    struct Bloque {
        int fila1 = -1, fila2 = -1, dia1 = -1, dia2 = -1;
        bool unaCelda() const { return fila1 == fila2 && dia1 == dia2; }
        bool valido() const { return fila1 >= 0; }
    };
    Bloque bloque() const;
    void situar(int fila, int dia);
    void seleccionarBloque(const Bloque& b);

    // The cell editor: opened over the current cell by a typed character,
    // committed by Enter, an arrow key or leaving it, cancelled by Esc.
    QLineEdit* editor() const { return editor_; }
    bool editando() const;
    void abrirEditor(const QString& primerCaracter);
    // Commits (or cancels) the open editor; does nothing when it is closed.
    // False when the editor stays open: its text could not be written.
    bool cerrarEditor(bool cancelar, bool recortar = false);
    // Writes what the editor holds; true to keep the editor open with it.
    using Confirmador = std::function<bool(int fila, int dia, const QString& texto, bool cancelar)>;
    void ponerConfirmador(Confirmador c) { confirmador_ = std::move(c); }
    // True for the characters that open the editor.
    static bool abreEditor(QChar c);

    static constexpr const char* kTipoMime = "application/x-kavrelo-celda-horarios";

signals:
    void celdaCambiada(int fila, int dia);
    void seleccionCambiada();
    void editarCelda();
    void fichaEmpleado(int fila);
    void ordenInvertido();
    void menuContextual(const QPoint& global);
    void recogida(int fila, int dia, bool mover);
    void soltadoEn(int fila, int dia);
    void soltadoFestivo(const QString& control);
    void desplazada();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& previo) override;
    void selectionChanged(const QItemSelection& sel, const QItemSelection& desel) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The keyboard went to a control outside this grid's window (a click on another view).
    bool focoEnOtraVentana() const;
    void pintarEsquina(QWidget* esquina);
    bool enCabeceraOrden(const QPoint& p, const QWidget* esquina) const;
    void moverActual(int dFila, int dDia);
    // Shift and an arrow grow or shrink the block from its anchor; the
    // current cell stays the block's top left corner.
    bool extenderBloque(int tecla);
    // Makes the top left corner of a block of several cells the current cell;
    // true when it moved the current cell.
    bool actualAEsquina();

    ModeloHorarios* modelo_;
    CabeceraDias* dias_;
    CabeceraNombres* nombres_;
    QWidget* esquina_ = nullptr;
    QLineEdit* editor_;
    int filaEditor_ = -1;
    int diaEditor_ = -1;
    bool cerrando_ = false;
    Confirmador confirmador_;
    QString cabeceraOrden_;
    BotonDerecho derecho_;
    QPoint ancla_{-1, -1}, extremo_{-1, -1}; // (day, row) of the block Shift and the arrows grow
};
