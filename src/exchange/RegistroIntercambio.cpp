#include "exchange/RegistroIntercambio.h"

#include "companyfiles/ImportarOrigen.h"
#include "exchange/ExportarHTML.h"
#include "exchange/ImportarTxt.h"
#include "exchange/frmExportICal.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/RegistroDialogos.h"

#include <QApplication>

void registrarIntercambio() {
    DespachoExportacion::ponerDialogoCalendario([](const QString& empleados, int desde, int hasta) {
        frmExportICal d(empleados, desde, hasta, QApplication::activeWindow());
        d.exec();
    });
    Importar::ponerImportadorTexto([](const QString& ruta) { ImportarTxt::Mostrar(ruta); });
    RegistroDialogos::ponerAbridor(QStringLiteral("HTML.HTMLGlobal"), [] { ExportarHTML::HTMLGlobal(); });
}
