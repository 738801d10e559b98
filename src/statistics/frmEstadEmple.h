#pragma once

#include "mainwindow/IVista.h"
#include "printing/IImprimible.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QTimer;
class SelectorPeriodo;
class ctlResumenEmple;

// "Resumen Empleado": the summary of one employee over a period (the summary
// control) beside the list of employees, the employee's photo, a department
// filter and the period selector; the tool bar prints it and writes it as
// text or a workbook. A view of the main window, one instance.
class frmEstadEmple : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmEstadEmple";
    explicit frmEstadEmple(QWidget* parent = nullptr);
    ~frmEstadEmple() override;

    // IVista
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    QWidget* widget() override { return this; }
    bool exportarHoja() override;
    bool exportarTexto() override;
    AmbitoVista ambito() const override;
    void refrescarTodo() override;
    void refrescarCambio(const CambioBloque&) override { refrescarTodo(); }
    // The employee and period of IrStatIndividual, computed once.
    void preajustar(const Preajuste& valores) override;

    // IImprimible
    void imprimir(DestinoImpresion& d) override;
    void ponerNombreCompleto(bool completo) override { prnNombre = completo; }

    int inicio() const;
    int fin() const;
    int idEmple() const;
    QString Dpto() const;
    void setInicio(int dia);
    void setFin(int dia);
    void setIdEmple(int id);
    void setDpto(const QString& dpto);

    // The summary as a text file (UTF-16 with its mark) the user names.
    bool ExportaTexto();
    // The text written: a heading, then the summary's text.
    QString textoExportado() const;
    // The printout on the current print target.
    void ImprimeMe();
    bool prnNombre = false;

    ctlResumenEmple* ctlRes() const { return ctlRes_; }
    QListWidget* ListEmples() const { return lista_; }
    QComboBox* CmbDptos() const { return dptos_; }
    SelectorPeriodo* selector() const { return selector_; }
    QLabel* ImgFoto() const { return foto_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void elegirEmpleado();
    void mostrarFoto(int id);
    SelectorPeriodo* selector_ = nullptr;
    QListWidget* lista_ = nullptr;
    QLabel* foto_ = nullptr;
    QComboBox* dptos_ = nullptr;
    ctlResumenEmple* ctlRes_ = nullptr;
    QTimer* refresco_ = nullptr;
};
