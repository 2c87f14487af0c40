// The main window's set-up and shut-down over real files in a temporary program folder:
// the language list, the interface texts, the flags, the settings, and what a failing step
// leaves behind.
#include "application.h"
#include "boxes.h"
#include "lumbrisa_traducao.h"
#include "pasta_programa.h"
#include "qtext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using namespace lumbrisa;

namespace {

// The default interface texts, one key=text line each, with accented letters as single ANSI bytes.
// A test that needs an absent, repeated or odd key passes its own msg to Dados instead.
const char* const kMensagens =
    "tradpalavra=Traduzir palavra\r\n"
    "tradfrase=Tradu\xE7\xE3o de frases\r\n"
    "todaslinguas=Todas as l\xEDnguas\r\n"
    "bcopiar=Copiar\r\n"
    "bimprimir=Imprimir\r\n"
    "btraduzir=Traduzir\r\n";

// The flags' widths tell which file each came from.
class Janela : public teste::PastaPrograma {
protected:
    // A language list with a flag for each code (width 10 + its line), and the world flag.
    void Dados(const std::string& dics, std::initializer_list<std::string> codigos,
               const std::string& msg = kMensagens) {
        Arquivo("dados/dics.txt", dics);
        Arquivo("dados/msg.txt", msg);
        int i = 0;
        // The width follows the position in codigos, not the line in dics: with {"prt", "fra"}
        // fra.bmp is 11 wide however many lines stand between the two in the list.
        for (const std::string& c : codigos)
            Bandeira(c, 10 + i++);
        // Language flags get 10, 11, 12 and so on, so a width of 30 means the world flag as long
        // as a test lists no more than twenty codes.
        Bandeira("wld", 30, 13);
    }
    // The whole set-up runs in the constructor, and destroying the window writes the settings to
    // ini. Tests therefore call reset() or end a scope before they read or remove that file.
    std::unique_ptr<TformTraducao> Abre() { return std::make_unique<TformTraducao>(pasta, ini); }

    // The item texts are turned back into ANSI bytes so that they compare directly with the byte
    // literals in dics.txt.
    static std::vector<std::string> Itens(const QComboBox* lista) {
        std::vector<std::string> v;
        for (int i = 0; i < lista->count(); ++i)
            v.push_back(ToAnsi(lista->itemText(i)));
        return v;
    }
    static int Largura(const TformTraducao& j, int slot) {
        // Gives -1 for a slot that holds no bitmap object. A slot whose bitmap was made but not
        // loaded does hold one, so the tests on failed flags check Empty() as well.
        const auto& b = j.Bandeiras[static_cast<size_t>(slot)];
        return b ? b->Width() : -1;
    }
    static bool SlotsVaziosDesde(const TformTraducao& j, int primeiro) {
        // Runs to the end of the array, so a flag loaded into a later slot after a failure is
        // noticed too.
        for (size_t i = static_cast<size_t>(primeiro); i < j.Bandeiras.size(); ++i)
            if (j.Bandeiras[i])
                return false;
        return true;
    }
    // These captions are the components' own names, which they carry until the interface texts are
    // applied. Finding them shows that the set-up stopped before that step.
    static void ConfereLegendasDoLayout(const TformTraducao& j) {
        EXPECT_EQ(j.lPalavra->text(), QStringLiteral("lPalavra"));
        EXPECT_EQ(j.lFrase->text(), QStringLiteral("lFrase"));
        EXPECT_EQ(j.bTraduzir->text(), QStringLiteral("bTraduzir"));
        EXPECT_EQ(j.bCopiar->text(), QStringLiteral("bCopiar"));
        EXPECT_EQ(j.bImprimir->text(), QStringLiteral("bImprimir"));
    }

};

}  // namespace

