/*
 * Parses a tab-separated source text into entries and serialises entries into a record file plus
 * two indexes. Both indexes hold nothing but record offsets, four bytes each, so their order
 * carries all the meaning and a lookup has to go back to the .dic bytes. Entry positions tie the
 * steps together: offsets[i] belongs to entradas[i], and sorting permutes positions, not records.
 */
#include "dicwriter.h"

#include "ansi.h"
#include "exceptions.h"
#include "filestream.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <numeric>

namespace lumbrisa {
namespace {

// Appends four bytes, lowest first, whatever the host's byte order: 258 becomes 02 01 00 00 and -1
// becomes FF FF FF FF.
void PoeInteiro(std::string& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// Length prefix, then the raw bytes with no terminator; an empty text is just four zero bytes.
void PoeTexto(std::string& out, const std::string& texto, const std::string& arquivo) {
    if (texto.size() > static_cast<size_t>(INT32_MAX)) throw Exception(Format("Text too long for %s", arquivo.c_str()));
    PoeInteiro(out, static_cast<int32_t>(texto.size()));
    out += texto;
}

void Grava(const std::string& arquivo, const std::string& bytes) {
    TFileStream stream(arquivo, TFileStream::fmCreate);
    stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// With ordem {2, 0, 1} and offsets {0, 15, 30} the index holds 30, 0, 15.
std::string Indice(const std::vector<size_t>& ordem, const std::vector<int32_t>& offsets) {
    std::string out;
    out.reserve(ordem.size() * 4);
    for (size_t i : ordem) PoeInteiro(out, offsets[i]);
    return out;
}

}  // namespace

void EscreveDicionario(const std::string& basePath, const std::vector<Entrada>& entradas) {
    const std::string arquivoDic = basePath + ".dic";
    std::string dic;
    std::vector<int32_t> offsets;
    offsets.reserve(entradas.size());
    for (const Entrada& e : entradas) {
        // Every offset and length in the files is a signed 32-bit number.
        if (dic.size() > static_cast<size_t>(INT32_MAX))
            throw Exception(Format("Dictionary too large for %s", arquivoDic.c_str()));
        // Taken before the record is appended, so it points at the key. A record with the word
        // "sol" and no complement takes 4 + 4 + 3 + 4 = 15 bytes, putting the next one at 15.
        offsets.push_back(static_cast<int32_t>(dic.size()));
        PoeInteiro(dic, e.Chave);
        PoeTexto(dic, e.Palavra, arquivoDic);
        PoeTexto(dic, e.Complemento, arquivoDic);
    }
    // The check in the loop runs before each append, so the last record's growth is only caught
    // here.
    if (dic.size() > static_cast<size_t>(INT32_MAX))
        throw Exception(Format("Dictionary too large for %s", arquivoDic.c_str()));

    std::vector<size_t> ordem(entradas.size());
    std::iota(ordem.begin(), ordem.end(), size_t{0});

    // The same order the searches use: upper-cased once here, then the locale's collation.
    std::vector<std::string> maiusculas;
    maiusculas.reserve(entradas.size());
    for (const Entrada& e : entradas) maiusculas.push_back(AnsiUpperCase(e.Palavra));
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return CompareAnsiStr(maiusculas[a], maiusculas[b]) < 0; });
    const std::string idw = Indice(ordem, offsets);

    // Back to the given order first; otherwise the stable sort would leave equal keys in word
    // order.
    std::iota(ordem.begin(), ordem.end(), size_t{0});
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return entradas[a].Chave < entradas[b].Chave; });
    const std::string idk = Indice(ordem, offsets);

    // Writing starts only once everything is built, so a size error above leaves existing files
    // untouched.
    Grava(arquivoDic, dic);
    Grava(basePath + ".idw", idw);
    Grava(basePath + ".idk", idk);
}

namespace {

// Accepts an optional minus and digits only, which shuts out the spaces and plus sign strtoll
// would take. On failure chave is left unchanged.
bool LeChave(const std::string& texto, int32_t& chave) {
    if (texto.empty()) return false;
    size_t i = texto[0] == '-' ? 1 : 0;
    if (i == texto.size()) return false;
    for (size_t k = i; k < texto.size(); ++k)
        if (texto[k] < '0' || texto[k] > '9') return false;
    errno = 0;
    char* fim = nullptr;
    const long long v = std::strtoll(texto.c_str(), &fim, 10);
    // 2147483648 passes the digit scan but is refused here; errno catches numbers too long even
    // for long long.
    if (errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
    chave = static_cast<int32_t>(v);
    return true;
}

}  // namespace

std::vector<Entrada> LeFonte(const std::string& fileName) {
    std::string texto;
    {
        TFileStream stream(fileName, TFileStream::fmOpenRead);
        texto.resize(static_cast<size_t>(stream.Size()));
        texto.resize(static_cast<size_t>(stream.Read(texto.data(), static_cast<int64_t>(texto.size()))));
    }

    std::vector<Entrada> entradas;
    size_t pos = 0;
    int numero = 0;
    while (pos < texto.size()) {
        size_t fim = pos;
        while (fim < texto.size() && texto[fim] != '\r' && texto[fim] != '\n') ++fim;
        const std::string linha = texto.substr(pos, fim - pos);
        // CR, LF and CR LF each end one line, so numero stays right for any of them.
        if (fim < texto.size() && texto[fim] == '\r') ++fim;
        if (fim < texto.size() && texto[fim] == '\n') ++fim;
        pos = fim;
        ++numero;

        if (TrimAnsi(linha).empty() || linha[0] == '#') continue;
        const size_t tab1 = linha.find('\t');
        Entrada e;
        if (tab1 == std::string::npos || !LeChave(linha.substr(0, tab1), e.Chave))
            throw Exception(Format("%s, line %d: expected key<TAB>word[<TAB>complement]", fileName.c_str(), numero));
        // Only the first two tabs separate; later ones stay in the complement.
        const size_t tab2 = linha.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) {
            e.Palavra = linha.substr(tab1 + 1);
        } else {
            e.Palavra = linha.substr(tab1 + 1, tab2 - tab1 - 1);
            e.Complemento = linha.substr(tab2 + 1);
        }
        entradas.push_back(std::move(e));
    }
    return entradas;
}

}  // namespace lumbrisa
