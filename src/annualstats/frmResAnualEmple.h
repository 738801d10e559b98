#pragma once

#include "statistics/VentanaResumen.h"

class QLabel;
class QTabBar;

// "Resumen Anual por Empleado": the summary of one employee for one month of
// a year or for the whole year, chosen with the year arrows and a strip of
// month tabs ("Tot" the year). Opened through Ventanas::IrStatAnualIndividual.
// A view of the main window, one instance.
class frmResAnualEmple : public VentanaResumen {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmResAnualEmple";
    static constexpr int Anual = 13; // the tab of the whole year

    explicit frmResAnualEmple(QWidget* parent = nullptr);

    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    AmbitoVista ambito() const override;
    // The opener's year, month tab, employee and department: one computation.
    void preajustar(const Preajuste& valores) override;

    int anyo() const { return anyo_; }
    // A different year recomputes; the same does nothing.
    void setAnyo(int anyo);
    int PestanyaMes() const { return pestanyaMes_; }
    // 1 to 12 a month, 13 the year; any other value is ignored. The same
    // value computes again.
    void setPestanyaMes(int pestanya);
    // The year arrows: -1 the year before, +1 the year after (nothing while
    // the year shown is not four digits).
    void cambiarAnyo(int paso);

    QLabel* lblAnio() const { return lblAnio_; }
    QTabBar* pestanyas() const { return tabs_; }

    // The first and last day of a month tab (13 the year).
    static std::pair<int, int> Periodo(int anyo, int pestanyaMes);

protected:
    QString cabeceraTexto() const override;
    QString titulo() const override;
    ImpresionResumen::DatosCabecera datosImpresion() const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ActualizaFechaCtl();
    void rotularPestanyas();
    void siguienteConInicial(QChar letra);
    QLabel* lblAnio_ = nullptr;
    QTabBar* tabs_ = nullptr;
    int anyo_ = 0;
    int pestanyaMes_ = 0;
};
