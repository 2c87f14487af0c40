#include "lumbrisa_uteis.h"

#include "ansi.h"
#include "limite_inferior.h"

#include <unistd.h>

#include <vector>

namespace lumbrisa {

std::string DirPrograma;

std::string PastaDoExecutavel(const std::string& exePath) {
    const auto cut = exePath.rfind('/');
    return cut == std::string::npos ? std::string() : exePath.substr(0, cut + 1);
}

void InicializaDirPrograma() {
    // readlink does not say how long the path is; grow the buffer until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            DirPrograma.clear();
            return;
        }
        if (static_cast<size_t>(n) < buffer.size()) {
            DirPrograma = PastaDoExecutavel(std::string(buffer.data(), static_cast<size_t>(n)));
            return;
        }
        buffer.resize(buffer.size() * 2);
    }
}

void FinalizaDirPrograma() { DirPrograma.clear(); }

EDicionarioDanificado::EDicionarioDanificado(const std::string& fileName)
    : Exception(Format("Arquivo de dicion\xE1rio danificado: %s", fileName.c_str())) {}

namespace {

int32_t DeBytes(const unsigned char b[4]) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// Reads the next slot of an index at its stream position; false at the end of the index
// (fewer than 4 bytes left).
bool LeSlot(TFileStream& indice, int32_t& offset) {
    unsigned char b[4];
    if (indice.Read(b, 4) != 4) return false;
    offset = DeBytes(b);
    return true;
}

// Closes the record file, then the index, whichever of them the call managed to open,
// on every way out of the call.
class Fecha {
public:
    Fecha(std::optional<TFileStream>& dic, std::optional<TFileStream>& indice) : dic_(dic), indice_(indice) {}
    ~Fecha() {
        dic_.reset();
        indice_.reset();
    }
    Fecha(const Fecha&) = delete;
    Fecha& operator=(const Fecha&) = delete;

private:
    std::optional<TFileStream>& dic_;
    std::optional<TFileStream>& indice_;
};

// The fields of one record, read straight from the open record file. Every field that is
// not wholly inside the file makes the dictionary damaged: nothing of an earlier record
// ever stands in for it.
class Registro {
public:
    Registro(TFileStream& dic, const std::string& nome) : dic_(dic), nome_(nome) {}

    // Goes to the record at offset and reads its key.
    int32_t Chave(int32_t offset) {
        Vai(offset);
        return Inteiro();
    }

    // Goes to the record at offset and past its key, without reading it.
    void PulaChave(int32_t offset) {
        Vai(offset);
        dic_.Seek(static_cast<int64_t>(offset) + 4);
    }

    // Reads a length and then that many bytes, at the stream position.
    void Texto(std::string& texto) {
        const int32_t tamanho = Inteiro();
        if (tamanho < 0) throw EDicionarioDanificado(nome_);
        // The length is checked against the file before anything is allocated for it: against
        // the size known from the open, and, since the file may have grown since, against the
        // size asked once more before the record counts as damaged.
        if (tamanho > dic_.Size() - dic_.Position() && tamanho > dic_.UpdateSize() - dic_.Position())
            throw EDicionarioDanificado(nome_);
        texto.resize(static_cast<size_t>(tamanho));
        if (dic_.Read(texto.data(), tamanho) != tamanho) throw EDicionarioDanificado(nome_);
    }

private:
    void Vai(int32_t offset) {
        if (offset < 0) throw EDicionarioDanificado(nome_);
        dic_.Seek(offset);
    }

    int32_t Inteiro() {
        unsigned char b[4];
        if (dic_.Read(b, 4) != 4) throw EDicionarioDanificado(nome_);
        return DeBytes(b);
    }

