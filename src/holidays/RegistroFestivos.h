#pragma once

// Makes the holidays window ("DiasFestivos") known to the main window.
void registrarFestivos();
