/*
 * Counts file calls on their way to the C library: the linker sends open, stat, fstat, pread and
 * close to the wrappers here, and each adds one to its kind's counter and passes the call on. The
 * counters only grow, so a caller takes ChamadasFeitas before and after the work and gives both to
 * Diferenca.
 */
#include "chamadas.h"

#include "modo_do_open.h"

#include <cstdarg>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum { kStat, kOpen, kFstat, kPread, kClose, kTipos };
long gChamadas[kTipos];

}  // namespace

extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_stat(const char* path, struct stat* st);
int __real_fstat(int fd, struct stat* st);
ssize_t __real_pread(int fd, void* buf, size_t count, off_t offset);
int __real_close(int fd);

int __wrap_open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModoDoOpen(flags, args);
    va_end(args);
    // Counted before the call, so one that fails counts too.
    ++gChamadas[kOpen];
    return __real_open(path, flags, mode);
}
int __wrap_stat(const char* path, struct stat* st) {
    ++gChamadas[kStat];
    return __real_stat(path, st);
}
int __wrap_fstat(int fd, struct stat* st) {
    ++gChamadas[kFstat];
    return __real_fstat(fd, st);
}
ssize_t __wrap_pread(int fd, void* buf, size_t count, off_t offset) {
    ++gChamadas[kPread];
    return __real_pread(fd, buf, count, offset);
}
int __wrap_close(int fd) {
    ++gChamadas[kClose];
    return __real_close(fd);
}
}

namespace lumbrisa::bench {

std::map<std::string, long> ChamadasFeitas() {
    return {{"stat", gChamadas[kStat]}, {"open", gChamadas[kOpen]}, {"fstat", gChamadas[kFstat]},
            {"pread", gChamadas[kPread]}, {"close", gChamadas[kClose]}};
}

std::map<std::string, long> Diferenca(const std::map<std::string, long>& b, const std::map<std::string, long>& a) {
    // With 30 reads in b and 12 in a, 18 remain; a kind missing from b counts as zero there.
    std::map<std::string, long> d = b;
    for (const auto& [tipo, n] : a) d[tipo] -= n;
    return d;
}

}  // namespace lumbrisa::bench
