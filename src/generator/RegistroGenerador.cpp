#include "generator/RegistroGenerador.h"

#include "generator/GenTurnos.h"
#include "mainwindow/RegistroDialogos.h"

void registrarGenerador() {
    RegistroDialogos::ponerAbridor(QStringLiteral("GenTurnos"), [] { GenTurnos::Abrir(); });
}
