// For wrappers of open: its mode argument is there only when open needs one (O_CREAT, or
// O_TMPFILE, which shares its bit with O_DIRECTORY), so it is read only then.
#pragma once

#include <cstdarg>
#include <fcntl.h>
#include <sys/types.h>

inline mode_t ModoDoOpen(int flags, va_list args) {
    const bool temModo = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    return temModo ? static_cast<mode_t>(va_arg(args, int)) : 0;
}
