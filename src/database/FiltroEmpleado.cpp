#include "database/FiltroEmpleado.h"

#include "core/FechasTexto.h"
#include "platform/Collation.h"
#include "platform/KvError.h"

namespace {

// The fields the filter dialog offers.
bool ofrecido(int campo) {
    return campo > kvIdEmpleado && campo < kvNumCamposEmple && campo != kvTfno2 &&
           campo != kvObservaciones && campo != kvRutaFoto;
}

KvError argumentoNoValido() {
    return KvError(5, QStringLiteral("BaseDatos \\ FiltroEmpleado"),
                   QStringLiteral("Llamada a procedimiento o argumento no válidos"));
}

} // namespace

FiltroEmpleado FiltroEmpleado::igualA(int campo, const QString& texto) {
    FiltroEmpleado f;
    f.campo = campo;
    f.operador = OperadorFiltro::IgualA;
    f.texto = texto;
    return f;
}

FiltroEmpleado FiltroEmpleado::igualAFecha(int campo, int dia) {
    FiltroEmpleado f;
    f.campo = campo;
    f.operador = OperadorFiltro::IgualA;
    f.desde = f.hasta = dia;
    return f;
}

FiltroEmpleado FiltroEmpleado::contiene(int campo, const QString& texto) {
    FiltroEmpleado f;
    f.campo = campo;
    f.operador = OperadorFiltro::Contiene;
    f.texto = texto;
    return f;
}

FiltroEmpleado FiltroEmpleado::entre(int campo, int desde, int hasta) {
    FiltroEmpleado f;
    f.campo = campo;
    f.operador = OperadorFiltro::Entre;
    f.desde = desde;
    f.hasta = hasta;
    return f;
}

bool FiltroEmpleado::esFecha() const {
    return Varios::EsCampoFecha(campo);
}

bool FiltroEmpleado::valido() const {
    if (!ofrecido(campo)) return false;
    switch (operador) {
    case OperadorFiltro::Entre: return esFecha();
    case OperadorFiltro::IgualA: return true;
    case OperadorFiltro::Contiene: return !esFecha();
    }
    return false;
}

namespace BaseDatos {

CondicionSql CondicionFiltro(const FiltroEmpleado& f) {
    if (!f.valido()) throw argumentoNoValido();
    // The column name comes from the fixed list of Empleados' columns.
    const QString col = Varios::KVCampoEmpleToString(f.campo);
    switch (f.operador) {
    case OperadorFiltro::Entre:
        return {col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" <= ?"),
                {f.desde, f.hasta}};
    case OperadorFiltro::IgualA:
        if (f.esFecha()) return {col + QStringLiteral(" = ?"), {f.desde}};
        return {col + QStringLiteral(" = ? COLLATE ") + QLatin1String(Collation::Nombre), {f.texto}};
    case OperadorFiltro::Contiene:
        return {QLatin1String(Collation::FuncionContiene) + QLatin1Char('(') + col +
                    QStringLiteral(", ?) = 1"),
                {f.texto}};
    }
    throw argumentoNoValido();
}

bool CumpleFiltro(const FiltroEmpleado& f, const ValoresEmpleado& fila) {
    if (!f.valido()) throw argumentoNoValido();
    const QVariant& v = fila[std::size_t(f.campo)];
    if (v.isNull() || !v.isValid()) return false;
    if (f.esFecha()) {
        bool ok = false;
        const int dia = v.toInt(&ok);
        if (!ok) return false;
        if (f.operador == OperadorFiltro::Entre) return dia >= f.desde && dia <= f.hasta;
        return dia == f.desde;
    }
    const QString texto = v.toString();
    if (f.operador == OperadorFiltro::Contiene) return Collation::contiene(texto, f.texto);
    return Collation::iguales(texto, f.texto);
}

QString DescribeFiltro(const FiltroEmpleado& f) {
    const QString col = Varios::KVCampoEmpleToString(f.campo);
    switch (f.operador) {
    case OperadorFiltro::Entre:
        return QStringLiteral("%1 entre %2 y %3")
            .arg(col, Fechas::TextoFecha(f.desde), Fechas::TextoFecha(f.hasta));
    case OperadorFiltro::IgualA:
        return QStringLiteral("%1 igual a «%2»")
            .arg(col, f.esFecha() ? Fechas::TextoFecha(f.desde) : f.texto);
    case OperadorFiltro::Contiene:
        return QStringLiteral("%1 contiene «%2»").arg(col, f.texto);
    }
    return {};
}

} // namespace BaseDatos
