#pragma once

#include <QWidget>

class LienzoDia;

// The hour scale over a day canvas: "00", "03", ... "24" above the frames,
// thinned by the window's width so that the labels never crowd.
class EscalaHoras : public QWidget {
public:
    EscalaHoras(const LienzoDia* lienzo, QWidget* parent = nullptr);
    // The hours shown for a window width in twips: none below 5325, then 0 and
    // 24, 0 12 24, every six hours, and every three from 10000.
    static QList<int> horasVisibles(int anchoTwips);
    void ponerAnchoVentana(int anchoTwips);
    void ponerOculta(bool oculta);
    QList<int> horas() const { return oculta_ ? QList<int>{} : horasVisibles(ancho_); }
    // The labels as "00:00" rather than "00" (the month chart).
    void ponerConMinutos(bool si);
    QStringList textos() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const LienzoDia* lienzo_;
    int ancho_ = 0;
    bool oculta_ = true;
    bool conMinutos_ = false;
};
