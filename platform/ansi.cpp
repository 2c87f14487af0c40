/*
 * Holds the 8-bit text rules on top of ICU: one set of lookup tables, built on first use, drives
 * upper-casing, decoding and encoding. A comparison turns its bytes into UTF-16 through those
 * tables and hands them to a collator for the locale named by the environment. Locale, tables and
 * collators are function-local statics, so each is made once and then shared, and a later change
 * to the environment has no effect. ICU failing to open the converter or a collator surfaces as
 * std::runtime_error from whichever call needed it first.
 */
#include "ansi.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace lumbrisa {
namespace {

constexpr const char* kCodePage = "windows-1252";

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter() {
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open(kCodePage, &status));
    if (U_FAILURE(status) || !conv) throw std::runtime_error("ICU cannot open the windows-1252 converter");
    // Unmappable characters become "?", as the program promises.
    ucnv_setSubstChars(conv.get(), "?", 1, &status);
    return conv;
}

// Every byte of a single-byte code page decodes to one BMP character; the five holes of
// windows-1252 keep their byte value as a C1 control so that no byte is lost.
struct CodePageTables {
    std::array<char16_t, 256> toUnicode{};
    std::array<unsigned char, 256> upper{};
    std::array<char16_t, 256> upperToUnicode{};  // a byte upper-cased, then decoded

    CodePageTables() {
        Converter conv = OpenConverter();
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            UChar out[4];
            UErrorCode status = U_ZERO_ERROR;
            // Drops state left by the byte before, so each one decodes on its own.
            ucnv_reset(conv.get());
            const int32_t n = ucnv_toUChars(conv.get(), out, 4, &byte, 1, &status);
            // U+FFFD and 0x1A count as substitutes for a failed decode, and the byte then keeps
            // its own value. Byte 0x1A is exempt, since there 0x1A is the real character.
            toUnicode[b] = (U_SUCCESS(status) && n == 1 && out[0] != 0xFFFD && out[0] != 0x1A) || b == 0x1A
                               ? static_cast<char16_t>(out[0])
                               : static_cast<char16_t>(b);
        }
        for (int b = 0; b < 256; ++b) {
            upper[b] = static_cast<unsigned char>(b);
            // 0xE9 decodes to U+00E9, whose capital U+00C9 is found at byte 0xC9. 0xB5, the micro
            // sign, has its capital U+039C outside the page, so the search finds nothing and the
            // byte stays as it is.
            const UChar32 up = u_toupper(toUnicode[b]);
            if (up == toUnicode[b]) continue;
            for (int c = 0; c < 256; ++c) {
                if (toUnicode[c] == up) {
                    upper[b] = static_cast<unsigned char>(c);
                    break;
                }
            }
        }
        // Needs both tables above complete, as upper[b] may point to any byte.
        for (int b = 0; b < 256; ++b) upperToUnicode[b] = toUnicode[upper[b]];
    }
};

const CodePageTables& Tables() {
    static const CodePageTables tables;
    return tables;
}

// An empty variable counts as unset, but the first non-empty one decides alone: LC_ALL=C gives ""
// even when LANG names a locale. "pt_BR.UTF-8" is cut to "pt_BR".
std::string LocaleFromEnvironment() {
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            value = v;
            break;
        }
    }
    if (!value) return "";
    std::string loc(value);
    const auto cut = loc.find_first_of(".@");
    if (cut != std::string::npos) loc.resize(cut);
    if (loc == "C" || loc == "POSIX") return "";
    return loc;
}

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

Collator OpenCollator(UCollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    Collator col(ucol_open(CollationLocale().c_str(), &status));
    if (U_FAILURE(status) || !col) {
        // ICU calls return at once when handed a failed status, so it is cleared before the second
        // try.
        status = U_ZERO_ERROR;
        col.reset(ucol_open("", &status));
    }
    if (!col) throw std::runtime_error("ICU cannot open a collator");
    ucol_setStrength(col.get(), strength);
    return col;
}

// Decodes by one of the tables into a small buffer without touching the heap for ordinary
// words.
class Wide {
public:
    Wide(std::string_view text, const std::array<char16_t, 256>& table) : size_(static_cast<int32_t>(text.size())) {
        // Up to 256 bytes stay in the inline array. data_ may therefore point into the object
        // itself, so a Wide is used where it was built, not copied.
        char16_t* out = text.size() <= kInline ? inline_ : (heap_.resize(text.size()), heap_.data());
        for (size_t i = 0; i < text.size(); ++i) out[i] = table[static_cast<unsigned char>(text[i])];
        data_ = out;
    }
    const UChar* data() const { return reinterpret_cast<const UChar*>(data_); }
    int32_t size() const { return size_; }

private:
    static constexpr size_t kInline = 256;
    char16_t inline_[kInline];
    std::vector<char16_t> heap_;
    const char16_t* data_ = nullptr;
    int32_t size_;
};

