#!/usr/bin/env python3
"""Writes the program's short sounds (16 kHz, 16-bit mono PCM WAV) into data/sounds."""
import math
import os
import struct
import wave

FRECUENCIA = 16000
DESTINO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sounds")


def tono(inicio_hz, fin_hz, segundos, volumen=0.6, caida=6.0):
    """A sine sweep from inicio_hz to fin_hz with an exponential fade-out."""
    n = int(FRECUENCIA * segundos)
    muestras = []
    fase = 0.0
    for i in range(n):
        t = i / n
        f = inicio_hz + (fin_hz - inicio_hz) * t
        fase += 2 * math.pi * f / FRECUENCIA
        ataque = min(1.0, i / (FRECUENCIA * 0.004))
        muestras.append(volumen * ataque * math.exp(-caida * t) * math.sin(fase))
    return muestras


def silencio(segundos):
    return [0.0] * int(FRECUENCIA * segundos)


def escribir(nombre, muestras):
    ruta = os.path.join(DESTINO, nombre)
    with wave.open(ruta, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(FRECUENCIA)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, m)) * 32767)) for m in muestras))


def main():
    os.makedirs(DESTINO, exist_ok=True)
    # A short falling "plop": a refused key, a drop or an entry.
    escribir("plop.wav", tono(900, 250, 0.09, caida=5.0))
    # Two rising notes: a long operation has finished.
    escribir("Rellenado.wav", tono(660, 660, 0.14, caida=3.0) + silencio(0.02) + tono(990, 990, 0.22, caida=4.0))
    # Two falling low notes: something needs attention.
    escribir("Problemas.wav", tono(440, 440, 0.16, caida=2.5) + silencio(0.03) + tono(294, 294, 0.25, caida=3.0))


if __name__ == "__main__":
    main()
