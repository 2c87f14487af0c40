#include "singleinstance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumbrisa {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The session's runtime folder is private to the user; anything else there would let
// another account hold or fake the lock.
int OpenRuntimeDir() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg == nullptr || *xdg == '\0') return -1;
    Fd dir(::open(xdg, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) return -1;
    struct stat st;
    if (::fstat(dir.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return -1;
    return dir.release();
}

// The folder the lock lives in, and the lock's name in it.
int OpenLockDir(const std::string& nome, std::string& fileName) {
    const int runtime = OpenRuntimeDir();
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

Instancia ReservaInstancia(const std::string& nome) {
    std::string fileName;
    const Fd dir(OpenLockDir(nome, fileName));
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