TEST_F(Janela, LoadsListsFlagsAndTextsAndPicksPortugueseAndAllLanguages) {
    Dados("prt=Portugu\xEAs\r\ning=Ingl\xEAs\r\nepr=Esperanto\r\n", {"prt", "ing", "epr"});
    // Must exist before the window does: a failing set-up step shows its box while the constructor
    // runs.
    Caixas caixas;
    auto j = Abre();
    EXPECT_TRUE(caixas.vistas.empty());

    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lumbrisa"));
    EXPECT_EQ(Itens(j->ciOrigem), (std::vector<std::string>{"Portugu\xEAs", "Ingl\xEAs", "Esperanto"}));
    EXPECT_EQ(Itens(j->ciDestino),
              (std::vector<std::string>{"Portugu\xEAs", "Ingl\xEAs", "Esperanto", "Todas as l\xEDnguas"}));
    EXPECT_EQ(j->ciOrigem->currentIndex(), 0);
    // The all-languages item follows the last language, so with three languages it is item 3, and
    // the world flag is likewise in slot 3.
    EXPECT_EQ(j->ciDestino->currentIndex(), 3);
    EXPECT_EQ(Largura(*j, 0), 10);
    EXPECT_EQ(Largura(*j, 1), 11);
    EXPECT_EQ(Largura(*j, 2), 12);
    EXPECT_EQ(Largura(*j, 3), 30);
    EXPECT_TRUE(SlotsVaziosDesde(*j, 4));
    EXPECT_EQ(ToAnsi(j->lPalavra->text()), "Traduzir palavra");
    EXPECT_EQ(ToAnsi(j->lFrase->text()), "Tradu\xE7\xE3o de frases");
    // The label is fitted to its loaded text, measured in its own font; the height stays at 15.
    EXPECT_EQ(j->lFrase->width(), j->lFrase->fontMetrics().horizontalAdvance(j->lFrase->text()));
    EXPECT_EQ(j->lFrase->height(), 15);
    EXPECT_EQ(j->bCopiar->text(), QStringLiteral("Copiar"));
    EXPECT_EQ(j->bImprimir->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(j->bTraduzir->text(), QStringLiteral("Traduzir"));
    EXPECT_TRUE(j->rbPalavra->isChecked());
    EXPECT_FALSE(j->rbFrase->isChecked());
    EXPECT_FALSE(j->Ini);
    EXPECT_FALSE(j->DicAtual);
}

TEST_F(Janela, NoLanguageLineLeavesTheWorldItemAlone) {
    // An empty file and one whose lines all lack "=", a blank line among them, must end in the
    // same state.
    for (const std::string& dics : {std::string(), std::string("sem igual\r\n\r\noutra linha")}) {
        Dados(dics, {});
        Caixas caixas;
        auto j = Abre();
        EXPECT_TRUE(caixas.vistas.empty());
        EXPECT_EQ(j->Idiomas->Count(), 0);
        EXPECT_EQ(j->ciOrigem->count(), 0);
        EXPECT_EQ(Itens(j->ciDestino), (std::vector<std::string>{"Todas as l\xEDnguas"}));
        EXPECT_EQ(Largura(*j, 0), 30);  // only the world flag, in slot 0
        EXPECT_TRUE(SlotsVaziosDesde(*j, 1));
        EXPECT_EQ(j->ciOrigem->currentIndex(), -1);
        EXPECT_EQ(j->ciDestino->currentIndex(), 0);
        // Closing saves the selections, so the window has to go before the file is removed. In the
        // other order the file would be written again and the next pass would start from stored
        // indexes instead of the defaults.
        j.reset();
        std::filesystem::remove(ini);
    }
}

TEST_F(Janela, LinesWithoutEqualsDropOutAndTheRestMoveUp) {
    Dados("lixo\r\nprt=Portugu\xEAs\r\n\r\nmais lixo\nsem\rfra=Franc\xEAs\r\n", {"prt", "fra"});
    auto j = Abre();
    ASSERT_EQ(j->Idiomas->Count(), 2);
    EXPECT_EQ(j->Idiomas->Strings(1), "fra=Franc\xEAs");
    EXPECT_EQ(Itens(j->ciOrigem), (std::vector<std::string>{"Portugu\xEAs", "Franc\xEAs"}));
    EXPECT_EQ(Largura(*j, 1), 11);  // fra.bmp, for the line that is now line 1
    EXPECT_EQ(Largura(*j, 2), 30);
}

TEST_F(Janela, CodesAsWrittenNameFlagsAndPickTheDefaultSource) {
    struct Caso {
        const char* dics;
        std::initializer_list<std::string> flags;
        // The source item expected at the start, or -1 when no line has the code prt.
        int origem;
        std::vector<std::string> itens;
    };
    // In the names, \x64 is the letter d: typed plainly after \xF3 it would be read as a further
    // hex digit of that escape.
    const Caso casos[] = {
        // Same code twice: both show the first line's name, both with the same flag file.
        {"ing=Ingl\xEAs\r\ning=English\r\n", {"ing"}, -1, {"Ingl\xEAs", "Ingl\xEAs"}},
        // "PRT" in capitals is still the default source.
        {"ing=Ingl\xEAs\r\nPRT=Portugu\xEAs\r\n", {"ing", "PRT"}, 1, {"Ingl\xEAs", "Portugu\xEAs"}},
        // A space before "=" belongs to the code: not "prt", and its flag has the space too.
        {"prt =Portugu\xEAs\r\n", {"prt "}, -1, {"Portugu\xEAs"}},
        // A line beginning with "=" stays; its code is empty and its flag is ".bmp".
        {"=Sem c\xF3\x64igo\r\nprt=Portugu\xEAs\r\n", {"", "prt"}, 1, {"Sem c\xF3\x64igo", "Portugu\xEAs"}},
        // The first "prt" line wins.
        {"ale=Alem\xE3o\r\nprt=Portugu\xEAs\r\nPrt=Outro\r\n", {"ale", "prt", "Prt"}, 1,
         {"Alem\xE3o", "Portugu\xEAs", "Portugu\xEAs"}},
    };
    for (const Caso& caso : casos) {
        // Flags of the case before must not help this one: a left-over ing.bmp or prt.bmp would
        // hide a wrongly built file name.
        std::filesystem::remove_all(pasta + "dados/flags");
        std::filesystem::create_directories(pasta + "dados/flags");
        Dados(caso.dics, caso.flags);
        Caixas caixas;
        auto j = Abre();
        EXPECT_TRUE(caixas.vistas.empty()) << caso.dics << (caixas.vistas.empty() ? "" : caixas.vistas[0].texto);
        EXPECT_EQ(Itens(j->ciOrigem), caso.itens) << caso.dics;
        EXPECT_EQ(j->ciOrigem->currentIndex(), caso.origem) << caso.dics;
        // The list's size is also the index of the all-languages item, which is the default target
        // even when no source is selected.
        EXPECT_EQ(j->ciDestino->currentIndex(), static_cast<int>(caso.itens.size())) << caso.dics;
        EXPECT_EQ(Largura(*j, static_cast<int>(caso.itens.size())), 30) << caso.dics;
        j.reset();
        // A stored origem would take the place of the default source, which is what the next case
        // checks.
        std::filesystem::remove(ini);
    }
}

// One flag file serves both lines. Slot 1 is loaded by its code, ing, and not by its line number,
// so it has width 10 as well.
TEST_F(Janela, DuplicateCodeUsesTheSameFlagFile) {
    Dados("ing=Ingl\xEAs\r\ning=English\r\n", {"ing"});
    auto j = Abre();
    EXPECT_EQ(Largura(*j, 0), 10);
    EXPECT_EQ(Largura(*j, 1), 10);
}

TEST_F(Janela, StoredIndexesSelectOnlyWithinTheirLists) {
    // Three languages: origem may be 0..2, destino 0..3 (3 is all languages); prt is line 1.
    struct Caso {
        const char* settings;
        int origem;
        int destino;
    };
    // A number outside the list selects nothing, while a value that is no number counts as absent
    // and gives the default. So origem=3, one past the last language, gives -1, but origem=abc
    // gives 1, the line of prt. The same 3 is valid for destino, whose list is one item longer.
    // Hexadecimal is read with 0x or 0X, and section and key names match in any case.
    const Caso casos[] = {
        {"", 1, 3},
        {"[principal]\norigem=2\ndestino=0\n", 2, 0},
        {"[principal]\norigem=3\ndestino=3\n", -1, 3},
        {"[principal]\norigem=-1\ndestino=4\n", -1, -1},  // -1 takes the place of the default
        {"[principal]\norigem=-5\ndestino=-1\n", -1, -1},
        {"[principal]\norigem=0x2\ndestino=0X1\n", 2, 1},
        {"[principal]\norigem=abc\ndestino=\n", 1, 3},
        {"[PRINCIPAL]\nORIGEM=0\nDestino=2\n", 0, 2},
        {"[outra]\norigem=0\ndestino=0\n", 1, 3},
    };
    Dados("ing=Ingl\xEAs\r\nprt=Portugu\xEAs\r\nesp=Espanhol\r\n", {"ing", "prt", "esp"});
    for (const Caso& caso : casos) {
        // Replacing the file for each case also discards what the previous window saved when it
        // closed.
        Arquivo("lumbrisa.ini", caso.settings);
        auto j = Abre();
        EXPECT_EQ(j->ciOrigem->currentIndex(), caso.origem) << caso.settings;
        EXPECT_EQ(j->ciDestino->currentIndex(), caso.destino) << caso.settings;
        j.reset();
    }
}

TEST_F(Janela, ClosingWritesTheSelectionsAndMinusOneForNone) {
    Dados("ing=Ingl\xEAs\r\nesp=Espanhol\r\n", {"ing", "esp"});
    Arquivo("lumbrisa.ini", "[outra]\nchave=valor\n");
    {
        auto j = Abre();  // no "prt": no source
        EXPECT_EQ(j->ciOrigem->currentIndex(), -1);
        // Moves the target off its default, item 2, so that the saved 1 can come from nothing but
        // the current selection.
        j->ciDestino->setCurrentIndex(1);
    }
    // Read after the inner scope has ended, because the file is written when the window is
    // destroyed.
    const std::string escrito = Le(ini);
    EXPECT_NE(escrito.find("origem=-1"), std::string::npos) << escrito;
    EXPECT_NE(escrito.find("destino=1"), std::string::npos) << escrito;
    EXPECT_LT(escrito.find("origem="), escrito.find("destino="));
    // Sections that are not the window's own must survive the rewriting of the file.
    EXPECT_NE(escrito.find("[outra]"), std::string::npos);
    EXPECT_NE(escrito.find("chave=valor"), std::string::npos);

    // The next start takes them back, -1 included.
    Arquivo("dados/dics.txt", "prt=Portugu\xEAs\r\nesp=Espanhol\r\n");
    Bandeira("prt", 10);
    auto j = Abre();
    EXPECT_EQ(j->ciOrigem->currentIndex(), -1);
    EXPECT_EQ(j->ciDestino->currentIndex(), 1);
}

TEST_F(Janela, MissingLanguageListStopsTheSetUpAndIsReported) {
    // The texts are in place and the language list is not, so the failure can come from dics.txt
    // alone.
    Arquivo("dados/msg.txt", kMensagens);
    Caixas caixas;
    auto j = Abre();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "Cannot open file " + pasta + "dados/dics.txt");
    EXPECT_EQ(caixas.vistas[0].titulo, "Lumbrisa");
    EXPECT_EQ(caixas.vistas[0].flags, MB_OK | MB_ICONERROR);
    // Both list objects exist even though nothing was loaded, so code that runs after a failed
    // set-up can still use them.
    ASSERT_TRUE(j->Idiomas && j->Mensagens);
    EXPECT_EQ(j->Idiomas->Count(), 0);
    // msg.txt could have been read, but the set-up stops at the first failure and does not get to
    // it.
    EXPECT_EQ(j->Mensagens->Count(), 0);
    EXPECT_EQ(j->ciOrigem->count(), 0);
    EXPECT_EQ(j->ciDestino->count(), 0);
    EXPECT_TRUE(SlotsVaziosDesde(*j, 0));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lumbrisa"));  // step 1 stays done
    ConfereLegendasDoLayout(*j);
    j.reset();
    // Closing after a failed set-up saves as usual. With both lists empty the indexes are -1, and
    // the next start will take these as "nothing selected" rather than go back to the defaults.
    const std::string escrito = Le(ini);
    EXPECT_NE(escrito.find("origem=-1"), std::string::npos) << escrito;
    EXPECT_NE(escrito.find("destino=-1"), std::string::npos) << escrito;
}

