#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <exception>
#include <memory>

class Database;

// Writes an encrypted copy of a plain company without the engine's export:
// every table and index is read straight from the company's file (while a
// read transaction keeps writers out) and built anew in 1 KB pages, one
// b-tree per thread, bottom-up; the pages are encrypted in the engine's
// format and written in large blocks. The copy holds the same schema and
// rows (tables, indexes, views, triggers, the sequence and statistics
// tables) and the source's header values (user version, application id,
// schema cookie and format, encoding, cache size); the engine and its stock
// client open it with just the passphrase. Like the engine, it leaves the
// page of the engine's lock bytes (1 GiB into the file) empty.
//
// What it does not handle is left to the engine's export: an encrypted
// source or one in WAL mode, an open transaction on the connection, auto
// vacuum, virtual tables, another engine release, a raw-key passphrase.
class ExportacionCifrada {
public:
    // Takes the read transaction on `origen` and maps its file when the copy
    // can be written here. Runs on the connection's thread. `clave` must
    // outlive the object.
    ExportacionCifrada(Database& origen, const QByteArray& clave);
    // Unmaps the file and ends the read transaction (connection's thread).
    ~ExportacionCifrada();
    ExportacionCifrada(const ExportacionCifrada&) = delete;
    ExportacionCifrada& operator=(const ExportacionCifrada&) = delete;

    bool posible() const;
    // Raised by escribir() once `parar` (outliving the object) is set: every
    // thread gives up the tree it builds and nothing is left at the target.
    class Parada : public std::exception {
    public:
        const char* what() const noexcept override { return "parada"; }
    };
    void ponerParada(const std::atomic<bool>* parar);
    // Writes the copy at `destino` (replaced); it is not synced. May run on
    // another thread: the connection is not used. False, with nothing left
    // at `destino`, when the source turns out not to be handled here (or
    // something reached it through the connection meanwhile); a write
    // error raises KvError.
    bool escribir(const QString& destino);
    // 0 to 99 while writing.
    int porcentaje() const;

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};
