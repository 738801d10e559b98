#pragma once

// Registers the automatic generation wizard with the main window (called
// from main).
void registrarGenerador();
