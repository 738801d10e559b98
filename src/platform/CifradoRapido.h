#pragma once

// The engine's page cipher through OpenSSL objects made once per thread.
//
// The engine encrypts every 1 KB page on its own: a new cipher context and a
// new HMAC context per page (each looked up again in OpenSSL's provider
// tables) and a call to the random generator per page for its IV (a system
// call each). Writing or checking a large encrypted company makes several
// hundred thousand of them. These replacements compute the same thing (AES-256
// in CBC mode, HMAC-SHA1, random IVs: the stored format does not change) with
// contexts fetched once per thread and IVs drawn from a buffer of random
// bytes. The key schedules they keep are wiped when the engine frees a cipher
// context, and when their thread ends.
namespace CifradoRapido {

// Puts the replacements in the engine's place for the ciphers it sets up from
// now on. Cheap when they already are; does nothing on an engine whose
// version it does not know (the engine's own functions stay). Call before a
// key is given (opening with a key, ATTACH ... KEY).
void instalar();

// True when the replacements are the engine's current ones.
bool instalado();

} // namespace CifradoRapido
