#include "platform/Dialogos.h"
#include "platform/IconosArchivo.h"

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

// A file dialog whose list never reads a file to draw it: the icons are set
// before its folder is listed.
void preparar(QFileDialog& dlg, const Solicitud& s) {
    IconosArchivo::Poner(dlg);
    dlg.setWindowTitle(s.titulo);
    if (!s.carpeta.isEmpty()) dlg.setDirectory(s.carpeta);
}

Respuesta mostrarArchivo(const Solicitud& s) {
    QFileDialog dlg(propietarioDe(s));
    preparar(dlg, s);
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
    QFileDialog dlg(propietarioDe(s));
    preparar(dlg, s);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return Respuesta::cancelada();
    return Respuesta::conRuta(dlg.selectedFiles().first());
}

// The dialog's table of custom colours, all black.
void vaciarColoresPersonalizados() {
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, QColor(Qt::black));
}

// The custom colours start all black at every call, and what the user defines
// there is forgotten as the dialog closes: the table is emptied again before
// the dialog goes, which is when Qt stores it for the next program.
Respuesta mostrarColor(const Solicitud& s) {
    vaciarColoresPersonalizados();
    QColor c;
    {
        QColorDialog dlg(propietarioDe(s));
        if (!s.titulo.isEmpty()) dlg.setWindowTitle(s.titulo);
        dlg.setCurrentColor(s.color.isValid() ? s.color : QColor(Qt::black));
        if (dlg.exec() == QDialog::Accepted) c = dlg.selectedColor();
        vaciarColoresPersonalizados();
    }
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
