/*
 * Stores texts in a vector that is either in insertion order or kept sorted by CompareAnsiText. In
 * sorted mode Add and IndexOf both rely on the binary search in Find, so the order must hold at
 * all times. File loading passes through SetText, which follows the same mode.
 */
#include "stringlist.h"

#include "ansi.h"
#include "exceptions.h"
#include "filestream.h"

#include <algorithm>

namespace lumbrisa {

const std::string& TStringList::Strings(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return items_[static_cast<size_t>(index)];
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !sorted_) {
        std::vector<std::string> old;
        old.swap(items_);
        // Set before the loop so that Add searches for the place; of "Ana" and "ANA" the first one
        // added stays.
        sorted_ = true;
        for (const auto& s : old) Add(s);
        return;
    }
    // Turning sorting off leaves the items in their present order.
    sorted_ = sorted;
}

int TStringList::Add(const std::string& text) {
    if (!sorted_) {
        items_.push_back(text);
        return Count() - 1;
    }
    int index;
    if (!Find(text, index)) items_.insert(items_.begin() + index, text);
    return index;
}

void TStringList::Insert(int index, const std::string& text) {
    // An index equal to Count is allowed and appends.
    if (index < 0 || index > Count()) throw EListError(index);
    items_.insert(items_.begin() + index, text);
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError(index);
    items_.erase(items_.begin() + index);
}

bool TStringList::Find(const std::string& text, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = CompareAnsiText(items_[static_cast<size_t>(mid)], text);
        if (c < 0) {
            lo = mid + 1;
        } else {
            // The search goes on to the left after a match, so lo ends at the first equal text.
            // When none is equal, lo is the insertion place: "c" in "a", "b", "d" gives 2.
            hi = mid - 1;
            if (c == 0) found = true;
        }
    }
    index = lo;
    return found;
}

int TStringList::IndexOf(const std::string& text) const {
    if (sorted_) {
        int index;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareAnsiText(items_[static_cast<size_t>(i)], text) == 0) return i;
    return -1;
}

std::string TStringList::Names(int index) const {
    const std::string& s = Strings(index);
    const auto eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& s = Strings(index);
    const auto eq = s.find('=');
    // Only the first "=" splits the line: "a=b=c" has the value "b=c".
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

int TStringList::IndexOfName(const std::string& name) const {
    // Scans linearly even when sorted, since the order is that of whole lines, not of names.
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<size_t>(i)];
        const auto eq = s.find('=');
        if (eq != std::string::npos && CompareAnsiText(std::string_view(s).substr(0, eq), name) == 0) return i;
    }
    return -1;
}

std::string TStringList::Values(const std::string& name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetText(const std::string& text) {
    items_.clear();
    // Without a NUL, find returns npos, the largest size_t, and min picks the text's size.
    const size_t end = std::min(text.find('\0'), text.size());
    size_t pos = 0;
    while (pos < end) {
        size_t stop = pos;
        while (stop < end && text[stop] != '\r' && text[stop] != '\n') ++stop;
        if (sorted_) Add(text.substr(pos, stop - pos));
        else items_.push_back(text.substr(pos, stop - pos));
        // Taking CR and then LF makes the pair one break: "a", CR LF, CR LF, "b" gives "a", "" and
        // "b". A break at the very end adds no empty line.
        if (stop < end && text[stop] == '\r') ++stop;
        if (stop < end && text[stop] == '\n') ++stop;
        pos = stop;
    }
}

void TStringList::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, TFileStream::fmOpenRead);
    std::string text;
    text.resize(static_cast<size_t>(stream.Size()));
    // Cuts the buffer to the count Read returns, so a short read leaves no padding.
    text.resize(static_cast<size_t>(stream.Read(text.data(), static_cast<int64_t>(text.size()))));
    SetText(text);
}

}  // namespace lumbrisa
