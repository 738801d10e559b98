/*
 * Builds the export of a report list as one string and hands it to the file writer. In readable
 * mode a first pass measures the columns; captions and rows then go through the same field helper,
 * so both get the same widths. texto() lets its errors reach the caller, while
 * ExportListViewToTextFile turns them into a message and a false result.
 */
#include "printing/clsListViewTextExport.h"

#include "core/Globales.h"
#include "core/ManejoFicherosTexto.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <vector>

namespace {

// Leading and trailing spaces removed; tabs are kept.
QString sinEspacios(const QString& s) {
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    // A tab stops the trimming, so empty fields at the end of a tabbed line keep their separators.
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

} // namespace

clsListViewTextExport::clsListViewTextExport() : writeHeader_(glbOpciones.ExportCabeceras) {
    ErrorScope pila("clsListViewTextExport \\ Class_Initialize");
}

QString clsListViewTextExport::texto() const {
    if (!lista_) throw KvError(91, QStringLiteral("clsListViewTextExport"),
                               QStringLiteral("No hay lista que exportar"));
    const ListaInforme& lv = *lista_;
    const int c = lv.columnas();
    const int n = lv.filas();
    std::vector<qsizetype> anchos(static_cast<size_t>(std::max(c, 0)), 0);
    if (readable_) {
        for (int k = 0; k < c; ++k)
            anchos[k] = lv.cabecera(k).size();
        for (int r = 0; r < n; ++r)
            for (int k = 0; k < c; ++k)
                anchos[k] = std::max(anchos[k], lv.texto(r, k).size());
        // The extra 1 keeps a space after the widest text: if the longest has 6 characters the
        // column takes 7, and a text of 5 is followed by 2 spaces.
        for (auto& a : anchos)
            a += 1;
    }
    auto campo = [&](QString& linea, const QString& t, int k) {
        linea += t;
        if (readable_) linea += QString(anchos[k] - t.size(), QLatin1Char(' '));
        else linea += QLatin1Char('\t');
    };
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    // The underline is as long as the header as given, outer spaces included; a header of blanks
    // alone writes no block.
    if (!header_.trimmed().isEmpty())
        out += header_ + crlf + QString(header_.size(), QLatin1Char('=')) + crlf;
    if (writeHeader_) {
        QString linea;
        for (int k = 0; k < c; ++k)
            campo(linea, lv.cabecera(k), k);
        out += sinEspacios(linea) + crlf;
    }
    for (int r = 0; r < n; ++r) {
        QString linea;
        const int celdas = lv.celdas(r);
        // Missing cells are written as empty fields, so short rows keep the same number of columns
        // as the others.
        for (int k = 0; k < c; ++k)
            campo(linea, k < celdas ? lv.texto(r, k) : QString(), k);
        out += sinEspacios(linea) + crlf;
    }
    return out;
}

bool clsListViewTextExport::ExportListViewToTextFile() {
    ErrorScope pila("clsListViewTextExport \\ ExportListViewToTextFile");
    try {
        if (filename_.trimmed().isEmpty())
            throw KvError(75, QStringLiteral("clsListViewTextExport"),
                          QStringLiteral("Error de acceso a la ruta o el archivo"));
        // The text is complete before the writer is called, so a missing list fails without the
        // file being touched.
        ManejoFicheros::WriteUnicodeFile(filename_, texto(), true);
        return true;
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Hubo un error. Compruebe el fichero exportado"), Msg::Exclamation);
        return false;
    }
}
