// Arbitrary bytes as the three files of one dictionary, through both searches and both
// lookups. The input is two 16-bit little-endian lengths (the .dic and the .idw part), then
// the .dic bytes, the .idw bytes and, for the rest, the .idk bytes. A damaged dictionary
// may fail with the program's own errors; anything else is a fault.
#include "exceptions.h"
#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "stringlist.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace lumbrisa;

namespace {

std::string Pasta() {
    static const std::string pasta = [] {
        const char* raiz = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string modelo = std::string(raiz) + "/lumbrisa-fuzz-XXXXXX";
        if (!mkdtemp(modelo.data())) std::abort();
        static std::string criada;
        criada = modelo;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(criada, ec);
        });
        return modelo + "/";
    }();
    return pasta;
}

void Grava(const std::string& arquivo, const uint8_t* bytes, size_t tamanho) {
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    size_t feito = 0;
    while (feito < tamanho) {
        const ssize_t n = ::write(fd, bytes + feito, tamanho - feito);
        if (n <= 0) std::abort();
        feito += static_cast<size_t>(n);
    }
    ::close(fd);
}

size_t Tamanho(const uint8_t* p) { return static_cast<size_t>(p[0]) | static_cast<size_t>(p[1]) << 8; }

int32_t Numero(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Any of the program's own errors is an answer to a damaged or odd dictionary.
template <typename F>
void Tenta(F chamada) {
    try {
        chamada();
    } catch (const Exception&) {
    }
}

void Confere(bool condicao) {
    if (!condicao) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    size_t resto = size - 4;
    const size_t nDic = std::min(Tamanho(data), resto);
    resto -= nDic;
    const size_t nIdw = std::min(Tamanho(data + 2), resto);
    const uint8_t* dic = data + 4;
    const uint8_t* idw = dic + nDic;
    const uint8_t* idk = idw + nIdw;
    const size_t nIdk = resto - nIdw;

    const std::string base = Pasta() + "d";
    Grava(base + ".dic", dic, nDic);
    Grava(base + ".idw", idw, nIdw);
    Grava(base + ".idk", idk, nIdk);

    // Targets the input can reach: the key and the word of a record at offset 0, besides
    // a few fixed ones.
    std::vector<std::string> palavras = {"", "a", "CASA", "a\xE7\xE3o"};
    std::vector<int32_t> chaves = {0, -1, 5, INT32_MIN, INT32_MAX};
    if (nDic >= 4) chaves.push_back(Numero(dic));
    if (nDic > 8) palavras.emplace_back(reinterpret_cast<const char*>(dic + 8), std::min<size_t>(nDic - 8, 24));

    TDicionario d(base);
    const int64_t fimIdw = static_cast<int64_t>(nIdw / 4) * 4, fimIdk = static_cast<int64_t>(nIdk / 4) * 4;
    for (const std::string& p : palavras) {
        int32_t posicao = -1;
        Tenta([&] {
            d.ProcuraPalavra(p, posicao);
            Confere(posicao >= 0 && posicao <= fimIdw && posicao % 4 == 0);
        });
        TIntegerList lista;
        Tenta([&] { d.ChavesDaPalavra(p, lista); });
        Confere(static_cast<int64_t>(lista.Count()) * 4 <= fimIdw);
    }
    for (int32_t c : chaves) {
        int32_t posicao = -1;
        Tenta([&] {
            d.ProcuraChave(c, posicao);
            Confere(posicao >= 0 && posicao <= fimIdk && posicao % 4 == 0);
        });
        TStringList ps, cs;
        Tenta([&] { d.EntradasDaChave(c, ps, cs); });
        Confere(ps.Count() == cs.Count() && static_cast<int64_t>(ps.Count()) * 4 <= fimIdk);
    }
    return 0;
}
