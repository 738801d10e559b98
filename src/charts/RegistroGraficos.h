#pragma once

// Hooks the charts into the main window (views registry and the wizard's
// opener); called once by main().
void registrarGraficos();
