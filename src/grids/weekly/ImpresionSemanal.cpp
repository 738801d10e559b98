#include "grids/weekly/ImpresionSemanal.h"

#include "core/VariosHorario.h"
#include "printing/DestinoImpresion.h"
#include "printing/Imprimir.h"

#include <cmath>
#include <algorithm>
#include <array>

namespace Semanal {

namespace {

constexpr int kSeparador = 30;
const QColor kGrisPapel(0xC8, 0xC8, 0xC8);

class Hoja {
public:
    Hoja(DestinoImpresion& d, const Datos& datos, const OpcionesImpresion& o) : d_(d), datos_(datos), o_(o) {
        // The grid's column widths, in twips.
        ancho_ = o.anchos;
        // Narrowed names when the table is wider than the paper; a column
        // narrower than the excess keeps its width.
        const double exceso = anchoTabla() - (d_.impresora().ScaleWidth - 500);
        if (exceso > 0 && exceso < ancho_[0]) ancho_[0] -= exceso;
        for (int c = 1; c < kColumnas; ++c) pos_[std::size_t(c)] = pos_[std::size_t(c - 1)] + ancho_[std::size_t(c - 1)];
        h_ = std::round(d_.TextHeight(QStringLiteral("M")));
        alto_ = o.altoFila;
        x_ = std::round((d_.impresora().ScaleWidth - anchoTabla()) / 2 + d_.lngOffsetX());
        yPagina_ = d_.lngOffsetY() + 200;
    }

    void imprimir() {
        d_.FillSolid = true;
        ySem_ = cabecera();
        double y = d_.CurrentY, yPrevia = y;
        int idPrevio = 0;
        QString nombrePrevio;
        for (int r = 0; r < datos_.numFilas(); ++r) {
            const Fila& fila = datos_.filas[std::size_t(r)];
            if (fila.tipo == TipoFila::Separador) {
                if (r < datos_.numFilas() - 1) {
                    int n = 0;
                    for (int k = r + 1; k < datos_.numFilas() && datos_.filas[std::size_t(k)].idEmpleado; ++k) ++n;
                    if ((d_.CurrentY - d_.lngOffsetY()) + h_ * (n + 1) + 300 >
                        d_.impresora().ScaleHeight - (yTabla_ - d_.lngOffsetY())) {
                        saltoPagina();
                        y = ySem_;
                    }
                }
                regla(d_.CurrentY);
                y = d_.CurrentY;
                idPrevio = 0;
                nombrePrevio.clear();
                continue;
            }
            const bool total = fila.tipo == TipoFila::Total;
            const bool primera = fila.idEmpleado != idPrevio;
            const bool llano = !(total && compacto());
            const QString nombre = datos_.celda(r, 0).texto;
            if (primera || (nombre != nombrePrevio && !compacto())) {
                d_.setFontBold(primera);
                d_.CurrentX = x_;
                d_.CurrentY = y;
                d_.Print(acortar(nombre));
                d_.setFontBold(false);
                d_.CurrentY = y;
            }
            for (int k = 1; k < kColumnas; ++k) {
                const Celda& c = datos_.celda(r, k);
                const bool principal = (k + 1) % 4 >= 2; // from, to and the total
                if (llano && (datos_.parametros.colorModo == 2 || datos_.parametros.colorModo == 3) &&
                    c.color && !c.fondoPropio && (!o_.vertical || principal))
                    caja(xCol(k), y, ancho_[std::size_t(k)], alto_, Varios::ColorAQColor(c.color));
                if (c.texto.trimmed().isEmpty()) continue;
                if (total) {
                    const double y1 = compacto() ? yPrevia : y;
                    const int kc = o_.vertical && k != kColTotal ? k - 1 : k;
                    caja(xCol(kc), y1, ancho_[std::size_t(kc)], alto_, kGrisPapel);
                    const double y2 = y1 + alto_;
                    texto(xCol(kc) + 50, y1, c.texto);
                    d_.CurrentY = o_.vertical ? y + h_ : y2;
                } else if (principal) {
                    if (datos_.parametros.colorModo == 1 && c.color && !c.fondoPropio) {
                        // In compact mode the last range row's boxes match the grey totals on its line.
                        const bool antesDeTotal = compacto() && r + 1 < datos_.numFilas() &&
                                                  datos_.filas[std::size_t(r + 1)].tipo == TipoFila::Total;
                        caja(xCol(k), y, ancho_[std::size_t(k)], antesDeTotal ? alto_ : h_,
                             Varios::ColorAQColor(c.color));
                    }
                    texto(xCol(k) + 50, y, c.texto);
                }
            }
            if (o_.vertical)
                d_.CurrentY = y + d_.TextHeight(QStringLiteral("00:00"));
            else if (d_.CurrentY <= y && llano)
                d_.CurrentY = y + alto_;
            else if (d_.CurrentY <= y)
                d_.CurrentY = y;
            yPrevia = y;
            y = d_.CurrentY;
            idPrevio = fila.idEmpleado;
            nombrePrevio = nombre;
        }
        verticales();
        Imprimir::ImprimePie(d_, x_);
        Imprimir::ImprimeRegistrado(d_);
        d_.Terminar();
    }

private:
    bool compacto() const { return o_.compacto && !o_.vertical; }
    double xCol(int k) const {
        return pos_[std::size_t(k)] + x_ - (o_.vertical ? (k / 4) * ancho_[3] : 0);
    }
    double anchoTabla() const {
        double a = 0;
        for (double w : ancho_) a += w;
        return o_.vertical ? a - 7 * ancho_[3] : a;
    }
    void regla(double y) {
        d_.Linea(x_ - 100, y, x_ + anchoTabla(), y);
        d_.CurrentX = x_;
        d_.CurrentY = y;
    }
    void caja(double x, double y, double w, double alto, const QColor& color) {
        d_.FillColor = color;
        d_.Caja(x, y, x + w, y + alto, true);
    }
    void texto(double x, double y, const QString& t) {
        d_.CurrentX = x;
        d_.CurrentY = y;
        d_.Print(t);
    }
    // A name wider than its column less 30 is cut until it is narrower.
    QString acortar(QString s) const {
        if (d_.TextWidth(s) + 30 <= ancho_[0]) return s;
        while (!s.isEmpty() && d_.TextWidth(s) + 30 >= ancho_[0]) s.chop(1);
        return s;
    }

