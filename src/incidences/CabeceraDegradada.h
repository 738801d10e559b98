#pragma once

#include <QWidget>

// The white header strip of the incidence dialogs: a gradient at 180 degrees
// from the dialogs' pale blue to white, behind its labels.
class CabeceraDegradada : public QWidget {
    Q_OBJECT
public:
    explicit CabeceraDegradada(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The background colour of the incidence dialogs (red 229, green 236, blue 242).
QColor ColorFondoIncidencias();
