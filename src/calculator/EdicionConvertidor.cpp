#include "calculator/EdicionConvertidor.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/ErrorAbx.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/Mensajes.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"

namespace abx::EdicionConvertidor {

namespace {

constexpr int PrimeraDeUsuario = 26;

void errorEscritura(const ErrorAbx& e) {
    FuncionesAPI::Sonido();
    MsgBox(QStringLiteral("Hubo un error (nº %1) al escribir en el fichero ").arg(e.numero) + e.origen +
               QLatin1Char('\r') + e.descripcion,
           Msg::OKOnly);
}

void aviso(const QString& texto, bool sonido = true) {
    if (sonido) FuncionesAPI::Sonido();
    MsgBox(texto, Msg::OKOnly);
}

QString normaliza(const QString& t) { return t.trimmed().toUpper(); }

// Writes the units file with the new list and, once written, takes the list;
// a failed write is told and changes nothing.
Despues ponerUnidades(DatosConvertidor& datos, const QList<Unidad>& unidades) {
    try {
        DatosConvertidor::EscribeFichero(datos.strRutaUnidades, DatosConvertidor::textoUnidades(unidades), false);
    } catch (const ErrorAbx& e) {
        errorEscritura(e);
        return Despues::Nada;
    }
    datos.colUnidades = unidades;
    return Despues::Listas;
}

// A data file that exists but cannot be read is told and left alone: writing
// it from what could be read would lose its records.
void errorLectura(const ErrorAbx& e) {
    FuncionesAPI::Sonido();
    MsgBox(QStringLiteral("No es posible leer el archivo ") + e.origen + QLatin1Char('\r') + e.descripcion +
               QStringLiteral("\rNo se ha cambiado nada."),
           Msg::OKOnly);
}

} // namespace

bool NombreValido(const QString& nombre) {
    return !nombre.contains(QLatin1Char('\t')) && !nombre.contains(QLatin1Char('\n')) && !nombre.contains(QLatin1Char('\r'));
}

Despues AnadirCategoria(DatosConvertidor& datos, const QStringList& pestanas, const QString& nombre,
                        const QString& udReferencia) {
    if (nombre.isEmpty() || udReferencia.isEmpty()) {
        aviso(QStringLiteral("No se han introducido los datos (nombre de categoría y unidad de referencia) en el formulario"),
              false);
        return Despues::Recargar;
    }
    if (!NombreValido(nombre) || !NombreValido(udReferencia)) {
        aviso(QStringLiteral("Los nombres no pueden contener tabuladores ni saltos de línea"));
        return Despues::Nada;
    }
    for (const QString& p : pestanas) {
        if (normaliza(p) == normaliza(nombre)) {
            aviso(QStringLiteral("Ya existe una categoría con ese nombre"));
            return Despues::Nada;
        }
    }
    const int posicion = int(pestanas.size()) + 1;
    QString anterior;
    try {
        anterior = DatosConvertidor::LeeFichero(datos.strRutaCategorias);
    } catch (const ErrorAbx& e) {
        if (e.numero != 53) {
            errorLectura(e);
            return Despues::Nada;
        }
    }
    QString nuevo = anterior;
    if (!nuevo.isEmpty() && !nuevo.endsWith(QLatin1Char('\n')) && !nuevo.endsWith(QLatin1Char('\r')))
        nuevo += QStringLiteral("\r\n");
    nuevo += nombre + QLatin1Char('\t') + QString::number(posicion) + QLatin1Char('\t') + udReferencia;

    QList<Unidad> unidades = datos.colUnidades;
    const QString clave = QString::number(posicion) + QStringLiteral("01");
    unidades.append({udReferencia, clave, QString::number(posicion), QStringLiteral("1")});
    try {
        datos.EscribeAmbos(nuevo, unidades);
    } catch (const ErrorAbx& e) {
        errorEscritura(e);
        return Despues::Nada;
    }
    datos.colUnidades = unidades;
    return Despues::Recargar;
}

Despues EliminarCategoria(DatosConvertidor& datos, int posicion, const QString& titulo) {
    if (posicion < PrimeraDeUsuario) {
        aviso(QStringLiteral("No es posible eliminar una categoría que no haya sido creada por usted"));
        return Despues::Nada;
    }
    if (MsgBox(QStringLiteral("¿Seguro que quieres eliminar la categoría\r\n'") + titulo + QStringLiteral("'?"), Msg::YesNo) !=
        Msg::Yes)
        return Despues::Recargar;

    QList<CategoriaUsuario> categorias;
    try {
        categorias = datos.LeeCategorias();
    } catch (const ErrorAbx& e) {
        if (e.numero != 53) {
            errorLectura(e);
            return Despues::Nada;
        }
        return Despues::Recargar;
    }
    qsizetype p = -1;
    for (qsizetype i = 0; i < categorias.size(); ++i)
        if (categorias.at(i).Nombre == titulo) {
            p = i;
            break;
        }
    if (p < 0) return Despues::Recargar;
    const int borrada = int(p) + PrimeraDeUsuario;

    QList<CategoriaUsuario> quedan;
    for (qsizetype i = 0; i < categorias.size(); ++i) {
        if (i == p) continue;
        CategoriaUsuario c = categorias.at(i);
        if (i > p) c.Numero -= 1;
        quedan.append(c);
    }
    // The units of the deleted category go; those of later ones move down one.
    QList<Unidad> unidades;
    for (const Unidad& u : std::as_const(datos.colUnidades)) {
        bool ok = false;
        const int cat = u.Categoria.trimmed().toInt(&ok);
        if (ok && cat == borrada) continue;
        Unidad n = u;
        if (ok && cat > borrada) {
            n.Categoria = QString::number(cat - 1);
            n.Numero = QString::number(cat - 1) + u.Numero.right(2);
        }
        unidades.append(n);
    }
    QString texto = DatosConvertidor::textoCategorias(quedan);
    if (texto.endsWith(QStringLiteral("\r\n"))) texto.chop(2);
    try {
        datos.EscribeAmbos(texto, unidades);
    } catch (const ErrorAbx& e) {
        errorEscritura(e);
        return Despues::Nada;
    }
    datos.colUnidades = unidades;
    return Despues::Recargar;
}

QString NombreReferencia(const DatosConvertidor& datos, int posicion) {
    const Unidad* u = datos.unidad(QString::number(posicion) + QStringLiteral("01"));
    return u ? u->Nombre : QString();
}

Despues AnadirUnidad(DatosConvertidor& datos, int posicion, const QString& nombre, const QString& valor) {
    double factor = 0;
    if (!valor.isEmpty() && !Varios::LeeNumero(valor, factor)) factor = 0;
    if (factor == 0 || nombre.isEmpty()) {
        aviso(QStringLiteral("Ha dejado el nombre o el valor de la nueva unidad en blanco"));
        return Despues::Nada;
    }
    if (!NombreValido(nombre)) {
        aviso(QStringLiteral("Los nombres no pueden contener tabuladores ni saltos de línea"));
        return Despues::Nada;
    }
    QString clave;
    for (int serie = 1; serie <= 99; ++serie) {
        const QString c = QString::number(posicion) + (serie < 10 ? QStringLiteral("0") : QString()) + QString::number(serie);
        if (!datos.ExisteElemento(c)) {
            clave = c;
            break;
        }
    }
    if (clave.isEmpty()) {
        aviso(QStringLiteral("No es posible añadir la unidad. El límite son 99 unidades por categoría"));
        return Despues::Nada;
    }
    QList<Unidad> unidades = datos.colUnidades;
    unidades.append({nombre, clave, QString::number(posicion), Varios::TextoNumero(factor)});
    return ponerUnidades(datos, unidades);
}

Despues EliminarUnidad(DatosConvertidor& datos, const QString& clave, const QString& titulo) {
    const Unidad* u = datos.unidad(clave);
    const QString nombre = u ? u->Nombre : QString();
    if (MsgBox(QStringLiteral("¿Seguro que quieres eliminar la unidad\r\n") + nombre + QStringLiteral("?"), Msg::YesNo) !=
        Msg::Yes)
        return Despues::Nada;
    if (clave.endsWith(QStringLiteral("01"))) {
        aviso(QStringLiteral("No es posible eliminar ") + nombre +
              QStringLiteral(", por ser la unidad de referencia en esta categoría (") + titulo + QStringLiteral(")"));
        return Despues::Nada;
    }
    QList<Unidad> unidades;
    for (const Unidad& x : std::as_const(datos.colUnidades))
        if (x.Numero != clave) unidades.append(x);
    return ponerUnidades(datos, unidades);
}

FiltroFactor& FiltroFactor::instancia() {
    static FiltroFactor f;
    return f;
}

FiltroFactor::Cambio FiltroFactor::cambio(const QString& texto, int cursor) {
    if (!Varios::EsNumero(texto, true)) {
        FuncionesAPI::Sonido();
        return {false, strUltimoValor, intPosCursor};
    }
    QString t = texto;
    if (ConfigPuntoDecimal::CambiaSeparador(t) >= 0) cursor = intPosCursor + 1;
    strUltimoValor = t;
    intPosCursor = cursor;
    return {true, t, cursor};
}

} // namespace abx::EdicionConvertidor
