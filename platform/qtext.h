// The one crossing between the program's 8-bit texts and Qt's Unicode strings.
#pragma once

#include <QString>

#include <string>

namespace lumbrisa {

QString FromAnsi(const std::string& text);
std::string ToAnsi(const QString& text);  // characters the code page lacks become "?"

}  // namespace lumbrisa
