#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QAbstractItemView;

// Enter on a list of a statistics window opens the current row, but only
// once a mouse press has landed on a row of that list (a press in the blank
// below the rows, or none yet, leaves Enter doing nothing). Every press in
// the list also runs `alPulsar` (a calendar to close). Lists that share one
// AperturaFilas share the pressed state, as the tabs of one window do.
class AperturaFilas : public QObject {
public:
    AperturaFilas(QObject* dueno, std::function<void(QAbstractItemView* lista, int fila)> abrir,
                  std::function<void()> alPulsar = {});
    // Watches a list's presses and keys.
    void vigilar(QAbstractItemView* lista);
    bool pulsadoEnFila() const { return *pulsadoEnFila_; }
    // The pressed state kept elsewhere (by a window from one opening to the next).
    void compartirPulsado(std::shared_ptr<bool> pulsado) { pulsadoEnFila_ = std::move(pulsado); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void(QAbstractItemView*, int)> abrir_;
    std::function<void()> alPulsar_;
    std::shared_ptr<bool> pulsadoEnFila_ = std::make_shared<bool>(false);
};
