#pragma once

#include <QMainWindow>

class QMdiArea;

// The multiple-document main window.
class Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Principal(QWidget* parent = nullptr);
    QMdiArea* mdi() const { return mdi_; }

private:
    QMdiArea* mdi_;
};
