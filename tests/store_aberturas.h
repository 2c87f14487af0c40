// Records what the dictionary code does with its files. The test program is linked with
// open, close, stat, fstat and pread wrapped, so the store's own code runs unchanged and the
// log shows each file it opened, the order, whether every one was closed again, and how many
// calls of each kind every file cost.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lumbrisa::teste {

struct Aberturas {
    // Only paths that start with this prefix are recorded ("" records nothing).
    static void Observa(const std::string& prefixo);
    // "open NAME", "fail NAME" (an open that failed) and "close NAME", NAME without the prefix.
    static std::vector<std::string> Eventos();
    // The calls made, by kind and file: "stat NAME", "open NAME" (failed ones too),
    // "fstat NAME", "pread NAME", "close NAME".
    static std::map<std::string, int> Chamadas();
    // Empties the log and the counts.
    static void Limpa();
    // Files that were opened and not closed yet.
    static int Abertos();
    // Runs before each recorded open with the path it is about to open.
    static void AntesDeAbrir(std::function<void(const std::string&)> gancho);
    // After this many more reads of recorded files, every read fails (EIO) until the limit is
    // lifted with -1: a call that would go on reading ends at once.
    static void LimitaLeituras(int leituras);
};

}  // namespace lumbrisa::teste
