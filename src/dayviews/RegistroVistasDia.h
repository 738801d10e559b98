#pragma once

// Hands the main window the makers of the employee-month and day views.
void registrarVistasDia();
