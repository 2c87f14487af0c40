// The dictionary-file writer: the exact bytes it writes, its two index orders, the source
// text it reads, and its command.
#include "ansi.h"
#include "dicwriter.h"
#include "exceptions.h"
#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "store_fixture.h"
#include "stringlist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace lumbrisa;
using namespace lumbrisa::teste;

namespace {

// The three entries are chosen so that a wrong sort shows. Comparing keys as unsigned would put -1
// last, and comparing words by raw bytes would put "C" before "a". The right orders are -1, 7, 256
// and a, b, C, so both index files list the second record, then the first, then the third.
TEST(DicWriter, WritesRecordsInTheGivenOrderAndSortedSlots) {
    PastaTemporaria pasta;
    EscreveDicionario(pasta("d"), {{7, "b", "x"}, {-1, "a", ""}, {256, "C", "yz"}});
    const std::string r0 = Registro(7, "b", "x"), r1 = Registro(-1, "a", ""), r2 = Registro(256, "C", "yz");
    // Slots hold byte offsets into the .dic file, not record numbers: the second record starts
    // where the first ends, and the third after both.
    const auto o1 = static_cast<int32_t>(r0.size()), o2 = static_cast<int32_t>(r0.size() + r1.size());
    EXPECT_EQ(Le(pasta("d.dic")), r0 + r1 + r2);
    EXPECT_EQ(Le(pasta("d.idw")), Slots({o1, 0, o2}));
    EXPECT_EQ(Le(pasta("d.idk")), Slots({o1, 0, o2}));
    // Byte by byte, so that a host of the other byte order would be caught.
    EXPECT_EQ(Le(pasta("d.dic")).substr(0, 4), std::string("\x07\x00\x00\x00", 4));
    // Key -1 is stored as four FF bytes; with no zero byte among them, the plain literal needs no
    // explicit length.
    EXPECT_EQ(Le(pasta("d.dic")).substr(r0.size(), 4), "\xFF\xFF\xFF\xFF");
}

// Both index sorts have to be stable, since ties are read back in the order the entries were
// given.
TEST(DicWriter, EqualWordsAndEqualKeysKeepTheGivenOrder) {
    PastaTemporaria pasta;
    // casa, CASA and Casa are one word in the word order; 3 and -3 keys come twice.
    EscreveDicionario(pasta("d"), {{3, "casa", ""}, {-3, "lar", ""}, {3, "CASA", ""}, {-3, "abrigo", ""}, {1, "Casa", ""}});
    TDicionario d(pasta("d"));
    TIntegerList chaves;
    d.ChavesDaPalavra("casa", chaves);
    ASSERT_EQ(chaves.Count(), 3);
    // The key 3 appears twice because two records carry it; the lookup does not merge duplicates.
    // Key 1 comes last, so ties between equal words are not broken by key.
    EXPECT_EQ(chaves.GetInteger(0), 3);
    EXPECT_EQ(chaves.GetInteger(1), 3);
    EXPECT_EQ(chaves.GetInteger(2), 1);
    TStringList palavras, complementos;
    d.EntradasDaChave(-3, palavras, complementos);
    // "lar" stays ahead of "abrigo", so ties between equal keys are not broken by word.
    EXPECT_EQ(palavras.Items(), (std::vector<std::string>{"lar", "abrigo"}));
    // The same two lists are passed again, and the exact match below also requires that nothing
    // from the previous lookup remains in them.
    d.EntradasDaChave(3, palavras, complementos);
    EXPECT_EQ(palavras.Items(), (std::vector<std::string>{"casa", "CASA"}));
}

TEST(DicWriter, EveryWordItWritesIsFoundByTheStore) {
    // Accents, case, spaces and look-alikes: whatever the writer's order, the store's search
    // must agree with it or some of these would be lost.
    const std::vector<std::string> palavras = {
        "a\xE7\xE3o", "A\xC7\xC3O", "acao", "abacate", "\xE1gua", "agua", "Agua", "\xC1GUA", "zebra",
        "\xE9poca", "epoca", "ma\xE7\xE3", "maca", "ma\xE7\xE3 verde", "ma\xE7\xE3-verde", "\xFF", "y", "Z",
        "cora\xE7\xE3o", "cora\xE7oes", "", " ", "1", "10", "9", "na\xEFve", "naive", "\xC6on", "aeon",
        "stra\xDF" "e", "strasse", "\xF1o\xF1o", "nono", "fa\xE7" "a", "o\x01" "b", "ob",
    };
    std::vector<Entrada> entradas;
    // Each word's key is its position in the list, so finding key i proves that this very spelling
    // was reached.
    for (size_t i = 0; i < palavras.size(); ++i) entradas.push_back({static_cast<int32_t>(i), palavras[i], ""});
    PastaTemporaria pasta;
    EscreveDicionario(pasta("d"), entradas);
    TDicionario d(pasta("d"));
    for (size_t i = 0; i < palavras.size(); ++i) {
        TIntegerList chaves;
        d.ChavesDaPalavra(palavras[i], chaves);
        bool achou = false;
        // Membership is tested rather than equality, because spellings that differ only in case
        // share one result: "agua" and "Agua" should bring back both 5 and 6.
        for (int k = 0; k < chaves.Count(); ++k) achou = achou || chaves.GetInteger(k) == static_cast<int32_t>(i);
        // A look-alike that sorts in front of this word hides it from the walk; that is the
        // store's rule, so only words without one are required.
        bool escondida = false;
        // A look-alike compares equal in the word order yet differs once upper-cased. It counts
        // wherever it stands in the list, and a word never counts against itself.
        for (size_t j = 0; j < palavras.size(); ++j)
            escondida = escondida || (CompareWords(palavras[j], palavras[i]) == 0 &&
                                      AnsiUpperCase(palavras[j]) != AnsiUpperCase(palavras[i]));
        if (!escondida) {
            EXPECT_TRUE(achou) << palavras[i];
        }
    }
}

// The text mixes CRLF, LF and lone CR endings, and its last line has none. Comment, empty and
// blank lines yield no entry, which leaves five. Only the first two tabs separate fields, so later
// ones stay in the complement, and an empty word is accepted.
TEST(DicWriter, ReadsTheSourceText) {
    PastaTemporaria pasta;
    Grava(pasta("f.txt"),
          "# comment\r\n"
          "1\tcasa\tlar\r\n"
          "\r\n"
          "-2\ta\xE7\xE3o\n"
          "   \n"
          "3\t\t\n"
          "2147483647\tdois\ttabs\tdentro\r"
          "-2147483648\tfim");
    const std::vector<Entrada> e = LeFonte(pasta("f.txt"));
    // This must stop the test on a mismatch, as the loop below indexes the five expected rows by
    // the size of the result.
    ASSERT_EQ(e.size(), 5u);
    struct Esperada { int32_t chave; const char* palavra; const char* complemento; };
    const Esperada esperadas[] = {
        {1, "casa", "lar"}, {-2, "a\xE7\xE3o", ""}, {3, "", ""}, {INT32_MAX, "dois", "tabs\tdentro"}, {INT32_MIN, "fim", ""},
    };
    for (size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].Chave, esperadas[i].chave) << i;
        EXPECT_EQ(e[i].Palavra, esperadas[i].palavra) << i;
        EXPECT_EQ(e[i].Complemento, esperadas[i].complemento) << i;
    }
}

