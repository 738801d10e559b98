#pragma once

// Hands the layers below what they reach of the company files, once at start:
// the loading of the settings and options that the program's start runs, and
// the recent-files list that recording the open company updates, and the
// check of the open company when a read meets damage, and what the program
// holds of a file (the save dialog refuses it).
void registrarArchivosEmpresa();
