// 8-bit text rules of the program: the ANSI code page (windows-1252), byte-for-byte
// upper-casing, the locale's word order and case-insensitive order, and conversion to and
// from Unicode. No Qt here: the dictionary store and the tools build on this alone.
#pragma once

#include <string>
#include <string_view>

namespace lumbrisa {

// Name of the 8-bit code page every text of the program is held in.
const char* AnsiCodePage();

// The locale whose collation gives the word order: the user's default, read from
// LC_ALL, LC_COLLATE, LANG (first one set), without encoding or modifier. "" is the root.
const std::string& CollationLocale();

// Upper-casing, one byte in, one byte out (the table is built once from the code page).
unsigned char AnsiUpperByte(unsigned char c);
void CharUpperBuff(std::string& text);              // in place, length kept
std::string AnsiUpperCase(std::string text);        // copy

// Locale collation of two 8-bit texts as they are, tertiary strength (case matters).
// Returns <0, 0 or >0.
int CompareAnsiStr(std::string_view a, std::string_view b);

// Locale collation ignoring case (secondary strength): the order of the sorted lists.
int CompareAnsiText(std::string_view a, std::string_view b);

// The dictionary word order: both texts upper-cased, then CompareAnsiStr.
int CompareWords(std::string_view a, std::string_view b);

// A word that many others are compared with in the word order, as a search compares each
// probe with its target: upper-cased and decoded for the collator once, not at every
// comparison. Compara(w) is CompareWords(w, word).
class TAlvoDaOrdem {
public:
    explicit TAlvoDaOrdem(std::string palavra);
    // The word upper-cased, for comparisons byte for byte.
    const std::string& Maiuscula() const { return maiuscula_; }
    int Compara(std::string_view palavra) const;

private:
    std::string maiuscula_;
    std::u16string unicode_;
};

// Bytes of value 32 or less dropped from both ends.
std::string TrimAnsi(std::string_view text);

// Code page <-> UTF-16. A character the code page cannot hold becomes "?".
std::u16string AnsiToUnicode(std::string_view text);
std::string UnicodeToAnsi(std::u16string_view text);

}  // namespace lumbrisa
