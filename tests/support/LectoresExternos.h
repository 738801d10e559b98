#pragma once

#include <QString>
#include <QStringList>

// The outside programs that read back what the program writes for others
// (pdftotext, pdfinfo, pdfimages …), run the way every test runs them.
namespace LectoresExternos {

// The standard output of `programa`, or an empty text when it is not installed.
QString ejecutar(const QString& programa, const QStringList& args);

// The text of a PDF as pdftotext reads it (with the page layout when
// `maqueta`), in Unicode compatibility form: the ligatures and other
// presentation forms that the installed fonts may print ("ﬁ") read as the
// plain letters they stand for. Empty when pdftotext is not installed.
QString textoPdf(const QString& ruta, bool maqueta = true);

// Unicode compatibility form (NFKC) of a text.
QString compatible(const QString& texto);

} // namespace LectoresExternos
