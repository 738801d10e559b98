#include "core/Globales.h"

QString glbLineaComandos;
Database glbConexion;
QString glbRutaEmpresa;
bool glbModificado = false;
bool glbCompactar = false;
TipoOpciones glbOpciones;
TipoOpciones glbOpcionesGuardadas;

int glbPrimerDia = 0;
int glbRedondeoMin = 5;
int glbNocheInicio = 1260;
int glbNocheFin = 360;
