#include "platform/Dialogos.h"

#include "EntornoPrueba.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The file dialogs draw their list from the names alone: a file whose
// contents say PDF shows as a plain file, a folder as a folder, in the
// dialog's list and in its name completer.
TEST(DialogosArchivo, TheListNeverReadsAFilesContents) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    {
        QFile pdf(carpeta.filePath(QStringLiteral("informe")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
    }
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("copias")));

    Dialogos::ponerRespondedor({});
    QString tipoArchivo, tipoCarpeta;
    bool mismoModelo = false;
    int intentos = 0;
    std::function<void()> mirar = [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* modelo = dlg ? dlg->findChild<QFileSystemModel*>() : nullptr;
        const QModelIndex archivo = modelo ? modelo->index(carpeta.filePath(QStringLiteral("informe"))) : QModelIndex();
        tipoArchivo = archivo.isValid() ? modelo->type(archivo) : QString();
        if ((tipoArchivo.isEmpty() || tipoArchivo == QStringLiteral("Unknown")) && ++intentos < 100) {
            QTimer::singleShot(20, mirar);
            return;
        }
        if (modelo) {
            tipoCarpeta = modelo->type(modelo->index(carpeta.filePath(QStringLiteral("copias"))));
            mismoModelo = modelo->iconProvider() == dlg->iconProvider();
        }
        if (dlg) dlg->reject();
    };
    QTimer::singleShot(0, mirar);
    Dialogos::Solicitud s;
    s.tipo = Dialogos::Tipo::Abrir;
    s.titulo = QStringLiteral("Abrir");
    s.carpeta = carpeta.path();
    EXPECT_FALSE(Dialogos::mostrar(s).aceptada);
    EXPECT_EQ(tipoArchivo, QStringLiteral("Archivo"));
    EXPECT_EQ(tipoCarpeta, QStringLiteral("Carpeta"));
    EXPECT_TRUE(mismoModelo);
}

} // namespace
