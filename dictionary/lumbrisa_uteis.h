// One language's dictionary on disk: the record file (.dic), the word index (.idw) and the
// key index (.idk). Nothing is kept open or cached: every call opens what it reads and
// closes it before it returns. Also the program folder every data path starts from.
#pragma once

#include "ansi.h"
#include "exceptions.h"
#include "filestream.h"
#include "intlist.h"
#include "stringlist.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lumbrisa {

// The executable's folder, ending with "/". Set by InicializaDirPrograma at start-up,
// emptied by FinalizaDirPrograma at the end.
extern std::string DirPrograma;
void InicializaDirPrograma();  // from /proc/self/exe
void FinalizaDirPrograma();
// The folder of an executable path, cut after its last "/" (kept).
std::string PastaDoExecutavel(const std::string& exePath);

// A record that cannot be read whole, or an index that cannot be true: the dictionary file
// named is damaged.
class EDicionarioDanificado : public Exception {
public:
    explicit EDicionarioDanificado(const std::string& fileName);
};

class TDicionario {
public:
    // Sets the three paths (base path as passed + extension) and creates each missing
    // file empty, in the order .dic, .idw, .idk; EFCreateError at the first that fails.
    explicit TDicionario(const std::string& basePath);
    ~TDicionario();
    TDicionario(const TDicionario&) = delete;
    TDicionario& operator=(const TDicionario&) = delete;

    // Lower-bound searches. Posicao: byte offset of the first slot not less than the target.
    bool ProcuraPalavra(std::string Palavra, int32_t& Posicao);
    bool ProcuraChave(int32_t Chave, int32_t& Posicao);

    // The keys of the records whose word equals Palavra after upper-casing, in index order.
    void ChavesDaPalavra(std::string Palavra, TIntegerList& Chaves);
    // The words and complements of the records whose key is Chave, in index order.
    void EntradasDaChave(int32_t Chave, TStringList& Palavras, TStringList& Complementos);

private:
    // The word search on a target prepared once for all its probes; a lookup compares its
    // walk against the very upper-cased text the search used.
    bool ProcuraAlvo(const TAlvoDaOrdem& Alvo, int32_t& Posicao);

    // Held only while the call that opened them runs; empty between calls. In place, so
    // that an open costs no allocation.
    std::optional<TFileStream> fsDic;
    std::optional<TFileStream> fsIdw;
    std::optional<TFileStream> fsIdk;

public:
    const std::string ArquivoDic;
    const std::string ArquivoIdw;
    const std::string ArquivoIdk;
};

}  // namespace lumbrisa
