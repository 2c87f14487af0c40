// The sample data shipped with the program, as the build leaves it beside the executable:
// the language list, the interface texts, and the dictionaries built from their sources.
#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "stringlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace lumbrisa;

namespace {

const std::string kDados = LUMBRISA_DADOS_DIR "/";
const std::string kFontes = LUMBRISA_FONTES_DIR "/";
const std::vector<std::string> kCodigos = {"prt", "ing", "esp", "fra", "ale", "ita", "epr"};

std::string LeBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    EXPECT_TRUE(in) << fileName;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text written as UTF-8 by mistake shows as a lead byte followed by continuation bytes, a
// pair that never occurs in the languages of the sample data; 81, 8D, 8F, 90 and 9D are
// not characters of windows-1252 at all.
void EsperaWindows1252(const std::string& nome, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        ASSERT_TRUE(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            << nome << " byte " << i;
        if (b >= 0xC2 && b <= 0xF4 && i + 1 < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i + 1]);
            ASSERT_FALSE(c >= 0x80 && c <= 0xBF) << nome << " holds UTF-8 at byte " << i;
        }
    }
}

void EsperaLinhasCrLf(const std::string& nome, const std::string& bytes, int linhas) {
    int crlf = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << nome << " byte " << i;
            ++crlf;
        } else if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << nome << " byte " << i;
        }
    }
    EXPECT_EQ(crlf, linhas) << nome;
    EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n") << nome;
}

struct Entrada {
    int32_t chave;
    std::string palavra;
    std::string complemento;
};

// The source format read strictly: a line that the writer would take in a way the author
// did not mean (a stray space, an empty word, a key out of range) fails here.
std::vector<Entrada> LeFonte(const std::string& codigo) {
    const std::string nome = kFontes + codigo + ".txt";
    const std::string bytes = LeBytes(nome);
    EsperaWindows1252(nome, bytes);
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << nome;
    std::vector<Entrada> entradas;
    std::istringstream in(bytes);
    std::string linha;
    for (int numero = 1; std::getline(in, linha); ++numero) {
        if (linha.empty() || linha[0] == '#') continue;
        const std::string onde = nome + ":" + std::to_string(numero);
        std::vector<std::string> campos;
        for (size_t inicio = 0;;) {
            const size_t tab = linha.find('\t', inicio);
            campos.push_back(linha.substr(inicio, tab - inicio));
            if (tab == std::string::npos) break;
            inicio = tab + 1;
        }
        EXPECT_TRUE(campos.size() == 2 || campos.size() == 3) << onde;
        if (campos.size() < 2) continue;
        errno = 0;
        char* fim = nullptr;
        const long long chave = std::strtoll(campos[0].c_str(), &fim, 10);
        EXPECT_TRUE(!campos[0].empty() && *fim == '\0' && errno == 0 && chave >= INT32_MIN &&
                    chave <= INT32_MAX)
            << onde;
        for (size_t i = 1; i < campos.size(); ++i) {
            const std::string& t = campos[i];
            EXPECT_FALSE(t.empty()) << onde;
            EXPECT_TRUE(t.empty() || (t.front() != ' ' && t.back() != ' ')) << onde;
        }
        entradas.push_back({static_cast<int32_t>(chave), campos[1],
                            campos.size() == 3 ? campos[2] : std::string()});
    }
    EXPECT_FALSE(entradas.empty()) << nome;
    return entradas;
}

std::vector<int32_t> Chaves(const std::string& codigo, const std::string& palavra) {
    TDicionario dic(kDados + codigo);
    TIntegerList lista;
    dic.ChavesDaPalavra(palavra, lista);
    std::vector<int32_t> chaves;
    for (int i = 0; i < lista.Count(); ++i) chaves.push_back(lista.GetInteger(i));
    return chaves;
}

std::vector<std::pair<std::string, std::string>> Entradas(const std::string& codigo,
                                                          int32_t chave) {
    TDicionario dic(kDados + codigo);
    TStringList palavras, complementos;
    dic.EntradasDaChave(chave, palavras, complementos);
    std::vector<std::pair<std::string, std::string>> entradas;
    for (int i = 0; i < palavras.Count(); ++i) entradas.emplace_back(palavras[i], complementos[i]);
    return entradas;
}

std::vector<std::string> Palavras(const std::string& codigo, int32_t chave) {
    std::vector<std::string> palavras;
    for (const auto& e : Entradas(codigo, chave)) palavras.push_back(e.first);
    return palavras;
}

bool Contem(const std::vector<std::string>& lista, const std::string& texto) {
    return std::find(lista.begin(), lista.end(), texto) != lista.end();
}

// A phrase word becomes the first entry, in the target, of the first of its keys that has one.
std::string PrimeiraTraducao(const std::string& origem, const std::string& destino,
                             const std::string& palavra) {
    for (int32_t chave : Chaves(origem, palavra)) {
        const auto palavras = Palavras(destino, chave);
        if (!palavras.empty()) return palavras.front();
    }
    return "?" + palavra;
}

}  // namespace

