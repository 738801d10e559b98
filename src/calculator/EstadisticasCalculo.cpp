/*
 * Turns list entries into the five statistics, and the text of a file into list entries. The
 * results go from the entry texts through Valores and ArrayStats and back to texts in Resultados.
 * For an import, LeerArchivoTexto decodes the file, SeparadorDe interprets the separator choice
 * and Trocear cuts the text with it. Both paths read numbers through the same
 * NumerosAnalisis::Leer.
 */
#include "calculator/EstadisticasCalculo.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/NumerosAnalisis.h"

#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace abx::EstadisticasCalculo {

std::array<double, 5> ArrayStats(const std::vector<double>& v) {
    const double n = static_cast<double>(v.size());
    // An empty series leaves here, before the division by n and before minmax_element would give
    // end iterators that cannot be dereferenced.
    if (v.empty()) return {0, 0, 0, 0, 0};
    double suma = 0;
    for (double x : v) suma += x;
    // For 2, 4, 4, 4, 5, 5, 7, 9 the mean is 5, the squared distances add up to 32 and the
    // deviation is the root of 32 / 8, which is 2.
    const double media = suma / n;
    double cuadrados = 0, correccion = 0;
    for (double x : v) {
        const double d = x - media;
        cuadrados += d * d;
        correccion += d;
    }
    // The second term takes away what rounding left in the mean.
    const double varianza = (cuadrados - correccion * correccion / n) / n;
    const auto [mn, mx] = std::minmax_element(v.begin(), v.end());
    // Rounding can push the variance of nearly equal values just below 0, where sqrt would give
    // NaN, so it then counts as 0.
    return {media, varianza > 0 ? std::sqrt(varianza) : 0.0, *mn, *mx, n};
}

double ANumero(const QString& entrada) { return NumerosAnalisis::Leer(entrada).value_or(0.0); }

std::vector<double> Valores(const QStringList& entradas) {
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(entradas.size()));
    for (const QString& e : entradas) v.push_back(ANumero(e));
    return v;
}

QStringList Resultados(const QStringList& entradas) {
    if (entradas.isEmpty()) return {};
    QStringList r;
    for (double x : ArrayStats(Valores(entradas))) r << Varios::TextoNumero(x);
    return r;
}

std::optional<QString> EntradaTecleada(const QString& texto) {
    if (!Varios::EsNumero(texto, true)) return std::nullopt;
    QString t = texto.isEmpty() ? QStringLiteral("0") : texto;
    ConfigPuntoDecimal::CambiaSeparador(t);
    return t;
}

Separador SeparadorDe(const QString& combo) {
    Separador s;
    if (combo == QLatin1String("salto de linea")) s.lineas = true;
    else if (combo == QLatin1String("espacio")) s.texto = QStringLiteral(" ");
    else if (combo.size() <= 1) s.texto = combo;
    else s.largo = true;
    return s;
}

Troceo Trocear(const QString& texto, const Separador& sep) {
    Troceo t;
    if (texto.isEmpty()) return t;
    QStringList trozos;
    if (sep.lineas) {
        static const QRegularExpression finLinea(QStringLiteral("\r\n|\n|\r"));
        trozos = texto.split(finLinea);
    } else if (sep.texto.isEmpty()) {
        // Without a separator the whole text is one piece; splitting on an empty string would cut
        // between the characters.
        trozos << texto;
    } else {
        trozos = texto.split(sep.texto);
    }
    for (const QString& trozo : std::as_const(trozos)) {
        if (trozo.isEmpty()) continue;
        // With ; as separator, 3;;abc;5 gives 3 and 5, and abc sets omitidos.
        if (NumerosAnalisis::Leer(trozo)) t.numeros << trozo;
        else t.omitidos = true;
    }
    return t;
}

std::optional<QString> LeerArchivoTexto(const QString& ruta, QString* error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Error ") + QString::number(static_cast<int>(f.error())) +
                            QStringLiteral(": ") + f.errorString();
        return std::nullopt;
    }
    const QByteArray datos = f.readAll();
    if (const auto bom = QStringConverter::encodingForData(datos)) {
        QStringDecoder d(*bom);
        return QString(d(datos));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texto = utf8(datos);
    // The bytes are decoded when the result becomes a QString, so hasError has to be asked after
    // that. Windows-1252 text with accented letters usually fails as UTF-8 and goes on to the
    // fallbacks.
    if (!utf8.hasError()) return texto;
    QStringDecoder ansi("windows-1252");
    if (ansi.isValid()) return QString(ansi(datos));
    return QString::fromLatin1(datos);
}

} // namespace abx::EstadisticasCalculo
