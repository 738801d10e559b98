/*
 * Runs outside readers on files and hands back what they print. The other readers build their
 * arguments and go through ejecutar(), which returns standard output only: exit codes and error
 * output are not passed on, so a caller judges by the text alone.
 */
#include "LectoresExternos.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QUrl>
#include <QStandardPaths>

namespace LectoresExternos {

QString ejecutar(const QString& programa, const QStringList& args) {
    if (QStandardPaths::findExecutable(programa).isEmpty()) return {};
    QProcess p;
    p.start(programa, args);
    // Waits two minutes at most. After that the text printed so far is returned, and the QProcess
    // destructor kills a program still running.
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString domChromium(const QString& ruta) {
    // The process id keeps test programs that run at the same time apart, as Chromium locks a
    // profile to one instance. It is deleted after the run, so no state passes to the next page.
    const QString perfil = QDir::tempPath() + QStringLiteral("/kv-chromium-") + QString::number(QCoreApplication::applicationPid());
    const QString r = ejecutar(QStringLiteral("chromium"),
                               {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                QStringLiteral("--no-first-run"), QStringLiteral("--disable-extensions"),
                                QStringLiteral("--allow-file-access-from-files"),
                                QStringLiteral("--user-data-dir=") + perfil, QStringLiteral("--virtual-time-budget=10000"),
                                QStringLiteral("--dump-dom"), QUrl::fromLocalFile(ruta).toString()});
    QDir(perfil).removeRecursively();
    return r;
}

QString textoPdf(const QString& ruta, bool maqueta) {
    QStringList args;
    if (maqueta) args << QStringLiteral("-layout");
    // The final dash sends the text to standard output; without it pdftotext would write a .txt
    // file beside the PDF.
    args << ruta << QStringLiteral("-");
    return compatible(ejecutar(QStringLiteral("pdftotext"), args));
}

QString eventosICal(const QString& ruta) {
    // A missing module ends the script with no output, and a failure is printed as JSON because
    // standard output is all that comes back. An event without a start or an end makes the whole
    // answer an error. The all-day check asks for datetime, since a datetime is also a date in
    // Python. An alarm 15 minutes before the start reads as -900.0.
    static const char* const lector = R"(
import json, sys, datetime
try:
    from icalendar import Calendar
except ImportError:
    sys.exit(0)
try:
    cal = Calendar.from_ical(open(sys.argv[1], 'rb').read())
    r = []
    for e in cal.walk('VEVENT'):
        ini, fin = e.decoded('dtstart'), e.decoded('dtend')
        cats = e.get('categories')
        r.append({
            'uid': str(e.get('uid')),
            'summary': str(e.get('summary', '')),
            'location': str(e.get('location', '')),
            'description': str(e.get('description', '')),
            'categories': [c.to_ical().decode() if hasattr(c, 'to_ical') else str(c) for c in cats.cats] if cats else [],
            'inicio': ini.isoformat(), 'fin': fin.isoformat(),
            'diaEntero': not isinstance(ini, datetime.datetime),
            'avisos': [a.decoded('trigger').total_seconds() for a in e.walk('VALARM')],
            'propiedades': list(e.keys()),
        })
    print(json.dumps(r, ensure_ascii=False))
except Exception as ex:
    print(json.dumps({'error': str(ex)}))
)";
    // The fixed path picks the system's interpreter, with its own packages, over another one found
    // first in PATH. The file arrives as sys.argv[1].
    return ejecutar(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(lector), ruta});
}

QString compatible(const QString& texto) {
    return texto.normalized(QString::NormalizationForm_KC);
}

} // namespace LectoresExternos
