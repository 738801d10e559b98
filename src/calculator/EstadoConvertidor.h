#pragma once

#include "calculator/DatosConvertidor.h"
#include "calculator/MotorConversion.h"

namespace abx {

// What the converter window computes: the selected category and units, their
// factors, the keystroke check of the entry box and the conversion.
class EstadoConvertidor {
public:
    explicit EstadoConvertidor(const QString& carpeta = QString());

    // The 25 built-in categories in tab order, and a tooltip where they have one.
    static QStringList categoriasFijas();
    static QString ayudaCategoria(int posicion);

    // Reads the user's categories (tabs 26 on; a record that would not be the
    // next tab is skipped). Throws ErrorAbx 53 when cat.abx is missing.
    QList<CategoriaUsuario> cargarCategorias() const;
    // Reads the units; throws ErrorAbx 53 when ud.abx is missing.
    void cargarUnidades() { datos.FicheroAColeccion(); }

    // A tab picked: both factors start at 2 in Números, else at 1.
    void cambiarCategoria(int posicion);
    // The units of the selected category sorted by name, for both lists.
    QList<Unidad> unidadesOrdenadas() const;
    // A unit picked on the left (`origen`) or right; an unknown key keeps the factor.
    void elegirUnidad(bool origen, const QString& clave);
    bool anadirUnidadHabilitado() const;
    bool lineal() const { return MotorConversion::esLineal(categoria); }

    // The check of every change of the entry box's text.
    struct CambioEntrada {
        QString texto;  // the text the box must show
        int cursor;     // and its caret
        bool reescrito; // the text differs from what was typed
    };
    CambioEntrada cambioEntrada(const QString& texto, int cursor);

    MotorConversion::Resultado convertir(const QString& entrada) const;

    DatosConvertidor datos;
    QString strSeparador;
    int categoria = MotorConversion::CategoriaLongitud;
    double dblFactorOrigen = 1;
    double dblFactorDestino = 1;
    QString strUltimaEntrada;
    int lngPosCursor = 0;
};

} // namespace abx
