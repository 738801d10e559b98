#include "exchange/RegistroIntercambio.h"

#include "exchange/frmExportICal.h"
#include "mainwindow/DespachoExportacion.h"

#include <QApplication>

void registrarIntercambio() {
    DespachoExportacion::ponerDialogoCalendario([](const QString& empleados, int desde, int hasta) {
        frmExportICal d(empleados, desde, hasta, QApplication::activeWindow());
        d.exec();
    });
}
