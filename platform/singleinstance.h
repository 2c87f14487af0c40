// The single-instance sign: a lock under a fixed name that the system drops when the
// process ends, however it ends.
#pragma once

#include <string>

namespace lumbrisa {

enum class Instancia { Unica, JaRodando, SemTrava };

// Takes the lock of that name for the rest of the process. JaRodando when another process
// holds it; SemTrava when no lock could be made at all (the caller goes on as if alone).
// The lock lives in the user's runtime folder: the one named by the user id under
// `pastasDeUsuario`, else the one XDG_RUNTIME_DIR names, else the temporary folder.
Instancia ReservaInstancia(const std::string& nome, const std::string& pastasDeUsuario = "/run/user");

}  // namespace lumbrisa
