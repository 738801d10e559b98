#pragma once

// True while a test answers the messages (ponerRespondedorMensajes): a window
// of the program that plays the part of a message box (the end of a merge or
// a split) is then asked as a message.
bool mensajesRespondidos();
