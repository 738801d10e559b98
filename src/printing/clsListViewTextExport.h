#pragma once

#include "printing/ListaInforme.h"

#include <QString>

// Writes what a report list shows to a text file: UTF-16 LE with the mark
// FF FE, every line ended by CR LF; fields each followed by a TAB, or
// (Readable) padded with spaces to the column's width (its longest text + 1)
// with the trailing spaces of each line removed; an optional title block
// (Header underlined with "=") and column-header line (WriteHeader).
// The file is written through a temporary file renamed over it, so a failure
// leaves the old file whole.
class clsListViewTextExport {
public:
    clsListViewTextExport(); // WriteHeader starts as the option ExportCabeceras

    void setListView(const ListaInforme* lista) { lista_ = lista; }
    QString Filename() const { return filename_; }
    void setFilename(const QString& f) { filename_ = f; }
    QString Header() const { return header_; }
    void setHeader(const QString& h) { header_ = h; }
    bool WriteHeader() const { return writeHeader_; }
    void setWriteHeader(bool b) { writeHeader_ = b; }
    bool Readable() const { return readable_; }
    void setReadable(bool b) { readable_ = b; }

    // The whole text as it is written (without the byte-order mark).
    QString texto() const;
    // Writes the file; false after showing "Hubo un error. Compruebe el fichero exportado".
    bool ExportListViewToTextFile();

private:
    const ListaInforme* lista_ = nullptr;
    QString filename_;
    QString header_;
    bool writeHeader_;
    bool readable_ = false;
};
