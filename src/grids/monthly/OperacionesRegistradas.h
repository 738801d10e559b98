#pragma once

// Registers the monthly grid's block operations (copy, cut, paste, deletions,
// user colours) with the window's command hook.
void registrarOperacionesHorarios();
