#pragma once

#include <QAbstractTableModel>
#include <vector>

// The colours of every shift type as the colours dialog edits them: the type,
// "Auto" (the automatic colour, stored as 0) and a solid colour. Once any row
// was changed, Guardar writes every row, in one transaction.
class ColoresTiposModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { ColTipo, ColAuto, ColColor, NumColumnas };
    struct Fila {
        int idTipoDia = 0;
        QString etiqueta;
        bool automatico = true;
        int color = 0;        // the solid colour shown (the window background reference when none was chosen)
        int guardado = 0;     // the colour stored at load
    };

    explicit ColoresTiposModelo(QObject* parent = nullptr);
    void Cargar();
    const std::vector<Fila>& filas() const { return filas_; }
    bool bolCambios() const { return cambios_; }
    void ponerAuto(int fila, bool automatico);
    void ponerColor(int fila, int color);
    // The value to store for a row: 0 automatic, else its colour.
    static int valor(const Fila& f) { return f.automatico ? 0 : f.color; }
    // After any change writes every row and sets glbModificado; returns how
    // many rows were written (0 when nothing was changed).
    int Guardar();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    std::vector<Fila> filas_;
    bool cambios_ = false;
};
