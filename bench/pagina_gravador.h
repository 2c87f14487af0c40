// The design's calls of a whole page, found while the program builds it once: the program's
// dictionary creations and lookups are wrapped at the link (see page.cmake), and while a
// recording runs, each is followed by the design on the same files (piso.h). The program's
// answers and the design's must agree, or the recording stops the process.
#pragma once

#include "piso.h"

#include <functional>

namespace lumbrisa::bench {

Plano GravaPagina(const std::function<void()>& pagina);

}  // namespace lumbrisa::bench
