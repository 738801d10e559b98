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

// The events of an iCalendar file as python3-icalendar reads them: a JSON
// array, one object per event with "uid", "summary", "location",
// "description", "categories" (list), "inicio" and "fin" (ISO texts; a date
// alone for an all-day event, UTC with its offset for a time), "diaEntero"
// "avisos" (the alarm triggers in seconds) and "propiedades" (the names of
// the event's properties in the order of the file, empty ones included).
// Empty when the reader is not installed; {"error": ...} when it refuses the
// file.
QString eventosICal(const QString& ruta);

// The document of a page as headless Chromium leaves it once its scripts
// have run (--dump-dom), opened from the disk; pages of the same disk may
// read one another (a harness page reads the pages it loads in frames).
// Empty when Chromium is not installed.
QString domChromium(const QString& ruta);

// Unicode compatibility form (NFKC) of a text.
QString compatible(const QString& texto);

} // namespace LectoresExternos
