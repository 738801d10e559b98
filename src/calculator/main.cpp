#include "calculator/Inicio.h"
#include "calculator/RegistroAnalisis.h"
#include "calculator/RegistroCalculo.h"
#include "calculator/TecladoVentanas.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Qt's own texts (the buttons of message boxes, the file choosers) in Spanish:
// the catalogue beside the program first, then Qt's own.
void traduccionesQt(QApplication& app) {
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    for (const QString& carpeta : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        auto* traductor = new QTranslator(&app);
        if (traductor->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"), carpeta) &&
            QCoreApplication::installTranslator(traductor))
            return;
        delete traductor;
    }
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Abacorvinex"));
    QApplication::setApplicationName(QStringLiteral("Abacorvinex"));
    traduccionesQt(app);
    abx::RegistrarHerramientasCalculo();
    abx::RegistrarHerramientasAnalisis();
    abx::TecladoVentanas::Vigilar();
    if (!abx::Inicio::Main()) return 0;
    return app.exec();
}
