#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// The tips of the tips window: one tip per non-empty line of a text file,
// drawn at random, never the one shown just before.
class Sugerencias {
public:
    // Reads the file; false (no tips, nothing drawn) when the path is empty or
    // no such file exists. Draws a first tip when it reads the file.
    bool LoadTips(const QString& ruta);
    // Takes the tips of a text (lines end at CR LF, LF or CR).
    void ponerTexto(const QString& texto);
    // Draws a tip different from the one drawn last (when there are two or
    // more); with one tip it stays on that tip.
    void DoNextTip();
    // The number of the tip drawn last, from 1; 0 when none was drawn.
    int actual() const { return actual_; }
    // Its text; empty when none.
    QString textoActual() const;
    const QStringList& tips() const { return tips_; }

    // Draws from this generator (tests); by default the clock-seeded one.
    void ponerGenerador(QRandomGenerator generador) { generador_ = generador; }

    // The tips file of the program folder.
    static QString rutaArchivo();

private:
    QStringList tips_;
    int actual_ = 0;
    QRandomGenerator generador_{quint32(QRandomGenerator::global()->generate())};
};
