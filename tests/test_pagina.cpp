// The result page, byte for byte, on small dictionaries written into a temporary folder.
#include "dicwriter.h"
#include "exceptions.h"
#include "filestream.h"
#include "lumbrisa_uteis.h"
#include "pagina.h"
#include "stringlist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace lumbrisa;

namespace {

// Windows-1252 bytes throughout. Interface texts carry markup on purpose: it must reach the
// page unchanged.
const char* const kMensagens =
    "palavratraduzir=Palavra\r\n"
    "sinonimos=Sin\xF4nimos\r\n"
    "naoencontrada=<i>N\xE3o encontrada.</i>\r\n"
    "tradfrase=Tradu\xE7\xE3o simplificada\r\n"
    "palavrasnaotraduzidas=Em <font color=\"#FF0000\">vermelho</font>, as n\xE3o traduzidas.\r\n"
    "fraseem=Frase em\r\n";

// N = 6; the source, prt, stands in the middle so that skipping it is seen.
const char* const kIdiomas =
    "eng=Ingl\xEAs\r\n"
    "prt=Portugu\xEAs\r\n"
    "esp=Espanhol\r\n"
    "fra=Franc\xEAs\r\n"
    "ita=Italiano\r\n"
    "epr=Esperanto\r\n";
constexpr int kEng = 0, kPrt = 1, kEsp = 2, kIta = 4, kEpr = 5, kTodas = 6;

const std::string kVermelho = "<font color=\"#FF0000\">";

std::string PaginaPalavra(const std::string& entrada, const std::string& meio) {
    return "<html><body><table width=\"100%\" bgcolor=\"#432001\"><tr><td><font size=\"+1\" "
           "color=\"#FFFFFF\"><b>Palavra: </b>" +
           entrada + "</font></td></tr></table><table width=\"100%\"><tr><td>" + meio +
           "</td></tr></table></body></html>";
}

std::string PaginaFrase(const std::string& frase, const std::string& blocos) {
    return "<html><body><table width=\"100%\" bgcolor=\"#432001\"><tr><td><font size=\"+1\" "
           "color=\"#FFFFFF\"><b>Tradu\xE7\xE3o simplificada</b></font></td></tr></table>"
           "<table width=\"100%\"><tr><td><p>Em <font color=\"#FF0000\">vermelho</font>, as "
           "n\xE3o traduzidas.<p><b>Frase em Portugu\xEAs:</b><br><i>" +
           frase + "</i>" + blocos + "</td></tr></table></body></html>";
}

std::string BlocoFrase(const std::string& idioma, const std::string& texto) {
    return "<p><b>Frase em " + idioma + ":</b><br><i>" + texto + "</i>";
}

std::string Vermelho(const std::string& palavra) { return kVermelho + palavra + "</font>"; }

std::string Repete(const std::string& s, int vezes) {
    std::string r;
    for (int i = 0; i < vezes; ++i) r += s;
    return r;
}

class PaginaTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modelo = (fs::temp_directory_path() / "lumbrisa-pagina-XXXXXX").string();
        ASSERT_NE(mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
        dados_ = pasta_ + "/dados/";
        fs::create_directory(dados_);
        idiomas_.SetText(kIdiomas);
        mensagens_.SetText(kMensagens);

        EscreveDicionario(dados_ + "prt", {
            {1, "casa", ""}, {1, "lar", ""}, {1, "Casa", ""}, {1, "Abrigo", ""},
            {2, "casa", ""}, {2, "firma", "empresa"}, {2, "CASA", ""},
            {3, "gato", ""}, {3, "bichano", ""},
            {5, "banco", ""}, {6, "banco", ""}, {5, "banco", ""}, {6, "assento", ""},
            {7, "quente", ""},
            {8, "a.c", ""},
            {9, "nada", ""},
            {10, "manga", ""}, {11, "manga", ""},
            {12, "vazio", ""}, {14, "vazio", ""}, {12, "oco", ""},
            {13, "branca", ""},
            {15, "p&d<x>", ""},
        });
        EscreveDicionario(dados_ + "eng", {
            {1, "house", "building"}, {1, "home", ""}, {2, "firm", ""},
            {3, "cat", ""},
            {5, "bank", "money"}, {5, "Bank", ""}, {5, "bench", ""},
            {6, "bench", "seat"}, {6, "MONEY", ""}, {6, "seat", ""}, {6, "stool", "Bench"},
            {7, "hot", ""},
            {8, "ac", ""},
            {9, "", ""},
            {11, "sleeve", ""}, {11, "arm", ""},
            {13, "white", ""},
            {15, "r&d <b>", ""},
        });
        EscreveDicionario(dados_ + "esp", {
            {1, "casa", "f."}, {2, "empresa", ""}, {3, "gato", "m."},
            {10, "mango", ""}, {11, "manga", ""}, {13, "blanca", ""},
        });
        EscreveDicionario(dados_ + "fra", {});
        // ita has no files at all.
        EscreveDicionario(dados_ + "epr", {
            {1, "qambro", ""}, {1, "domo", ""}, {3, "kato", ""},
            {7, "xipo", "maro"}, {7, "bona", ""}, {7, "zorgi", "qiam"},
            {7, "&#265;u", ""}, {7, "qu", "dup"},
        });
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(pasta_, ec);
    }

