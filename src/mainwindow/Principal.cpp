#include "mainwindow/Principal.h"

#include <QMdiArea>

Principal::Principal(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Kavrelo"));
    setCentralWidget(mdi_);
}
