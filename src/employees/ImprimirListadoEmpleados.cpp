#include "employees/ImprimirListadoEmpleados.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "printing/Imprimir.h"

#include <algorithm>
#include <cmath>

namespace {
const QString Vacio = QStringLiteral("-----");
}

ImprimirListadoEmpleados::ImprimirListadoEmpleados(std::vector<FilaListado> filas,
                                                   DisposicionListado columnas, bool filtrado)
    : filas_(std::move(filas)), columnas_(std::move(columnas)), filtrado_(filtrado) {}

QString ImprimirListadoEmpleados::tituloColumna(int campo) {
    switch (campo) {
    case kvFechaNac: return QStringLiteral("Nacido");
    case kvNumSegSocial: return QStringLiteral("NºSS");
    case kvFechaAntig: return QStringLiteral("Antigüedad");
    case kvTipoContrato: return QStringLiteral("Contrato");
    case kvRutaFoto: return QStringLiteral("Foto");
    default: return Varios::KVCampoEmpleToString(campo);
    }
}

QString ImprimirListadoEmpleados::recortar(const DestinoImpresion& d, QString texto, double ancho) {
    if (d.TextWidth(texto) + 50 <= ancho) return texto;
    do
        texto.chop(1);
    while (!texto.isEmpty() && d.TextWidth(texto) + 50 >= ancho);
    return texto;
}

double ImprimirListadoEmpleados::anchoTabla(const DestinoImpresion& d) const {
    return std::round(d.impresora().ScaleWidth - 400);
}

double ImprimirListadoEmpleados::posicion(int i) const {
    return columnas_[std::size_t(i)].posicion;
}

double ImprimirListadoEmpleados::ancho(int i, double w) const {
    const double a = i + 1 < int(columnas_.size()) ? posicion(i + 1) - posicion(i) : w - posicion(i);
    return std::max(0.0, a);
}

double ImprimirListadoEmpleados::ImprimeCabecera(DestinoImpresion& d) {
    ErrorScope scope("FrmPrincipalEmpleados \\ ImprimeCabecera");
    const double w = anchoTabla(d);
    const double sw = d.impresora().ScaleWidth;
    const QString pagina = QStringLiteral("pág %1").arg(intpage_ + 1);
    d.CurrentY = 300 + d.lngOffsetY();
    d.CurrentX = d.lngOffsetX() + sw - d.TextWidth(pagina) - 100;
    d.Print(pagina);

    d.CurrentY = 600 + d.lngOffsetY();
    d.setFontBold(true);
    d.CurrentX = d.lngOffsetX() + (sw - d.TextWidth(glbNombreEmpresa)) / 2;
    d.Print(glbNombreEmpresa);
    d.CurrentX = lngMargenX_;
    d.Print(QStringLiteral("Listado de Empleados"));
    if (filtrado_) {
        d.CurrentX = 0; // at the target's left edge
        d.Print(QStringLiteral("(Filtrado)"));
    }

    lngYTabla_ = d.CurrentY + 200;
    d.Linea(lngMargenX_ - 100, lngYTabla_, lngMargenX_ + w + 100, lngYTabla_);
    const double yTitulos = d.CurrentY + glbOpciones.InterLinea;
    const double alto = d.TextHeight(QStringLiteral("M"));
    for (int i = 0; i < int(columnas_.size()); ++i) {
        const double a = ancho(i, w);
        if (posicion(i) + a > w) break;
        const QString t = recortar(d, tituloColumna(columnas_[std::size_t(i)].campo), a);
        if (!t.isEmpty()) {
            d.CurrentX = lngMargenX_ + posicion(i);
            d.CurrentY = yTitulos;
            d.Print(t);
        }
        intUltCol_ = i;
    }
    d.CurrentX = lngMargenX_;
    d.CurrentY = yTitulos + alto + glbOpciones.InterLinea;
    d.Linea(lngMargenX_ - 100, d.CurrentY, lngMargenX_ + w + 100, d.CurrentY);
    d.CurrentY += 2 * glbOpciones.InterLinea;
    d.CurrentX = lngMargenX_;
    d.setFontBold(false);
    return d.CurrentY;
}

void ImprimirListadoEmpleados::Lineas(DestinoImpresion& d) {
    const double w = anchoTabla(d);
    const double yb = d.CurrentY + glbOpciones.InterLinea;
    d.Linea(lngMargenX_ + w + 100, lngYTabla_, lngMargenX_ + w + 100, yb);
    d.Linea(lngMargenX_ - 100, yb, lngMargenX_ + w + 100, yb);
    for (int i = 0; i <= intUltCol_ && i < int(columnas_.size()); ++i) {
        const double x = i == 0 ? lngMargenX_ - 100 : lngMargenX_ + posicion(i) - 30;
        d.Linea(x, lngYTabla_, x, yb);
    }
    d.CurrentY = yb;
}

bool ImprimirListadoEmpleados::ImprListEmpl(DestinoImpresion& d) {
    ErrorScope scope("FrmPrincipalEmpleados \\ ImprListEmpl");
    intUltCol_ = 0;
    intpage_ = 0;
    lngMargenX_ = d.lngOffsetX() + 200;
    if (filas_.empty() || columnas_.empty()) {
        MsgBox(QStringLiteral("No hay empleados para imprimir."), Msg::Information);
        d.Abortar();
        return false;
    }
    const double w = anchoTabla(d);
    const double alto = d.TextHeight(QStringLiteral("M"));
    d.CurrentY = ImprimeCabecera(d);
    for (const FilaListado& fila : filas_) {
        if (d.CurrentY - d.lngOffsetY() + 1200 > d.impresora().ScaleHeight) {
            ++intpage_;
            Lineas(d);
            Imprimir::FinPagina(d);
            d.CurrentY = ImprimeCabecera(d);
        }
        const double y = d.CurrentY;
        for (int i = 0; i < int(columnas_.size()); ++i) {
            const double a = ancho(i, w);
            if (posicion(i) + a > w) break;
            QString t = textoCampo(fila, columnas_[std::size_t(i)].campo);
            t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (t.isEmpty()) t = Vacio;
            t = recortar(d, t, a);
            if (t.isEmpty()) continue;
            d.CurrentX = lngMargenX_ + posicion(i);
            d.CurrentY = y;
            d.Print(t);
        }
        d.CurrentY = y + alto;
    }
    Lineas(d);
    Imprimir::FinImpresion(d, lngMargenX_);
    return true;
}
