#include "filestream.h"

#include "exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumbrisa {

bool FileExists(const std::string& fileName) {
    struct stat st;
    return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// The one fstat of an open: a regular file (or a link to one), and its size.
bool ArquivoRegular(int fd, int64_t& size) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = st.st_size;
    return true;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName, Mode mode) {
    if (mode == fmCreate) {
        fd_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) throw EFCreateError(fileName);
        if (!ArquivoRegular(fd_, size_)) {
            ::close(fd_);
            fd_ = -1;
            throw EFCreateError(fileName);
        }
        return;
    }
    // Non-blocking so that a FIFO in a data file's place is refused, not waited on; it has
    // no effect on the regular files we go on to read.
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) throw EFOpenError(fileName);
    if (!ArquivoRegular(fd_, size_)) {
        ::close(fd_);
        fd_ = -1;
        throw EFOpenError(fileName);
    }
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

int64_t TFileStream::UpdateSize() {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw EReadError("Stream read error");
    size_ = st.st_size;
    return size_;
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    if (count <= 0 || position_ < 0) return 0;
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, out + done, static_cast<size_t>(count - done), position_ + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EReadError("Stream read error");
        }
        if (n == 0) break;
        done += n;
    }
    position_ += done;
    return done;
}

void TFileStream::Write(const void* buffer, int64_t count) {
    const auto* in = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd_, in + done, static_cast<size_t>(count - done), position_ + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EStreamError("Stream write error");
        }
        done += n;
    }
    position_ += done;
    if (position_ > size_) size_ = position_;
}

}  // namespace lumbrisa