TEST_F(Janela, MissingInterfaceTextsKeepTheWholeLanguageList) {
    Arquivo("dados/dics.txt", "prt=Portugu\xEAs\r\nsem igual\r\ning=Ingl\xEAs\r\n");
    Caixas caixas;
    auto j = Abre();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "Cannot open file " + pasta + "dados/msg.txt");
    // Lines without "=" are dropped in a step after the reading of msg.txt, so a failure there
    // leaves all three.
    EXPECT_EQ(j->Idiomas->Count(), 3);  // the line without "=" is still there
    EXPECT_EQ(j->Mensagens->Count(), 0);
    EXPECT_EQ(j->ciDestino->count(), 0);
    ConfereLegendasDoLayout(*j);
}

TEST_F(Janela, AMissingFlagStopsAtItsSlot) {
    Dados("prt=Portugu\xEAs\r\ning=Ingl\xEAs\r\nesp=Espanhol\r\n", {"prt", "esp"});
    Caixas caixas;
    auto j = Abre();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "Cannot open file " + pasta + "dados/flags/ing.bmp");
    EXPECT_EQ(Largura(*j, 0), 10);
    ASSERT_TRUE(j->Bandeiras[1]);
    EXPECT_TRUE(j->Bandeiras[1]->Empty());  // made, but nothing loaded into it
    // esp.bmp exists, yet slot 2 holds nothing: the first flag that fails ends the loading, and
    // the world flag is not reached either.
    EXPECT_TRUE(SlotsVaziosDesde(*j, 2));
    // The lists are filled after the flags are loaded, so even prt, whose flag did load, is not
    // offered.
    EXPECT_EQ(j->ciOrigem->count(), 0);
    EXPECT_EQ(j->ciDestino->count(), 0);
    EXPECT_EQ(j->Idiomas->Count(), 3);
    ConfereLegendasDoLayout(*j);
    j.reset();
    const std::string escrito = Le(ini);
    EXPECT_NE(escrito.find("origem=-1"), std::string::npos) << escrito;
    EXPECT_NE(escrito.find("destino=-1"), std::string::npos) << escrito;
}

