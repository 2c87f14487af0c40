/*
 * Follows the design's searches on the real dictionary files and notes each file call as a step,
 * then replays those steps as bare system calls. Projeto reads through descriptors of its own,
 * which are not steps, and its answers can be checked against the program's. Toma hands over the
 * steps gathered so far as a Plano, and a Replay built from it repeats them in order, with no
 * comparing or decoding.
 */
#include "piso.h"

#include "ansi.h"
#include "limite_inferior.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lumbrisa::bench {

namespace {

[[noreturn]] void Falha(const char* o_que, const std::string& arquivo) {
    std::fprintf(stderr, "floor: %s %s\n", o_que, arquivo.c_str());
    std::abort();
}

// Little-endian, and b must hold four bytes: 10 27 00 00 in hex gives 10000. Without the unsigned
// char step, a byte from 80 up would spread its sign over the higher ones.
int32_t DeBytes(const std::string& b) {
    const auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[i])); };
    return static_cast<int32_t>(u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24);
}

}  // namespace

std::map<std::string, long> Plano::Contagem() const {
    // In the order of Passo::Tipo, which indexes it, and spelled as in ChamadasFeitas so that the
    // two maps can be compared.
    static const char* const nomes[] = {"stat", "open", "fstat", "pread", "close"};
    std::map<std::string, long> c;
    for (const Passo& p : passos) ++c[nomes[p.tipo]];
    return c;
}

Projeto::~Projeto() {
    for (int fd : leitores_) ::close(fd);
}

uint32_t Projeto::Arquivo(const std::string& nome) {
    // The number is the place in both arquivos and leitores_, so the two must grow together: the
    // first name gets 0, the next new one 1.
    const auto [it, novo] = ids_.emplace(nome, static_cast<uint32_t>(plano_.arquivos.size()));
    if (novo) {
        plano_.arquivos.push_back(nome);
        const int fd = ::open(nome.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) Falha("cannot open", nome);
        leitores_.push_back(fd);
    }
    return it->second;
}

void Projeto::Poe(Passo::Tipo tipo, uint32_t arquivo, int64_t offset, uint32_t tamanho) {
    plano_.passos.push_back({tipo, arquivo, tamanho, offset});
}

std::string Projeto::Le(uint32_t arquivo, int64_t offset, uint32_t tamanho) {
    // The step keeps the size asked for, even when the file ends sooner and the returned string is
    // shorter.
    Poe(Passo::Le, arquivo, offset, tamanho);
    std::string b(tamanho, '\0');
    const ssize_t n = ::pread(leitores_[arquivo], b.data(), tamanho, offset);
    if (n < 0) Falha("cannot read", plano_.arquivos[arquivo]);
    b.resize(static_cast<size_t>(n));
    return b;
}

int32_t Projeto::Inteiro(uint32_t arquivo, int64_t offset) {
    const std::string b = Le(arquivo, offset, 4);
    if (b.size() != 4) Falha("damaged", plano_.arquivos[arquivo]);
    return DeBytes(b);
}

std::string Projeto::Texto(uint32_t arquivo, int64_t offset) {
    const int32_t tamanho = Inteiro(arquivo, offset);
    if (tamanho < 0) Falha("damaged", plano_.arquivos[arquivo]);
    // An empty text costs one read, not two. A text of 5 bytes at 100 takes 4 bytes at 100, then 5
    // at 104.
    if (tamanho == 0) return {};
    std::string t = Le(arquivo, offset + 4, static_cast<uint32_t>(tamanho));
    if (t.size() != static_cast<size_t>(tamanho)) Falha("damaged", plano_.arquivos[arquivo]);
    return t;
}

void Projeto::Criacao(const TDicionario& d) {
    for (const std::string* nome : {&d.ArquivoDic, &d.ArquivoIdw, &d.ArquivoIdk}) Poe(Passo::Existe, Arquivo(*nome));
}

bool Projeto::Procura(const std::string& arquivoDic, const std::string& arquivoIndice, int32_t& posicao,
                      const std::function<int(uint32_t dic, int32_t offset)>& compara) {
    const uint32_t dic = Arquivo(arquivoDic), indice = Arquivo(arquivoIndice);
    Poe(Passo::Abre, dic);
    Poe(Passo::Abre, indice);
    Poe(Passo::Tamanho, indice);
    // The step above only notes the call; the search itself needs the real size, at four bytes a
    // slot.
    struct stat st;
    if (::fstat(leitores_[indice], &st) != 0) Falha("cannot stat", arquivoIndice);
    int64_t primeiro;
    const bool achou = LimiteInferior(st.st_size / 4, primeiro,
                                      [&](int64_t i) { return compara(dic, Inteiro(indice, 4 * i)); });
    // A byte offset into the index, not a slot number: slot 2 gives 8.
    posicao = static_cast<int32_t>(4 * primeiro);
    Poe(Passo::Fecha, dic);
    Poe(Passo::Fecha, indice);
    return achou;
}

