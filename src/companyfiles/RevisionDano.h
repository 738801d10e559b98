#pragma once

// A read of the open company that meets a damaged page leads to the same check
// and repair offer as a damaged file at open: the failing read only notes it,
// and the check runs once the event loop is free (never inside the read, nor
// under a modal window). When the file is repaired, the views close and the
// company opens again on the repaired file; unsaved changes stay unsaved.
namespace BaseDatos {

// Hands the engine the notice of damage (registrarArchivosEmpresa calls it).
void vigilarDanoEmpresa();

// A copy of the open company failed its check (the copy holds what the file
// holds): the same check and repair offer as a read that met damage, once
// the event loop is free.
void RevisarDanoEmpresa();

// At the program's exit, once the company was cleaned or compacted: damage met
// on the way is checked now and its repair offered; the exit then goes on
// (on the repaired file) and no later damage reopens the company.
void RevisarAntesDeSalir();

// While one lives, the check of the open company for damage, its repair
// question or the repair runs: the views read nothing.
class RevisionEnCurso {
public:
    RevisionEnCurso();
    ~RevisionEnCurso();
    RevisionEnCurso(const RevisionEnCurso&) = delete;
    RevisionEnCurso& operator=(const RevisionEnCurso&) = delete;
};

// True when a view may read the open company now: its connection is open and
// no check or repair of damage is under way.
bool LecturaPosible();

} // namespace BaseDatos
