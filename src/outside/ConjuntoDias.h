#pragma once

#include <QtGlobal>
#include <vector>

// A set of Boolean elements of the generator library. Used mostly as a
// weekday set: element 0 is Monday ... element 6 Sunday. A new set holds only
// False. As a byte mask, bit i stands for element i (Monday 1 ... Sunday 64).
class ConjuntoDias {
public:
    static constexpr int DiasSemana = 7;

    explicit ConjuntoDias(int numElementos = DiasSemana);

    int NumElementos() const { return int(elementos_.size()); }
    // Resizes the set; elements kept keep their value, new ones are False.
    void setNumElementos(int n);

    // Element i, from 0. An index outside the set raises error 9.
    bool Elemento(int i) const;
    void setElemento(int i, bool valor);

    // The first eight elements as a byte, bit i = element i.
    quint8 Mascara() const;
    // Sets the first eight elements from the byte; bits past the last
    // element are ignored.
    void setMascara(quint8 mascara);
    // The mask of the inverted set (the complement of Mascara in the
    // elements the set has).
    quint8 MascaraInversa() const;
    // Flips every element.
    void Invertir();

    bool operator==(const ConjuntoDias&) const = default;

private:
    void comprobarIndice(int i) const;
    std::vector<bool> elementos_;
};
