#pragma once

#include <memory>

namespace ManejoFicheros {
class ArchivoTrabajo;

// A copy of the open company taken before a change that may have to be
// undone whole. It is made beside the company file through the engine's
// backup from the shared connection; Devolver puts it back in the company
// file's place, the shared connection closed meanwhile and open again
// afterwards. The copy goes with the object.
class CopiaPrevia {
public:
    // A failed copy is logged and leaves the object without one.
    CopiaPrevia();
    ~CopiaPrevia();
    CopiaPrevia(const CopiaPrevia&) = delete;
    CopiaPrevia& operator=(const CopiaPrevia&) = delete;

    bool hecha() const { return trabajo_ != nullptr; }
    // Puts the copy back over the company file: true when it is in place.
    // Without a copy, or when it cannot be put back (logged), the company
    // file stays as it was. Never raises.
    bool Devolver();

private:
    std::unique_ptr<ArchivoTrabajo> trabajo_;
};

} // namespace ManejoFicheros
