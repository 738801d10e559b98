#pragma once

#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <utility>

namespace abx {

// A key whose caption is a power written "base^exponent" ("e^x", "x^y"): it
// keeps that caption as its text and shows it as a picture, the exponent
// small and raised beside its base.
class TeclaPotencia : public QPushButton {
public:
    TeclaPotencia(const QString& texto, QWidget* parent);

    // The picture drawn for a caption "base^exponent".
    static QPixmap Imagen(const QString& texto, const QFont& fuente);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap imagen_;
    std::pair<QString, QFont> hechaCon_; // the caption and font it was drawn for
};

} // namespace abx
