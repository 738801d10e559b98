#pragma once

#include <QString>
#include <functional>

// The little the program asks of the desktop: the click sound and the
// maker's web page.
namespace abx::FuncionesAPI {

// The maker's web address as the link labels show it, and the page opened.
QString DireccionWeb();
QString PaginaWeb();

// Plays the click sound (plop.wav of the program folder; the desktop's beep
// when it is missing). Silent where there is no sound device.
void Sonido();
// Opens the maker's web page in the desktop's browser; failures are silent.
void IrWeb();

// Test seams: every click sound and every opened page goes through these
// when they are set, instead of the sound device and the browser.
void ponerOyenteSonido(std::function<void()> oyente);
void ponerOyenteWeb(std::function<void(const QString& pagina)> oyente);

} // namespace abx::FuncionesAPI
