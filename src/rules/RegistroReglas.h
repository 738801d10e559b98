#pragma once

// Registers the rules review with the main window (called from main).
void registrarReglas();
