// The file calls the program's own code makes, counted at the link: a benchmark linked with
// open, stat, fstat, pread and close wrapped (see chamadas.cmake) can set what the program
// did beside what the design asks, with no counter in the program's code.
#pragma once

#include <map>
#include <string>

namespace lumbrisa::bench {

// Calls of each kind since the start ("stat", "open", "fstat", "pread", "close").
std::map<std::string, long> ChamadasFeitas();

// b - a, kind by kind.
std::map<std::string, long> Diferenca(const std::map<std::string, long>& b, const std::map<std::string, long>& a);

}  // namespace lumbrisa::bench
