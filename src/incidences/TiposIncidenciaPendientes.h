#pragma once

#include <QString>
#include <vector>

class Database;

// The incidence types as the types window edits them: additions, renames and
// deletions are kept here and reach the company file together, in one
// transaction, when the planner accepts. Names are unique without regard to
// letter case or accents.
class TiposIncidenciaPendientes {
public:
    struct Tipo {
        int id = 0;       // IdIncidencia; 0 for a type added here
        QString nombre;   // the name as it stands now
        QString original; // the stored name (types read from the file)
        bool borrado = false;
    };
    enum class Resultado { Hecho, NombreExiste, NoEncontrado, SinCambio };

    // Reads the stored types in ascending id order.
    void cargar(Database& db);

    // The types not deleted, in order: stored ones by id, then the added ones
    // in the order they were added.
    std::vector<Tipo> visibles() const;
    bool vacio() const { return visibles().empty(); }
    // True when a type not deleted has this name (no case, no accents).
    bool existeNombre(const QString& nombre, int salvoId = -1) const;

    // A new type (the name trimmed). NombreExiste when another type has it.
    Resultado anyadir(const QString& nombre);
    // A new name for a stored type. A name that differs only in letter case
    // changes nothing (SinCambio); another type's name is NombreExiste.
    Resultado renombrar(int id, const QString& nombre);
    // Marks a stored type deleted; its values go with it on saving.
    Resultado borrar(int id);
    bool hayCambios() const;

    // Writes every change in one transaction: deletions, then renames, then
    // additions; the new ids are learnt. A failure rolls everything back,
    // leaves the pending changes as they were and is raised (duplicate names
    // as error 3022).
    void guardar(Database& db);

private:
    std::vector<Tipo> tipos_;
};
