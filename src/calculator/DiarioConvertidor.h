#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace abx {
struct ErrorAbx;
}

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
// fails, or when an earlier change cannot be completed; nothing has changed
// then. Once the journal is on the disk the change is made and told as made,
// also when a rename or the folder's flush after them fails (the journal then
// stays for Recuperar, and readers take the new texts through Vigente).
void Escribir(const QList<Archivo>& archivos);

// Completes or undoes a change left unfinished in the folder, and removes the
// temporary files a cut-short write leaves behind. False when a change is
// still pending because a rename failed (`fallo`, when given, takes its path
// and reason); the journal and its new texts then stay.
bool Recuperar(const QString& carpeta, ErrorAbx* fallo = nullptr);

// The file to read for the data file `ruta`: its new text while a decided
// change still waits for its rename, else `ruta` itself.
QString Vigente(const QString& ruta);

// Called after each step of Escribir with its number (from 1), so a test can
// stop the process there as a kill would.
void ponerPuntoDeControl(std::function<void(int)> punto);

} // namespace abx::DiarioConvertidor
