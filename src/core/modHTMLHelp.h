#pragma once

#include <QString>

class QWidget;

// The program's help: pages help/<context>.html of the program folder, shown
// in the help window beside the program (no owner, it stays open).
namespace modHTMLHelp {
// The topic of the first steps page.
constexpr int TemaPrimerosPasos = 10;
// Opens the help at a topic: 0 the contents, 10 the first steps, and the other
// topics of the help menus and buttons. An unknown topic shows the contents.
void MuestraAyuda(int tema);
// Opens the help at a context number (the Help buttons of messages).
void MuestraContexto(int contexto);
// The context number of a topic; 0 (the contents) for topic 0 and unknown topics.
int ContextoDeTema(int tema);
// The page of a context: help/<context>.html of the program folder, or the
// contents page help/index.html for context 0 and contexts without a page.
QString PaginaAyuda(int contexto);
// The dynamic property (an int) by which a window names the context of its
// help page, the page that F1 opens while it or one of its controls is active.
constexpr const char* PropiedadContexto = "contextoAyuda";
// Names the help page of a window.
void PonerContexto(QWidget* ventana, int contexto);
// Makes the Help button of every message box open the help window.
void RegistrarAyudaMensajes();
} // namespace modHTMLHelp
