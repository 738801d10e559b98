#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <deque>
#include <map>
#include <vector>

class RellenoDiferido;

// The shifts of one type that a node of the shifts-by-type tree selects: the
// employee's nickname, the day (red on holidays) and the day's comment.
//
// Rows are made as the view asks for them. Filling counts the rows and reads
// nothing else; the rows on screen are read in blocks through the day index,
// and every block read leaves a mark (the day it starts from and how many rows
// of that day come before it) from which the next block is read directly. A
// type worked 900,000 times is therefore shown at the cost of one count.
// The date order (either way) pages like that; the nickname and comment orders
// read the employee and day of every row once and sort them in memory.
class ListaTiposFiltrados : public QAbstractTableModel {
    Q_OBJECT
public:
    // What the list shows: one type, one employee or all (0), a span of days.
    struct Filtro {
        int tipo = 0;
        int empleado = 0;
        int desde = 0;
        int hasta = 0;
        bool conPeriodo = false; // false: every day
    };
    enum class Orden { Fecha, Empleado, Comentarios };
    static constexpr int ColEmpleado = 0;
    static constexpr int ColFecha = 1;
    static constexpr int ColComentarios = 2;
    static constexpr int RolDia = Qt::UserRole + 1;
    static constexpr int RolEmpleado = Qt::UserRole + 2;
    static constexpr int RolFestivo = Qt::UserRole + 3;

    explicit ListaTiposFiltrados(QObject* parent = nullptr);

    void Rellenar(const Filtro& f);
    void Vaciar();
    // The order stays in force for the next fillings.
    void Ordenar(Orden orden, Qt::SortOrder direccion);
    Orden orden() const { return orden_; }
    Qt::SortOrder direccion() const { return direccion_; }

    int empleado(int fila) const;
    int dia(int fila) const;
    // Blocks read from the company file since the last filling.
    int bloquesLeidos() const { return bloquesLeidos_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    struct Fila {
        int empleado = 0;
        int dia = 0;
        QString notas;
    };
    // Row `fila` is row number `salto` (from 0) of those from day `dia` on,
    // in the order shown.
    struct Marca {
        int dia = 0;
        int salto = 0;
    };
    static constexpr int TamBloque = 256;
    static constexpr std::size_t BloquesGuardados = 64;

    struct Clave {
        int empleado = 0;
        int dia = 0;
    };
    static qint64 llave(int empleado, int dia) { return (qint64(empleado) << 32) | quint32(dia); }

    bool enMemoria() const { return orden_ != Orden::Fecha; }
    // The row, read on demand; nullptr past the end or when it cannot be read.
    const Fila* fila(int f) const;
    const std::vector<Fila>& bloque(int b) const;
    std::vector<Fila> leerBloque(int b) const;
    void contar();
    void leerTodas();

    Filtro filtro_;
    bool lleno_ = false;
    int total_ = 0;
    Orden orden_ = Orden::Fecha;
    Qt::SortOrder direccion_ = Qt::AscendingOrder;
    QHash<int, QString> apodos_;
    // Date order: blocks read (the last used few) and the marks left.
    mutable QHash<int, std::vector<Fila>> bloques_;
    mutable std::deque<int> usados_;
    mutable std::map<int, Marca> marcas_;
    mutable int bloquesLeidos_ = 0;
    // Nickname and comment orders: every row, sorted, and the comments there are.
    std::vector<Clave> todas_;
    QHash<qint64, QString> notas_;
    mutable Fila actual_;
    RellenoDiferido* redibujo_;
};
