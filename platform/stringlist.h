// TStringList: an ordered list of 8-bit texts, optionally kept sorted in the locale's
// case-insensitive order with no two equal texts, with name=value lookups and loading from
// an 8-bit text file.
#pragma once

#include <string>
#include <vector>

namespace lumbrisa {

class TStringList {
public:
    TStringList() = default;
    explicit TStringList(bool sorted) : sorted_(sorted) {}

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return Strings(index); }
    const std::string& Strings(int index) const;  // EListError outside 0..Count-1

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);  // sorting an unsorted list drops later equal texts

    // Unsorted: appends. Sorted: inserts at the sorted place, or, when an equal text is
    // there already, changes nothing. Returns the position of the text.
    int Add(const std::string& text);
    void Insert(int index, const std::string& text);  // unsorted lists only
    void Delete(int index);
    void Clear() { items_.clear(); }

    // Sorted lists: binary search in the case-insensitive order. Index is the position of
    // the equal text, or the place where it would go.
    bool Find(const std::string& text, int& index) const;
    int IndexOf(const std::string& text) const;  // -1 when absent; ignores case

    // name=value: the name is the text before the first "=".
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    int IndexOfName(const std::string& name) const;     // first line whose name matches, ignoring case
    std::string Values(const std::string& name) const;  // "" when no line matches

    // Whole file read as 8-bit text: lines end at CR, LF or CR LF; a NUL ends the text.
    // Replaces the content. EFOpenError when the file cannot be opened.
    void LoadFromFile(const std::string& fileName);
    void SetText(const std::string& text);

    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
    bool sorted_ = false;
};

}  // namespace lumbrisa
