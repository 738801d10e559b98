#pragma once

#include <QString>
#include <deque>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

// A workbook of worksheets kept in memory (cells, formats, widths, borders)
// and written as .xlsx on SaveAs. Rows and columns count from 1. Every text is
// written as a string, never as a formula.
struct FormatoCelda {
    int relleno = 0;      // palette index of the fill (49 band, 48 totals, 15 grey), 0 none
    int rellenoRGB = -1;  // a fill of any colour (0xRRGGBB) when relleno is 0; -1 none
    int colorFuente = 0;  // palette index of the font colour (2 white), 0 automatic
    bool negrita = false;
    int alineacionH = 0;  // -4108 centre, -4131 left, 0 general
    int alineacionV = 0;  // -4108 centre, 0 bottom
    bool bordeIzq = false, bordeSup = false, bordeInf = false, bordeDer = false;
    QString formatoNumero; // e.g. "dd-mmm-yyyy"; empty: general
    bool operator==(const FormatoCelda&) const = default;
    bool operator<(const FormatoCelda& o) const {
        return std::tie(relleno, rellenoRGB, colorFuente, negrita, alineacionH, alineacionV, bordeIzq, bordeSup,
                        bordeInf, bordeDer, formatoNumero) <
               std::tie(o.relleno, o.rellenoRGB, o.colorFuente, o.negrita, o.alineacionH, o.alineacionV,
                        o.bordeIzq, o.bordeSup, o.bordeInf, o.bordeDer, o.formatoNumero);
    }
};

struct CeldaExcel {
    enum Tipo { Vacia, Texto, Numero };
    Tipo tipo = Vacia;
    QString texto;
    double numero = 0; // numbers, and dates and times as day serials
    FormatoCelda formato;
};

struct RangoExcel {
    int fila1 = 1, col1 = 1, fila2 = 1, col2 = 1;
    // "A1", "A2:B5", "$A$1:$C$4".
    static RangoExcel de(const QString& direccion);
    QString Address() const;
};

class HojaExcel {
public:
    QString Name() const { return nombre_; }
    // The name is cleaned of the characters a workbook refuses and cut to 31.
    void setName(const QString& nombre);
    static QString nombreValido(const QString& nombre);

    void setTexto(int fila, int col, const QString& texto);
    void setNumero(int fila, int col, double valor, const QString& formato = {});
    // A text typed by the user's locale: a number, a date, a time, or text.
    void setValor(int fila, int col, const QString& texto);
    const CeldaExcel* celda(int fila, int col) const;
    FormatoCelda& formato(int fila, int col); // creates an empty cell when missing

    // The rectangle from A1's row/column of the first cell used to the last.
    RangoExcel UsedRange() const;
    bool vacia() const { return celdas_.empty(); }
    void setNumberFormat(const RangoExcel& r, const QString& formato);
    void setHorizontalAlignment(const RangoExcel& r, int alineacion);
    void setVerticalAlignment(const RangoExcel& r, int alineacion);
    void setRowHeight(int fila, double puntos);
    void setColumnWidth(int col, double caracteres);
    // The look of every cell of the sheet that has none of its own (all
    // columns), e.g. a grey background behind a framed block.
    void setFormatoHoja(const FormatoCelda& f) { formatoHoja_ = f; hayFormatoHoja_ = true; }
    const FormatoCelda* formatoHoja() const { return hayFormatoHoja_ ? &formatoHoja_ : nullptr; }
    // The sheet in the spreadsheet program's own font instead of the
    // workbook's Tahoma 9 (a sheet of pasted text).
    void setFuenteDelPrograma(bool si) { fuenteDelPrograma_ = si; }
    bool fuenteDelPrograma() const { return fuenteDelPrograma_; }
    // Fits every column to the texts present now (later cells do not widen it).
    void AutoFit();
    void Select(const QString& celda);
    // Cells merged into one (the first cell's value and look over the range).
    void MergeCells(const RangoExcel& r) { combinadas_.push_back(r); }
    const std::vector<RangoExcel>& combinadas() const { return combinadas_; }
    // The rows above fila and the columns left of col stay in view (1, 1: none).
    void FreezePanes(int fila, int col) { panel_ = {fila, col}; }
    std::pair<int, int> panelFijo() const { return panel_; }

    static QString Address(int fila, int col); // "$B$4"
    static QString letras(int col);            // 1 -> "A", 28 -> "AB"

    const std::map<std::pair<int, int>, CeldaExcel>& celdas() const { return celdas_; }
    const std::map<int, double>& anchos() const { return anchos_; }
    const std::map<int, double>& altos() const { return altos_; }
    QString seleccion() const { return seleccion_; }

private:
    QString nombre_ = QStringLiteral("Hoja1");
    std::map<std::pair<int, int>, CeldaExcel> celdas_;
    std::map<int, double> anchos_;
    std::map<int, double> altos_;
    QString seleccion_ = QStringLiteral("A1");
    std::vector<RangoExcel> combinadas_;
    std::pair<int, int> panel_{1, 1};
    FormatoCelda formatoHoja_;
    bool hayFormatoHoja_ = false;
    bool fuenteDelPrograma_ = false;
};

class LibroExcel {
public:
    // The first sheet.
    HojaExcel& hoja() { return hojas_.front(); }
    const HojaExcel& hoja() const { return hojas_.front(); }
    // A new empty sheet after the others (references to sheets stay valid).
    HojaExcel& anadirHoja(const QString& nombre);
    const std::deque<HojaExcel>& hojas() const { return hojas_; }
    // Writes the workbook (font "Tahoma" 9 but on the sheets in the program's
    // own font); raises on failure.
    void SaveAs(const QString& ruta) const;

private:
    void escribir(const QString& ruta) const;
    std::deque<HojaExcel> hojas_{1};
};
