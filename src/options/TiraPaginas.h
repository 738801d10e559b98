#pragma once

#include <QWidget>
#include <array>

class QLabel;

// The strip along the top of the options dialog that looks like tabs: for
// each page a background label and a caption label, a grey line under each
// tab and two grey separators between them. A click anywhere in a tab shows
// its page; the strip takes no keyboard input. The tab shown opens into the
// page below it: its background lets the dialog's colour through, its caption
// is bold and black, and its bottom line is hidden.
class TiraPaginas : public QWidget {
    Q_OBJECT
public:
    // Heights in pixels (15 twips to the pixel): a tab is 400 twips high and
    // the pages begin 500 twips from the top.
    static constexpr int AltoPestana = 400 / 15;
    static constexpr int AltoTira = 500 / 15;

    explicit TiraPaginas(QWidget* padre = nullptr);
    void seleccionar(int pagina);
    int seleccionada() const { return pagina_; }

signals:
    void pulsada(int pagina);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void colocar();

    std::array<QLabel*, 3> fondos_{};
    std::array<QLabel*, 3> titulos_{};
    std::array<QWidget*, 3> inferiores_{}; // LInfIzda, LInfCentral, LInfDcha
    std::array<QWidget*, 2> separadores_{}; // LVertIzda, LVertDcha
    int pagina_ = 0;
};
