#pragma once

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListView;
class QStringListModel;
class QKeyEvent;

namespace abx {

class EtiquetaEnlace;

// The statistics of a series: values typed one at a time or imported, and
// their mean, deviation, minimum, maximum and count, recomputed at every change.
class Estadisticas : public QMainWindow {
    Q_OBJECT
public:
    explicit Estadisticas(QWidget* parent = nullptr);

    // The value list, in the order of entry; imports append to it.
    QStringList entradas() const;
    void anadirEntradas(const QStringList& textos);
    // Recomputes the five results from the list and shows them (an empty list
    // leaves them as they are).
    void Calcular();

    // The window's commands.
    void anadir();
    void quitar();
    void borrar();
    void importarTexto();
    void importarBaseDatos();
    void grafico();

    QLineEdit* entrada() const { return text1_; }
    QListView* vista() const { return lista_; }
    QLabel* resultado(int i) const { return stats_[i]; }
    EtiquetaEnlace* etiqueta() const { return etiqueta_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void vaciarResultados();
    bool soltarTecla(QKeyEvent* e);

    QLineEdit* text1_ = nullptr;
    QListView* lista_ = nullptr;
    QStringListModel* modelo_ = nullptr;
    QLabel* stats_[5] = {};
    EtiquetaEnlace* etiqueta_ = nullptr;
    bool enterPulsado_ = false;
};

} // namespace abx
