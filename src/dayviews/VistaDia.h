#pragma once

#include "dayviews/FilasDia.h"
#include "dayviews/LienzoDia.h"
#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>

class EscalaHoras;
struct ImpresionDia;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QScrollBar;
class RellenoDiferido;
class QToolButton;
class SelectorDia;

// What the two day views share: the day chooser, the canvas of rows with its
// hour scale and scroll bar, the staffing warning, the print button and the
// deferred refresh: requests wait 50 ms, and any number of them makes one
// fill. While a day shows more than 60 records the
// window keeps its width.
class VistaDia : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    ~VistaDia() override;

    // IVista
    QWidget* widget() override { return this; }
    AmbitoVista ambito() const override;
    // The calendar export: the employees of the rows, top to bottom, on the day shown.
    std::optional<DatosCalendario> datosCalendario() const override;
    void refrescarTodo() override { pedirRelleno(); }
    void refrescarCambio(const CambioBloque&) override { pedirRelleno(); }
    // The width message belongs to this window: it goes when another is active.
    void desactivada() override;

    // IImprimible: the canvas as laid out, with the view's own header lines
    // and closing block.
    void imprimir(DestinoImpresion& d) override;
    void ponerNombreCompleto(bool completo) override { prnNombre = completo; }
    bool prnNombre = false;

    // A refresh asked for and not yet served.
    bool bolModificado() const;
    void pedirRelleno();
    // Reads the day and shows it now (the deferred fill's work).
    void Rellenar();

    int dia() const;
    SelectorDia* selector() const { return selector_; }
    LienzoDia* lienzo() const { return lienzo_; }
    EscalaHoras* escala() const { return escala_; }
    QScrollBar* VScroll1() const { return scroll_; }
    QLabel* LblPuestosDiarios() const { return puestos_; }
    const ContenidoDia& contenido() const { return c_; }
    bool anchoFijo() const { return c_.anchoFijo; }
    // The opening size: 9600 x 6400 twips, less in a small main window.
    QSize sizeHint() const override { return tamano_; }

protected:
    VistaDia(const char* clase, const QString& titulo, const EstiloLienzo& estilo, QWidget* parent);
    // The content of a day (the view's own queries).
    virtual ContenidoDia cargar(int dia) = 0;
    virtual QString titulo(int dia) const = 0;
    // How the view prints.
    virtual ImpresionDia impresion() = 0;
    // After a fill: what the view shows besides the rows.
    virtual void mostrado() {}
    // The status text while the width is locked.
    virtual QString textoAnchoFijo() const {
        return QStringLiteral("No es posible cambiar la anchura de este formulario.");
    }

    // The bar over the rows, where a view adds its own choosers.
    QHBoxLayout* barraSuperior() const { return barra_; }
    // The scale, canvas and scroll bar, for the view to place.
    QWidget* panelFilas() const { return panel_; }
    QBoxLayout* cuerpo() const { return cuerpo_; }
    void cerrarVista();

    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void ajustarScroll();
    ContenidoDia c_;
    SelectorDia* selector_ = nullptr;
    LienzoDia* lienzo_ = nullptr;
    EscalaHoras* escala_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QLabel* puestos_ = nullptr;
    QWidget* panel_ = nullptr;
    QHBoxLayout* barra_ = nullptr;
    QBoxLayout* cuerpo_ = nullptr;
    RellenoDiferido* relleno_ = nullptr;
    QSize tamano_;
    int anchoPrevio_ = 0;
    bool redimensionado_ = false;
    bool restaurando_ = false;
};
