#pragma once

#include "printing/IImprimible.h"

#include <QDialog>

class QPlainTextEdit;

// The report of a merge or a split: shown, printed (or previewed) through the
// general print dialog, exported as text and copied.
class frmInformeFusion : public QDialog, public IImprimible {
    Q_OBJECT
public:
    // `tituloImpreso` heads every printed page.
    frmInformeFusion(const QString& titulo, const QString& tituloImpreso, const QString& texto, int contextoAyuda,
                     QWidget* parent = nullptr);
    QString texto() const;
    // Asks for a text file and writes the report into it; false when cancelled.
    bool exportarInforme();
    void copiar();
    // Opens the print dialog for the report.
    void imprimirInforme();

    // IImprimible: every page starts with its number, the open company's name
    // and the title; the section headings print in bold. No footer note.
    void imprimir(DestinoImpresion& d) override;
    bool llevaNota() const override { return false; }

private:
    QPlainTextEdit* txt_;
    QString tituloImpreso_;
};
