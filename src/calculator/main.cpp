#include "calculator/Inicio.h"
#include "calculator/RegistroAnalisis.h"
#include "calculator/RegistroCalculo.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Abacorvinex"));
    QApplication::setApplicationName(QStringLiteral("Abacorvinex"));
    abx::RegistrarHerramientasCalculo();
    abx::RegistrarHerramientasAnalisis();
    if (!abx::Inicio::Main()) return 0;
    return app.exec();
}
