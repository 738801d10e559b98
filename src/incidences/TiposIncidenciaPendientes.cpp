/*
 * Keeps the incidence types as an editable copy in memory: cargar reads them, anyadir, renombrar
 * and borrar change only the copy, and guardar writes the differences in one transaction. A Tipo
 * carries its pending change in its own fields: borrado for a deletion, an id of 0 for a new type,
 * and a nombre unlike original for a rename.
 */
#include "incidences/TiposIncidenciaPendientes.h"

#include "platform/Collation.h"
#include "platform/Database.h"
#include "platform/KvError.h"
#include "platform/Transaction.h"

#include <QSet>

void TiposIncidenciaPendientes::cargar(Database& db) {
    tipos_.clear();
    Statement s = db.prepare("SELECT IdIncidencia, Nombre FROM TipoIncidencia ORDER BY IdIncidencia");
    while (s.step()) {
        Tipo t;
        t.id = s.getInt(0);
        // Only nombre is trimmed, so a name stored as " Baja " already counts as changed after
        // loading, and guardar writes it back as "Baja".
        t.nombre = s.isNull(1) ? QString() : s.getText(1).trimmed();
        t.original = s.isNull(1) ? QString() : s.getText(1);
        tipos_.push_back(t);
    }
}

std::vector<TiposIncidenciaPendientes::Tipo> TiposIncidenciaPendientes::visibles() const {
    std::vector<Tipo> r;
    for (const Tipo& t : tipos_)
        if (!t.borrado) r.push_back(t);
    return r;
}

// A negative salvoId leaves no type out. Types marked as deleted are passed over, so their names
// can be used again before saving.
bool TiposIncidenciaPendientes::existeNombre(const QString& nombre, int salvoId) const {
    const QString n = nombre.trimmed();
    for (const Tipo& t : tipos_)
        if (!t.borrado && (salvoId < 0 || t.id != salvoId) && Collation::iguales(t.nombre, n))
            return true;
    return false;
}

TiposIncidenciaPendientes::Resultado TiposIncidenciaPendientes::anyadir(const QString& nombre) {
    const QString n = nombre.trimmed();
    if (n.isEmpty()) return Resultado::SinCambio;
    if (existeNombre(n)) return Resultado::NombreExiste;
    Tipo t;
    t.nombre = n;
    tipos_.push_back(t);
    return Resultado::Hecho;
}

TiposIncidenciaPendientes::Resultado TiposIncidenciaPendientes::renombrar(int id, const QString& nombre) {
    const QString n = nombre.trimmed();
    for (Tipo& t : tipos_) {
        // New types share the id 0 until they are saved, so 0 cannot pick one out and ends in
        // NoEncontrado.
        if (t.borrado || t.id != id || id == 0) continue;
        // A change of case alone counts as none: "Baja" to "BAJA" keeps the old name. A change of
        // accents alone goes through, since existeNombre is told to leave this type out.
        if (n.isEmpty() || n.compare(t.nombre, Qt::CaseInsensitive) == 0) return Resultado::SinCambio;
        if (existeNombre(n, id)) return Resultado::NombreExiste;
        t.nombre = n;
        return Resultado::Hecho;
    }
    return Resultado::NoEncontrado;
}

TiposIncidenciaPendientes::Resultado TiposIncidenciaPendientes::borrar(int id) {
    for (Tipo& t : tipos_) {
        if (t.borrado || t.id != id || id == 0) continue;
        // Only marks the entry, which must stay in tipos_ because guardar needs its id to delete
        // the stored rows.
        t.borrado = true;
        return Resultado::Hecho;
    }
    return Resultado::NoEncontrado;
}

bool TiposIncidenciaPendientes::hayCambios() const {
    // Compares with the name last loaded or saved, so a type renamed and then given its old name
    // back is no change.
    for (const Tipo& t : tipos_)
        if (t.borrado || t.id == 0 || t.nombre != t.original) return true;
    return false;
}

void TiposIncidenciaPendientes::guardar(Database& db) {
    // Names unique without regard to case or accents, also where the file's
    // own index (which folds only ASCII letters) would let them through.
    QSet<QString> claves;
    // Runs before the transaction opens, so a clash leaves both the file and the pending changes
    // as they were. It also meets clashes that were loaded from the file, which anyadir and
    // renombrar do not look for.
    for (const Tipo& t : tipos_) {
        if (t.borrado) continue;
        const QString k = Collation::clave(t.nombre);
        if (claves.contains(k))
            throw KvError(3022, QStringLiteral("Kavrelo"),
                          QStringLiteral("Ya existe un tipo de incidencia con el nombre \"%1\".")
                              .arg(t.nombre));
        claves.insert(k);
    }

    // Works on a copy, so that tipos_ keeps its pending changes if a statement raises an error
    // before the commit.
    std::vector<Tipo> nuevos = tipos_;
    Transaction tr(db);
    {
        Statement borrarValores = db.prepare("DELETE FROM Incidencias WHERE IdIncidencia = ?1");
        Statement borrarTipo = db.prepare("DELETE FROM TipoIncidencia WHERE IdIncidencia = ?1");
        // Deletions come first, which frees their names for the renames and inserts below. Within
        // each type the values go before the type, so no value refers to a type that is gone. A
        // new type deleted before saving has no stored row and is skipped.
        for (const Tipo& t : nuevos) {
            if (!t.borrado || t.id == 0) continue;
            borrarValores.bind(1, t.id);
            borrarValores.exec();
            borrarValores.reset();
            borrarTipo.bind(1, t.id);
            borrarTipo.exec();
            borrarTipo.reset();
        }
    }
    {
        // Renames go through a name no type can have, so that two types may
        // trade names (or take one another gives up) in one batch.
        Statement poner = db.prepare("UPDATE TipoIncidencia SET Nombre = ?2 WHERE IdIncidencia = ?1");
        for (const Tipo& t : nuevos) {
            if (t.borrado || t.id == 0 || t.nombre == t.original) continue;
            // The id makes each temporary name different. If types 3 and 5 trade "A" and "B", both
            // give up their old names in this loop before the next one assigns the new ones.
            poner.bindAll(t.id, QStringLiteral("\x01renombrando %1").arg(t.id));
            poner.exec();
            poner.reset();
        }
        for (const Tipo& t : nuevos) {
            if (t.borrado || t.id == 0 || t.nombre == t.original) continue;
            poner.bindAll(t.id, t.nombre);
            poner.exec();
            poner.reset();
        }
    }
    {
        Statement insertar = db.prepare("INSERT INTO TipoIncidencia (Nombre) VALUES (?1)");
        for (Tipo& t : nuevos) {
            if (t.borrado || t.id != 0) continue;
            insertar.bind(1, t.nombre);
            insertar.exec();
            insertar.reset();
            // Read straight after its own insert, as the next insert replaces the value.
            t.id = int(db.lastInsertId());
        }
    }
    tr.commit();

    // Reached only once the commit has returned. Deleted types drop out, and each current name
    // becomes the new original, so hayCambios() is false afterwards.
    tipos_.clear();
    for (Tipo& t : nuevos) {
        if (t.borrado) continue;
        t.original = t.nombre;
        tipos_.push_back(t);
    }
}
