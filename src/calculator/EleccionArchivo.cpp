#include "calculator/EleccionArchivo.h"

#include "calculator/IconosArchivo.h"

#include <QFileDialog>

namespace abx::EleccionArchivo {

namespace {
Respondedor& respondedor() {
    static Respondedor r;
    return r;
}
} // namespace

void ponerRespondedor(Respondedor r) { respondedor() = std::move(r); }

QString abrir(QWidget* propietaria, const QString& filtros, const QString& inicial) {
    if (respondedor()) return respondedor()(filtros);
    // The icons are set before the folder is listed: the list never reads a
    // file to draw it, so a folder such as /proc lists at once.
    QFileDialog dlg(propietaria);
    IconosArchivo::Poner(dlg);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(filtros);
    if (!inicial.isEmpty()) dlg.selectNameFilter(inicial);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().first();
}

} // namespace abx::EleccionArchivo
