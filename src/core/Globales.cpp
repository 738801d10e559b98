#include "core/Globales.h"

QString glbLineaComandos;
Database glbConexion;
QString glbRutaEmpresa;
QString glbNombreEmpresa;
QString glbPwdEmpresa;
bool glbRecuperando = false;
QString glbUltimoDpto;
QString glbUltimoPie;
QString glbUltimoFiltroDpto;
bool glbModificado = false;
bool glbCompactar = false;
TipoOpciones glbOpciones;
TipoOpciones glbOpcionesGuardadas;

int glbPrimerDia = 0;
int glbRedondeoMin = 5;
int glbNocheInicio = 1260;
int glbNocheFin = 360;
std::vector<TipoTurnoGen> glbPuestosDiarios;
bool glbImportarEmpleados = false;
int glbModoDlgTipo = 0;
int glbIdTipoDiaElegido = 0;

void borrarTexto(QString& texto) {
    texto.fill(QChar(u'\0'));
    texto.clear();
}
