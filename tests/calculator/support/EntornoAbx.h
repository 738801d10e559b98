#pragma once

#include "calculator/Mensajes.h"

#include <QList>
#include <QString>
#include <deque>

// The environment of Abacorvinex's tests: HOME and the data folders point into
// a fresh temporary folder, the Qt platform is offscreen, and message boxes
// are answered from a queue (the default button when it is empty) and recorded.
namespace EntornoAbx {
QString raiz();          // the temporary home folder
QString carpetaPrueba(); // a fresh empty folder for the running test

void encolar(int respuesta);
const QList<abx::MensajeSolicitud>& mostrados();
bool mostrado(const QString& fragmento);
} // namespace EntornoAbx
