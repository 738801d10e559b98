#pragma once

#include "platform/Database.h"

#include <QString>
#include <atomic>

// BEGIN IMMEDIATE ... COMMIT; rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!hecho_ && db_.enTransaccion()) {
            try {
                db_.exec("ROLLBACK");
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        db_.exec("COMMIT");
        hecho_ = true;
    }

private:
    Database& db_;
    bool hecho_ = false;
};

// A savepoint: a transaction of its own when none is open, a nested one inside
// a caller's transaction. Rolls back to where it started unless released.
class Savepoint {
public:
    explicit Savepoint(Database& db) : db_(db), nombre_(nuevoNombre()) {
        db_.exec(QStringLiteral("SAVEPOINT ") + nombre_);
    }
    ~Savepoint() {
        // A statement cut short inside a transaction takes the whole of it
        // back: nothing is left to roll back to.
        if (!hecho_ && db_.enTransaccion()) {
            try {
                db_.exec(QStringLiteral("ROLLBACK TO ") + nombre_);
                db_.exec(QStringLiteral("RELEASE ") + nombre_);
            } catch (...) {
            }
        }
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void commit() {
        db_.exec(QStringLiteral("RELEASE ") + nombre_);
        hecho_ = true;
    }

private:
    static QString nuevoNombre() {
        static std::atomic<int> n{0};
        return QStringLiteral("sp%1").arg(++n);
    }
    Database& db_;
    QString nombre_;
    bool hecho_ = false;
};
