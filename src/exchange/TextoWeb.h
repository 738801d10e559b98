#pragma once

#include <QString>

// Company values made safe for the HTML site: as page text, and as the text
// of a single-quoted script string.
namespace TextoWeb {
// "&", "<", ">", double quote and apostrophe as character references.
QString html(const QString& texto);
// A backslash, a single quote, CR and LF as their escapes (\\, \', \r, \n);
// any other control character, and the two line separators U+2028 and U+2029,
// as \uXXXX; "<" as \x3C, so no value can close a script block.
QString js(const QString& texto);
} // namespace TextoWeb
