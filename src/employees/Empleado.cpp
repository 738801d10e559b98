/*
 * Reads one employee row by field code and brings incoming values to the form in which the row
 * stores them. The id lives outside the value array, so valor() and fila() put it back where
 * callers look for it.
 */
#include "employees/Empleado.h"

#include "core/FechasTexto.h"

QVariant Empleado::valor(int campo) const {
    if (campo == kvIdEmpleado) return id;
    if (campo < 0 || campo >= kvNumCamposEmple) return {};
    return valores[std::size_t(campo)];
}

QString Empleado::texto(int campo) const {
    const QVariant v = valor(campo);
    if (v.isNull() || !v.isValid()) return {};
    if (Varios::EsCampoFecha(campo)) return Fechas::TextoFecha(v.toInt());
    return v.toString();
}

std::optional<int> Empleado::fecha(int campo) const {
    if (!Varios::EsCampoFecha(campo)) return std::nullopt;
    const QVariant& v = valores[std::size_t(campo)];
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toInt();
}

bool Empleado::vacio() const {
    // Starts at 1 to pass over the id slot, so a saved row without other values also counts as
    // empty.
    for (int c = 1; c < kvNumCamposEmple; ++c) {
        const QVariant& v = valores[std::size_t(c)];
        if (v.isValid() && !v.isNull()) return false;
    }
    return true;
}

ValoresEmpleado Empleado::fila() const {
    ValoresEmpleado f = valores;
    f[kvIdEmpleado] = id;
    return f;
}

namespace Empleados {

int LongitudMaxima(int campo) {
    if (campo <= kvIdEmpleado || campo >= kvNumCamposEmple || Varios::EsCampoFecha(campo)) return 0;
    return campo == kvObservaciones ? 250 : 50;
}

// There are three outcomes: nullopt rejects the field or text, a null QVariant means a missing
// value, and anything else is ready to store. The id is rejected too.
std::optional<QVariant> Normalizar(int campo, const QVariant& valor) {
    if (campo <= kvIdEmpleado || campo >= kvNumCamposEmple) return std::nullopt;
    if (!valor.isValid() || valor.isNull()) return QVariant();
    if (Varios::EsCampoFecha(campo)) {
        const auto tipo = valor.typeId();
        // Numbers are already days and must not reach the reader of typed dates below.
        if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double)
            return QVariant(valor.toInt());
        const QString t = valor.toString().trimmed();
        if (t.isEmpty()) return QVariant();
        const auto dia = Fechas::LeerFechaTecleada(t);
        if (!dia) return std::nullopt;
        return QVariant(*dia);
    }
    const QString t = valor.toString().trimmed();
    if (t.isEmpty()) return QVariant();
    return QVariant(t);
}

} // namespace Empleados
