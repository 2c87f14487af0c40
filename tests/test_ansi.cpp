#include "ansi.h"

#include <gtest/gtest.h>

using namespace lumbrisa;

TEST(Ansi, UpperCasingKeepsOneByteForOne) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"a\xE7\xE3o", "A\xC7\xC3O"},      // ação -> AÇÃO
        {"\xFF", "\x9F"},                  // ÿ -> Ÿ, both in the code page
        {"\xDF", "\xDF"},                  // ß has no one-letter capital
        {"\xB5", "\xB5"},                  // µ: its capital is not in the code page
        {"abc XYZ 123", "ABC XYZ 123"},
        {std::string("\x00\x81", 2), std::string("\x00\x81", 2)},
    };
    for (const auto& c : cases) EXPECT_EQ(AnsiUpperCase(c.in), c.out) << c.in;
}

TEST(Ansi, WordOrderFollowsTheLocaleOnUpperCasedTexts) {
    EXPECT_EQ(CollationLocale(), "pt_BR");
    EXPECT_EQ(CompareWords("a\xE7\xE3o", "A\xC7\xC3O"), 0);
    EXPECT_EQ(CompareWords("A\xC7\xC3O", "A\xC7\xC3o"), 0);
    EXPECT_LT(CompareWords("abacate", "a\xE7\xE3o"), 0);   // abacate < ação < acidente
    EXPECT_LT(CompareWords("a\xE7\xE3o", "acidente"), 0);
    EXPECT_LT(CompareWords("B", "C"), 0);
    EXPECT_GT(CompareWords("E", "D"), 0);
    EXPECT_LT(CompareAnsiStr("a", "A"), 0);                 // tertiary: case matters
    EXPECT_EQ(CompareAnsiText("a", "A"), 0);                // secondary: it does not
    EXPECT_NE(CompareAnsiText("e", "\xE9"), 0);             // ... but accents do
}

TEST(Ansi, TrimDropsControlBytesAndSpaces) {
    EXPECT_EQ(TrimAnsi(" \t\r\n casa  azul \n"), "casa  azul");
    EXPECT_EQ(TrimAnsi(" \x01 "), "");
    EXPECT_EQ(TrimAnsi("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is above 32
}

TEST(Ansi, UnicodeRoundTripAndUnmappable) {
    const std::string all = [] { std::string s; for (int b = 1; b < 256; ++b) s.push_back(char(b)); return s; }();
    EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(all)), all);
    EXPECT_EQ(AnsiToUnicode("\x80"), u"\u20AC");
    EXPECT_EQ(UnicodeToAnsi(u"\u0109a\U0001F600"), "?a?");
}
