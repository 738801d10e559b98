#pragma once

#include "calculator/EstadoConvertidor.h"

#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabBar;

namespace abx {

// The unit converter window: the categories as tabs, the units of the
// selected one in two sorted lists, the value typed and its conversion.
class Convertidor : public QMainWindow {
    Q_OBJECT
public:
    // Reads the data files; `cargado()` is false when ud.abx is missing or
    // cannot be read, which the window has then told.
    explicit Convertidor(const QString& carpeta = QString());
    bool cargado() const { return cargado_; }

    EstadoConvertidor& estado() { return estado_; }
    QTabBar* TabStrip() const { return tabStrip_; }
    QListWidget* Lista(int i) const { return listas_[i]; }
    QLineEdit* txtEntrada() const { return entrada_; }
    QLineEdit* txtSalida() const { return salida_; }
    QAction* mnuAddUnidad() const { return addUnidad_; }

    // The editing commands of "&Personalizar", given what the dialogs return.
    void AnadirCategoria(const QString& nombre, const QString& udReferencia);
    void EliminarCategoria();
    void AnadirUnidad(const QString& nombre, const QString& valor);
    void EliminarUnidad();
    // Select a tab by position (1-based), as a click on it does.
    void seleccionarCategoria(int posicion);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cargar();
    void cambioPestana(int indice);
    void pasosCambioPestana();
    void elegida(int lista);
    void cambioEntrada(const QString& texto);
    void Convertir();
    void recolocar();
    void despues(int accion);
    int posicion() const;
    // True, after telling it, when cat.abx could not be read at load.
    bool categoriasIlegibles() const;

    EstadoConvertidor estado_;
    bool cargado_ = false;
    bool cambiando_ = false;
    bool cargando_ = false;
    QString avisoCategorias_;
    QWidget* lienzo_;
    QTabBar* tabStrip_;
    QFrame* marco_;
    QListWidget* listas_[2];
    QLineEdit* entrada_;
    QLabel* flechas_;
    QLineEdit* salida_;
    QAction* addUnidad_ = nullptr;
};

} // namespace abx
