#include "calculator/IconosArchivo.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

namespace abx {

IconosArchivo::IconosArchivo() {
    const QStyle* estilo = QApplication::style();
    carpeta_ = estilo->standardIcon(QStyle::SP_DirIcon);
    archivo_ = estilo->standardIcon(QStyle::SP_FileIcon);
    equipo_ = estilo->standardIcon(QStyle::SP_ComputerIcon);
    escritorio_ = estilo->standardIcon(QStyle::SP_DesktopIcon);
    papelera_ = estilo->standardIcon(QStyle::SP_TrashIcon);
    red_ = estilo->standardIcon(QStyle::SP_DriveNetIcon);
    disco_ = estilo->standardIcon(QStyle::SP_DriveHDIcon);
}

QIcon IconosArchivo::icon(IconType tipo) const {
    switch (tipo) {
    case Computer: return equipo_;
    case Desktop: return escritorio_;
    case Trashcan: return papelera_;
    case Network: return red_;
    case Drive: return disco_;
    case Folder: return carpeta_;
    case File: break;
    }
    return archivo_;
}

QIcon IconosArchivo::icon(const QFileInfo& info) const {
    return icon(info.isDir() ? Folder : File);
}

QString IconosArchivo::type(const QFileInfo& info) const {
    if (info.isDir()) return QStringLiteral("Carpeta");
    const QString extension = info.suffix();
    return extension.isEmpty() ? QStringLiteral("Archivo") : QStringLiteral("Archivo ") + extension.toUpper();
}

void IconosArchivo::Poner(QFileDialog& dialogo) {
    static IconosArchivo proveedor;
    dialogo.setIconProvider(&proveedor);
}

} // namespace abx