TEST(Dados, ListaDeIdiomasTemOsSeteCodigos) {
    const std::string bytes = LeBytes(kDados + "dics.txt");
    EsperaWindows1252("dics.txt", bytes);
    EsperaLinhasCrLf("dics.txt", bytes, 7);
    TStringList idiomas;
    idiomas.LoadFromFile(kDados + "dics.txt");
    ASSERT_EQ(idiomas.Count(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(idiomas.Names(i), kCodigos[i]);
    EXPECT_EQ(idiomas.Values("prt"), "Portugu\xEAs");
    EXPECT_EQ(idiomas.Values("ale"), "Alem\xE3o");
}

TEST(Dados, TextosDaInterfaceTemAsTrezeChaves) {
    const char* const chaves[] = {"tradpalavra", "tradfrase", "todaslinguas", "bcopiar",
                                  "bimprimir", "btraduzir", "palavratraduzir", "sinonimos",
                                  "naoencontrada", "palavrasnaotraduzidas", "fraseem",
                                  "desejafechar", "semimpressora"};
    const std::string bytes = LeBytes(kDados + "msg.txt");
    EsperaWindows1252("msg.txt", bytes);
    EsperaLinhasCrLf("msg.txt", bytes, 13);
    TStringList mensagens;
    mensagens.LoadFromFile(kDados + "msg.txt");
    for (const char* chave : chaves) EXPECT_NE(mensagens.Values(chave), "") << chave;
}

// Every line of every source is reachable both ways in the built files: its word gives its
// key, and its key gives its word with its complement. Words that the word order holds equal
// while their bytes differ would break this, and so would a writer that drops a line.
TEST(Dados, CadaLinhaDasFontesSeAchaNoDicionario) {
    std::set<int32_t> chavesPortugues;
    for (const auto& e : LeFonte("prt")) chavesPortugues.insert(e.chave);
    for (const std::string& codigo : kCodigos) {
        SCOPED_TRACE(codigo);
        const auto entradas = LeFonte(codigo);
        std::set<int32_t> vistas;
        for (const Entrada& e : entradas) {
            EXPECT_TRUE(chavesPortugues.count(e.chave)) << e.chave << " " << e.palavra;
            const auto chaves = Chaves(codigo, e.palavra);
            EXPECT_NE(std::find(chaves.begin(), chaves.end(), e.chave), chaves.end()) << e.palavra;
            if (!vistas.insert(e.chave).second) continue;
            std::vector<std::pair<std::string, std::string>> esperadas;
            for (const Entrada& f : entradas)
                if (f.chave == e.chave) esperadas.emplace_back(f.palavra, f.complemento);
            EXPECT_EQ(Entradas(codigo, e.chave), esperadas) << e.chave;
        }
    }
}

TEST(Dados, CasaTemTraducaoInglesaESinonimo) {
    const auto chaves = Chaves("prt", "casa");
    ASSERT_GE(chaves.size(), 2u);
    bool house = false, lar = false;
    for (int32_t chave : chaves) {
        house = house || Contem(Palavras("ing", chave), "house");
        lar = lar || Contem(Palavras("prt", chave), "lar");
    }
    EXPECT_TRUE(house);
    EXPECT_TRUE(lar);
    EXPECT_EQ(Chaves("prt", "CASA"), chaves);
}

TEST(Dados, PalavraComDoisSentidosTemDuasChaves) {
    struct Caso {
        const char* palavra;
        const char* primeiro;
        const char* segundo;
    };
    for (const Caso& c : {Caso{"manga", "mango", "sleeve"}, Caso{"banco", "bench", "bank"}}) {
        const auto chaves = Chaves("prt", c.palavra);
        ASSERT_EQ(chaves.size(), 2u) << c.palavra;
        EXPECT_NE(chaves[0], chaves[1]);
        EXPECT_EQ(Palavras("ing", chaves[0]), std::vector<std::string>{c.primeiro});
        EXPECT_EQ(Palavras("ing", chaves[1]), std::vector<std::string>{c.segundo});
    }
}

TEST(Dados, FraseTraduzPalavraAPalavra) {
    const std::vector<std::string> frase = {"o", "gato", "bebe", "\xE1gua"};
    const std::vector<std::pair<std::string, std::vector<std::string>>> esperadas = {
        {"ing", {"the", "cat", "drinks", "water"}},
        {"esp", {"el", "gato", "bebe", "agua"}},
        {"epr", {"la", "kato", "trinkas", "akvo"}},
    };
    for (const auto& [destino, palavras] : esperadas) {
        std::vector<std::string> traducao;
        for (const std::string& p : frase) traducao.push_back(PrimeiraTraducao("prt", destino, p));
        EXPECT_EQ(traducao, palavras) << destino;
    }
}

TEST(Dados, EsperantoGuardaMarcadoresENaoLetrasUtf8) {
    const auto chaves = Chaves("epr", "qevalo");
    ASSERT_EQ(chaves.size(), 1u);
    EXPECT_TRUE(Contem(Palavras("prt", chaves[0]), "cavalo"));
    EXPECT_EQ(Palavras("epr", Chaves("prt", "navio").at(0)), std::vector<std::string>{"xipo"});
    EXPECT_EQ(Palavras("epr", Chaves("prt", "carro").at(0)).at(0), "awto");
    // c, g, h, j, s and u with their marks are C4 89, C4 9D, C4 A5, C4 B5, C5 9D, C5 AD in UTF-8.
    const std::string dic = LeBytes(kDados + "epr.dic");
    for (size_t i = 0; i + 1 < dic.size(); ++i) {
        const auto a = static_cast<unsigned char>(dic[i]);
        const auto b = static_cast<unsigned char>(dic[i + 1]);
        ASSERT_FALSE((a == 0xC4 || a == 0xC5) && b >= 0x80 && b <= 0xBF) << "byte " << i;
    }
}
