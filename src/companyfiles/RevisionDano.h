#pragma once

// A read of the open company that meets a damaged page leads to the same check
// and repair offer as a damaged file at open: the failing read only notes it,
// and the check runs once the event loop is free (never inside the read, nor
// under a modal window). When the file is repaired, the views close and the
// company opens again on the repaired file; unsaved changes stay unsaved.
namespace BaseDatos {

// Hands the engine the notice of damage (registrarArchivosEmpresa calls it).
void vigilarDanoEmpresa();

} // namespace BaseDatos
