#include "inifile.h"

#include "ansi.h"
#include "descritor.h"
#include "exceptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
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
        // In one read where the file keeps the size it had a moment ago.
        size_t chunk = std::max<size_t>(static_cast<size_t>(st.st_size) + 1, 65536);
        for (;; chunk = 65536) {
            const size_t have = data.size();
            data.resize(have + chunk);
            const ssize_t n = ::read(fd, data.data() + have, chunk);
            data.resize(have + static_cast<size_t>(std::max<ssize_t>(n, 0)));
            if (n < 0) {
                if (errno == EINTR) continue;
                result = Load::Failed;
                break;
            }
            if (n == 0) break;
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

// The folder part of a path with its slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a write replaces: the path with its symbolic links followed, so a link stays a
// link and the file it names takes the new content, in that file's own folder.
bool FollowLinks(std::string path, std::string& target) {
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n <= 0 || static_cast<size_t>(n) == sizeof link) return false;
        path = link[0] == '/' ? std::string(link, static_cast<size_t>(n)) : FolderOf(path) + std::string(link, static_cast<size_t>(n));
    }
    return false;  // links that lead round in a circle
}

// The name the new content has for the moment before it takes the file's place.
std::string TempFileName(const std::string& base, pid_t pid, uint64_t random) {
    return "." + base + "." + std::to_string(pid) + "." + std::to_string(random % 1000000000000ull) + ".tmp";
}

