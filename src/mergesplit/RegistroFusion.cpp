#include "mergesplit/RegistroFusion.h"

void registrarFusion() {}
