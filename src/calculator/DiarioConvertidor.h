#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// The replacement of the converter's data files as one change. The new texts
// are written beside the files ("<name>.nuevo"), then a small journal naming
// them is put in place in one rename ("diario.abx"), then each new text is
// renamed over its file and the journal goes. A change cut short before the
// journal is in place is undone by Recuperar (the new texts are dropped);
// one cut short after it is completed (the renames still missing are made).
// So a kill at any point leaves the files all old or, once recovered, all new.
namespace abx::DiarioConvertidor {

struct Archivo {
    QString ruta;     // the data file
    QByteArray datos; // its whole new content
};

// Replaces the files together (all in one folder). Throws ErrorAbx, with the
// path of the file at fault as its source, when a step before the journal
// fails; nothing has changed then. Once the new files are renamed in, the
// change is made and told as made, also when the folder cannot be flushed
// after them (the journal then stays for Recuperar).
void Escribir(const QList<Archivo>& archivos);

// Completes or undoes a change left unfinished in the folder, and removes the
// temporary files a cut-short write leaves behind.
void Recuperar(const QString& carpeta);

// Called after each step of Escribir with its number (from 1), so a test can
// stop the process there as a kill would.
void ponerPuntoDeControl(std::function<void(int)> punto);

} // namespace abx::DiarioConvertidor
