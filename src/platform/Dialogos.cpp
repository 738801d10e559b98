#include "platform/Dialogos.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

namespace Dialogos {

namespace {

Respondedor& respondedor() {
    static Respondedor r;
    return r;
}

QWidget* propietarioDe(const Solicitud& s) {
    return s.propietario ? s.propietario : QApplication::activeWindow();
}

Respuesta mostrarArchivo(const Solicitud& s) {
    QFileDialog dlg(propietarioDe(s), s.titulo, s.carpeta);
    const bool guardar = s.tipo == Tipo::Guardar;
    dlg.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!s.filtros.isEmpty()) {
        dlg.setNameFilters(s.filtros);
        dlg.selectNameFilter(s.filtros.first());
    }
    if (!s.extension.isEmpty()) dlg.setDefaultSuffix(s.extension);
    // The caller asks before a file is replaced, about the name with its
    // extension; asking here too would ask twice.
    if (guardar) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!s.nombre.isEmpty()) dlg.selectFile(s.nombre);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return Respuesta::cancelada();
    return Respuesta::conRuta(dlg.selectedFiles().first());
}

Respuesta mostrarCarpeta(const Solicitud& s) {
    const QString r = QFileDialog::getExistingDirectory(propietarioDe(s), s.titulo, s.carpeta,
                                                        QFileDialog::ShowDirsOnly);
    return r.isEmpty() ? Respuesta::cancelada() : Respuesta::conRuta(r);
}

Respuesta mostrarColor(const Solicitud& s) {
    const QColor c = QColorDialog::getColor(s.color.isValid() ? s.color : QColor(Qt::black),
                                            propietarioDe(s), s.titulo);
    return c.isValid() ? Respuesta::conColor(c) : Respuesta::cancelada();
}

} // namespace

Respuesta mostrar(const Solicitud& solicitud) {
    if (respondedor()) return respondedor()(solicitud);
    switch (solicitud.tipo) {
    case Tipo::Abrir:
    case Tipo::Guardar:
        return mostrarArchivo(solicitud);
    case Tipo::Carpeta:
        return mostrarCarpeta(solicitud);
    case Tipo::Color:
        return mostrarColor(solicitud);
    }
    return Respuesta::cancelada();
}

void ponerRespondedor(Respondedor r) {
    respondedor() = std::move(r);
}

} // namespace Dialogos
