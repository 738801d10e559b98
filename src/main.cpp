#include "mainwindow/Principal.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kavrelo"));
    QApplication::setApplicationName(QStringLiteral("Kavrelo"));
    Principal w;
    w.show();
    return app.exec();
}
