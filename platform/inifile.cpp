#include "inifile.h"

#include "ansi.h"
#include "exceptions.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lumbrisa {

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    const size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Leading dots belong to the name: ".x" is a hidden file called ".x", not an extension.
    while (nameStart < path.size() && path[nameStart] == '.') ++nameStart;
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot >= nameStart) return path.substr(0, dot) + ext;
    return path + ext;
}

namespace {

// One line of the file with the line end it had ("" for a last line without one), so a
// rewrite gives back every untouched line exactly.
struct Line {
    std::string text;
    std::string end;
};

std::vector<Line> SplitLines(const std::string& data) {
    std::vector<Line> lines;
    size_t start = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] != '\r' && data[i] != '\n') continue;
        const size_t endLen = (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ? 2 : 1;
        lines.push_back({data.substr(start, i - start), data.substr(i, endLen)});
        i += endLen - 1;
        start = i + 1;
    }
    if (start < data.size()) lines.push_back({data.substr(start), ""});
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AnsiUpperByte(static_cast<unsigned char>(a[i])) != AnsiUpperByte(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The section a header line names, or false when the line is not a header.
bool SectionOf(const std::string& text, std::string& name) {
    const std::string t = Trim(text);
    if (t.empty() || t[0] != '[') return false;
    const size_t close = t.find(']');
    name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// The key of a key=value line, or false for comments, headers and lines without "=".
bool KeyOf(const std::string& text, std::string& key, size_t& eq) {
    const std::string t = Trim(text);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    eq = text.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(text.substr(0, eq));
    return true;
}

// Where a key lives: the header of the first matching section, the end of that section
// (one past its last line) and the line of the first matching key in it.
struct Place {
    size_t header = std::string::npos;
    size_t sectionEnd = 0;
    size_t keyLine = std::string::npos;
    size_t eq = 0;
};

Place Locate(const std::vector<Line>& lines, const std::string& section, const std::string& key) {
    Place p;
    std::string name;
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        if (SectionOf(lines[i].text, name) && SameName(name, section)) break;
    }
    if (i == lines.size()) return p;
    p.header = i;
    for (++i; i < lines.size(); ++i) {
        if (SectionOf(lines[i].text, name)) break;
        std::string k;
        size_t eq;
        if (p.keyLine == std::string::npos && KeyOf(lines[i].text, k, eq) && SameName(k, key)) {
            p.keyLine = i;
            p.eq = eq;
        }
    }
    p.sectionEnd = i;
    return p;
}

enum class Load { Ok, Missing, Failed };

Load ReadWholeFile(const std::string& fileName, std::string& data) {
    data.clear();
    // O_NONBLOCK: something other than a file in its place is refused, not waited on.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? Load::Missing : Load::Failed;
    struct stat st;
    Load result = Load::Ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = Load::Failed;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                result = Load::Failed;
                break;
            }
            if (n == 0) break;
            data.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

bool ParseInteger(const std::string& s, int& out) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        uint64_t v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            v = v * 16 + static_cast<uint64_t>(d);
            if (v > 0xFFFFFFFFull) return false;
        }
        // A hexadecimal value is the 32-bit pattern: 0xFFFFFFFF is -1.
        out = static_cast<int>(static_cast<uint32_t>(v));
        return true;
    }
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file rewritten where it stands, for a folder that takes no new file while the file
// itself takes a write. Only a regular file that is there already; the old bytes stay until
// the new ones are written over them.
bool WriteInPlace(const std::string& fileName, const std::string& data) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteAll(fd, data) &&
                    ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// A temporary file beside the target that disappears again unless it was renamed over it.
class TempFile {
public:
    explicit TempFile(const std::string& target) {
        const size_t slash = target.rfind('/');
        const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            uint64_t r = 0;
            if (::getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) r ^= static_cast<uint64_t>(attempt) << 32;
            const std::string name = dir + "." + base + "." + std::to_string(::getpid()) + "." +
                                     std::to_string(r % 1000000000000ull) + ".tmp";
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ >= 0) name_ = name;
            else if (errno != EEXIST) break;
        }
    }
    ~TempFile() {
        Close();
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    bool Close() {
        if (fd_ < 0) return true;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }
    void Keep() { name_.clear(); }

private:
    int fd_ = -1;
    std::string name_;
};

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    std::string data;
    if (ReadWholeFile(fileName_, data) != Load::Ok) return def;
    const std::vector<Line> lines = SplitLines(data);
    const Place p = Locate(lines, section, key);
    if (p.keyLine == std::string::npos) return def;
    return Trim(lines[p.keyLine].text.substr(p.eq + 1));
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    int value;
    return ParseInteger(ReadString(section, key, ""), value) ? value : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    std::string data;
    const Load load = ReadWholeFile(fileName_, data);
    // A file that is there but cannot be read must not be replaced by one holding only this key.
    if (load == Load::Failed) throw EIniFileException::UnableToWrite(fileName_);

    std::vector<Line> lines = SplitLines(data);
    std::string eol = "\r\n";
    for (const Line& l : lines) {
        if (!l.end.empty()) {
            eol = l.end;
            break;
        }
    }

    const Place p = Locate(lines, section, key);
    if (p.keyLine != std::string::npos) {
        std::string& text = lines[p.keyLine].text;
        size_t keep = p.eq + 1;
        while (keep < text.size() && IsBlank(text[keep])) ++keep;
        text = text.substr(0, keep) + value;
    } else {
        size_t at = lines.size();
        if (p.header != std::string::npos) {
            // After the section's last non-blank line, so the blank lines that part it from
            // the next section stay where they are.
            at = p.sectionEnd;
            while (at > p.header + 1 && Trim(lines[at - 1].text).empty()) --at;
        }
        std::vector<Line> added;
        if (p.header == std::string::npos) added.push_back({"[" + section + "]", eol});
        added.push_back({key + "=" + value, eol});
        if (at > 0 && lines[at - 1].end.empty()) lines[at - 1].end = eol;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    }

    std::string out;
    for (const Line& l : lines) out += l.text + l.end;

    TempFile temp(fileName_);
    if (temp.fd() < 0) {
        if (load == Load::Ok && WriteInPlace(fileName_, out)) return;
        throw EIniFileException::UnableToWrite(fileName_);
    }
    if (load == Load::Ok) {
        struct stat st;
        if (::stat(fileName_.c_str(), &st) == 0) ::fchmod(temp.fd(), st.st_mode & 07777);
    }
    if (!WriteAll(temp.fd(), out) || ::fsync(temp.fd()) != 0 || !temp.Close() ||
        ::rename(temp.name().c_str(), fileName_.c_str()) != 0)
        throw EIniFileException::UnableToWrite(fileName_);
    temp.Keep();

    // The rename itself reaches the disk only with the folder; a failure here loses nothing.
    const size_t slash = fileName_.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : fileName_.substr(0, slash));
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

}  // namespace lumbrisa
