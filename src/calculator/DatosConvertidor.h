#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace abx {

// One unit of the converter: its name, number (category + two-digit serial),
// category and factor (the value of one unit in the category's reference
// unit, or a code in Tiempo, Temperatura and Números), as the file holds them.
struct Unidad {
    QString Nombre;
    QString Numero;
    QString Categoria;
    QString Factor;
};

// A category made by the user: the tab's caption, its position and the name
// of its reference unit.
struct CategoriaUsuario {
    QString Nombre;
    int Numero = 0;
    QString UdReferencia;
};

// The converter's two data files in the data folder: ud.abx (every unit) and
// cat.abx (the user's categories), TAB-separated records ending in CR LF, and
// the units held in memory in file order, keyed by their number.
class DatosConvertidor {
public:
    // Paths built from the data folder (Varios::DirLocalData by default).
    explicit DatosConvertidor(const QString& carpeta = QString());

    // The whole file as text. Throws ErrorAbx 53 when it does not exist, and
    // another number for any other failure.
    static QString LeeFichero(const QString& ruta);
    // The file's records split at the delimiter; empty lines are no records.
    // Throws ErrorAbx 53 when the file is missing and another number when it
    // cannot be read: a file that cannot be read is never taken as empty.
    static QList<QStringList> ImportFicheroDelimitado(const QString& ruta, QChar delimitador);
    // Writes the text followed by CR LF, replacing the file (or adding to its
    // end with `anadir`). The file is replaced whole or not at all. Throws
    // ErrorAbx with the path as its source.
    static void EscribeFichero(const QString& ruta, const QString& texto, bool anadir);
    // Replaces cat.abx (with the text followed by CR LF) and ud.abx (with the
    // units) as one change: a failure or a kill leaves both old or both new.
    void EscribeAmbos(const QString& categorias, const QList<Unidad>& unidades) const;
    // Completes or undoes a change of the two files that was cut short.
    void Recuperar() const;

    // Reads ud.abx into colUnidades (throws 53 and keeps them when missing).
    void FicheroAColeccion();
    // Writes colUnidades to ud.abx; throws on failure.
    void coleccionAFichero() const;
    // The text of ud.abx for these units.
    static QString textoUnidades(const QList<Unidad>& unidades);
    // The user's categories of cat.abx in file order (throws 53 when missing).
    QList<CategoriaUsuario> LeeCategorias() const;
    static QString textoCategorias(const QList<CategoriaUsuario>& categorias);

    bool ExisteElemento(const QString& clave) const;
    const Unidad* unidad(const QString& clave) const;
    // The units of a category in file order.
    QList<Unidad> unidadesDe(int categoria) const;
    // A unit's factor read in the user's locale; false when it is no number.
    static bool factor(const Unidad& u, double& valor);

    QString strRutaUnidades;
    QString strRutaCategorias;
    QList<Unidad> colUnidades;
};

} // namespace abx