    TFileStream& dic_;
    const std::string& nome_;
};

// A record takes at least 12 bytes (its key and two lengths), so an index with more slots
// than its record file could hold records cannot be true. It is refused as soon as both sizes
// are known, before any slot is read: walking it would cost time and memory that nothing in
// the files backs (a sparse index, say, whose slots all lead to one record).
void ConfereIndice(const TFileStream& indice, const std::string& arquivoIndice, const TFileStream& dic) {
    constexpr int64_t kMenorRegistro = 12;
    if (indice.Size() / 4 * kMenorRegistro > dic.Size()) throw EDicionarioDanificado(arquivoIndice);
}

void Abre(std::optional<TFileStream>& campo, const std::string& nome) { campo.emplace(nome, TFileStream::fmOpenRead); }

void CriaSeFaltar(std::optional<TFileStream>& campo, const std::string& nome) {
    if (FileExists(nome)) return;
    campo.emplace(nome, TFileStream::fmCreate);
    campo.reset();
}

// A search in one index. compara reads the record a slot points at and tells how it stands
// to the target. Opens the record file, then the index; both are closed again on every way out.
template <class Compara>
bool Procura(std::optional<TFileStream>& dic, const std::string& arquivoDic, std::optional<TFileStream>& indice,
             const std::string& arquivoIndice, int32_t& Posicao, Compara compara) {
    Posicao = 0;
    Fecha fecha(dic, indice);
    Abre(dic, arquivoDic);
    Abre(indice, arquivoIndice);
    ConfereIndice(*indice, arquivoIndice, *dic);

    Registro registro(*dic, arquivoDic);
    int64_t primeiro;
    const bool achou = LimiteInferior(indice->Size() / 4, primeiro, [&](int64_t i) {
        int32_t offset;
        indice->Seek(4 * i);
        // The index was shorter than its size said: it changed under the search.
        if (!LeSlot(*indice, offset)) throw EDicionarioDanificado(arquivoIndice);
        return compara(registro, offset);
    });
    Posicao = static_cast<int32_t>(4 * primeiro);
    return achou;
}

// Walks an index from the slot at byte Posicao to its end, handing each slot's record to
// visita until it returns false. Opens the index, then the record file; both are closed
// again on every way out.
template <class Visita>
void Percorre(std::optional<TFileStream>& dic, const std::string& arquivoDic,
              std::optional<TFileStream>& indice, const std::string& arquivoIndice, int32_t Posicao,
              Visita visita) {
    Fecha fecha(dic, indice);
    Abre(indice, arquivoIndice);
    Abre(dic, arquivoDic);
    ConfereIndice(*indice, arquivoIndice, *dic);
    indice->Seek(Posicao);
    Registro registro(*dic, arquivoDic);
    int32_t offset;
    while (LeSlot(*indice, offset)) {
        if (!visita(registro, offset)) break;
    }
}

}  // namespace

TDicionario::TDicionario(const std::string& basePath)
    : ArquivoDic(basePath + ".dic"), ArquivoIdw(basePath + ".idw"), ArquivoIdk(basePath + ".idk") {
    CriaSeFaltar(fsDic, ArquivoDic);
    CriaSeFaltar(fsIdw, ArquivoIdw);
    CriaSeFaltar(fsIdk, ArquivoIdk);
}

TDicionario::~TDicionario() = default;

bool TDicionario::ProcuraPalavra(std::string Palavra, int32_t& Posicao) {
    return ProcuraAlvo(TAlvoDaOrdem(std::move(Palavra)), Posicao);
}

bool TDicionario::ProcuraAlvo(const TAlvoDaOrdem& Alvo, int32_t& Posicao) {
    std::string palavra;
    return Procura(fsDic, ArquivoDic, fsIdw, ArquivoIdw, Posicao, [&](Registro& registro, int32_t offset) {
        registro.PulaChave(offset);
        registro.Texto(palavra);
        return Alvo.Compara(palavra);
    });
}

bool TDicionario::ProcuraChave(int32_t Chave, int32_t& Posicao) {
    return Procura(fsDic, ArquivoDic, fsIdk, ArquivoIdk, Posicao, [&](Registro& registro, int32_t offset) {
        const int32_t chave = registro.Chave(offset);
        return chave < Chave ? -1 : chave == Chave ? 0 : 1;
    });
}

void TDicionario::ChavesDaPalavra(std::string Palavra, TIntegerList& Chaves) {
    Chaves.Clear();
    const TAlvoDaOrdem Alvo(std::move(Palavra));
    int32_t Posicao;
    if (!ProcuraAlvo(Alvo, Posicao)) return;

    std::string palavra;
    Percorre(fsDic, ArquivoDic, fsIdw, ArquivoIdw, Posicao, [&](Registro& registro, int32_t offset) {
        const int32_t chave = registro.Chave(offset);
        registro.Texto(palavra);
        CharUpperBuff(palavra);
        if (palavra != Alvo.Maiuscula()) return false;
        Chaves.AddInteger(chave);
        return true;
    });
}

void TDicionario::EntradasDaChave(int32_t Chave, TStringList& Palavras, TStringList& Complementos) {
    Palavras.Clear();
    Complementos.Clear();
    int32_t Posicao;
    if (!ProcuraChave(Chave, Posicao)) return;

    std::string palavra, complemento;
    Percorre(fsDic, ArquivoDic, fsIdk, ArquivoIdk, Posicao, [&](Registro& registro, int32_t offset) {
        if (registro.Chave(offset) != Chave) return false;
        registro.Texto(palavra);
        registro.Texto(complemento);
        Palavras.Add(palavra);
        Complementos.Add(complemento);
        return true;
    });
}

}  // namespace lumbrisa
