#pragma once

// Makes the merge and the split of company files known to the main window.
void registrarFusion();
