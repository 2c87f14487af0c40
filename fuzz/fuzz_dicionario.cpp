// Arbitrary bytes as the three files of one dictionary, through both searches and both
// lookups. The input is two 16-bit little-endian lengths (the .dic and the .idw part), then
// the .dic bytes, the .idw bytes and, for the rest, the .idk bytes. A damaged dictionary
// may fail with the program's own errors; anything else is a fault.
#include "exceptions.h"
#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "stringlist.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace lumbrisa;

namespace {

// Every input is written and then read dozens of times, so its files live in memory where
// there is a memory file system. scripts/fuzz names a folder of its own in
// LUMBRISA_FUZZ_PASTA and removes it whatever becomes of the workers; each worker process
// makes its own folder inside.
std::string Pasta() {
    static const std::string pasta = [] {
        std::vector<std::string> raizes;
        if (const char* p = std::getenv("LUMBRISA_FUZZ_PASTA"); p && *p) raizes.emplace_back(p);
        raizes.emplace_back("/dev/shm");
        std::error_code ec;
        raizes.push_back(std::filesystem::temp_directory_path(ec).string());
        for (const std::string& raiz : raizes) {
            std::string modelo = raiz + "/lumbrisa-fuzz-XXXXXX";
            if (!mkdtemp(modelo.data())) continue;
            static std::string criada;
            criada = modelo;
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(criada, ec);
            });
            return modelo + "/";
        }
        std::abort();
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

struct Bytes {
    const uint8_t* p;
    size_t n;
};

// The slot the searches probe first, the middle one, and the record it leads to, are where
// an input most easily makes a search find its target.
std::optional<int32_t> SlotDoMeio(Bytes indice) {
    const size_t slots = indice.n / 4;
    if (slots == 0) return std::nullopt;
    return Numero(indice.p + 4 * ((slots - 1) / 2));
}

// The key and the word of the record at offset o, as far as they lie inside the record
// bytes, added to the targets when they are not among them yet.
void AlvosDoRegistro(Bytes dic, std::optional<int32_t> o, std::vector<int32_t>& chaves,
                     std::vector<std::string>& palavras) {
    if (!o || *o < 0 || static_cast<size_t>(*o) + 4 > dic.n) return;
    const size_t inicio = static_cast<size_t>(*o);
    const int32_t chave = Numero(dic.p + inicio);
    if (std::find(chaves.begin(), chaves.end(), chave) == chaves.end()) chaves.push_back(chave);
    if (inicio + 8 > dic.n) return;
    const int32_t tamanho = Numero(dic.p + inicio + 4);
    if (tamanho < 0 || static_cast<size_t>(tamanho) > dic.n - inicio - 8) return;
    std::string palavra(reinterpret_cast<const char*>(dic.p + inicio + 8), static_cast<size_t>(tamanho));
    if (std::find(palavras.begin(), palavras.end(), palavra) == palavras.end()) palavras.push_back(palavra);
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

// One target through its search and then its lookup, which starts with that very search:
// where the search found nothing or failed, so does the lookup, and it is left out, except
// for the first target of each kind, so that such lookups are met too. The search gives a
// slot position inside the index; the lookup walks at most the slots from there on, and
// gives nothing where its search found nothing.
template <class Procura, class Consulta>
void Examina(int64_t fimIndice, bool consultaSempre, Procura procura, Consulta consulta) {
    int32_t posicao = -1;
    bool achou = false;
    Tenta([&] {
        achou = procura(posicao);
        Confere(posicao >= 0 && posicao <= fimIndice && posicao % 4 == 0);
    });
    if (!achou && !consultaSempre) return;
    const int64_t itens = consulta();
    Confere(achou ? itens * 4 <= fimIndice - posicao : itens == 0);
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

    // Targets the input reaches by its own records (the one at offset 0 and the ones the
    // first probes lead to), besides the ends of both orders and an accented word.
    std::vector<std::string> palavras = {"", "a\xE7\xE3o"};
    std::vector<int32_t> chaves = {INT32_MIN, -1, 0, INT32_MAX};
    const Bytes bDic{dic, nDic}, bIdw{idw, nIdw}, bIdk{idk, nIdk};
    AlvosDoRegistro(bDic, 0, chaves, palavras);
    AlvosDoRegistro(bDic, SlotDoMeio(bIdw), chaves, palavras);
    AlvosDoRegistro(bDic, SlotDoMeio(bIdk), chaves, palavras);

    TDicionario d(base);
    const int64_t fimIdw = static_cast<int64_t>(nIdw / 4) * 4, fimIdk = static_cast<int64_t>(nIdk / 4) * 4;
    for (size_t i = 0; i < palavras.size(); ++i) {
        const std::string& p = palavras[i];
        Examina(fimIdw, i == 0, [&](int32_t& posicao) { return d.ProcuraPalavra(p, posicao); }, [&] {
            TIntegerList lista;
            Tenta([&] { d.ChavesDaPalavra(p, lista); });
            return lista.Count();
        });
    }
    for (size_t i = 0; i < chaves.size(); ++i) {
        const int32_t c = chaves[i];
        Examina(fimIdk, i == 0, [&](int32_t& posicao) { return d.ProcuraChave(c, posicao); }, [&] {
            TStringList ps, cs;
            Tenta([&] { d.EntradasDaChave(c, ps, cs); });
            Confere(ps.Count() == cs.Count());
            return ps.Count();
        });
    }
    return 0;
}
