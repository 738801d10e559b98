#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Abacorvinex"));
    QLabel w(QStringLiteral("Abacorvinex"));
    w.setWindowTitle(QStringLiteral("Abacorvinex"));
    w.show();
    return app.exec();
}
