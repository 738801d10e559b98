#pragma once

#include <QAbstractFileIconProvider>

class QFileDialog;

// Icons and type names of a file list decided by the name alone: a folder or
// a file. Nothing is opened or read, so a list of special files (a device, a
// pipe, a kernel file that blocks its reader) draws at once.
class IconosArchivo : public QAbstractFileIconProvider {
public:
    // The icons are made here, once: the dialog's list asks for them from a
    // thread of its own.
    IconosArchivo();
    QIcon icon(IconType tipo) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The provider every file dialog of the program uses (the dialog's list
    // and its name completer share it).
    static void Poner(QFileDialog& dialogo);

private:
    QIcon carpeta_, archivo_, equipo_, escritorio_, papelera_, red_, disco_;
};
