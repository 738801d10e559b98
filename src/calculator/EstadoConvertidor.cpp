/*
 * Holds the converter's current category, the two unit factors and the last accepted entry, and
 * passes them to MotorConversion::Convertir. Picking a category resets both factors, so units have
 * to be picked after it. cambioEntrada checks an edited entry by the rules of the category and
 * returns the text and caret to show. convertir then works with the category and factors as they
 * stand and changes nothing here.
 */
#include "calculator/EstadoConvertidor.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/Varios.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace abx {

EstadoConvertidor::EstadoConvertidor(const QString& carpeta)
    : datos(carpeta), strSeparador(ConfigPuntoDecimal::SeparadorDecimal()) {}

QStringList EstadoConvertidor::categoriasFijas() {
    // A category's number is its place here plus one, and the user's categories continue after the
    // last, so adding a name would shift the numbers expected of their records.
    static const QStringList c{
        QStringLiteral("Tiempo"),        QStringLiteral("Longitud"),          QStringLiteral("Área"),
        QStringLiteral("Volumen"),       QStringLiteral("Velocidad"),         QStringLiteral("Aceleración"),
        QStringLiteral("Ángulo"),        QStringLiteral("Velocidad angular"), QStringLiteral("Masa"),
        QStringLiteral("Fuerza"),        QStringLiteral("Trabajo, energía"),  QStringLiteral("Potencia"),
        QStringLiteral("Presión"),       QStringLiteral("Luz"),               QStringLiteral("Densidad"),
        QStringLiteral("Temperatura"),   QStringLiteral("Inductancia"),       QStringLiteral("Concentración química"),
        QStringLiteral("Carga"),         QStringLiteral("Potencial eléctrico"), QStringLiteral("Resistencia"),
        QStringLiteral("Capacidad"),     QStringLiteral("Números"),           QStringLiteral("Informática"),
        QStringLiteral("Radiactividad")};
    return c;
}

QString EstadoConvertidor::ayudaCategoria(int posicion) {
    switch (posicion) {
    case 1: return QStringLiteral("Unidades de tiempo");
    case 2: return QStringLiteral("Unidades de longitud");
    case 3: return QStringLiteral("Unidades de área");
    case 4: return QStringLiteral("Unidades de volumen");
    case 5: return QStringLiteral("Unidades de velocidad");
    case 6: return QStringLiteral("Unidades de aceleración");
    default: return {};
    }
}

QList<CategoriaUsuario> EstadoConvertidor::cargarCategorias() const {
    QList<CategoriaUsuario> r;
    int siguiente = int(categoriasFijas().size()) + 1;
    for (const CategoriaUsuario& c : datos.LeeCategorias()) {
        // Numbers must follow on from the last one accepted: records 26, 28, 27 give 26 and 27, as
        // 28 came too early and is not looked at again.
        if (c.Numero != siguiente) continue;
        r.append(c);
        ++siguiente;
    }
    return r;
}

void EstadoConvertidor::cambiarCategoria(int posicion) {
    categoria = posicion;
    dblFactorOrigen = dblFactorDestino = posicion == MotorConversion::CategoriaNumeros ? 2.0 : 1.0;
}

QList<Unidad> EstadoConvertidor::unidadesOrdenadas() const {
    QList<Unidad> r = datos.unidadesDe(categoria);
    // The Spanish collation is fixed so that the order does not depend on the system's language;
    // the stable sort keeps names that differ only in case in their original order.
    QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(r.begin(), r.end(), [&orden](const Unidad& a, const Unidad& b) { return orden.compare(a.Nombre, b.Nombre) < 0; });
    return r;
}

void EstadoConvertidor::elegirUnidad(bool origen, const QString& clave) {
    const Unidad* u = datos.unidad(clave);
    if (!u) return;
    // The factor is read into a local first, so a failed reading leaves the current one untouched.
    double f = 0;
    if (!DatosConvertidor::factor(*u, f)) return;
    (origen ? dblFactorOrigen : dblFactorDestino) = f;
}

bool EstadoConvertidor::anadirUnidadHabilitado() const {
    return categoria != MotorConversion::CategoriaTemperatura && categoria != MotorConversion::CategoriaNumeros;
}

EstadoConvertidor::CambioEntrada EstadoConvertidor::cambioEntrada(const QString& texto, int cursor) {
    QString t = texto.toUpper();
    if (categoria == MotorConversion::CategoriaNumeros) return {t, cursor, t != texto};
    // 1h30m becomes 1:30; dropping the M shortens the text, so a caret at 5 is brought back to 4.
    if (categoria == MotorConversion::CategoriaTiempo && dblFactorOrigen == MotorConversion::CodigoHorasMinutos) {
        t.replace(QLatin1Char('.'), QLatin1Char(':'));
        t.replace(QLatin1Char(','), QLatin1Char(':'));
        t.replace(QLatin1Char('H'), QLatin1Char(':'));
        t.remove(QLatin1Char('M'));
        return {t, std::min(cursor, int(t.size())), t != texto};
    }
    if (!Varios::EsNumero(t, true)) {
        FuncionesAPI::Sonido();
        // A refused change is undone by returning the last accepted text and caret, which is why
        // both fields are updated only after the test passes.
        return {strUltimaEntrada, lngPosCursor, strUltimaEntrada != texto};
    }
    const QString otro = strSeparador != QLatin1String(",") ? QStringLiteral(",") : QStringLiteral(".");
    if (t.contains(otro)) t.replace(otro, strSeparador);
    strUltimaEntrada = t;
    lngPosCursor = cursor;
    return {t, cursor, t != texto};
}

MotorConversion::Resultado EstadoConvertidor::convertir(const QString& entrada) const {
    return MotorConversion::Convertir(entrada, dblFactorOrigen, dblFactorDestino, categoria, lineal());
}

} // namespace abx
