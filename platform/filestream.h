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
    // opened or is not a regular file. fmCreate: creates or truncates; EFCreateError.
    TFileStream(const std::string& fileName, Mode mode);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    const std::string& FileName() const { return fileName_; }
    int64_t Size() const;  // current size of the file, read afresh
    int64_t Position() const { return position_; }
    void Seek(int64_t position) { position_ = position; }

    // Reads up to count bytes at the position and advances by what was read; returns the
    // number of bytes read (fewer at the end of the file, 0 past it). EReadError on failure.
    int64_t Read(void* buffer, int64_t count);
    // Writes at the position (only the tools and tests write files).
    void Write(const void* buffer, int64_t count);

private:
    std::string fileName_;
    int fd_ = -1;
    int64_t position_ = 0;
};

}  // namespace lumbrisa
