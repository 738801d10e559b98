#pragma once

// Registers the annual statistics windows with the view registry.
void registrarEstadisticasAnuales();
