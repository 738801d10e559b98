#pragma once

#include <vector>

// The rows of the company's Festivos table, read in one query and written by
// id. A row whose Concepto is "G" is a yearly holiday (its day and month count
// every year); any other row is a holiday of its own date.
struct FilaFestivo {
    int id = 0;
    int fecha = 0; // day number
    bool anual = false;
};

class FestivosTabla {
public:
    // Reads every row of the open company, by date.
    void cargar();
    const std::vector<FilaFestivo>& filas() const { return filas_; }
    bool vacia() const { return filas_.empty(); }
    // The rows stored on exactly that date (any kind).
    std::vector<FilaFestivo> filasDe(int fecha) const;
    // Every row whose day and month are the date's, whatever the year and kind.
    std::vector<FilaFestivo> delDiaYMes(int fecha) const;

    // Writes; each reloads the rows. An error is raised to the caller and
    // leaves the table as it was.
    void insertar(int fecha, bool anual);
    void hacerAnual(int id);
    void eliminar(const std::vector<int>& ids);

private:
    std::vector<FilaFestivo> filas_;
};