    PedidoTraducao Pedido(bool palavra, int origem, int destino) const {
        return PedidoTraducao{idiomas_, mensagens_, origem, destino, palavra, dados_};
    }

    std::string Monta(bool palavra, int origem, int destino, const std::string& entrada) {
        std::unique_ptr<TDicionario> dic;
        std::string pagina = MontaPagina(Pedido(palavra, origem, destino), entrada, dic);
        EXPECT_EQ(dic, nullptr);
        return pagina;
    }

    std::set<std::string> Arquivos() const {
        std::set<std::string> nomes;
        for (const auto& e : fs::directory_iterator(dados_)) nomes.insert(e.path().filename().string());
        return nomes;
    }

    std::string pasta_, dados_;
    TStringList idiomas_, mensagens_;
};

// ---------------------------------------------------------------------------------------
// Word mode

struct CasoPalavra {
    const char* nome;
    int destino;
    std::string entrada;
    std::string meio;         // what stands between the title and the closing table
    std::string titulo = "";  // the input as the title shows it, when not as typed
};

class PaginaPalavraTest : public PaginaTest, public ::testing::WithParamInterface<CasoPalavra> {};

TEST_P(PaginaPalavraTest, PaginaInteira) {
    const CasoPalavra& c = GetParam();
    EXPECT_EQ(Monta(true, kPrt, c.destino, c.entrada),
              PaginaPalavra(c.titulo.empty() ? c.entrada : c.titulo, c.meio));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PaginaPalavraTest,
    ::testing::Values(
        // One key: no synonyms block although "bichano" shares it; the typed case stays in
        // the title.
        CasoPalavra{"UmaChave", kEng, "Gato", "\r\n<p><b>Ingl\xEAs: </b><br><i>cat</i>"},
        // Keys 1,1,2,2: synonyms of both keys in one list sorted ignoring case, the input
        // word in every case left out; no CR LF and no <br> before the synonyms.
        CasoPalavra{"DuasChavesESinonimos", kEng, "casa",
                    "<p><b>Sin\xF4nimos: </b><i>Abrigo, firma (empresa), lar</i>"
                    "\r\n<p><b>Ingl\xEAs: </b><br><i>firm, home, house (building)</i>"},
        // Keys 5,6,5: "Bank" repeats a word, "MONEY" a complement, the second "bench" is
        // skipped with its complement, so "seat" comes in later; "stool" keeps its own
        // complement although it names a word already listed.
        CasoPalavra{"RepetidosSuprimidos", kEng, "banco",
                    "<p><b>Sin\xF4nimos: </b><i>assento</i>"
                    "\r\n<p><b>Ingl\xEAs: </b><br><i>bank (money), bench, seat, stool (Bench)</i>"},
        // Every language in list order, source skipped; fra (empty files) and ita (no
        // files) give no heading; epr converted and sorted on the converted form.
        CasoPalavra{"TodosOsIdiomas", kTodas, "casa",
                    "<p><b>Sin\xF4nimos: </b><i>Abrigo, firma (empresa), lar</i>"
                    "\r\n<p><b>Ingl\xEAs: </b><br><i>firm, home, house (building)</i>"
                    "\r\n<p><b>Espanhol: </b><br><i>casa (f.), empresa</i>"
                    "\r\n<p><b>Esperanto: </b><br><i>&#265;ambro, domo</i>"},
        CasoPalavra{"TodosSemTraducao", kTodas, "vazio",
                    "<p><b>Sin\xF4nimos: </b><i>oco</i><p><i>N\xE3o encontrada.</i>"},
        CasoPalavra{"DestinoIgualAOrigem", kPrt, "casa",
                    "<p><b>Sin\xF4nimos: </b><i>Abrigo, firma (empresa), lar</i>"
                    "<p><i>N\xE3o encontrada.</i>"},
        CasoPalavra{"DestinoSemAChave", kEsp, "quente", "<p><i>N\xE3o encontrada.</i>"},
        // Keys 10 and 11 carry only the input word itself: two keys, and still no heading.
        CasoPalavra{"SinonimosSoDaPropriaPalavra", kEng, "MANGA",
                    "\r\n<p><b>Ingl\xEAs: </b><br><i>arm, sleeve</i>"},
        // Spaces inside the input belong to the word. What is typed is text, not markup: the
        // title shows it character for character.
        CasoPalavra{"Ausente", kEng, "a <b>&amp; c", "<p><i>N\xE3o encontrada.</i>",
                    "a &lt;b&gt;&amp;amp; c"},
        // Looked up as the bytes typed; the dictionary's own text goes in as it is stored.
        CasoPalavra{"MarcacaoDigitadaEncontrada", kEng, "p&d<x>",
                    "\r\n<p><b>Ingl\xEAs: </b><br><i>r&d <b></i>", "p&amp;d&lt;x&gt;"},
        CasoPalavra{"TabelasDigitadas", kEng, Repete("<table><tr><td>", 20), "<p><i>N\xE3o encontrada.</i>",
                    Repete("&lt;table&gt;&lt;tr&gt;&lt;td&gt;", 20)}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PaginaTest, PalavraAusenteNaoCriaDicionarioDeDestino) {
    EXPECT_EQ(Monta(true, kPrt, kIta, "inexistente"),
              PaginaPalavra("inexistente", "<p><i>N\xE3o encontrada.</i>"));
    EXPECT_FALSE(FileExists(dados_ + "ita.dic"));

    // Once a target is needed, its missing files are created empty.
    Monta(true, kPrt, kIta, "casa");
    EXPECT_TRUE(FileExists(dados_ + "ita.dic"));
    EXPECT_TRUE(FileExists(dados_ + "ita.idw"));
    EXPECT_TRUE(FileExists(dados_ + "ita.idk"));
}

// A heading names the language by its code: the first line of that code, ignoring case,
// gives the name, whichever line the block stands for.
TEST_F(PaginaTest, NomeDoIdiomaVemDaPrimeiraLinhaDoCodigo) {
    idiomas_.SetText("prt=Portugu\xEAs\r\neng=Ingl\xEAs\r\nENG=English\r\neng=Ingl\xEAs brit\xE2nico\r\n");
    const int todas = 4;
    // ENG names files of its own, which do not exist: an empty block, left out.
    EXPECT_EQ(Monta(true, 0, todas, "gato"),
              PaginaPalavra("gato", "\r\n<p><b>Ingl\xEAs: </b><br><i>cat</i>"
                                    "\r\n<p><b>Ingl\xEAs: </b><br><i>cat</i>"));
    EXPECT_EQ(Monta(false, 0, todas, "gato"),
              PaginaFrase("gato", BlocoFrase("Ingl\xEAs", "cat") + BlocoFrase("Ingl\xEAs", Vermelho("gato")) +
                                      BlocoFrase("Ingl\xEAs", "cat")));
}

// "&#265;u" and "qu" are different words but show the same text: the first stays, with its
// own (empty) complement, and "dup" must not slide onto another word.
struct CasoEsperanto {
    const char* codigo;
    std::string lista;
};

class PaginaEsperantoTest : public PaginaTest, public ::testing::WithParamInterface<CasoEsperanto> {};

TEST_P(PaginaEsperantoTest, OrdenadoPelaFormaConvertida) {
    const CasoEsperanto& c = GetParam();
    const std::string codigo = c.codigo;
    if (codigo != "epr") {
        for (const char* ext : {".dic", ".idw", ".idk"})
            fs::copy_file(dados_ + "epr" + ext, dados_ + codigo + ext);
    }
    idiomas_.SetText("prt=Portugu\xEAs\r\n" + codigo + "=Esperanto\r\n");
    // The input is never converted, though it holds a stand-in byte.
    EXPECT_EQ(Monta(true, 0, 1, "quente"),
              PaginaPalavra("quente", "\r\n<p><b>Esperanto: </b><br><i>" + c.lista + "</i>"));
}

INSTANTIATE_TEST_SUITE_P(
    Codigos, PaginaEsperantoTest,
    ::testing::Values(
        CasoEsperanto{"epr", "&#265;u, &#349;ipo (maro), bona, zorgi (&#265;iam)"},
        // The code is compared byte for byte: another case is another language.
        CasoEsperanto{"EPR", "&#265;u, bona, qu (dup), xipo (maro), zorgi (qiam)"}),
    [](const auto& info) { return std::string(info.param.codigo); });

// ---------------------------------------------------------------------------------------
// Phrase mode

TEST_F(PaginaTest, FraseEmTodosOsIdiomas) {
    const std::string frase = "gato, casa!";
    EXPECT_EQ(Monta(false, kPrt, kTodas, frase),
              PaginaFrase(frase,
                          BlocoFrase("Ingl\xEAs", "cat, house!") +
                          BlocoFrase("Espanhol", "gato, casa!") +
                          BlocoFrase("Franc\xEAs", Vermelho("gato") + ", " + Vermelho("casa") + "!") +
                          BlocoFrase("Italiano", Vermelho("gato") + ", " + Vermelho("casa") + "!") +
                          // Words go in as stored: no Esperanto conversion here.
                          BlocoFrase("Esperanto", "kato, qambro!")));
}

TEST_F(PaginaTest, FraseComOProprioIdiomaComoDestino) {
    EXPECT_EQ(Monta(false, kPrt, kPrt, "gato"), PaginaFrase("gato", ""));
}

struct CasoFrase {
    const char* nome;
    std::string frase;
    std::string ingles;      // the rendering in the English block
    std::string fonte = "";  // the phrase as the source block shows it, when not as typed
};

class PaginaFraseTest : public PaginaTest, public ::testing::WithParamInterface<CasoFrase> {};

TEST_P(PaginaFraseTest, PaginaInteira) {
    const CasoFrase& c = GetParam();
    EXPECT_EQ(Monta(false, kPrt, kEng, c.frase),
              PaginaFrase(c.fonte.empty() ? c.frase : c.fonte, BlocoFrase("Ingl\xEAs", c.ingles)));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PaginaFraseTest,
    ::testing::Values(
        CasoFrase{"UmaPalavra", "casa", "house"},
        CasoFrase{"EspacosRepetidos", "casa   gato", "house cat"},
        // Runs at both ends come back in typed order around the translation.
        CasoFrase{"PontuacaoEmSequencia", "(\xBF" "gato casa). !!branca?!;", "(\xBF" "cat house). !!white?!;"},
        // "&" is one of them, and is typed text like the rest.
        CasoFrase{"TodosOsTrezeSinais", "!&(),.;?[]{}\xBF" "casa!&(),.;?[]{}\xBF",
                  "!&amp;(),.;?[]{}\xBF" "house!&amp;(),.;?[]{}\xBF",
                  "!&amp;(),.;?[]{}\xBF" "casa!&amp;(),.;?[]{}\xBF"},
        // A token of punctuation only: shown as typed, then an empty red span.
        CasoFrase{"SoPontuacao", "casa , gato ?!",
                  "house ," + Vermelho("") + " cat ?!" + Vermelho("")},
        // The inverted exclamation mark stays in the word, which then is not found.
        CasoFrase{"ExclamacaoInvertida", "\xA1" "casa!", Vermelho("\xA1" "casa") + "!"},
        CasoFrase{"DoisPontos", "casa: gato", Vermelho("casa:") + " cat"},
        CasoFrase{"OutrosSinaisFicam", "\"casa\" -gato- 'casa' /gato/ \xABgato\xBB",
                  Vermelho("\"casa\"") + " " + Vermelho("-gato-") + " " + Vermelho("'casa'") + " " +
                  Vermelho("/gato/") + " " + Vermelho("\xABgato\xBB")},
        CasoFrase{"QuebraJuntoAEspaco", "casa \r\n\tgato\r\n branca", "house cat white"},
        CasoFrase{"QuebraEntrePalavras", "casa\r\ngato branca", Vermelho("casa\r\ngato") + " white"},
        CasoFrase{"TabEntrePalavras", "casa\tgato", Vermelho("casa\tgato")},
        CasoFrase{"TraducaoVazia", "(nada) gato", "() cat"},
        CasoFrase{"PontoDentroDaPalavra", "a.c.", "ac."},
        // Lookup ignores case, the translation shows as stored, the untranslated as typed.
        CasoFrase{"Maiusculas", "CASA XyZ Gato", "house " + Vermelho("XyZ") + " cat"},
        // Key 10 has nothing in English; key 11 gives its first entry.
        CasoFrase{"PrimeiraChaveComTraducao", "manga", "sleeve"},
        CasoFrase{"RepetidaTraduzidaDeNovo", "gato gato", "cat cat"},
        // Typed markup is text: in the source line, in the punctuation kept around a word and
        // in the red words. The phrase is still cut and looked up as typed, and a translation
        // goes in as the dictionary stores it.
        CasoFrase{"HtmlNaFrase", "<b>casa</b> &amp;",
                  Vermelho("&lt;b&gt;casa&lt;/b&gt;") + " &amp;" + Vermelho("amp") + ";",
                  "&lt;b&gt;casa&lt;/b&gt; &amp;amp;"},
        CasoFrase{"MarcacaoDigitada", "&casa& <gato> p&d<x>",
                  "&amp;house&amp; " + Vermelho("&lt;gato&gt;") + " r&d <b>",
                  "&amp;casa&amp; &lt;gato&gt; p&amp;d&lt;x&gt;"},
        CasoFrase{"TabelasDigitadas", Repete("<table><tr><td>", 20),
                  Vermelho(Repete("&lt;table&gt;&lt;tr&gt;&lt;td&gt;", 20)),
                  Repete("&lt;table&gt;&lt;tr&gt;&lt;td&gt;", 20)}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------
// Texts from the dictionary are not escaped: markup in them reaches the page as stored. The
// view that shows the page follows no link and loads nothing.

TEST_F(PaginaTest, MarcacaoDoDicionarioPassaSemMudanca) {
    const std::string imagem = "<img src=\"file:///etc/passwd\">";
    const std::string link = "<a href=\"http://example.com/x\">x</a>";
    EscreveDicionario(dados_ + "eng", {{3, imagem, link}});

    EXPECT_EQ(Monta(true, kPrt, kEng, "gato"),
              PaginaPalavra("gato", "\r\n<p><b>Ingl\xEAs: </b><br><i>" + imagem + " (" + link + ")</i>"));
    EXPECT_EQ(Monta(false, kPrt, kEng, "gato."), PaginaFrase("gato.", BlocoFrase("Ingl\xEAs", imagem + ".")));
}

// ---------------------------------------------------------------------------------------
// Errors: DicAtual is always empty afterwards.

struct CasoErro {
    const char* nome;
    bool palavra;
    int origem;
    int destino;
    std::string entrada;
};

class PaginaErroTest : public PaginaTest, public ::testing::WithParamInterface<CasoErro> {};

TEST_P(PaginaErroTest, IndiceDaListaForaDosLimites) {
    const CasoErro& c = GetParam();
    const auto antes = Arquivos();
    std::unique_ptr<TDicionario> dic;
    try {
        MontaPagina(Pedido(c.palavra, c.origem, c.destino), c.entrada, dic);
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    EXPECT_EQ(dic, nullptr);
    EXPECT_EQ(Arquivos(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PaginaErroTest,
    ::testing::Values(
        CasoErro{"PalavraSemOrigem", true, -1, kEng, "casa"},
        CasoErro{"PalavraSemOrigemNemDestino", true, -1, -1, "casa"},
        CasoErro{"FraseSemOrigem", false, -1, kEng, "casa"},
        // After the keys and the synonyms batches.
        CasoErro{"PalavraSemDestinoComChaves", true, kPrt, -1, "casa"},
        CasoErro{"FraseSemDestino", false, kPrt, -1, "casa"},
        CasoErro{"FraseSemDestinoPalavraAusente", false, kPrt, -1, "inexistente"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PaginaTest, PalavraSemDestinoESemChavesDaPaginaNaoEncontrada) {
    EXPECT_EQ(Monta(true, kPrt, -1, "inexistente"),
              PaginaPalavra("inexistente", "<p><i>N\xE3o encontrada.</i>"));
}

// A dictionary that cannot be created stops the page with the store's error.
TEST_F(PaginaTest, ErroDoDicionarioPassaEDicAtualFicaVazio) {
    fs::create_directory(dados_ + "ita.idk");
    for (const bool palavra : {true, false}) {
        std::unique_ptr<TDicionario> dic;
        EXPECT_THROW(MontaPagina(Pedido(palavra, kPrt, kIta), "casa", dic), EFCreateError);
        EXPECT_EQ(dic, nullptr);
    }
}

// A damaged target dictionary fails inside its batch, while DicAtual holds it.
TEST_F(PaginaTest, DicionarioDanificadoNoMeioDoLote) {
    {
        TFileStream idk(dados_ + "eng.idk", TFileStream::fmCreate);
        const unsigned char longe[4] = {0xFF, 0xFF, 0xFF, 0x7F};  // past the end of eng.dic
        idk.Write(longe, 4);
    }
    for (const bool palavra : {true, false}) {
        std::unique_ptr<TDicionario> dic;
        EXPECT_THROW(MontaPagina(Pedido(palavra, kPrt, kEng), "gato", dic), Exception);
        EXPECT_EQ(dic, nullptr);
    }
}

// ---------------------------------------------------------------------------------------

struct CasoConversao {
    std::string entrada;
    std::string saida;
};

TEST(ConverteEsperanto, Tabela) {
    const std::vector<CasoConversao> casos = {
        {"q", "&#265;"}, {"Q", "&#265;"}, {"@", "&#285;"}, {"{", "&#293;"}, {"[", "&#309;"},
        {"x", "&#349;"}, {"X", "&#349;"}, {"w", "&#365;"}, {"W", "&#365;"},
        {"", ""},
        {"bona", "bona"},
        {"xqx", "&#349;&#265;&#349;"},
        {"qaW", "&#265;a&#365;"},
        {"@{[", "&#285;&#293;&#309;"},
        {"cghjsuCGHJSU]}&#;", "cghjsuCGHJSU]}&#;"},
        {"&#265;", "&#265;"},
        {"\xE7\xE3\xFF", "\xE7\xE3\xFF"},
        {std::string("a\0x", 3), std::string("a\0&#349;", 8)},
    };
    for (const auto& c : casos) EXPECT_EQ(ConverteEsperanto(c.entrada), c.saida) << c.entrada;
}

}  // namespace
