#include "comments/RegistroComentarios.h"

void registrarComentarios() {}
