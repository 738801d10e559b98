#include "grids/monthly/OrdenFiltro.h"

#include "core/UtilidadesColecciones.h"
#include "grids/monthly/RellenoHorarios.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace Horario {

QStringList listaDepartamentos() {
    QStringList dptos;
    for (const auto& [clave, fila] : glbColEmpl) dptos << fila[kvDpto];
    if (glbColEmpl.vacia()) return {};
    return listaDepartamentos(dptos);
}

QStringList listaDepartamentos(const QStringList& dptosEmpleados) {
    QStringList nombres;
    QStringList vistos;
    for (const QString& d : dptosEmpleados) {
        const QString clave = d.toCaseFolded();
        if (vistos.contains(clave)) continue;
        vistos << clave;
        if (!d.isEmpty()) nombres << d;
    }
    QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(nombres.begin(), nombres.end(),
                     [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    nombres.prepend(kTodos);
    return nombres;
}

QString filtroDeEntrada(const QString& entrada) {
    return entrada == kTodos ? QString() : entrada;
}

int entradaDeFiltro(const QStringList& lista, const QString& filtro) {
    if (filtro.isEmpty() || filtro == kTodos) return 0;
    for (int i = 1; i < lista.size(); ++i)
        if (lista[i] == filtro) return i;
    for (int i = 1; i < lista.size(); ++i)
        if (lista[i].compare(filtro, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

QString textoMostrarColOrden(bool mostrada, bool acceso) {
    if (mostrada) return acceso ? QStringLiteral("Oculta&r columna orden") : QStringLiteral("Ocultar columna orden");
    return acceso ? QStringLiteral("Mostra&r columna ordenamiento")
                  : QStringLiteral("Mostrar columna ordenamiento");
}

std::pair<int, int> filasTrasRelleno(const std::vector<int>& empleados, const Datos& d) {
    if (empleados.empty()) return {-1, -1};
    const int primera = d.fila(empleados.front());
    if (primera < 0) return {-1, -1};
    for (std::size_t i = 1; i < empleados.size(); ++i)
        if (d.fila(empleados[i]) != primera + int(i)) return {primera, primera};
    return {primera, primera + int(empleados.size()) - 1};
}

} // namespace Horario
