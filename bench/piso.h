// The floor under the store's work: the system calls the design asks of a dictionary's
// creation and of each search and lookup, found by following the design step by step on the
// real files, and then replayed straight on descriptors, comparing nothing. A benchmark
// that runs the program beside the replay of the same calls on the same files measures
// what the program adds to what no implementation of the design can avoid.
#pragma once

#include "lumbrisa_uteis.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lumbrisa::bench {

struct Passo {
    // stat of a name, open for reading, fstat for the size, pread, close.
    enum Tipo : uint8_t { Existe, Abre, Tamanho, Le, Fecha };
    Tipo tipo;
    uint32_t arquivo;      // index into the plan's file names
    uint32_t tamanho = 0;  // Le: bytes asked for
    int64_t offset = 0;    // Le: where
};

// The calls of one or more operations, in order, on the files they name.
struct Plano {
    std::vector<std::string> arquivos;
    std::vector<Passo> passos;

    // Calls of each kind ("stat", "open", "fstat", "pread", "close").
    std::map<std::string, long> Contagem() const;
};

// Follows the design on the files, reading them for itself, and appends each call the design
// makes to a plan. Only for setting a benchmark up: it keeps its own descriptors open.
class Projeto {
public:
    Projeto() = default;
    ~Projeto();
    Projeto(const Projeto&) = delete;
    Projeto& operator=(const Projeto&) = delete;

    // Each call's results, so that a benchmark can check that the program did the same work.
    void Criacao(const TDicionario& d);
    bool ProcuraPalavra(const TDicionario& d, const std::string& palavra, int32_t& posicao);
    bool ProcuraChave(const TDicionario& d, int32_t chave, int32_t& posicao);
    std::vector<int32_t> ChavesDaPalavra(const TDicionario& d, const std::string& palavra);
    std::vector<std::string> EntradasDaChave(const TDicionario& d, int32_t chave);  // the words

    // The calls appended since the last Toma.
    Plano Toma();

private:
    uint32_t Arquivo(const std::string& nome);
    // The design's search: the record file, then the index, opened; the index's size asked;
    // one probe after another, each reading the slot and what compara reads of its record;
    // both files closed.
    bool Procura(const std::string& arquivoDic, const std::string& arquivoIndice, int32_t& posicao,
                 const std::function<int(uint32_t dic, int32_t offset)>& compara);
    void Poe(Passo::Tipo tipo, uint32_t arquivo, int64_t offset = 0, uint32_t tamanho = 0);
    // One read of the design: appended to the plan, made on the real file.
    std::string Le(uint32_t arquivo, int64_t offset, uint32_t tamanho);
    int32_t Inteiro(uint32_t arquivo, int64_t offset);
    // A text at offset: the length read, then the bytes when there are any.
    std::string Texto(uint32_t arquivo, int64_t offset);

    Plano plano_;
    std::map<std::string, uint32_t> ids_;
    std::vector<int> leitores_;  // one descriptor per file, for the reading itself
};

// Replays a plan on its files with nothing between the calls.
class Replay {
public:
    explicit Replay(const Plano& plano);
    void Executa();

private:
    const Plano& plano_;
    std::vector<int> fds_;
    std::vector<char> buffer_;
};

}  // namespace lumbrisa::bench
