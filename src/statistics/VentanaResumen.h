#pragma once

#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"
#include "statistics/ImpresionResumen.h"

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class RellenoDiferido;
class QVBoxLayout;
class ctlResumenEmple;

// What both summaries of one employee share: the summary control beside the
// list of employees and the employee's photo, the department filter, the
// "&Cerrar" button and Escape, the tool bar (print, text export, workbook),
// the printout and the coalesced refresh. Each window adds how the period
// is chosen, the caption and the period's texts.
class VentanaResumen : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    ~VentanaResumen() override;

    // IVista. The exports are the tool bar's only: the main window's export
    // commands do not take a summary.
    QWidget* widget() override { return this; }
    AmbitoVista ambito() const override;
    void refrescarTodo() override;
    // A change of days: the summary is computed again (the employees stay).
    void refrescarCambio(const CambioBloque&) override;

    // IImprimible
    void imprimir(DestinoImpresion& d) override;
    void ponerNombreCompleto(bool completo) override { prnNombre = completo; }

    int inicio() const;
    int fin() const;
    int idEmple() const;
    QString Dpto() const;
    // A different employee or department recomputes; the same does nothing.
    void setIdEmple(int id);
    void setDpto(const QString& dpto);

    // The summary as a text file (UTF-16 with its mark) the user names.
    bool ExportaTexto();
    // The summary as a workbook, a sheet per page of the control.
    bool ExportaExcel();
    // The text written: a heading, then the summary's text.
    QString textoExportado() const;
    // The printout on the current print target.
    void ImprimeMe();
    bool prnNombre = false;

    // The window opens at the size it was designed with.
    QSize sizeHint() const override;

    ctlResumenEmple* ctlRes() const { return ctlRes_; }
    QListWidget* ListEmples() const { return lista_; }
    QComboBox* CmbDptos() const { return dptos_; }
    QLabel* ImgFoto() const { return foto_; }

protected:
    VentanaResumen(const QString& clase, QWidget* parent);
    // The opening size, in twips.
    void ponerTamanoDiseno(QSize twips);
    // The heading of the text export, ending with its blank line.
    virtual QString cabeceraTexto() const = 0;
    // The caption after each computation.
    virtual QString titulo() const = 0;
    // The printout's period line and its layout.
    virtual ImpresionResumen::DatosCabecera datosImpresion() const;
    // Called before the filter or the employee changes (a calendar to close).
    virtual void antesDeElegir() {}
    // The text of the employee chosen in the list.
    QString empleadoElegido() const;
    // " - Dpto= " and the department filter, empty when it takes all.
    QString sufijoDpto() const;

    // The period chooser goes first in this row, the filter is last.
    QHBoxLayout* cabecera() const { return cabecera_; }
    // The column of the summary control: what goes above it.
    QVBoxLayout* columnaResumen() const { return columna_; }

    void closeEvent(QCloseEvent* e) override;

private:
    void rellenarEmpleados();
    void elegirEmpleado();
    void mostrarFoto(int id);
    QListWidget* lista_ = nullptr;
    QLabel* foto_ = nullptr;
    QComboBox* dptos_ = nullptr;
    ctlResumenEmple* ctlRes_ = nullptr;
    RellenoDiferido* refresco_ = nullptr;
    QHBoxLayout* cabecera_ = nullptr;
    QVBoxLayout* columna_ = nullptr;
    QSize diseno_;
};