bool AllDigits(const std::string& s) {
    return !s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a folder entry is such a name for this file, and the writer's process id in it.
bool IsTempName(const std::string& entry, const std::string& base, pid_t& pid) {
    const std::string head = "." + base + ".", tail = ".tmp";
    if (entry.size() <= head.size() + tail.size() || entry.compare(0, head.size(), head) != 0 ||
        entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string middle = entry.substr(head.size(), entry.size() - head.size() - tail.size());
    const size_t dot = middle.find('.');
    if (dot == std::string::npos || !AllDigits(middle.substr(0, dot)) || !AllDigits(middle.substr(dot + 1))) return false;
    const long long id = std::stoll(middle.substr(0, dot));
    if (id <= 0 || id > INT32_MAX) return false;
    pid = static_cast<pid_t>(id);
    return true;
}

// What earlier writers that were killed before their rename left behind: only names of that
// pattern, regular files of this user, whose writer process is gone. One copy of the program
// runs at a time, so a name with this process's own id is a leftover too, unless it is the
// one this write has just made (a process-id namespace gives every run the same id).
void ClearLeftovers(int dir, const std::string& base, const std::string& own) {
    const int scan = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scan < 0) return;
    DIR* entries = ::fdopendir(scan);
    if (entries == nullptr) {
        ::close(scan);
        return;
    }
    while (const dirent* e = ::readdir(entries)) {
        pid_t writer;
        struct stat st;
        if (e->d_name == own || !IsTempName(e->d_name, base, writer)) continue;
        const bool gone = writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH);
        if (gone && ::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(entries);
}

uint64_t Random(int attempt) {
    uint64_t r = 0;
    if (::getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) r ^= static_cast<uint64_t>(attempt) << 32;
    return r;
}

// A named temporary that goes again unless it took the file's place.
class Temporary {
public:
    explicit Temporary(int dir) : dir_(dir) {}
    ~Temporary() {
        if (!name_.empty()) ::unlinkat(dir_, name_.c_str(), 0);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    const std::string& name() const { return name_; }
    void set(std::string name) { name_ = std::move(name); }
    void Keep() { name_.clear(); }

private:
    int dir_;
    std::string name_;
};

enum class Replaced { Yes, FolderRefuses, Failed };

// The new content replaces the file in one rename, so the file holds its old or its new
// content whatever happens. A kill before the rename leaves the temporary, which the next
// write clears.
Replaced Replace(int dir, const std::string& base, const std::string& data, const mode_t* mode) {
    Fd file;
    Temporary temp(dir);
    for (int attempt = 0; attempt < 100 && file.get() < 0; ++attempt) {
        const std::string name = TempFileName(base, ::getpid(), Random(attempt));
        file.reset(::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() >= 0) temp.set(name);
        else if (errno != EEXIST) return Replaced::FolderRefuses;
    }
    if (file.get() < 0) return Replaced::Failed;

    ClearLeftovers(dir, base, temp.name());
    if (mode) ::fchmod(file.get(), *mode);
    if (!WriteAll(file.get(), data) || ::fsync(file.get()) != 0 || ::close(file.release()) != 0 ||
        ::renameat(dir, temp.name().c_str(), dir, base.c_str()) != 0)
        return Replaced::Failed;
    temp.Keep();
    // The rename itself reaches the disk only with the folder; a failure here loses nothing.
    ::fsync(dir);
    return Replaced::Yes;
}

// The folder takes no new file, so the file is changed where it stands, and only by a change
// that a kill cannot split: one write within one page of the file, the size the same or
// larger. A kill takes effect between pages, never inside one, and the bytes come from one
// page of memory, so the copy either happens or not. A shorter file would need a second
// call, and a kill between the two would leave a damaged end; that, and a change that
// spans pages, fails and leaves the file as it was.
bool WriteInPlace(int fd, const std::string& old, const std::string& data) {
    if (data.size() < old.size()) return false;
    const size_t first =
        static_cast<size_t>(std::mismatch(old.begin(), old.end(), data.begin()).first - old.begin());
    size_t end = data.size();
    if (data.size() == old.size()) {
        while (end > first && old[end - 1] == data[end - 1]) --end;
    }
    if (end == first) return true;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    if (first / page != (end - 1) / page) return false;
    std::unique_ptr<void, decltype(&std::free)> buffer(std::aligned_alloc(page, page), &std::free);
    if (!buffer) return false;
    std::memcpy(buffer.get(), data.data() + first, end - first);
    return ::pwrite(fd, buffer.get(), end - first, static_cast<off_t>(first)) == static_cast<ssize_t>(end - first) &&
           ::fsync(fd) == 0;
}

// A key set to its value in the lines of the file, as one write of it would leave them.
void SetKey(std::vector<Line>& lines, const std::string& section, const std::string& key, const std::string& value,
            const std::string& eol) {
    const Place p = Locate(lines, section, key);
    if (p.keyLine != std::string::npos) {
        std::string& text = lines[p.keyLine].text;
        size_t keep = p.eq + 1;
        while (keep < text.size() && IsBlank(text[keep])) ++keep;
        text = text.substr(0, keep) + value;
        return;
    }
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

void TIniFile::WriteStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string target;
    if (!FollowLinks(fileName_, target)) throw EIniFileException::UnableToWrite(fileName_);
    std::string data;
    const Load load = ReadWholeFile(target, data);
    // A file that is there but cannot be read must not be replaced by one holding only these
    // keys, nor one that takes no write (a read-only file) by a file that does.
    if (load == Load::Failed) throw EIniFileException::UnableToWrite(fileName_);
    Fd existing;
    struct stat st {};
    if (load == Load::Ok) {
        existing.reset(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
        // A file nobody may write is read-only for the administrator too.
        if (existing.get() < 0 || ::fstat(existing.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            (st.st_mode & 0222) == 0)
            throw EIniFileException::UnableToWrite(fileName_);
    }

    std::vector<Line> lines = SplitLines(data);
    std::string eol = "\r\n";
    for (const Line& l : lines) {
        if (!l.end.empty()) {
            eol = l.end;
            break;
        }
    }
    for (const auto& [key, value] : values) SetKey(lines, section, key, value, eol);
    std::string out;
    for (const Line& l : lines) out += l.text + l.end;
    if (load == Load::Ok && out == data) return;

    const std::string folder = FolderOf(target);
    const char* dirName = folder.empty() ? "." : folder.c_str();
    Fd dir(::open(dirName, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) dir.reset(::open(dirName, O_PATH | O_DIRECTORY | O_CLOEXEC));
    const mode_t mode = st.st_mode & 07777;
    const Replaced r = dir.get() < 0 ? Replaced::FolderRefuses
                                     : Replace(dir.get(), target.substr(folder.size()), out, load == Load::Ok ? &mode : nullptr);
    if (r == Replaced::Yes) return;
    if (r == Replaced::FolderRefuses && existing.get() >= 0 && WriteInPlace(existing.get(), data, out)) return;
    throw EIniFileException::UnableToWrite(fileName_);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteIntegers(const std::string& section, const std::vector<std::pair<std::string, int>>& values) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [key, value] : values) texts.emplace_back(key, std::to_string(value));
    WriteStrings(section, texts);
}

}  // namespace lumbrisa