int Sinal(UCollationResult r) { return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0; }

int Collate(UCollator* col, std::string_view a, std::string_view b) {
    const auto& table = Tables().toUnicode;
    const Wide wa(a, table), wb(b, table);
    return Sinal(ucol_strcoll(col, wa.data(), wa.size(), wb.data(), wb.size()));
}

// The collator shared by CompareAnsiStr and TAlvoDaOrdem::Compara, which keeps both on the same
// rules.
UCollator* Tertiary() {
    static const Collator col = OpenCollator(UCOL_TERTIARY);
    return col.get();
}

}  // namespace

const char* AnsiCodePage() { return kCodePage; }

const std::string& CollationLocale() {
    static const std::string locale = LocaleFromEnvironment();
    return locale;
}

unsigned char AnsiUpperByte(unsigned char c) { return Tables().upper[c]; }

void CharUpperBuff(std::string& text) {
    const auto& upper = Tables().upper;
    // The cast matters where char is signed: 0xE9 would otherwise index the table with a negative
    // number.
    for (char& ch : text) ch = static_cast<char>(upper[static_cast<unsigned char>(ch)]);
}

std::string AnsiUpperCase(std::string text) {
    CharUpperBuff(text);
    return text;
}

int CompareAnsiStr(std::string_view a, std::string_view b) { return Collate(Tertiary(), a, b); }

int CompareAnsiText(std::string_view a, std::string_view b) {
    // A collator of its own, because strength is a setting of the collator and Tertiary() must
    // keep its own.
    static const Collator col = OpenCollator(UCOL_SECONDARY);
    return Collate(col.get(), a, b);
}

// Builds a target for b on every call; a loop against one fixed word is cheaper with a
// TAlvoDaOrdem kept outside it.
int CompareWords(std::string_view a, std::string_view b) { return TAlvoDaOrdem(std::string(b)).Compara(a); }

TAlvoDaOrdem::TAlvoDaOrdem(std::string palavra) : maiuscula_(std::move(palavra)) {
    // Upper-casing comes first, so that unicode_ holds the decoded capitals.
    CharUpperBuff(maiuscula_);
    unicode_ = AnsiToUnicode(maiuscula_);
}

int TAlvoDaOrdem::Compara(std::string_view palavra) const {
    // Upper-cases and decodes in one lookup, giving the same units the constructor stored for its
    // word, without copying the text.
    const Wide w(palavra, Tables().upperToUnicode);
    return Sinal(ucol_strcoll(Tertiary(), w.data(), w.size(), reinterpret_cast<const UChar*>(unicode_.data()),
                              static_cast<int32_t>(unicode_.size())));
}

std::string TrimAnsi(std::string_view text) {
    // The kept text is [first, last). For "  ab " it ends as [2, 4); with nothing but blanks the
    // two meet and the result is empty.
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
    return std::string(text.substr(first, last - first));
}

std::u16string AnsiToUnicode(std::string_view text) {
    const auto& table = Tables().toUnicode;
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = table[static_cast<unsigned char>(text[i])];
    return out;
}

std::string UnicodeToAnsi(std::u16string_view text) {
    // Exact inverse of the decoding table for what the code page holds; anything else,
    // unpaired surrogates and characters outside the page included, becomes "?".
    static const auto reverse = [] {
        std::vector<std::pair<char16_t, unsigned char>> r;
        const auto& table = Tables().toUnicode;
        for (int b = 0; b < 256; ++b) r.emplace_back(table[b], static_cast<unsigned char>(b));
        return r;
    }();
    std::string out;
    // Enough for the whole result, since a UTF-16 unit yields at most one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        // Only a high surrogate followed by a low one is taken as a pair; a lone one goes on to
        // the search, matches nothing and keeps the "?".
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;  // one character outside the BMP: one "?"
            out.push_back('?');
            continue;
        }
        char byte = '?';
        for (const auto& [u, b] : reverse) {
            if (u == ch) {
                byte = static_cast<char>(b);
                break;
            }
        }
        out.push_back(byte);
    }
    return out;
}

}  // namespace lumbrisa
