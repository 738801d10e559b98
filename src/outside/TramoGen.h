#pragma once

#include <QString>

// One time range of a generator shift type, in minutes from 00:00 of the
// shift's day. A range that ends on the next day has its end above 1440.
class TramoGen {
public:
    TramoGen() = default;
    TramoGen(int inicio, int fin) : inicio_(inicio), fin_(fin) {}

    int Inicio() const { return inicio_; }
    void setInicio(int minutos) { inicio_ = minutos; }
    int Fin() const { return fin_; }
    void setFin(int minutos) { fin_ = minutos; }

    // The wall-clock times as "hh:mm": an end past midnight reads as the
    // time of the next day (1800 is "06:00"), and midnight itself as "24:00".
    QString HoraInicio() const;
    QString HoraFin() const;

    // The length of the range in minutes (0 for a reversed range).
    int Minutos() const { return fin_ > inicio_ ? fin_ - inicio_ : 0; }

    bool operator==(const TramoGen&) const = default;

private:
    int inicio_ = 0;
    int fin_ = 0;
};