TEST_F(Janela, AWorldFlagThatIsNoBitmapIsReportedAsInvalid) {
    Dados("prt=Portugu\xEAs\r\ning=Ingl\xEAs\r\n", {"prt", "ing"});
    // The file has the right name and can be opened, but its content is PNG. The message is
    // therefore about the image and names no path, unlike that for a file that cannot be opened.
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(FromAnsi(pasta + "dados/flags/wld.bmp"), "PNG"));
    Caixas caixas;
    auto j = Abre();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "Bitmap image is not valid");
    EXPECT_EQ(Largura(*j, 0), 10);
    EXPECT_EQ(Largura(*j, 1), 11);
    // With two languages the world flag belongs in slot 2. As with a missing file, the bitmap
    // object is made before the loading fails and stays there empty.
    ASSERT_TRUE(j->Bandeiras[2]);
    EXPECT_TRUE(j->Bandeiras[2]->Empty());
    EXPECT_TRUE(SlotsVaziosDesde(*j, 3));
    EXPECT_EQ(j->ciOrigem->count(), 0);
    ConfereLegendasDoLayout(*j);
}

TEST_F(Janela, InterfaceTextsByKeyIgnoringCaseFirstEqualsOnly) {
    // The key is matched in any case, the first of two equal keys wins, and the text starts after
    // the first "=", so bcopiar gives "Copiar=tudo".
    Dados("prt=Portugu\xEAs\r\n", {"prt"},
          "TRADPALAVRA=Palavra\r\nbcopiar=Copiar=tudo\r\nbcopiar=segunda\r\nbimprimir\r\n");
    Caixas caixas;
    auto j = Abre();
    EXPECT_TRUE(caixas.vistas.empty());
    EXPECT_EQ(j->lPalavra->text(), QStringLiteral("Palavra"));
    EXPECT_EQ(j->bCopiar->text(), QStringLiteral("Copiar=tudo"));
    EXPECT_EQ(j->lFrase->text(), QString());
    EXPECT_EQ(j->lFrase->width(), 0);
    EXPECT_EQ(j->bImprimir->text(), QString());  // a line without "=" is found by no key
    EXPECT_EQ(j->bTraduzir->text(), QString());
    // todaslinguas is absent too, yet its item is still added, with an empty text. The indexes
    // keep their meaning and item 1 is still the default target.
    EXPECT_EQ(Itens(j->ciDestino), (std::vector<std::string>{"Portugu\xEAs", ""}));
    EXPECT_EQ(j->ciDestino->currentIndex(), 1);
}