    double cabecera() {
        d_.CurrentY = yPagina_;
        d_.setFontBold(true);
        d_.CurrentX = d_.lngOffsetX() + (d_.impresora().ScaleWidth - d_.TextWidth(o_.empresa)) / 2;
        d_.Print(o_.empresa);
        d_.setFontBold(false);
        d_.CurrentY = yPagina_;
        const QString pag = QStringLiteral("pág %1").arg(pagina_ + 1);
        d_.CurrentX = d_.lngOffsetX() + d_.impresora().ScaleWidth - d_.TextWidth(pag) - 100;
        d_.Print(pag);
        d_.CurrentX = x_;
        d_.Print(QStringLiteral("Cuadrante Semanal del %1 al %2")
                     .arg(textoFecha(datos_.dias[0]), textoFecha(datos_.dias[6])));
        yTabla_ = std::round(d_.CurrentY + 200);
        regla(yTabla_);
        for (int fila = 0; fila < 2; ++fila) {
            const double y0 = d_.CurrentY;
            for (int dia = 0; dia < 7; ++dia) {
                const int w = colDesde(dia);
                const QString s = fila == 0 ? textoFecha(datos_.dias[std::size_t(dia)])
                                            : textoDiaSemana(datos_.dias[std::size_t(dia)]);
                const int cols = o_.vertical ? 2 : 3;
                const double o = std::max(2.0, std::floor((cols * ancho_[std::size_t(w)] - d_.TextWidth(s) - 4) / 2) + 2);
                d_.ForeColor = datos_.festivo[std::size_t(dia)] ? QColor(Qt::red) : QColor(Qt::black);
                texto(xCol(w) + o, y0, s);
                d_.ForeColor = Qt::black;
            }
            texto(xCol(kColTotal) + 80, fila == 0 ? y0 + 20 : y0, fila == 0 ? QStringLiteral("TOTAL") : QStringLiteral("hh:mm"));
        }
        const double ySem = std::round(d_.CurrentY);
        regla(ySem);
        return ySem;
    }

    void verticales() {
        const double abajo = d_.CurrentY;
        const auto vertical = [&](double x, double arriba) { d_.Linea(x, arriba, x, abajo); };
        vertical(x_ - 100, yTabla_);
        if (!o_.vertical) {
            for (int i = 1; i <= 29; i += 4) {
                vertical(xCol(i), yTabla_);
                vertical(xCol(i) - kSeparador, yTabla_);
            }
            if (o_.lineas)
                for (int i = 2; i <= 26; i += 4) {
                    vertical(xCol(i), ySem_);
                    vertical(xCol(i + 1), ySem_);
                }
        } else {
            vertical(xCol(1), yTabla_);
            for (int i = 3; i <= 27; i += 4) {
                vertical(xCol(i), yTabla_);
                vertical(xCol(i) + kSeparador, yTabla_);
                if (o_.lineas) vertical(xCol(i - 1), ySem_);
            }
        }
        vertical(xCol(kColTotal) + ancho_[kColTotal], yTabla_);
        d_.CurrentY = abajo;
    }

    void saltoPagina() {
        ++pagina_;
        d_.CurrentX = 0;
        d_.Linea(x_ - 100, d_.CurrentY, x_ + anchoTabla(), d_.CurrentY);
        verticales();
        Imprimir::ImprimeRegistrado(d_);
        d_.NuevaPagina();
        ySem_ = cabecera();
    }

    DestinoImpresion& d_;
    const Datos& datos_;
    const OpcionesImpresion& o_;
    std::array<double, kColumnas> ancho_{};
    std::array<double, kColumnas> pos_{};
    double h_ = 0, alto_ = 0, x_ = 0, yPagina_ = 0, yTabla_ = 0, ySem_ = 0;
    int pagina_ = 0;
};

} // namespace

void imprimir(DestinoImpresion& d, const Datos& datos, const OpcionesImpresion& o) {
    Hoja(d, datos, o).imprimir();
}

} // namespace Semanal
