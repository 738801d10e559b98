#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressBar>

// Moves a progress bar for one long operation. Values are percentages; a
// value past the bar's maximum wraps round it.
class clsProgressBar : public QObject {
    Q_OBJECT
public:
    explicit clsProgressBar(QObject* parent = nullptr) : QObject(parent) {}

    int Porcentaje() const { return porcentaje_; }
    void setPorcentaje(int valor);
    QProgressBar* MiProgressBar() const { return barra_; }
    void setMiProgressBar(QProgressBar* barra) { barra_ = barra; }

signals:
    void CambiadoValor();

private:
    int porcentaje_ = 0;
    QPointer<QProgressBar> barra_;
};
