#pragma once

#include <QAbstractFileIconProvider>

class QFileDialog;

namespace abx {

// Icons and type names of a file list decided by the name alone: a folder or
// a file. Nothing is opened or read, so a list of special files (a device, a
// pipe, a kernel file that blocks its reader, as in /proc) draws at once.
class IconosArchivo : public QAbstractFileIconProvider {
public:
    // The icons are made here, once: the dialog's list asks for them from a
    // thread of its own.
    IconosArchivo();
    QIcon icon(IconType tipo) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // Gives the dialog (its list and its name completer) this provider.
    static void Poner(QFileDialog& dialogo);

private:
    QIcon carpeta_, archivo_, equipo_, escritorio_, papelera_, red_, disco_;
};

} // namespace abx