TEST_F(Janela, FiftyLanguagesFillEverySlotAndMoreAreLeftOut) {
    // 50 is exactly the limit and 53 goes three past it; both must give the same lists and slots.
    for (const int linhas : {50, 53}) {
        std::string dics;
        for (int i = 0; i < linhas; ++i)
            dics += "l" + std::to_string(i) + "=L\xEDngua " + std::to_string(i) + "\r\n";
        Arquivo("dados/dics.txt", dics);
        Arquivo("dados/msg.txt", kMensagens);
        // Flags are made for all the lines, the surplus ones included, so the cut at 50 cannot be
        // the effect of a file that fails to load.
        for (int i = 0; i < linhas; ++i)
            Bandeira("l" + std::to_string(i), 16);
        Bandeira("wld", 30, 13);
        Caixas caixas;
        auto j = Abre();
        EXPECT_TRUE(caixas.vistas.empty()) << linhas;
        // The surplus lines leave Idiomas itself, not just the boxes, which keeps line, item and
        // slot numbers equal.
        EXPECT_EQ(j->Idiomas->Count(), 50);
        EXPECT_EQ(j->ciOrigem->count(), 50);
        EXPECT_EQ(j->ciDestino->count(), 51);
        EXPECT_EQ(ToAnsi(j->ciOrigem->itemText(49)), "L\xEDngua 49");
        EXPECT_EQ(Largura(*j, 49), 16);
        // Languages take slots 0 to 49, and the world flag needs slot 50. A 51st language would
        // have taken its place.
        EXPECT_EQ(Largura(*j, 50), 30);  // the world flag in the last slot
        EXPECT_EQ(j->ciDestino->currentIndex(), 50);
        j.reset();
        std::filesystem::remove(ini);
    }
}

