#pragma once

#include "mainwindow/IVista.h"
#include "mergesplit/InformeTexto.h"
#include "printing/IImprimible.h"

#include <QWidget>
#include <array>

class QLabel;
class QTextBrowser;
class QToolBar;

// The report of a merge or a split, a child window of the main window: the
// title, the section labels on the left (a merge only) and the rich text of
// the section chosen. Printing, the export to a text file and the copy take
// the plain text of the whole report.
class frmInformeFusion : public QWidget, public IVista, public IImprimible {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmInformeFusion";
    enum class Modo { Fusion, Division };

    explicit frmInformeFusion(QWidget* parent = nullptr);
    ~frmInformeFusion() override;

    // Shows a report in the open report window or in a new one; the window
    // it is shown in (nullptr when it cannot be opened).
    static frmInformeFusion* Mostrar(Modo modo, const SeccionesInforme& secciones);

    void cargar(Modo modo, const SeccionesInforme& secciones);
    // Section 0 summary, 1 employees, 2 shift types, 3 shifts.
    void verSeccion(int indice);
    int seccion() const { return seccion_; }
    // The plain text of the whole report: the sections' texts, two line
    // breaks between consecutive ones.
    QString texto() const;
    // Asks for a text file and writes the report into it; false when cancelled.
    bool exportarInforme();
    // The selected text of the section shown, else the whole report.
    void copiar();
    // Opens the print dialog for the report (the main window's print command).
    void imprimirInforme();

    // IVista
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    QWidget* widget() override { return this; }
    bool exportarTexto() override {
        exportarInforme();
        return true;
    }

    // IImprimible: every page starts with its number, the open company's name
    // and the title; the section headings print in bold. No footer note.
    void imprimir(DestinoImpresion& d) override;
    bool llevaNota() const override { return false; }

    QSize sizeHint() const override { return {600, 467}; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void colocar();
    Modo modo_ = Modo::Fusion;
    std::array<QString, 4> secciones_;
    int seccion_ = 0;
    QToolBar* barra_;
    QLabel* titulo_;
    std::array<QLabel*, 4> etiquetas_{};
    QTextBrowser* rtb_;
};
