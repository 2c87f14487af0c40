// Records what the dictionary code opens and closes. The test program is linked with open
// and close wrapped, so the store's own code runs unchanged and the log shows each file it
// opened, the order, and whether every one was closed again.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumbrisa::teste {

struct Aberturas {
    // Only paths that start with this prefix are recorded ("" records nothing).
    static void Observa(const std::string& prefixo);
    // "open NAME", "fail NAME" (an open that failed) and "close NAME", NAME without the prefix.
    static std::vector<std::string> Eventos();
    static void Limpa();
    // Files that were opened and not closed yet.
    static int Abertos();
    // Runs before each recorded open with the path it is about to open.
    static void AntesDeAbrir(std::function<void(const std::string&)> gancho);
};

}  // namespace lumbrisa::teste
