#pragma once

namespace abx {
// Registers the loan calculator, the statistics window and the function
// plotter with the tool switch.
void RegistrarHerramientasAnalisis();
} // namespace abx
