#pragma once

#include "core/modHTMLHelp.h"

#include <QObject>
#include <functional>

class QWidget;

// F1 anywhere in the program opens the help page of what is active: the
// open menu, the dialog or window that has the focus, or the active view.
// A widget names its page with modHTMLHelp::PonerContexto (the help context
// number); the nearest one from the focused widget up to its window counts.
// Without one, the help contents open.
class AyudaContextual : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Propiedad = modHTMLHelp::PropiedadContexto;

    // `abrir` opens the help at a context number (default: the help window).
    explicit AyudaContextual(QObject* parent = nullptr, std::function<void(int)> abrir = {});

    // The context of `desde` and the widgets that hold it (0: none).
    static int ContextoDe(const QWidget* desde);
    // The context of what is active now.
    static int ContextoActivo();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<void(int)> abrir_;
};
