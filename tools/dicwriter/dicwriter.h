// Writes a dictionary's three files from a list of entries: the records in the order given,
// the word index sorted in the program's word order, the key index by signed key. Used by
// the tests and to build the sample data; the program itself never writes a dictionary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumbrisa {

struct Entrada {
    int32_t Chave = 0;
    std::string Palavra;
    std::string Complemento;
};

// Writes basePath + ".dic", ".idw", ".idk" (replacing them). Equal words keep the order in
// which they were given; so do equal keys. Throws EFCreateError.
void EscreveDicionario(const std::string& basePath, const std::vector<Entrada>& entradas);

// Reads a source text: one entry a line, "key<TAB>word<TAB>complement" (the complement and
// its tab may be left out), 8-bit text as it stands; blank lines and lines starting with "#"
// are skipped. Throws Exception naming the file and line for a malformed line.
std::vector<Entrada> LeFonte(const std::string& fileName);

}  // namespace lumbrisa
