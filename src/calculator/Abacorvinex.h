#pragma once

#include "calculator/MotorCalculadora.h"

#include <QMainWindow>
#include <QMap>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace abx {

// The calculator window: the keys, the screen, the editing box over it, the
// keyboard and the flashing message line that is also the link to the
// maker's page. What the keys compute lives in MotorCalculadora.
class Abacorvinex : public QMainWindow {
    Q_OBJECT
public:
    explicit Abacorvinex(MotorCalculadora& motor = MotorCalculadora::instancia());

    QPushButton* tecla(const QString& nombre) const { return teclas_.value(nombre); }
    QLabel* pantalla() const { return pantalla_; }
    QLabel* etiqueta() const { return etiqueta_; }
    QLineEdit* edicion() const { return edicion_; }
    QAction* accionAvanzada() const { return avanzada_; }
    bool modoAvanzado() const;
    // Twips to pixels at the usual 15 twips a pixel.
    static int tw(int twips) { return (twips + 7) / 15; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPushButton* nuevaTecla(const QString& nombre, const QString& texto, int x, int y, const QString& ayuda = {});
    void pulsar(void (MotorCalculadora::*tecla)());
    void refrescar();
    void cambiarModo();
    void abrirEdicion();
    void cambioEdicion(const QString& texto);
    void cerrarEdicion();
    bool teclado(QKeyEvent* e);
    void focoAIgual();

    MotorCalculadora& motor_;
    QWidget* lienzo_;
    QMap<QString, QPushButton*> teclas_;
    QList<QPushButton*> avanzadas_;
    QLabel* pantalla_;
    QLabel* etiqueta_;
    QLineEdit* edicion_;
    QAction* avanzada_;
    QTimer* reloj_;
    bool cambiando_ = false;
};

} // namespace abx
