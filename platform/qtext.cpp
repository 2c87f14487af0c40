/*
 * Converts texts through UTF-16, the form both QString and the code page functions share.
 */
#include "qtext.h"

#include "ansi.h"

namespace lumbrisa {

QString FromAnsi(const std::string& text) {
    const std::u16string wide = AnsiToUnicode(text);
    // The explicit length keeps embedded NULs from ending the text.
    return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size()));
}

std::string ToAnsi(const QString& text) {
    return UnicodeToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<size_t>(text.size())));
}

}  // namespace lumbrisa
