// The settings file in the Windows profile format ("[section]" lines, then key=value lines).
// Reads tolerate anything; a write keeps every other section, key and line as it was, and the
// file holds its old or its new content whenever the writer dies.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lumbrisa {

// The path with its extension replaced (appended when the file name has none).
std::string ChangeFileExt(const std::string& path, const std::string& ext);

class TIniFile {
public:
    explicit TIniFile(std::string fileName);
    const std::string& FileName() const { return fileName_; }

    // Sections and keys match ignoring case; a missing file, section or key gives the default.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Signed decimal, or hexadecimal after "0x"/"0X"; anything else gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;

    // EIniFileException "Unable to write to %s" when the file cannot be replaced: a read-only
    // file, or a folder that takes no new file where the change cannot be made in place
    // whole. A symbolic link stays; the file it names takes the new content.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // Several keys of one section in one replacement: all of them are written or none.
    void WriteStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values);
    void WriteIntegers(const std::string& section, const std::vector<std::pair<std::string, int>>& values);

private:
    std::string fileName_;
};

}  // namespace lumbrisa
