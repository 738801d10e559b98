#include "database/BaseDatos.h"
