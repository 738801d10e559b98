#pragma once

// Makes the employee list, the employee card and the employee filter known to
// the main window.
void registrarEmpleados();
