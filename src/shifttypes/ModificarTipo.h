#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

// What the modify dialog reads and writes of one shift type: its
// abbreviation, name and colour (never its ranges, which make the type).
class ModificarTipo {
public:
    // Reads the type; false when it does not exist.
    bool Cargar(int idTipoDia);
    int idTipoDia() const { return id_; }
    // The type read is still in the company.
    bool Existe() const;
    const QString& abrev() const { return abrev_; }
    const QString& nombre() const { return nombre_; }
    int colorInicial() const { return color_; }
    // The ranges as "07:00 a 15:00", sorted as text.
    const QStringList& tramos() const { return tramos_; }

    // Another type holds this abbreviation / name (compared without regard to
    // case); false for the type's own or an empty text.
    bool AbrevAsignada(const QString& abrev) const;
    bool NombreAsignado(const QString& nombre) const;
    // The first character of an abbreviation that is not A-Z, 0-9 or Ñ.
    static std::optional<QChar> CaracterInvalido(const QString& abrev);

    // Checks and writes (all in one transaction). Returns the message that
    // refuses the change, or an empty text when written or nothing changed.
    // escrito tells whether anything was written.
    QString Aceptar(const QString& abrev, const QString& nombre, int color, bool* escrito = nullptr);

private:
    bool asignado(const char* columna, const QString& texto) const;
    int id_ = 0;
    QString abrev_;
    QString nombre_;
    int color_ = 0;
    QStringList tramos_;
};
