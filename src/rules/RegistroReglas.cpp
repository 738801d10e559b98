#include "rules/RegistroReglas.h"

void registrarReglas() {}
