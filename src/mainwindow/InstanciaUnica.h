#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One copy of the program per user: a lock file in the user's runtime folder,
// held for the life of the program.
class InstanciaUnica {
public:
    explicit InstanciaUnica(QString rutaBloqueo = rutaPorDefecto());
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica&) = delete;
    InstanciaUnica& operator=(const InstanciaUnica&) = delete;

    // Takes the lock unless it is held already; false when another copy of the
    // program holds it.
    bool comprobar();
    bool tomada() const;
    const QString& ruta() const { return ruta_; }

    static QString rutaPorDefecto();
    // The refusal a second copy shows before it ends.
    static QString mensajeRechazo();

private:
    QString ruta_;
    std::unique_ptr<QLockFile> lock_;
};

// The lock of this program.
InstanciaUnica& instanciaPrograma();
