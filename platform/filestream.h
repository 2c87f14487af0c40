// File stream over a POSIX descriptor: open for reading or create, size, and reads at a
// position of the stream's own with pread. No buffering and no mapping: every Read is one
// system call, so what another process writes is seen at once.
#pragma once

#include <cstdint>
#include <string>

namespace lumbrisa {

// True when a regular file (or a link to one) of that name exists; a folder is not a file.
bool FileExists(const std::string& fileName);

class TFileStream {
public:
    enum Mode { fmOpenRead, fmCreate };

    // fmOpenRead: read only, shared for reading and writing; EFOpenError when it cannot be
    // opened or is not a regular file. fmCreate: creates or truncates; EFCreateError. Either
    // is one open and one fstat, which both refuses what is not a regular file and gives the
    // size. The name is used only while the constructor runs.
    TFileStream(const std::string& fileName, Mode mode);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    // The size as the open found it, grown by what Write added; the file is not asked again.
    int64_t Size() const { return size_; }
    // Asks the file for its size again, for a reader that needs more than Size() promised
    // (another process may have made the file longer since the open); Size() then gives it.
    int64_t UpdateSize();
    int64_t Position() const { return position_; }
    void Seek(int64_t position) { position_ = position; }

    // Reads up to count bytes at the position and advances by what was read; returns the
    // number of bytes read (fewer at the end of the file, 0 past it). EReadError on failure.
    int64_t Read(void* buffer, int64_t count);
    // Writes at the position (only the tools and tests write files).
    void Write(const void* buffer, int64_t count);

private:
    int fd_ = -1;
    int64_t position_ = 0;
    int64_t size_ = 0;
};

}  // namespace lumbrisa
