#include "employees/ImprimirFicha.h"

#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "employees/Empleado.h"
#include "employees/FotoEmpleado.h"
#include "printing/DestinoImpresion.h"
#include "printing/Imprimir.h"

namespace ImprimirFicha {
namespace {

constexpr double kIzquierda = 1200; // labels, headings, the rule and the photo
constexpr double kValores = 4200;   // the values of the rows
constexpr double kFoto = 1800;      // side of the photo's frame
// The photo is decoded no larger than this (its frame at 480 dots an inch):
// the preview and the printer file keep no more than the paper shows.
constexpr int kFotoPixeles = 600;

std::optional<QString> textoFecha(std::optional<int> dia) {
    if (!dia) return std::nullopt;
    return Utilidades::TextoFechaEmpleado(QVariant(*dia));
}

// The card's horizontal places (1200, 4200 and the rule's ends) stand as
// they are, without the target's horizontal offset; only the first line
// moves by the vertical offset.
struct Hoja {
    DestinoImpresion& d;
    const double x0 = kIzquierda;
    const double il = glbOpciones.InterLinea;

    void titulo(const QString& texto) {
        d.CurrentX = x0;
        d.CurrentY += 3 * il;
        d.setFontBold(true);
        d.Print(texto);
        d.setFontBold(false);
    }
    // The label at the left, the value (when there is one) on its line.
    void fila(const QString& etiqueta, const std::optional<QString>& valor) {
        d.CurrentX = x0;
        d.CurrentY += il;
        const double y = d.CurrentY;
        d.Print(etiqueta);
        if (!valor) return;
        d.CurrentX = kValores;
        d.CurrentY = y;
        d.Print(*valor);
    }
};

} // namespace

DatosFicha DatosDe(const Empleado& e) {
    const auto texto = [&e](int campo) -> std::optional<QString> {
        const QVariant v = e.valor(campo);
        if (v.isNull() || !v.isValid()) return std::nullopt;
        return v.toString();
    };
    DatosFicha d;
    d.apodo = texto(kvApodo);
    d.nombre = texto(kvNombre);
    d.apellidos = texto(kvApellidos);
    d.calle = texto(kvCalle);
    d.ciudad = texto(kvCiudad);
    d.dp = texto(kvDP);
    d.provincia = texto(kvProvincia);
    d.pais = texto(kvPais);
    d.tfno1 = texto(kvTfno1);
    d.tfno2 = texto(kvTfno2);
    d.email = texto(kvEmail);
    d.fechaNac = e.fecha(kvFechaNac);
    d.fechaAntig = e.fecha(kvFechaAntig);
    d.cese = e.fecha(kvCese);
    d.dpto = texto(kvDpto);
    d.numSegSocial = texto(kvNumSegSocial);
    d.tipoContrato = texto(kvTipoContrato);
    d.observaciones = texto(kvObservaciones);
    d.rutaFoto = e.texto(kvRutaFoto);
    return d;
}

QString NombreCompleto(const DatosFicha& e) {
    return BaseDatos::NombreApellidos(e.nombre.value_or(QString()), e.apellidos.value_or(QString()),
                                      e.apodo.value_or(QString()));
}

QString Domicilio(const DatosFicha& e) {
    return BaseDatos::Domicilio(e.calle.value_or(QString()), e.ciudad.value_or(QString()),
                                e.dp.value_or(QString()), e.provincia.value_or(QString()),
                                e.pais.value_or(QString()), QStringLiteral(" - "));
}

QStringList DivideRenglones(const DestinoImpresion& d, const QString& texto) {
    ErrorScope pila("frmDetallesEmpleados \\ DivideRenglones");
    if (texto.isEmpty()) return {QString()};
    const double ancho = d.impresora().ScaleWidth - 2 * kIzquierda;
    QStringList lineas;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        const QString resto = texto.mid(inicio);
        if (d.TextWidth(resto) <= ancho) {
            lineas << resto;
            break;
        }
        qsizetype n = resto.size();
        while (n > 1 && d.TextWidth(resto.left(n)) > ancho)
            --n;
        const qsizetype blanco = resto.left(n).lastIndexOf(QLatin1Char(' '));
        if (blanco >= 0) n = blanco + 1;
        lineas << resto.left(n);
        inicio += n;
    }
    return lineas;
}

void ImprimeMe(DestinoImpresion& d, const DatosFicha& e) {
    ErrorScope pila("frmDetallesEmpleados \\ ImprimeMe");
    try {
        Hoja h{d};
        const double ancho = d.impresora().ScaleWidth;

        d.CurrentY = d.lngOffsetY() + 600;
        d.CurrentX = h.x0;
        d.setFontBold(true);
        d.Print(NombreCompleto(e));
        d.setFontBold(false);

        d.CurrentX = h.x0;
        d.Linea(h.x0, d.CurrentY, ancho - kIzquierda, d.CurrentY);
        d.CurrentY += h.il;

        // The photo when it reads as one; the default picture is never printed.
        const FotoEmpleado::Lectura foto =
            FotoEmpleado::Leer(e.rutaFoto, QSize(kFotoPixeles, kFotoPixeles));
        if (foto.correcta()) {
            d.PaintPicture(foto.imagen, h.x0, d.CurrentY, kFoto, kFoto);
            d.CurrentY += kFoto;
        }

        h.titulo(QStringLiteral("Datos personales"));
        h.fila(QStringLiteral("Nombre corto:"), e.apodo);
        h.fila(QStringLiteral("Nombre:"), e.nombre);
        h.fila(QStringLiteral("Apellidos:"), e.apellidos);
        h.fila(QStringLiteral("Domicilio:"), Domicilio(e));
        h.fila(QStringLiteral("Teléfono:"), e.tfno1);
        if (e.tfno2 && !e.tfno2->isEmpty()) h.fila(QStringLiteral("Teléfono 2:"), e.tfno2);
        h.fila(QStringLiteral("Email:"), e.email);
        h.fila(QStringLiteral("Fecha de nacimiento:"), textoFecha(e.fechaNac));

        h.titulo(QStringLiteral("Datos laborales"));
        h.fila(QStringLiteral("Empresa:"), glbNombreEmpresa);
        h.fila(QStringLiteral("Departamento asignado:"), e.dpto);
        h.fila(QStringLiteral("Fecha de antigüedad:"), textoFecha(e.fechaAntig));
        h.fila(QStringLiteral("Fecha de cese:"), textoFecha(e.cese));
        h.fila(QStringLiteral("Num Seg Soc:"), e.numSegSocial);
        h.fila(QStringLiteral("Tipo de contrato:"), e.tipoContrato);

        if (e.observaciones) {
            h.titulo(QStringLiteral("Observaciones"));
            for (const QString& linea : DivideRenglones(d, *e.observaciones)) {
                d.CurrentX = h.x0;
                d.Print(linea);
            }
        }

        d.CurrentY += h.il;
        Imprimir::FinImpresion(d, h.x0);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace ImprimirFicha

void FichaImprimible::imprimir(DestinoImpresion& d) {
    ErrorScope pila("frmDetallesEmpleados \\ ImprimeMe");
    try {
        const auto datos = fuente_ ? fuente_() : std::nullopt;
        if (!datos) throw Utilidades::ErrorEjecucion(94); // no employee shown
        ImprimirFicha::ImprimeMe(d, *datos);
    } catch (...) {
        manejarYRelanzar();
    }
}
