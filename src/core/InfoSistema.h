#pragma once

#include <QString>

// The user's locale values and the platform's known folders. Every query
// returns one text, never raises, never logs and never shows a message: a
// value the platform cannot give is an empty text.
namespace InfoSistema {

// Locale values of the user's locale (the application's default locale),
// read afresh at every call.
QString LenguajeUsuario();   // native name of the language ("español")
QString PaisUsuario();       // native name of the country ("España")
QString SeparadorFecha();    // of the short date format ("/")
QString SeparadorTiempo();   // of the time format (":")
QString FormatoFechaLarga(); // long date format
QString FormatoFechaCorta(); // short date format
QString FormatoHora();       // time format
QString SeparadorDecimal();  // decimal separator ("," in Spain)

// Known folders, without the program's own subfolder. The Windows, system,
// program-files, common-files and all-users-documents folders have no
// counterpart here and give an empty text.
QString CarpetaWindows();
QString CarpetaSystem();
QString CarpetaProgramFiles();
QString CarpetaCommonFiles();
QString CarpetaMyDocuments(); // the user's documents folder
QString CarpetaAllUsersDocuments();
QString CarpetaCommonAppData(); // application data shared by all users
QString CarpetaAppData();       // the user's configuration folder
QString CarpetaLocalAppData();  // the user's local application-data folder

} // namespace InfoSistema