TEST_F(Janela, ASettingsFileThatCannotBeWrittenIsReportedAndClosingGoesOn) {
    Dados("prt=Portugu\xEAs\r\n", {"prt"});
    // A plain file where the path needs a folder makes both reading and writing fail. Unlike
    // removed permissions, it also fails for root.
    Arquivo("arquivo", "not a folder");
    // Changed before Abre, which hands the path to the window.
    ini = pasta + "arquivo/lumbrisa.ini";
    auto j = Abre();
    EXPECT_EQ(j->ciOrigem->currentIndex(), 0);  // unreadable: the defaults
    // Made after the window has opened, so the one box counted below comes from closing.
    Caixas caixas;
    j.reset();
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "Unable to write to " + ini);
    EXPECT_EQ(caixas.vistas[0].titulo, "Lumbrisa");
}

TEST_F(Janela, LayoutOfTheCollapsedWindow) {
    Dados("prt=Portugu\xEAs\r\n", {"prt"});
    auto j = Abre();
    EXPECT_EQ(j->size(), QSize(450, 172));
    EXPECT_TRUE(j->windowFlags() & Qt::FramelessWindowHint);
    // Places are left, top, width and height. The viewer at y 176 and the two buttons at y 416 lie
    // below the collapsed height of 172, but within the 450 pixels of the background.
    const std::map<QWidget*, QRect> lugares = {
        {j->iFundo, {0, 0, 450, 450}},       {j->Label1, {201, 11, 64, 15}},
        {j->ciOrigem, {200, 25, 162, 22}},   {j->Label2, {201, 46, 26, 15}},
        {j->ciDestino, {200, 61, 162, 22}},  {j->rbPalavra, {8, 92, 14, 12}},
        {j->rbFrase, {156, 92, 14, 12}},     {j->ePalavra, {8, 109, 353, 41}},
        {j->bTraduzir, {367, 109, 76, 41}},  {j->iMinimize, {399, 10, 16, 18}},
        {j->iClose, {419, 10, 16, 18}},      {j->htmlViewer, {6, 176, 438, 236}},
        {j->bCopiar, {6, 416, 147, 27}},     {j->bImprimir, {294, 416, 147, 27}},
    };
    for (const auto& [w, r] : lugares)
        EXPECT_EQ(w->geometry(), r) << w->objectName().toStdString();
    // Just the position is compared for the two mode labels, since lFrase's width depends on its
    // text and font.
    EXPECT_EQ(j->lPalavra->pos(), QPoint(23, 91));
    EXPECT_EQ(j->lFrase->pos(), QPoint(171, 91));
    // The background lies under everything.
    EXPECT_EQ(j->children().indexOf(j->iFundo), 0);
}

