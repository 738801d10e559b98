#pragma once

#include <QString>
#include <QStringList>

class Database;

// Indexes put aside while rows arrive in bulk and built once at the end, in
// order, instead of taking each row at a random place. Indexes still aside
// when this object goes are left to the transaction that dropped them (a
// rollback brings them back).
class IndicesAparte {
public:
    explicit IndicesAparte(Database& db) : db_(db) {}
    IndicesAparte(const IndicesAparte&) = delete;
    IndicesAparte& operator=(const IndicesAparte&) = delete;

    // Drops the index of the main file with that name, if there is one.
    void apartar(const QString& nombre);
    // Drops every index of the main file on one of those tables (all when
    // the list is empty).
    void apartarDeTablas(const QStringList& tablas);
    // Builds the indexes put aside again, from their own definitions, with
    // the statistics they had.
    void construir();
    bool vacio() const { return definiciones_.isEmpty(); }

private:
    struct Estadistica {
        QString tabla, indice, valor;
    };
    void soltar(const QString& nombre, const QString& sql);
    Database& db_;
    QStringList definiciones_;
    // The engine's statistics of the indexes put aside (dropping an index
    // drops them), given back once the indexes are built.
    QList<Estadistica> estadisticas_;
};
