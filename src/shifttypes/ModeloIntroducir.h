#pragma once

#include "database/BaseDatosEscritura.h"

#include <QString>
#include <optional>
#include <vector>

// The ranges of the shift entry window, in minutes of the 24-hour bar (0 is
// 00:00, 1440 is 24:00): the ranges of the day, each with its department, and
// at most one continuation on the next day's bar, which carries on the range
// of the day that reaches 24:00. Drawing follows the mouse in minutes; only
// the texts are rounded to the step, the ranges keep what the mouse gave.
// Every range gets a number that is never given again while the window is
// open.
class ModeloIntroducir {
public:
    struct Rango {
        int numero = 0;
        int inicio = 0;
        int fin = 0;
        QString dpto;
    };

    enum class Pulsacion { Nada, Borrado, Dibujo, AvisoSiguiente };

    void setRedondeo(int minutos) { redondeo_ = minutos > 0 ? minutos : 1; }
    int redondeo() const { return redondeo_; }

    // The bar shown: the day edited or the next day.
    bool barraSiguiente() const { return siguiente_; }
    void verDiaSiguiente();
    void verDia();
    // The arrow to the next day's bar: some range of the day reaches 24:00.
    bool llegaAMedianoche() const;

    const std::vector<Rango>& rangos() const { return rangos_; }
    const std::optional<Rango>& continuacion() const { return continuacion_; }
    // The range being drawn (inicio, fin), if any.
    std::optional<std::pair<int, int>> enDibujo() const;
    int numeroSiguiente() const { return numero_; }

    // Mouse, in minutes of the bar shown (presses outside the bar are not
    // passed in).
    Pulsacion pulsar(int minuto);
    void mover(int minuto);
    // True when a range was kept.
    bool soltar(int minuto);

    // Loads a stored range (minutes; an end of 0 is 24:00; an end at or
    // before the start continues on the next day).
    void cargarTramo(int desde, int hasta, const QString& dpto);
    void ponerDpto(int numero, const QString& dpto);
    void borrarRango(int numero);
    void borrarTodo();

    // The absence ticked (1-4), 0 none. Ticking one clears every range.
    int ausencia() const { return ausencia_; }
    void ponerAusencia(int tipo);

    bool modificado() const { return modificado_; }
    void setModificado(bool v) { modificado_ = v; }

    // Texts as the window shows them: hours, ":", minutes rounded down to the
    // step; 1440 reads "24:00".
    QString textoHora(int minuto) const;
    // The end text of a range of the day (the continuation's end when the
    // range carries on into the next day).
    QString textoFin(const Rango& r) const;
    bool continua(const Rango& r) const;
    // Total of all ranges, continuation and the range being drawn included,
    // each end rounded down.
    int totalMinutos() const;
    QString textoTotal() const;

    // The ranges to store, in minutes within a day (an end of 24:00 as 0, an
    // end on the next day below the start), a range that rounds to nothing
    // left out.
    std::vector<BaseDatos::TramoDpto> tramosAGuardar() const;

private:
    int redondear(int minuto) const;
    void quitarContinuacion();
    int redondeo_ = 15;
    std::vector<Rango> rangos_;
    std::optional<Rango> continuacion_;
    bool siguiente_ = false;
    int numero_ = 0;
    int ausencia_ = 0;
    bool modificado_ = false;
    // Drawing state.
    bool dibujando_ = false;
    int ini_ = 0;
    int fin_ = 0;
    bool movido_ = false;
};
