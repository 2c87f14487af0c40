/*
 * Records the open, close, stat, fstat and pread calls made on files under one path prefix, and
 * can run a hook before an open or make reads fail. The linker's --wrap option sends those calls
 * to the __wrap_ functions, which reach the system through the __real_ ones. __wrap_open ties the
 * descriptor to the path's name, so that later calls by descriptor can be recorded too. Tests
 * steer and read this through Aberturas; both sides share one state behind one mutex.
 */
#include "store_aberturas.h"

#include "modo_do_open.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __real_close(int fd);
extern "C" int __real_stat(const char* path, struct stat* st);
extern "C" int __real_fstat(int fd, struct stat* st);
extern "C" ssize_t __real_pread(int fd, void* buf, size_t count, off_t offset);

namespace lumbrisa::teste {
namespace {

struct Estado {
    std::mutex trava;
    std::string prefixo;
    std::vector<std::string> eventos;
    std::map<std::string, int> chamadas;
    // Filled by a successful recorded open and emptied by close, so a descriptor opened while its
    // path was not observed stays unknown.
    std::map<int, std::string> abertos;
    std::function<void(const std::string&)> gancho;
    int leituras = -1;  // reads left before they fail; -1 no limit

    // The path without the prefix, or "" when it is not recorded; nothing is allocated for a
    // path that is not. Under the lock.
    std::string Nome(const char* path) const {
        // With prefix "/tmp/x/", "/tmp/x/dados/a" gives "dados/a". A path equal to the prefix
        // gives "" and so is not recorded.
        if (prefixo.empty() || std::strncmp(path, prefixo.c_str(), prefixo.size()) != 0) return {};
        return path + prefixo.size();
    }
    // The recorded file open on fd, or "". Under the lock.
    std::string Nome(int fd) const {
        const auto it = abertos.find(fd);
        return it == abertos.end() ? std::string() : it->second;
    }
};

// Built at first use, so a wrapped call made during static initialisation finds it ready.
Estado& Global() {
    static Estado estado;
    return estado;
}

}  // namespace

// An empty prefix stops the recording of paths; descriptors already known are still followed.
void Aberturas::Observa(const std::string& prefixo) {
    std::lock_guard<std::mutex> l(Global().trava);
    Global().prefixo = prefixo;
}

std::vector<std::string> Aberturas::Eventos() {
    std::lock_guard<std::mutex> l(Global().trava);
    return Global().eventos;
}

std::map<std::string, int> Aberturas::Chamadas() {
    std::lock_guard<std::mutex> l(Global().trava);
    return Global().chamadas;
}

// Files still open stay known, so Abertos and their later close events are unaffected.
void Aberturas::Limpa() {
    std::lock_guard<std::mutex> l(Global().trava);
    Global().eventos.clear();
    Global().chamadas.clear();
}

int Aberturas::Abertos() {
    std::lock_guard<std::mutex> l(Global().trava);
    return static_cast<int>(Global().abertos.size());
}

void Aberturas::AntesDeAbrir(std::function<void(const std::string&)> gancho) {
    std::lock_guard<std::mutex> l(Global().trava);
    Global().gancho = std::move(gancho);
}

// With 2, two recorded preads pass and the third fails with EIO; 0 fails from the first, a
// negative number lifts the limit.
void Aberturas::LimitaLeituras(int leituras) {
    std::lock_guard<std::mutex> l(Global().trava);
    Global().leituras = leituras;
}

}  // namespace lumbrisa::teste

using lumbrisa::teste::Global;

extern "C" int __wrap_open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModoDoOpen(flags, args);
    va_end(args);
    std::string nome;
    // Copied under the lock but called outside it: the mutex is not recursive, and a hook that
    // opens a file or asks Aberturas would deadlock.
    std::function<void(const std::string&)> gancho;
    {
        std::lock_guard<std::mutex> l(Global().trava);
        nome = Global().Nome(path);
        if (!nome.empty()) gancho = Global().gancho;
    }
    if (nome.empty()) return __real_open(path, flags, mode);
    if (gancho) gancho(path);
    const int fd = __real_open(path, flags, mode);
    std::lock_guard<std::mutex> l(Global().trava);
    // A failed open is a "fail" event but still counts under "open" in chamadas.
    Global().eventos.push_back((fd < 0 ? "fail " : "open ") + nome);
    ++Global().chamadas["open " + nome];
    if (fd >= 0) Global().abertos[fd] = nome;
    return fd;
}

// The entry goes before the real close: once the number is free, another thread's open may get it,
// and erasing afterwards would drop the new file.
extern "C" int __wrap_close(int fd) {
    {
        std::lock_guard<std::mutex> l(Global().trava);
        const std::string nome = Global().Nome(fd);
        if (!nome.empty()) {
            Global().eventos.push_back("close " + nome);
            ++Global().chamadas["close " + nome];
            Global().abertos.erase(fd);
        }
    }
    return __real_close(fd);
}

extern "C" int __wrap_stat(const char* path, struct stat* st) {
    {
        std::lock_guard<std::mutex> l(Global().trava);
        const std::string nome = Global().Nome(path);
        if (!nome.empty()) ++Global().chamadas["stat " + nome];
    }
    return __real_stat(path, st);
}

extern "C" int __wrap_fstat(int fd, struct stat* st) {
    {
        std::lock_guard<std::mutex> l(Global().trava);
        const std::string nome = Global().Nome(fd);
        if (!nome.empty()) ++Global().chamadas["fstat " + nome];
    }
    return __real_fstat(fd, st);
}

extern "C" ssize_t __wrap_pread(int fd, void* buf, size_t count, off_t offset) {
    {
        std::lock_guard<std::mutex> l(Global().trava);
        const std::string nome = Global().Nome(fd);
        if (!nome.empty()) {
            ++Global().chamadas["pread " + nome];
            // The refused read is counted too, but never reaches the system.
            if (Global().leituras == 0) {
                errno = EIO;
                return -1;
            }
            if (Global().leituras > 0) --Global().leituras;
        }
    }
    return __real_pread(fd, buf, count, offset);
}