bool Projeto::ProcuraPalavra(const TDicionario& d, const std::string& palavra, int32_t& posicao) {
    return Procura(d.ArquivoDic, d.ArquivoIdw, posicao, [&](uint32_t dic, int32_t offset) {
        // An entry starts with its four-byte key, so the word's length is at offset + 4.
        return CompareWords(Texto(dic, static_cast<int64_t>(offset) + 4), palavra);
    });
}

bool Projeto::ProcuraChave(const TDicionario& d, int32_t chave, int32_t& posicao) {
    return Procura(d.ArquivoDic, d.ArquivoIdk, posicao, [&](uint32_t dic, int32_t offset) {
        const int32_t k = Inteiro(dic, offset);
        return k < chave ? -1 : k == chave ? 0 : 1;
    });
}

std::vector<int32_t> Projeto::ChavesDaPalavra(const TDicionario& d, const std::string& palavra) {
    std::vector<int32_t> chaves;
    int32_t posicao;
    if (!ProcuraPalavra(d, palavra, posicao)) return chaves;
    const uint32_t idw = Arquivo(d.ArquivoIdw), dic = Arquivo(d.ArquivoDic);
    // The search has closed both files, so the walk opens them again, as steps of their own.
    Poe(Passo::Abre, idw);
    Poe(Passo::Abre, dic);
    const std::string alvo = AnsiUpperCase(palavra);
    for (int64_t slot = posicao;; slot += 4) {
        const std::string s = Le(idw, slot, 4);
        // A short read is the end of the index and ends the walk normally; that read stays in the
        // plan.
        if (s.size() < 4) break;
        const int32_t offset = DeBytes(s);
        const int32_t chave = Inteiro(dic, offset);
        // The entry that ends the walk has had its key and word read by now, and those reads count
        // as well.
        if (AnsiUpperCase(Texto(dic, static_cast<int64_t>(offset) + 4)) != alvo) break;
        chaves.push_back(chave);
    }
    Poe(Passo::Fecha, dic);
    Poe(Passo::Fecha, idw);
    return chaves;
}

std::vector<std::string> Projeto::EntradasDaChave(const TDicionario& d, int32_t chave) {
    std::vector<std::string> palavras;
    int32_t posicao;
    if (!ProcuraChave(d, chave, posicao)) return palavras;
    const uint32_t idk = Arquivo(d.ArquivoIdk), dic = Arquivo(d.ArquivoDic);
    Poe(Passo::Abre, idk);
    Poe(Passo::Abre, dic);
    for (int64_t slot = posicao;; slot += 4) {
        const std::string s = Le(idk, slot, 4);
        if (s.size() < 4) break;
        const int64_t offset = DeBytes(s);
        if (Inteiro(dic, offset) != chave) break;
        std::string palavra = Texto(dic, offset + 4);
        // Read only for its steps; the text is dropped. For an entry at 100 with a 5-byte word,
        // the word's length is at 104, the word at 108 and this text at 113.
        Texto(dic, offset + 8 + static_cast<int64_t>(palavra.size()));
        palavras.push_back(std::move(palavra));
    }
    Poe(Passo::Fecha, dic);
    Poe(Passo::Fecha, idk);
    return palavras;
}

Plano Projeto::Toma() {
    Plano p;
    // Copied, not swapped: ids_ and leitores_ still refer to these numbers in later plans. The
    // steps are swapped out, so the next plan starts with none.
    p.arquivos = plano_.arquivos;
    p.passos.swap(plano_.passos);
    return p;
}

Replay::Replay(const Plano& plano) : plano_(plano), fds_(plano.arquivos.size(), -1) {
    uint32_t maior = 0;
    for (const Passo& p : plano.passos) maior = std::max(maior, p.tamanho);
    // One buffer, as large as the largest read, serves them all, so the timed loop allocates
    // nothing.
    buffer_.resize(std::max<uint32_t>(maior, 1));
}

void Replay::Executa() {
    struct stat st;
    for (const Passo& p : plano_.passos) {
        switch (p.tipo) {
            case Passo::Existe: ::stat(plano_.arquivos[p.arquivo].c_str(), &st); break;
            // The descriptor stays in the file's slot for the steps up to its Fecha, so the steps
            // must run in recorded order.
            case Passo::Abre: fds_[p.arquivo] = ::open(plano_.arquivos[p.arquivo].c_str(), O_RDONLY | O_CLOEXEC); break;
            case Passo::Tamanho: ::fstat(fds_[p.arquivo], &st); break;
            case Passo::Le: (void)!::pread(fds_[p.arquivo], buffer_.data(), p.tamanho, p.offset); break;
            case Passo::Fecha: ::close(fds_[p.arquivo]); break;
        }
    }
}

}  // namespace lumbrisa::bench