TEST(DicWriter, MalformedSourceLinesNameTheFileAndLine) {
    // In turn: no tab, a key that is not a number, an empty key, a lone minus sign, one past the
    // largest 32-bit value, a space after the digits, and a leading plus sign.
    const char* linhas[] = {"casa", "x\tcasa", "\tcasa", "-\tcasa", "2147483648\tcasa", "1 \tcasa", "+1\tcasa"};
    for (const char* linha : linhas) {
        PastaTemporaria pasta;
        Grava(pasta("f.txt"), std::string("1\tbom\n# ok\n") + linha + "\n");
        try {
            LeFonte(pasta("f.txt"));
            // Reached only when the bad line was accepted; it records the failure without ending
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << linha;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(pasta("f.txt") + ", line 3"), std::string::npos) << e.Message();
        }
    }
    EXPECT_THROW(LeFonte("/nao/existe.txt"), EFOpenError);
}

TEST(DicWriter, CommandWritesTheThreeFiles) {
    PastaTemporaria pasta;
    Grava(pasta("f.txt"), "5\tcasa\tlar\n");
    // The second argument is a base path without extension, from which the command derives the
    // names of its three output files.
    const std::string comando = std::string(LUMBRISA_DICWRITER) + " " + pasta("f.txt") + " " + pasta("prt");
    ASSERT_EQ(std::system(comando.c_str()), 0);
    EXPECT_EQ(Le(pasta("prt.dic")), Registro(5, "casa", "lar"));
    // A single record starts at offset 0, so both indexes hold just that one slot.
    EXPECT_EQ(Le(pasta("prt.idw")), Slots({0}));
    EXPECT_EQ(Le(pasta("prt.idk")), Slots({0}));

    // A missing source must give a non-zero exit status and leave no .dic file behind; the
    // redirection keeps the expected error message out of the test output.
    const std::string semFonte = std::string(LUMBRISA_DICWRITER) + " " + pasta("nada.txt") + " " + pasta("x") + " 2>/dev/null";
    EXPECT_NE(std::system(semFonte.c_str()), 0);
    EXPECT_FALSE(fs::exists(pasta("x.dic")));
}

}  // namespace
