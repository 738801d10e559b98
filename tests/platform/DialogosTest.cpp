#include "platform/Dialogos.h"

#include "EntornoPrueba.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QColorDialog>
#include <QPushButton>
#include <QSettings>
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

namespace {

// The colour dialog's sixteen custom colours are all black at every call, and
// a colour the user adds there is gone once the dialog closes: in the next
// dialog and in Qt's own settings file, which other programs read.
TEST(DialogosColor, TheCustomColoursStartBlackAndAreNotKept) {
    Dialogos::ponerRespondedor({});
    QList<QRgb> vistas[2];
    int llamada = 0;
    const auto mirarYAnadir = [&] {
        auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        for (int i = 0; i < QColorDialog::customCount(); ++i) vistas[llamada] << QColorDialog::customColor(i).rgb();
        // The user adds the current colour to the custom ones and accepts.
        dlg->setCurrentColor(QColor(Qt::red));
        for (auto* b : dlg->findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral("Custom"))) b->click();
        dlg->accept();
    };
    Dialogos::Solicitud s;
    s.tipo = Dialogos::Tipo::Color;
    s.color = QColor(Qt::blue);
    for (llamada = 0; llamada < 2; ++llamada) {
        QTimer::singleShot(0, mirarYAnadir);
        const Dialogos::Respuesta r = Dialogos::mostrar(s);
        ASSERT_TRUE(r.aceptada);
        EXPECT_EQ(r.color, QColor(Qt::red));
    }
    const QList<QRgb> negros(QColorDialog::customCount(), qRgb(0, 0, 0));
    EXPECT_EQ(vistas[0], negros);
    EXPECT_EQ(vistas[1], negros);
    for (int i = 0; i < QColorDialog::customCount(); ++i) EXPECT_EQ(QColorDialog::customColor(i).rgb(), qRgb(0, 0, 0));
    const QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        const QVariant v = qt.value(QStringLiteral("Qt/customColors/") + QString::number(i));
        if (v.isValid()) {
            EXPECT_EQ(QRgb(v.toUInt()) & 0xFFFFFF, 0u) << i;
        }
    }
}

} // namespace
