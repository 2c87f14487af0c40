// The dictionary store on files written byte by byte: construction, the two searches, the
// two lookups, damaged records, and which files each call opens and closes.
#include "ansi.h"
#include "exceptions.h"
#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "store_aberturas.h"
#include "store_fixture.h"
#include "stringlist.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace lumbrisa;
using namespace lumbrisa::teste;
using Eventos = std::vector<std::string>;

#if !defined(__SANITIZE_ADDRESS__)
#define LUMBRISA_CONTA_ALOCACOES 1
// Allocations made so far, for the tests that say what a call allocates.
std::atomic<long> gAlocacoes{0};

// A damaged length must be refused before anything is allocated for it: no single request
// of this program comes near this size, so one that does fails the test at once.
void* operator new(std::size_t n) {
    if (n > (std::size_t{1} << 28)) throw std::bad_alloc();
    ++gAlocacoes;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
#endif

namespace {

const std::string kDanificado = "Arquivo de dicion\xE1rio danificado: ";

class Dicionario : public ::testing::Test {
protected:
    void SetUp() override {
        Aberturas::Limpa();
        Aberturas::Observa(pasta());
    }
    void TearDown() override {
        Aberturas::AntesDeAbrir(nullptr);
        Aberturas::LimitaLeituras(-1);
        Aberturas::Observa("");
    }

    std::string Base() const { return pasta("d"); }
    void GravaArquivos(const std::string& dic, const std::string& idw, const std::string& idk) {
        Grava(Base() + ".dic", dic);
        Grava(Base() + ".idw", idw);
        Grava(Base() + ".idk", idk);
    }
    // The dictionary on what was written, with the log starting after its construction.
    std::unique_ptr<TDicionario> Abre() {
        auto d = std::make_unique<TDicionario>(Base());
        Aberturas::Limpa();
        return d;
    }

    // One search over a table of targets: whether each is found, and the position given.
    template <class Alvo>
    struct Busca { Alvo alvo; bool achou; int32_t posicao; };
    template <class Alvo>
    static void ConfereBuscas(TDicionario& d, bool (TDicionario::*procura)(Alvo, int32_t&),
                              std::initializer_list<Busca<Alvo>> casos) {
        for (const Busca<Alvo>& c : casos) {
            int32_t posicao = -1;
            EXPECT_EQ((d.*procura)(c.alvo, posicao), c.achou) << c.alvo;
            EXPECT_EQ(posicao, c.posicao) << c.alvo;
        }
    }

    static std::vector<int32_t> Lista(const TIntegerList& l) {
        std::vector<int32_t> v;
        for (int i = 0; i < l.Count(); ++i) v.push_back(l.GetInteger(i));
        return v;
    }

    PastaTemporaria pasta;
};

// Records laid out one after another; Poe returns the offset of the one it added.
struct Registros {
    std::string bytes;
    int32_t Poe(int32_t chave, const std::string& palavra, const std::string& complemento = "") {
        const auto offset = static_cast<int32_t>(bytes.size());
        bytes += Registro(chave, palavra, complemento);
        return offset;
    }
};

const Eventos kBuscaPalavra = {"open d.dic", "open d.idw", "close d.dic", "close d.idw"};
const Eventos kBuscaChave = {"open d.dic", "open d.idk", "close d.dic", "close d.idk"};
const Eventos kPasseioPalavra = {"open d.idw", "open d.dic", "close d.dic", "close d.idw"};
const Eventos kPasseioChave = {"open d.idk", "open d.dic", "close d.dic", "close d.idk"};

Eventos Junta(Eventos a, const Eventos& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- Construction ---------------------------------------------------------------------

TEST_F(Dicionario, CreatesTheMissingFilesEmptyInOrderAndFindsNothingInThem) {
    TDicionario d(Base());
    EXPECT_EQ(d.ArquivoDic, Base() + ".dic");
    EXPECT_EQ(d.ArquivoIdw, Base() + ".idw");
    EXPECT_EQ(d.ArquivoIdk, Base() + ".idk");
    EXPECT_EQ(Aberturas::Eventos(),
              (Eventos{"open d.dic", "close d.dic", "open d.idw", "close d.idw", "open d.idk", "close d.idk"}));
    for (const char* ext : {".dic", ".idw", ".idk"}) EXPECT_EQ(fs::file_size(Base() + ext), 0u) << ext;

    int32_t posicao = 99;
    EXPECT_FALSE(d.ProcuraPalavra("casa", posicao));
    EXPECT_EQ(posicao, 0);
    posicao = 99;
    EXPECT_FALSE(d.ProcuraChave(0, posicao));
    EXPECT_EQ(posicao, 0);
}

TEST_F(Dicionario, BasePathIsUsedAsPassedAndOnlyMissingFilesAreCreated) {
    Grava(pasta("d.v2.dic"), "registros");
    Grava(pasta("d.v2.idk"), "chaves");
    TDicionario d(pasta("d.v2"));
    EXPECT_EQ(d.ArquivoIdw, pasta("d.v2.idw"));
    EXPECT_EQ(Aberturas::Eventos(), (Eventos{"open d.v2.idw", "close d.v2.idw"}));
    EXPECT_EQ(Le(pasta("d.v2.dic")), "registros");
    EXPECT_EQ(Le(pasta("d.v2.idk")), "chaves");
}

TEST_F(Dicionario, ExistingFilesInAReadOnlyFolderAreNeitherOpenedNorChanged) {
    fs::create_directory(pasta("ro"));
    for (const char* ext : {".dic", ".idw", ".idk"}) Grava(pasta("ro/d") + ext, ext);
    fs::permissions(pasta("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    TDicionario d(pasta("ro/d"));
    EXPECT_TRUE(Aberturas::Eventos().empty());
    for (const char* ext : {".dic", ".idw", ".idk"}) EXPECT_EQ(Le(pasta("ro/d") + ext), ext);
}

TEST_F(Dicionario, ConstructionStopsAtTheFirstFileThatCannotBeCreated) {
    struct Caso {
        const char* nome;
        const char* base;
        const char* pastaComONome;  // a folder given the name of one of the files
        const char* falha;
        std::vector<const char*> existemDepois;
        std::vector<const char*> naoExistem;
    };
    const Caso casos[] = {
        {"missing folder", "nao/ha/d", nullptr, "nao/ha/d.dic", {}, {"nao"}},
        {"folder named .dic", "d", "d.dic", "d.dic", {}, {"d.idw", "d.idk"}},
        {"folder named .idw", "d", "d.idw", "d.idw", {"d.dic"}, {"d.idk"}},
        {"folder named .idk", "d", "d.idk", "d.idk", {"d.dic", "d.idw"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTemporaria p;
        if (c.pastaComONome) fs::create_directory(p(c.pastaComONome));
        try {
            TDicionario d(p(c.base));
            ADD_FAILURE() << "constructed";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file " + p(c.falha));
        }
        for (const char* n : c.existemDepois) {
            EXPECT_TRUE(FileExists(p(n))) << n;
            EXPECT_EQ(fs::file_size(p(n)), 0u) << n;
        }
        for (const char* n : c.naoExistem) EXPECT_FALSE(fs::exists(p(n))) << n;
    }
}

TEST_F(Dicionario, ConstructionInAFolderWithoutWritePermissionFails) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop writing";
    fs::create_directory(pasta("ro"));
    fs::permissions(pasta("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    try {
        TDicionario d(pasta("ro/d"));
        ADD_FAILURE() << "constructed";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + pasta("ro/d.dic"));
    }
    EXPECT_TRUE(fs::is_empty(pasta("ro")));
}

// --- Searches -------------------------------------------------------------------------

TEST_F(Dicionario, WordSearchIsALowerBoundThatIgnoresCase) {
    // The records stand in another order than the index, as nothing ties them together.
    Registros r;
    const int32_t d = r.Poe(4, "D"), b1 = r.Poe(2, "B"), a = r.Poe(1, "A"), b2 = r.Poe(3, "B");
    GravaArquivos(r.bytes, Slots({a, b1, b2, d}), "");
    auto dic = Abre();

    ConfereBuscas<std::string>(*dic, &TDicionario::ProcuraPalavra, {
        {"B", true, 4}, {"b", true, 4}, {"A", true, 0}, {"a", true, 0}, {"D", true, 12},
        {"C", false, 12}, {"c", false, 12}, {"E", false, 16}, {"", false, 0},
    });
    Aberturas::Limpa();
    int32_t posicao;
    dic->ProcuraPalavra("B", posicao);
    EXPECT_EQ(Aberturas::Eventos(), kBuscaPalavra);
}

TEST(OrdemDasPalavras, TheSearchsPreparedTargetOrdersAsTheWriterDoes) {
    // The writer sorts the upper-cased words with CompareAnsiStr; a search compares each probe
    // with a target prepared once. Every pair of one-byte words, and a few longer ones, must
    // come out the same both ways, or an index would be searched in another order than the
    // one it was written in.
    std::vector<std::string> palavras;
    for (int b = 1; b < 256; ++b) palavras.emplace_back(1, static_cast<char>(b));
    for (const char* p : {"", "a\xE7\xE3o", "A\xC7\xC3O", "acao", "\xDF", "SS", "\xFF", "casa de campo", "A\x01" "B"})
        palavras.emplace_back(p);
    for (const std::string& alvo : palavras) {
        const TAlvoDaOrdem preparado(alvo);
        EXPECT_EQ(preparado.Maiuscula(), AnsiUpperCase(alvo));
        for (const std::string& p : palavras) {
            const int esperado = CompareAnsiStr(AnsiUpperCase(p), AnsiUpperCase(alvo));
            ASSERT_EQ(preparado.Compara(p), esperado) << p << " / " << alvo;
        }
    }
}

TEST_F(Dicionario, KeySearchIsASignedLowerBound) {
    Registros r;
    const int32_t k7 = r.Poe(7, "sete"), k0a = r.Poe(0, "zero"), km5 = r.Poe(-5, "menos"), k0b = r.Poe(0, "nada");
    GravaArquivos(r.bytes, "", Slots({km5, k0a, k0b, k7}));
    auto dic = Abre();

    ConfereBuscas<int32_t>(*dic, &TDicionario::ProcuraChave, {
        {0, true, 4}, {3, false, 12}, {-6, false, 0}, {8, false, 16}, {-5, true, 0}, {7, true, 12},
        {INT32_MIN, false, 0}, {INT32_MAX, false, 16},
    });
    Aberturas::Limpa();
    int32_t posicao;
    dic->ProcuraChave(0, posicao);
    EXPECT_EQ(Aberturas::Eventos(), kBuscaChave);
}

TEST_F(Dicionario, KeysAreLittleEndianAndSigned) {
    // Keys -1 (all bits set), 0, 1 and 256, written byte by byte.
    const std::string resto = Le32(1) + "x" + Le32(0);
    std::string dic, idk;
    for (const char* chave : {"\xFF\xFF\xFF\xFF", "\x00\x00\x00\x00", "\x01\x00\x00\x00", "\x00\x01\x00\x00"}) {
        idk += Le32(static_cast<int32_t>(dic.size()));
        dic += std::string(chave, 4) + resto;
    }
    GravaArquivos(dic, "", idk);
    auto d = Abre();
    ConfereBuscas<int32_t>(*d, &TDicionario::ProcuraChave,
                           {{-1, true, 0}, {0, true, 4}, {1, true, 8}, {256, true, 12}, {1 << 24, false, 16}});
}

TEST_F(Dicionario, IndexesShorterThanOneSlotHoldNothing) {
    for (int tamanho = 0; tamanho <= 3; ++tamanho) {
        SCOPED_TRACE(tamanho);
        // Zero bytes, were they taken for a slot, would point at the record at offset 0.
        const std::string indice(static_cast<size_t>(tamanho), '\0');
        GravaArquivos(Registro(0, "A"), indice, indice);
        auto d = Abre();
        int32_t posicao = -1;
        EXPECT_FALSE(d->ProcuraPalavra("a", posicao));
        EXPECT_EQ(posicao, 0);
        posicao = -1;
        EXPECT_FALSE(d->ProcuraChave(0, posicao));
        EXPECT_EQ(posicao, 0);
        EXPECT_EQ(Aberturas::Eventos(), Junta(kBuscaPalavra, kBuscaChave));
    }
}

TEST_F(Dicionario, SearchOnAnEmptyIndexStillNeedsTheRecordFile) {
    GravaArquivos("", "", "");
    auto d = Abre();
    fs::remove(Base() + ".dic");
    int32_t posicao = -1;
    try {
        d->ProcuraPalavra("a", posicao);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + Base() + ".dic");
    }
    EXPECT_EQ(posicao, 0);
    EXPECT_EQ(Aberturas::Eventos(), (Eventos{"fail d.dic"}));
}

TEST_F(Dicionario, SearchWhoseIndexCannotBeOpenedClosesTheRecordFile) {
    GravaArquivos(Registro(1, "a"), Slots({0}), Slots({0}));
    auto d = Abre();
    fs::remove(Base() + ".idw");
    fs::remove(Base() + ".idk");
    int32_t posicao = -1;
    try {
        d->ProcuraChave(1, posicao);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + Base() + ".idk");
    }
    EXPECT_EQ(posicao, 0);
    EXPECT_EQ(Aberturas::Eventos(), (Eventos{"open d.dic", "fail d.idk", "close d.dic"}));
    EXPECT_EQ(Aberturas::Abertos(), 0);
}

TEST_F(Dicionario, SevenByteIndexHasOneSlot) {
    // The three bytes after the slot are zeros: read as a slot they would lead to record 0
    // once more.
    const std::string indice = Slots({0}) + std::string(3, '\0');
    GravaArquivos(Registro(9, "casa", "lar"), indice, indice);
    auto d = Abre();
    int32_t posicao = -1;
    EXPECT_TRUE(d->ProcuraPalavra("casa", posicao));
    EXPECT_EQ(posicao, 0);
    EXPECT_FALSE(d->ProcuraPalavra("zebra", posicao));
    EXPECT_EQ(posicao, 4);
    EXPECT_FALSE(d->ProcuraChave(10, posicao));
    EXPECT_EQ(posicao, 4);

    TIntegerList chaves;
    d->ChavesDaPalavra("casa", chaves);
    EXPECT_EQ(Lista(chaves), std::vector<int32_t>{9});
    TStringList palavras, complementos;
    d->EntradasDaChave(9, palavras, complementos);
    EXPECT_EQ(palavras.Items(), std::vector<std::string>{"casa"});
    EXPECT_EQ(complementos.Items(), std::vector<std::string>{"lar"});
}

TEST_F(Dicionario, IndexOfOneWordFindsItsFirstSlotWhereverTheProbesFallFirst) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        Registros r;
        std::string idw;
        std::vector<int32_t> esperadas;
        for (int k = 1; k <= n; ++k) {
            idw += Le32(r.Poe(k, k % 2 ? "Casa" : "CASA"));
            esperadas.push_back(k);
        }
        GravaArquivos(r.bytes, idw, "");
        auto d = Abre();
        int32_t posicao = -1;
        EXPECT_TRUE(d->ProcuraPalavra("casa", posicao));
        EXPECT_EQ(posicao, 0);
        TIntegerList chaves;
        d->ChavesDaPalavra("casa", chaves);
        EXPECT_EQ(Lista(chaves), esperadas);
    }
}

// --- Lookups --------------------------------------------------------------------------

TEST_F(Dicionario, TypedWordsFindTheirKeysWhateverTheirCaseAccentsIncluded) {
    // ação, AÇÃO and Ação in windows-1252.
    const std::string acao = "a\xE7\xE3o", ACAO = "A\xC7\xC3O", Acao = "A\xE7\xE3o";
    Registros r;
    const int32_t abacate = r.Poe(10, "abacate"), o1 = r.Poe(1, ACAO), o2 = r.Poe(2, Acao), semAcento = r.Poe(3, "acao"),
                  o5 = r.Poe(5, acao), acidente = r.Poe(4, "acidente");
    ASSERT_LT(CompareWords("acao", acao), 0);
    GravaArquivos(r.bytes, Slots({abacate, semAcento, o1, o2, o5, acidente}), Slots({o1, o2}));
    auto d = Abre();

    struct Caso { std::string palavra; std::vector<int32_t> chaves; };
    const Caso casos[] = {
        {acao, {1, 2, 5}}, {ACAO, {1, 2, 5}}, {Acao, {1, 2, 5}}, {"a\xC7\xE3O", {1, 2, 5}},
        {"ACAO", {3}}, {"Abacate", {10}}, {"aca", {}}, {"a\xE7\xE3", {}},
    };
    for (const Caso& c : casos) {
        TIntegerList chaves;
        chaves.AddInteger(77);  // whatever the list held goes first
        d->ChavesDaPalavra(c.palavra, chaves);
        EXPECT_EQ(Lista(chaves), c.chaves) << c.palavra;
    }

    // Words come back exactly as stored.
    TStringList palavras, complementos;
    d->EntradasDaChave(2, palavras, complementos);
    EXPECT_EQ(palavras.Items(), std::vector<std::string>{Acao});
}

TEST_F(Dicionario, WordsEqualForTheCollationButNotByteForByteGiveNoKeys) {
    // A control character is ignorable for the collation, so A\x01B and AB are equal words
    // in the index order but different bytes for the walk.
    const std::string comControle = std::string("A\x01") + "B";
    ASSERT_EQ(CompareWords(comControle, "ab"), 0);
    ASSERT_NE(AnsiUpperCase(comControle), AnsiUpperCase("ab"));

    struct Caso { const char* nome; std::vector<std::string> palavras; std::vector<int32_t> chaves; };
    const Caso casos[] = {
        // The found slot holds the look-alike: found, and still no key.
        {"look-alike first", {comControle, "ab", "AB"}, {}},
        // The walk ends at the first look-alike and does not look behind it.
        {"look-alike inside the run", {"ab", comControle, "AB"}, {1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Registros r;
        std::string idw;
        for (size_t i = 0; i < c.palavras.size(); ++i) idw += Le32(r.Poe(static_cast<int32_t>(i + 1), c.palavras[i]));
        GravaArquivos(r.bytes, idw, "");
        auto d = Abre();
        int32_t posicao = -1;
        EXPECT_TRUE(d->ProcuraPalavra("ab", posicao));
        EXPECT_EQ(posicao, 0);
        TIntegerList chaves;
        d->ChavesDaPalavra("ab", chaves);
        EXPECT_EQ(Lista(chaves), c.chaves);
    }
}

TEST_F(Dicionario, DuplicatesAndEmptyTextsAreKeptInSlotOrder) {
    Registros r;
    const int32_t casa = r.Poe(7, "casa", "lar"), gemeo = r.Poe(7, "casa", "lar"), semPalavra = r.Poe(7, "", "x"),
                  semComplemento = r.Poe(7, "lar", ""), vazio = r.Poe(7, "", ""), outra = r.Poe(8, "outra", "y");
    GravaArquivos(r.bytes, Slots({casa, casa, gemeo, semComplemento, outra}),
                  Slots({casa, gemeo, semPalavra, semComplemento, vazio, outra}));
    auto d = Abre();

    TIntegerList chaves;
    d->ChavesDaPalavra("CASA", chaves);
    EXPECT_EQ(Lista(chaves), (std::vector<int32_t>{7, 7, 7}));

    TStringList palavras, complementos;
    d->EntradasDaChave(7, palavras, complementos);
    EXPECT_EQ(palavras.Items(), (std::vector<std::string>{"casa", "casa", "", "lar", ""}));
    EXPECT_EQ(complementos.Items(), (std::vector<std::string>{"lar", "lar", "x", "", ""}));
}

TEST_F(Dicionario, WalksEndAtTheEndOfTheIndexBeforeTrailingBytes) {
    Registros r;
    const int32_t a = r.Poe(1, "a"), b = r.Poe(2, "b"), z1 = r.Poe(9, "zz", "um"), z2 = r.Poe(9, "ZZ", "dois");
    for (int sobra = 0; sobra <= 3; ++sobra) {
        SCOPED_TRACE(sobra);
        // Trailing zeros would lead to record a (key 1, word "a") if taken for a slot.
        const std::string zeros(static_cast<size_t>(sobra), '\0');
        GravaArquivos(r.bytes, Slots({a, b, z1, z2}) + zeros, Slots({a, b, z1, z2}) + zeros);
        auto d = Abre();
        TIntegerList chaves;
        d->ChavesDaPalavra("zz", chaves);
        EXPECT_EQ(Lista(chaves), (std::vector<int32_t>{9, 9}));
        TStringList palavras, complementos;
        d->EntradasDaChave(9, palavras, complementos);
        EXPECT_EQ(palavras.Items(), (std::vector<std::string>{"zz", "ZZ"}));
        EXPECT_EQ(complementos.Items(), (std::vector<std::string>{"um", "dois"}));
    }
}

TEST_F(Dicionario, AbsentTargetsEmptyTheListsAndOpenNothingMore) {
    Registros r;
    const int32_t casa = r.Poe(5, "casa", "lar");
    GravaArquivos(r.bytes, Slots({casa}), Slots({casa}));
    auto d = Abre();

    TIntegerList chaves;
    chaves.AddInteger(1);
    chaves.AddInteger(2);
    d->ChavesDaPalavra("nada", chaves);
    EXPECT_EQ(chaves.Count(), 0);
    EXPECT_EQ(Aberturas::Eventos(), kBuscaPalavra);

    Aberturas::Limpa();
    TStringList palavras, complementos;
    palavras.Add("velha");
    complementos.Add("velho");
    d->EntradasDaChave(6, palavras, complementos);
    EXPECT_EQ(palavras.Count(), 0);
    EXPECT_EQ(complementos.Count(), 0);
    EXPECT_EQ(Aberturas::Eventos(), kBuscaChave);
}

TEST_F(Dicionario, LookupsOpenTheIndexThenTheRecordsAndCloseThemInReverse) {
    GravaArquivos(Registro(5, "casa", "lar"), Slots({0}), Slots({0}));
    auto d = Abre();
    TIntegerList chaves;
    d->ChavesDaPalavra("casa", chaves);
    EXPECT_EQ(Aberturas::Eventos(), Junta(kBuscaPalavra, kPasseioPalavra));
    Aberturas::Limpa();
    TStringList palavras, complementos;
    d->EntradasDaChave(5, palavras, complementos);
    EXPECT_EQ(Aberturas::Eventos(), Junta(kBuscaChave, kPasseioChave));
    EXPECT_EQ(Aberturas::Abertos(), 0);
}

// What one call costs in system calls, file by file: every open is one open, one fstat (the
// regular-file check, which also gives the size) and one close, and the reads are those of
// the slots and record fields the call compares or returns.
using Chamadas = std::map<std::string, int>;
Chamadas Arquivo(const std::string& nome, int aberturas, int leituras) {
    Chamadas c{{"open " + nome, aberturas}, {"fstat " + nome, aberturas}, {"close " + nome, aberturas}};
    if (leituras) c["pread " + nome] = leituras;
    return c;
}
Chamadas Junta(Chamadas a, const Chamadas& b) {
    for (const auto& [chamada, n] : b) a[chamada] += n;
    return a;
}

TEST_F(Dicionario, EachOpenCostsOneFstatAndEachCallReadsOnlyWhatItCompares) {
    Registros r;
    const int32_t a = r.Poe(1, "a"), b1 = r.Poe(2, "b", "x"), b2 = r.Poe(3, "b"), c = r.Poe(4, "c");
    GravaArquivos(r.bytes, Slots({a, b1, b2, c}), Slots({a, b1, b2, c}));
    auto d = Abre();
    int32_t posicao;
    TIntegerList chaves;
    TStringList palavras, complementos;

    struct Caso {
        const char* nome;
        std::function<void()> chamada;
        Chamadas esperadas;
    };
    const Caso casos[] = {
        // Two probes (slots 1 and 0), each a slot, a word length and a word.
        {"word search", [&] { d->ProcuraPalavra("b", posicao); },
         Junta(Arquivo("d.dic", 1, 4), Arquivo("d.idw", 1, 2))},
        // Two probes, each a slot and a key.
        {"key search", [&] { d->ProcuraChave(2, posicao); }, Junta(Arquivo("d.dic", 1, 2), Arquivo("d.idk", 1, 2))},
        // Three probes; not found, so no walk.
        {"keys of an absent word", [&] { d->ChavesDaPalavra("bb", chaves); },
         Junta(Arquivo("d.dic", 1, 6), Arquivo("d.idw", 1, 3))},
        // The search, then three slots walked: two of "b" and the one of "c" that ends it, each
        // a key, a word length and a word.
        {"keys of a word", [&] { d->ChavesDaPalavra("b", chaves); },
         Junta(Arquivo("d.dic", 2, 4 + 9), Arquivo("d.idw", 2, 2 + 3))},
        // The search, then two slots walked: the entry of key 2 (key, two lengths, two texts)
        // and the key 3 that ends it.
        {"entries of a key", [&] { d->EntradasDaChave(2, palavras, complementos); },
         Junta(Arquivo("d.dic", 2, 2 + 6), Arquivo("d.idk", 2, 2 + 2))},
        {"construction on files that are there", [&] { TDicionario outro(Base()); },
         {{"stat d.dic", 1}, {"stat d.idw", 1}, {"stat d.idk", 1}}},
    };
    for (const Caso& caso : casos) {
        Aberturas::Limpa();
        caso.chamada();
        EXPECT_EQ(Aberturas::Chamadas(), caso.esperadas) << caso.nome;
    }
    EXPECT_EQ(Lista(chaves), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(palavras.Items(), std::vector<std::string>{"b"});

    Aberturas::Limpa();
    fs::remove(Base() + ".idk");
    TDicionario criado(Base());
    EXPECT_EQ(Aberturas::Chamadas(), Junta(Arquivo("d.idk", 1, 0), {{"stat d.dic", 1}, {"stat d.idw", 1}, {"stat d.idk", 1}}))
        << "construction that creates the key index";
}

TEST_F(Dicionario, SearchesAllocateNothingForTheirOpensOrProbes) {
#ifndef LUMBRISA_CONTA_ALOCACOES
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#else
    // Short words, so that no text of the search itself needs the heap.
    Registros r;
    const int32_t a = r.Poe(1, "a"), b = r.Poe(2, "b"), c = r.Poe(3, "c");
    GravaArquivos(r.bytes, Slots({a, b, c}), Slots({a, b, c}));
    auto d = Abre();
    const std::string alvo = "b";
    int32_t posicao;
    TIntegerList chaves;
    struct Caso {
        const char* nome;
        std::function<void()> chamada;
    };
    const Caso casos[] = {
        {"word search", [&] { d->ProcuraPalavra(alvo, posicao); }},
        {"key search", [&] { d->ProcuraChave(2, posicao); }},
        {"keys of an absent word", [&] { d->ChavesDaPalavra("bb", chaves); }},
    };
    // The log of the calls allocates; what it records is not looked at here.
    Aberturas::Observa("");
    for (const Caso& caso : casos) {
        caso.chamada();  // whatever is made once, on first use
        const long antes = gAlocacoes;
        caso.chamada();
        EXPECT_EQ(gAlocacoes - antes, 0) << caso.nome;
    }
#endif
}

TEST_F(Dicionario, ARecordFileThatChangesSizeUnderASearchIsReadAsItIsNow) {
    // The record of "b" is written only after the record file was opened (just before the
    // index is), beyond the size that the open found. The first record is long enough for the
    // index's two slots to be true of the file as it was opened.
    const std::string a = Registro(1, "abacaxi maduro"), b = Registro(2, "b");
    const auto fimDeA = static_cast<int32_t>(a.size());
    struct Caso {
        const char* nome;
        std::string depoisDeAberto;  // the record file's bytes once the search has opened it
        bool danificado;
        int fstatsDoDic;
    };
    const Caso casos[] = {
        // The text runs past the size known from the open: the size is asked once more.
        {"grown", a + b, false, 2},
        {"shrunk", "", true, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GravaArquivos(a, Slots({0, fimDeA}), "");
        auto d = Abre();
        Aberturas::AntesDeAbrir([&](const std::string& path) {
            if (path == Base() + ".idw") Grava(Base() + ".dic", c.depoisDeAberto);
        });
        int32_t posicao = -1;
        try {
            EXPECT_TRUE(d->ProcuraPalavra("b", posicao));
            EXPECT_FALSE(c.danificado) << "no error";
            EXPECT_EQ(posicao, 4);
        } catch (const EDicionarioDanificado& e) {
            EXPECT_TRUE(c.danificado) << e.Message();
            EXPECT_EQ(e.Message(), kDanificado + Base() + ".dic");
        }
        EXPECT_EQ(Aberturas::Chamadas()["fstat d.dic"], c.fstatsDoDic);
        EXPECT_EQ(Aberturas::Abertos(), 0);
    }
}

TEST_F(Dicionario, AFileRemovedBetweenSearchAndWalkFailsTheLookupAndClosesWhatWasOpened) {
    struct Caso {
        bool palavra;  // ChavesDaPalavra, else EntradasDaChave
        const char* removido;
        Eventos passeio;
    };
    const Caso casos[] = {
        {true, "d.dic", {"open d.idw", "fail d.dic", "close d.idw"}},
        {true, "d.idw", {"fail d.idw"}},
        {false, "d.dic", {"open d.idk", "fail d.dic", "close d.idk"}},
        {false, "d.idk", {"fail d.idk"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.removido);
        GravaArquivos(Registro(5, "casa", "lar"), Slots({0}), Slots({0}));
        auto d = Abre();
        // The search makes the first two opens; the file goes just before the walk's first.
        int aberturas = 0;
        const std::string alvo = pasta(c.removido);
        Aberturas::AntesDeAbrir([&](const std::string&) {
            if (++aberturas == 3) fs::remove(alvo);
        });
        TIntegerList chaves;
        TStringList palavras, complementos;
        chaves.AddInteger(1);
        palavras.Add("velha");
        complementos.Add("velho");
        try {
            if (c.palavra) d->ChavesDaPalavra("casa", chaves);
            else d->EntradasDaChave(5, palavras, complementos);
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file " + alvo);
        }
        Aberturas::AntesDeAbrir(nullptr);
        EXPECT_EQ(Aberturas::Eventos(), Junta(c.palavra ? kBuscaPalavra : kBuscaChave, c.passeio));
        EXPECT_EQ(Aberturas::Abertos(), 0);
        // The output was cleared before the walk began.
        EXPECT_EQ(c.palavra ? chaves.Count() : palavras.Count() + complementos.Count(), 0);
    }
}

TEST_F(Dicionario, AFolderFifoOrDeviceInAFilesPlaceCannotBeOpenedBySearchOrWalk) {
    struct Troca {
        const char* nome;
        std::function<void(const std::string&)> poe;
    };
    const Troca trocas[] = {
        {"folder", [](const std::string& p) { fs::create_directory(p); }},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    // Which open of ChavesDaPalavra meets the file in the regular file's place: the search
    // opens the record file, then the index; the walk the index, then the record file.
    struct Onde {
        const char* arquivo;
        int abertura;
    };
    const Onde ondes[] = {{"d.dic", 1}, {"d.idw", 2}, {"d.idw", 3}, {"d.dic", 4}};
    for (const Troca& t : trocas) {
        for (const Onde& o : ondes) {
            SCOPED_TRACE(std::string(t.nome) + " as " + o.arquivo + " at open " + std::to_string(o.abertura));
            const std::string alvo = pasta(o.arquivo);
            fs::remove_all(alvo);
            GravaArquivos(Registro(5, "casa", "lar"), Slots({0}), Slots({0}));
            auto d = Abre();
            int aberturas = 0;
            Aberturas::AntesDeAbrir([&](const std::string&) {
                if (++aberturas == o.abertura) {
                    fs::remove(alvo);
                    t.poe(alvo);
                }
            });
            TIntegerList chaves;
            try {
                d->ChavesDaPalavra("casa", chaves);
                ADD_FAILURE() << "no error";
            } catch (const EFOpenError& e) {
                EXPECT_EQ(e.Message(), "Cannot open file " + alvo);
            } catch (const Exception& e) {
                ADD_FAILURE() << e.Message();
            }
            Aberturas::AntesDeAbrir(nullptr);
            EXPECT_EQ(Aberturas::Abertos(), 0);
            fs::remove_all(alvo);
        }
    }
}

// --- Damaged records ------------------------------------------------------------------

TEST_F(Dicionario, DamagedFilesFailWithTheDamagedFileNamedAndKeepWhatCameBefore) {
    // A sound record at offset 0, a record no slot leads to, then the damaged bytes. The
    // searches meet the damage on an index of one slot; the walks on a second slot behind the
    // sound one. An index that cannot be true is made whole by ftruncate (sparse, all zeros:
    // every slot leads to the sound record) and is the index of every call.
    const std::string sao = Registro(5, "casa", "lar");
    const std::string antes = sao + Registro(0, "enchimento");
    const auto fim = static_cast<int32_t>(antes.size());
    enum Alcance { Tudo, PalavraEmDiante, SoComplemento, Indice };
    struct Caso {
        const char* nome;
        std::string bytes;
        int32_t offset;
        Alcance alcance;  // which calls read the damaged field; Indice: the index is damaged
        int64_t tamanhoIndice = 0;
    };
    const Caso casos[] = {
        {"offset -1", "", -1, Tudo},
        {"offset most negative", "", INT32_MIN, Tudo},
        {"offset at the end", "", fim, Tudo},
        {"offset beyond the end", "", fim + 100, Tudo},
        {"offset largest", "", INT32_MAX, Tudo},
        {"two bytes of key", std::string("\x05\x00", 2), fim, Tudo},
        {"two bytes of word length", Le32(5) + std::string("\x04\x00", 2), fim, PalavraEmDiante},
        {"negative word length", Le32(5) + Le32(-1) + "casa" + Le32(0), fim, PalavraEmDiante},
        {"word past the end", Le32(5) + Le32(5) + "casa", fim, PalavraEmDiante},
        {"huge word length", Le32(5) + Le32(INT32_MAX) + "casa", fim, PalavraEmDiante},
        {"no complement length", Le32(5) + Le32(4) + "casa" + std::string(3, '\0'), fim, SoComplemento},
        {"negative complement length", Le32(5) + Le32(4) + "casa" + Le32(-7) + "xx", fim, SoComplemento},
        {"complement past the end", Le32(5) + Le32(4) + "casa" + Le32(3) + "la", fim, SoComplemento},
        {"huge complement length", Le32(5) + Le32(4) + "casa" + Le32(INT32_MAX), fim, SoComplemento},
        // A record takes at least 12 bytes (key and two lengths): the 41-byte record file holds
        // at most 3, so 4 slots cannot all lead to records of their own.
        {"more slots than records fit", "", 0, Indice, 4 * 4},
        {"sparse index of 2 GB", "", 0, Indice, INT32_MAX - 3},
    };
    auto esperaDano = [&](auto chamada, bool dano, const std::string& arquivo, const char* qual) {
        try {
            chamada();
            EXPECT_FALSE(dano) << qual << ": no error";
        } catch (const EDicionarioDanificado& e) {
            EXPECT_TRUE(dano) << qual << ": " << e.Message();
            EXPECT_EQ(e.Message(), kDanificado + arquivo) << qual;
        } catch (const Exception& e) {
            ADD_FAILURE() << qual << ": " << e.Message();
        }
        EXPECT_EQ(Aberturas::Abertos(), 0) << qual;
    };
    auto grava = [&](const Caso& c, std::initializer_list<int32_t> slots) {
        GravaArquivos(antes + c.bytes, Slots(slots), Slots(slots));
        if (c.alcance != Indice) return;
        fs::resize_file(Base() + ".idw", static_cast<uintmax_t>(c.tamanhoIndice));
        fs::resize_file(Base() + ".idk", static_cast<uintmax_t>(c.tamanhoIndice));
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool indice = c.alcance == Indice;
        const std::string dic = Base() + ".dic";
        // A damaged index is refused at its size: a call that would read it ends at once.
        if (indice) Aberturas::LimitaLeituras(0);

        grava(c, {c.offset});
        auto d = Abre();
        int32_t posicao;
        esperaDano([&] { d->ProcuraChave(5, posicao); }, c.alcance == Tudo || indice, indice ? Base() + ".idk" : dic,
                   "key search");
        esperaDano([&] { d->ProcuraPalavra("casa", posicao); }, c.alcance != SoComplemento,
                   indice ? Base() + ".idw" : dic, "word search");

        grava(c, {0, c.offset});
        d = Abre();
        TIntegerList chaves;
        const bool danoNaPalavra = c.alcance != SoComplemento;
        esperaDano([&] { d->ChavesDaPalavra("casa", chaves); }, danoNaPalavra, indice ? Base() + ".idw" : dic,
                   "keys of a word");
        const std::vector<int32_t> chavesAntes = indice ? std::vector<int32_t>{}
                                                 : danoNaPalavra ? std::vector<int32_t>{5}
                                                                 : std::vector<int32_t>{5, 5};
        EXPECT_EQ(Lista(chaves), chavesAntes);
        TStringList palavras, complementos;
        esperaDano([&] { d->EntradasDaChave(5, palavras, complementos); }, true, indice ? Base() + ".idk" : dic,
                   "entries of a key");
        EXPECT_EQ(palavras.Items(), indice ? std::vector<std::string>{} : std::vector<std::string>{"casa"});
        EXPECT_EQ(complementos.Items(), indice ? std::vector<std::string>{} : std::vector<std::string>{"lar"});
        Aberturas::LimitaLeituras(-1);
    }

    // As many slots as records could fit is no damage: three slots, all on the sound record,
    // in a record file of exactly 36 bytes. One byte less and the same three slots are too many.
    ASSERT_GE(antes.size(), 36u);
    GravaArquivos(antes.substr(0, 36), Slots({0, 0, 0}), Slots({0, 0, 0}));
    auto d = Abre();
    TIntegerList chaves;
    d->ChavesDaPalavra("casa", chaves);
    EXPECT_EQ(Lista(chaves), (std::vector<int32_t>{5, 5, 5}));
    GravaArquivos(antes.substr(0, 35), Slots({0, 0, 0}), Slots({0, 0, 0}));
    d = Abre();
    esperaDano([&] { d->ChavesDaPalavra("casa", chaves); }, true, Base() + ".idw", "36 bytes' worth of slots on 35");
}

TEST_F(Dicionario, ARecordWithAnotherKeyEndsTheKeyWalkBeforeItsTextsAreRead) {
    // The second record's word length is damaged, but its key already ends the walk.
    const std::string dic = Registro(5, "casa", "lar") + Le32(6) + Le32(-1);
    GravaArquivos(dic, "", Slots({0, 15}));
    auto d = Abre();
    TStringList palavras, complementos;
    d->EntradasDaChave(5, palavras, complementos);
    EXPECT_EQ(palavras.Items(), std::vector<std::string>{"casa"});
}

// --- Program folder -------------------------------------------------------------------

TEST(DirPrograma, IsTheExecutablesFolderWithItsSeparator) {
    struct Caso { const char* caminho; const char* pasta; };
    const Caso casos[] = {
        {"/x", "/"}, {"/usr/lib/lumbrisa/lumbrisa", "/usr/lib/lumbrisa/"}, {"rel/x", "rel/"},
        {"x", ""}, {"/a/b/", "/a/b/"}, {"/a.b/c.d", "/a.b/"},
    };
    for (const Caso& c : casos) EXPECT_EQ(PastaDoExecutavel(c.caminho), c.pasta) << c.caminho;

    EXPECT_EQ(DirPrograma, "");
    InicializaDirPrograma();
    EXPECT_EQ(DirPrograma, fs::canonical("/proc/self/exe").parent_path().string() + "/");
    FinalizaDirPrograma();
    EXPECT_EQ(DirPrograma, "");
}

}  // namespace
