#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The file, folder and colour choosers. Every one the program shows goes
// through Dialogos::mostrar, so tests can answer them in advance.
namespace Dialogos {

enum class Tipo { Abrir, Guardar, Carpeta, Color };

struct Solicitud {
    Tipo tipo = Tipo::Abrir;
    QString titulo;
    // Qt name filters, e.g. "Empresas (*.kvn)"; the first is preselected.
    QStringList filtros;
    QString extension; // default extension without its point (files only)
    // A save dialog never asks before replacing a file: its one caller, the
    // program's save dialog function, asks once the name is complete and
    // refuses the files the program holds. No window asks here directly for
    // a file to write.
    QString carpeta;   // folder the chooser opens in
    QString nombre;    // file name filled in at the start (files only)
    QColor color;      // colour to start from (colour chooser only)
    QWidget* propietario = nullptr;
};

struct Respuesta {
    bool aceptada = false;
    QString ruta; // the chosen file or folder
    QColor color; // the chosen colour
    static Respuesta cancelada() { return {}; }
    static Respuesta conRuta(const QString& r) { return {true, r, {}}; }
    static Respuesta conColor(const QColor& c) { return {true, {}, c}; }
};

// Shows the chooser (or asks the test responder) and returns the answer.
Respuesta mostrar(const Solicitud& solicitud);

// Test seam: while set, it answers instead of showing a window.
using Respondedor = std::function<Respuesta(const Solicitud&)>;
void ponerRespondedor(Respondedor r);

} // namespace Dialogos
