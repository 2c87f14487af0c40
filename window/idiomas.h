// The language list's rules, shared by the lists of the window and the result page: the code
// of line i is its text before the first "="; its display name is the value of the first line
// whose code matches ignoring case.
#pragma once

#include "stringlist.h"

#include <string>

namespace lumbrisa {

// EListError "List index out of bounds (%d)" for a line that does not exist.
inline std::string CodigoDoIdioma(const TStringList& idiomas, int i) { return idiomas.Names(i); }
inline std::string NomeDoIdioma(const TStringList& idiomas, int i) { return idiomas.Values(idiomas.Names(i)); }

}  // namespace lumbrisa
