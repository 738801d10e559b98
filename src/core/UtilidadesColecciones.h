#pragma once

#include "core/VariosColecciones.h"
#include "core/clsIncidencia.h"
#include "platform/KvError.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// A keyed collection: items in the order they were added, each under a text
// key (compared without regard to case). Positions count from 1.
template <typename T> class ColeccionClave {
public:
    using Entrada = std::pair<QString, T>;

    int Count() const { return int(items_.size()); }
    bool vacia() const { return items_.empty(); }
    void Clear() {
        items_.clear();
        indice_.clear();
    }
    // Adds an item at the end; a key already present is error 457.
    void Add(const QString& clave, T valor) {
        const QString k = clave.toCaseFolded();
        if (indice_.contains(k))
            throw KvError(
                457, QStringLiteral("Coleccion"),
                QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
        indice_.insert(k, items_.size());
        items_.emplace_back(clave, std::move(valor));
    }
    bool contiene(const QString& clave) const { return indice_.contains(clave.toCaseFolded()); }
    // The item under the key, or nullptr.
    const T* buscar(const QString& clave) const {
        const auto it = indice_.constFind(clave.toCaseFolded());
        return it == indice_.cend() ? nullptr : &items_[*it].second;
    }
    // The item under the key; a missing key is error 5.
    const T& Item(const QString& clave) const {
        if (const T* t = buscar(clave)) return *t;
        throw KvError(5, QStringLiteral("Coleccion"),
                      QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    }
    // The item at a position from 1 to Count(); outside it is error 9.
    const T& Item(int posicion) const { return entrada(posicion).second; }
    const QString& Clave(int posicion) const { return entrada(posicion).first; }

    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }

private:
    const Entrada& entrada(int posicion) const {
        if (posicion < 1 || posicion > Count())
            throw KvError(9, QStringLiteral("Coleccion"),
                          QStringLiteral("Subíndice fuera del intervalo"));
        return items_[std::size_t(posicion - 1)];
    }
    std::vector<Entrada> items_;
    QHash<QString, std::size_t> indice_;
};

// One employee: the texts of the 20 columns of Empleados, by field code.
using FilaEmpleado = std::array<QString, kvNumCamposEmple>;

// The open company's employees (key: IdEmpleado as decimal text), in the
// order of their nicknames; their nicknames under the same keys; and the
// incidence types (key: IdIncidencia as decimal text) in id order.
extern ColeccionClave<FilaEmpleado> glbColEmpl;
extern ColeccionClave<QString> glbColApodos;
extern ColeccionClave<clsIncidencia> glbColIncid;

namespace Utilidades {
// Rebuilds glbColEmpl and glbColApodos from the open company. Never raises:
// when the company cannot be read the previous collections stay.
void NuevaColEmpl();
// Rebuilds glbColIncid. A failure is shown, logged, and leaves the previous
// collection.
void NuevaColIncid();
// The text of a stored date in an employee row ("" for none), and back.
// The text keeps the four-digit year, so it always gives the same day again.
QString TextoFechaEmpleado(const QVariant& valor);
std::optional<double> FechaDeTextoEmpleado(const QString& texto);
} // namespace Utilidades
