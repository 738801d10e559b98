#include "grids/monthly/ImpresionLeyenda.h"

#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "grids/monthly/LeyendaTipos.h"
#include "platform/Mensajes.h"
#include "printing/Imprimir.h"

#include <cmath>

namespace Horario {

namespace {

constexpr int kRosaLeyenda = 0xE6E6FF;
constexpr int kAnchoColumna = 2000;

class Leyenda {
public:
    Leyenda(DestinoImpresion& d, const CuadroImpresion& c, const SitioLeyenda& s)
        : d_(d), c_(c), s_(s), titulo_(tituloImpresion(c, true)) {
        const GeometriaImpresora& g = d.impresora();
        limite_ = g.ScaleHeight - c.margenY - 700 + d.lngOffsetY();
        fondoPanel_ = g.ScaleHeight - c.margenY - 60 + d.lngOffsetY();
    }

    void imprimir() {
        const GeometriaImpresora& g = d_.impresora();
        const std::vector<TipoLeyenda> tipos = tiposLeyenda(c_.datos);
        std::vector<int> alturas;
        const double linea = d_.TextHeight(QStringLiteral("00"));
        for (const TipoLeyenda& t : tipos) alturas.push_back(int(std::lround(linea * t.lineas())));

        bool trasCuadro = s_.trasCuadro;
        d_.CurrentX = s_.margenX;
        if (trasCuadro) {
            if ((d_.CurrentY - d_.lngOffsetY()) <= g.ScaleHeight - c_.margenY - 1400) {
                d_.CurrentY += 700;
            } else {
                Imprimir::FinPagina(d_);
                trasCuadro = false;
            }
        }
        if (!trasCuadro) cabeceraPagina(d_, c_, 100);

        MedidasLeyenda m;
        m.arriba = arribaDesde(d_.CurrentY);
        m.arribaNueva = arribaNueva();
        m.limite = int(std::floor(limite_));
        m.anchoColumna = kAnchoColumna;
        m.anchoCuadro = int(s_.anchoCuadro);
        m.trasCuadro = trasCuadro;
        PlanLeyenda plan = planificarLeyenda(alturas, m);
        if (plan.reiniciar) {
            // A block fits no column under the grid: the whole legend on a page of its own.
            Imprimir::FinPagina(d_);
            cabeceraPagina(d_, c_, 100);
            m.arriba = arribaDesde(d_.CurrentY);
            m.trasCuadro = false;
            plan = planificarLeyenda(alturas, m);
        }
        tituloYPanel(m.arriba);
        if (tipos.empty()) {
            d_.setFontBold(false);
            d_.CurrentX = s_.margenX;
            d_.CurrentY += c_.interLinea;
            d_.Print(QString::fromUtf8(MsgSinTurnos));
            return;
        }

        int pagina = 0;
        std::size_t hueco = 0;
        for (std::size_t i = 0; i < tipos.size(); ++i) {
            if (std::find(plan.omitidos.begin(), plan.omitidos.end(), int(i)) != plan.omitidos.end()) {
                MsgBox(QStringLiteral("No es posible imprimir el Tipo de Turno '") + tipos[i].abrev +
                           QStringLiteral("' porque no cabe en la hoja"),
                       Msg::Information);
                continue;
            }
            if (hueco >= plan.huecos.size()) break;
            const Hueco& h = plan.huecos[hueco++];
            while (pagina < h.pagina) {
                ++pagina;
                Imprimir::FinPagina(d_);
                cabeceraPagina(d_, c_, 100);
                tituloYPanel(m.arribaNueva);
            }
            bloque(tipos[i], s_.margenX + h.columna * kAnchoColumna, h.y);
        }
        d_.setFontBold(false);
    }

private:
    // Where the blocks start when the title is printed from y.
    int arribaDesde(double y) const { return int(std::lround(y + d_.TextHeight(titulo_) + 100)); }

    // The same on a fresh legend page: under the page header and the bold title.
    int arribaNueva() const {
        const bool negrita = d_.FontBold();
        const double base = d_.FontSize();
        d_.setFontBold(true);
        d_.setFontSize(base + 2);
        const double empresa = d_.TextHeight(c_.nombreEmpresa);
        d_.setFontSize(base);
        const double titulo = d_.TextHeight(titulo_);
        d_.setFontBold(negrita);
        return int(std::lround(c_.margenY + d_.lngOffsetY() + empresa + titulo + 100));
    }

    void tituloYPanel(int arriba) {
        d_.CurrentX = s_.margenX;
        d_.Print(titulo_);
        d_.FillSolid = true;
        d_.FillColor = Varios::ColorAQColor(kRosaLeyenda);
        d_.Caja(s_.margenX - 100, arriba, s_.margenX + s_.anchoCuadro, fondoPanel_, true);
        d_.CurrentX = s_.margenX;
        d_.CurrentY = arriba;
    }

    void bloque(const TipoLeyenda& t, double x, double y) {
        d_.setFontBold(true);
        d_.CurrentX = x;
        d_.CurrentY = y;
        d_.Print(QString()); // a blank line above each type
        d_.CurrentX = x;
        d_.Print(t.linea);
        d_.setFontBold(false);
        for (const QString& tramo : t.tramos) {
            d_.CurrentX = x;
            d_.Print(tramo);
        }
    }

    DestinoImpresion& d_;
    const CuadroImpresion& c_;
    const SitioLeyenda& s_;
    const QString titulo_;
    double limite_ = 0;
    double fondoPanel_ = 0;
};

} // namespace

void ImprTipos(DestinoImpresion& d, const CuadroImpresion& c, const SitioLeyenda& sitio) {
    ErrorScope pila("Horarios \\ ImprTipos");
    try {
        Leyenda(d, c, sitio).imprimir();
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Ocurrió una excepción al imprimir la leyenda con los Tipos de Turno.\r"
                              "Es posible que no se hayan imprimido correctamente."),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
        glbErrores.Relanzar();
    }
}

} // namespace Horario
