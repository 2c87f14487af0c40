#include "singleinstance.h"

#include "descritor.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumbrisa {

namespace {

// A runtime folder is the user's alone: a folder, not a link to one, of the user's own, that
// nobody else may write in. Anything else would let another account hold or fake the lock.
int AbrePastaPrivada(const std::string& caminho) {
    if (caminho.empty()) return -1;
    Fd dir(::open(caminho.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) return -1;
    struct stat st;
    if (::fstat(dir.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return -1;
    return dir.release();
}

// The folder the system keeps for the user's session comes before what the environment
// says: a copy started without XDG_RUNTIME_DIR, or with another one, finds the same lock.
int OpenRuntimeDir(const std::string& pastasDeUsuario) {
    const int propria = AbrePastaPrivada(pastasDeUsuario + "/" + std::to_string(::geteuid()));
    if (propria >= 0) return propria;
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    return AbrePastaPrivada(xdg != nullptr ? xdg : "");
}

// The folder the lock lives in, and the lock's name in it.
int OpenLockDir(const std::string& nome, const std::string& pastasDeUsuario, std::string& fileName) {
    const int runtime = OpenRuntimeDir(pastasDeUsuario);
    if (runtime >= 0) {
        fileName = nome;
        return runtime;
    }
    // A shared temporary folder: the user id in the name keeps two accounts apart.
    const char* tmp = std::getenv("TMPDIR");
    fileName = nome + "-" + std::to_string(::geteuid()) + ".lock";
    return ::open(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

Instancia ReservaInstancia(const std::string& nome, const std::string& pastasDeUsuario) {
    std::string fileName;
    const Fd dir(OpenLockDir(nome, pastasDeUsuario, fileName));
    if (dir.get() < 0) return Instancia::SemTrava;

    // O_NONBLOCK: a FIFO put in the lock's place must not hang the start before it is refused.
    Fd lock(::openat(dir.get(), fileName.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (lock.get() < 0) return Instancia::SemTrava;
    struct stat st;
    if (::fstat(lock.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return Instancia::SemTrava;

    int r;
    do {
        r = ::flock(lock.get(), LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) return errno == EWOULDBLOCK ? Instancia::JaRodando : Instancia::SemTrava;

    // Kept open on purpose for the rest of the process: the system drops the lock when the
    // process ends, however it ends.
    lock.release();
    return Instancia::Unica;
}

}  // namespace lumbrisa
