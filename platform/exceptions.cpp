/*
 * Formats text in two passes, measuring and then writing; a failed measurement gives an empty
 * string.
 */
#include "exceptions.h"

#include <cstdarg>
#include <cstdio>

namespace lumbrisa {

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // Measuring consumes args, so writing needs its own copy.
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    }
    va_end(again);
    return out;
}

}  // namespace lumbrisa
