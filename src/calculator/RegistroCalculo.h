#pragma once

namespace abx {
// Registers the calculator and the unit converter with the tool switch.
void RegistrarHerramientasCalculo();
} // namespace abx
