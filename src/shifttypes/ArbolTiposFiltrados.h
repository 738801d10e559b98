#pragma once

#include <QAbstractItemModel>
#include <QSet>
#include <memory>
#include <set>
#include <vector>

class RellenoDiferido;

// The tree of where one shift type is worked: every employee who works it,
// then "  TODOS", each broken down by year, month and day. Built lazily: the
// top level and the set of days come from two set queries; an employee's
// years, months and days are read (one indexed query) when the node is first
// expanded. After a saved shift only that employee and that day are read
// again, and several saves in a row are merged into one refresh.
class ArbolTiposFiltrados : public QAbstractItemModel {
    Q_OBJECT
public:
    enum class Clase { Empleado, Todos, Anyo, Mes, Dia };
    struct Nodo {
        Clase clase;
        int empleado = 0; // 0 for the branch of all employees
        int anyo = 0;
        int mes = 0;
        int dia = 0; // day number (day nodes)
        Nodo* padre = nullptr;
        std::vector<std::unique_ptr<Nodo>> hijos;
        bool cargado = false;
        bool abierto = false; // expanded in the tree: its open picture
    };
    static constexpr int RolFestivo = Qt::UserRole + 1;

    explicit ArbolTiposFiltrados(QObject* parent = nullptr);
    ~ArbolTiposFiltrados() override;

    // Shows the type (reads the top level and its days).
    void Cargar(int idTipoDia);
    int idTipoDia() const { return tipo_; }
    // Distinct days on which the type is worked.
    int totalDias() const { return int(dias_.size()); }
    bool vacio() const { return empleados_.empty(); }
    const Nodo* nodo(const QModelIndex& i) const;
    // The days of a node (a month: its days; a day: itself).
    QList<int> diasDe(const QModelIndex& i);

    // The tree expanded or collapsed the node: its picture follows.
    void ponerAbierto(const QModelIndex& i, bool abierto);

    // A shift of the employee and day was written: refresh what it touches.
    void Cambiado(int idEmpleado, int dia);
    // Runs the merged refresh now (it otherwise runs from the event loop).
    void AplicarCambios();
    // Queries run since the type was loaded (for the benchmark and tests).
    int consultas() const { return consultas_; }

    QModelIndex index(int fila, int columna, const QModelIndex& padre = {}) const override;
    QModelIndex parent(const QModelIndex& hijo) const override;
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& i, int rol) const override;
    bool hasChildren(const QModelIndex& padre = {}) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

private:
    Nodo* aNodo(const QModelIndex& i) const;
    QModelIndex indiceDe(const Nodo* n) const;
    void leerRaiz();
    static void construirDias(Nodo& raiz, const std::vector<int>& dias);
    std::vector<int> diasEmpleado(int empleado);
    void recargar(Nodo& n);

    int tipo_ = 0;
    std::vector<std::unique_ptr<Nodo>> raiz_;
    std::vector<int> empleados_;
    std::set<int> dias_;
    std::set<std::pair<int, int>> pendientes_;
    RellenoDiferido* aplicar_;
    int consultas_ = 0;
};
