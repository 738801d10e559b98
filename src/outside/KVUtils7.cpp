#include "outside/KVUtils7.h"