TEST_F(Janela, TabOrderAndTheModeGroup) {
    Dados("prt=Portugu\xEAs\r\n", {"prt"});
    auto j = Abre();
    std::vector<QWidget*> ordem;
    // Qt's focus chain is a ring through the window's widgets, so the walk ends when it is back at
    // ePalavra. The limit of 20 stops it if the ring fails to close there.
    QWidget* w = j->ePalavra;
    do {
        // Labels and other widgets that Tab passes over are in the chain too and have to be left
        // out.
        if (w->focusPolicy() & Qt::TabFocus)
            ordem.push_back(w);
        w = w->nextInFocusChain();
    } while (w != j->ePalavra && ordem.size() < 20);
    const std::vector<QWidget*> esperado = {j->ePalavra,  j->ciOrigem,  j->ciDestino,
                                            j->htmlViewer, j->rbPalavra, j->rbFrase,
                                            j->bTraduzir, j->bCopiar,   j->bImprimir};
    EXPECT_EQ(ordem, esperado);

    j->rbFrase->setChecked(true);
    EXPECT_FALSE(j->rbPalavra->isChecked());
    EXPECT_TRUE(j->ePalavra->MaxLength == 1024);
}

TEST_F(Janela, TrayMenuItemsAndNoToolTips) {
    Dados("prt=Portugu\xEAs\r\n", {"prt"});
    auto j = Abre();
    const QList<QAction*> itens = j->PopupMenu->actions();
    // The separator counts as an action. A wrong count must end the test here, because the items
    // are then read by index.
    ASSERT_EQ(itens.size(), 4);
    EXPECT_EQ(itens[0], j->pmPalavra);
    EXPECT_EQ(ToAnsi(itens[1]->text()), "Tradu\xE7\xE3o simplificada de frases");
    EXPECT_TRUE(itens[2]->isSeparator());
    EXPECT_EQ(itens[3]->text(), QStringLiteral("&Encerrar o Programa"));
    EXPECT_EQ(j->PopupMenu->DefaultItem(), j->pmPalavra);
    EXPECT_EQ(j->PopupMenu->LeftMargin, 32);

    // A tool tip request never reaches a widget while the window exists.
    struct Sonda : QWidget {
        // Counts the tool tip requests that get as far as the widget's own event handler.
        int dicas = 0;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::ToolTip)
                ++dicas;
            return QWidget::event(e);
        }
    } sonda;
    sonda.setToolTip(QStringLiteral("dica"));
    // The probe is not a child of the window, so a request held back here shows that the blocking
    // covers the whole application.
    QHelpEvent pedido(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&sonda, &pedido);
    EXPECT_EQ(sonda.dicas, 0);
    j.reset();
    QHelpEvent depois(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&sonda, &depois);
    // The same request arrives once the window is gone. This shows that the blocking ends with the
    // window, and that the 0 above was not due to a probe that cannot count.
    EXPECT_EQ(sonda.dicas, 1);
}
