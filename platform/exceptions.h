// The program's error classes: every failure is an Exception carrying its message text.
#pragma once

#include <stdexcept>
#include <string>

namespace lumbrisa {

// printf-style formatting into a std::string (8-bit texts pass through untouched).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const std::string Message() const { return what(); }
};

// Files
class EStreamError : public Exception { using Exception::Exception; };
class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const std::string& fileName)
        : EStreamError(Format("Cannot open file %s", fileName.c_str())) {}
};
class EFCreateError : public EStreamError {
public:
    explicit EFCreateError(const std::string& fileName)
        : EStreamError(Format("Cannot create file %s", fileName.c_str())) {}
};
class EReadError : public EStreamError { using EStreamError::EStreamError; };

// Lists
class EListError : public Exception {
public:
    explicit EListError(int index) : Exception(Format("List index out of bounds (%d)", index)) {}
};

// Settings file
class EIniFileException : public Exception {
public:
    static EIniFileException UnableToWrite(const std::string& fileName) {
        return EIniFileException(Format("Unable to write to %s", fileName.c_str()));
    }
    using Exception::Exception;
};

// Pictures
class EInvalidGraphic : public Exception {
public:
    EInvalidGraphic() : Exception("Bitmap image is not valid") {}
};

}  // namespace lumbrisa
