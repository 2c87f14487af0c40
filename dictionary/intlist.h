// TIntegerList: the ordered list of keys that passes from a word lookup to the key lookups.
// It owns its items, one boxed TDynInt per key, in the order they were appended.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace lumbrisa {

struct TDynInt {
    int32_t Value = 0;
};

class TIntegerList {
public:
    TIntegerList() = default;
    ~TIntegerList() { Clear(); }
    TIntegerList(const TIntegerList&) = delete;
    TIntegerList& operator=(const TIntegerList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    void AddInteger(int32_t value);
    int32_t GetInteger(int index) const;  // EListError "List index out of bounds (%d)"
    void Clear();                         // frees every item in index order

private:
    std::vector<std::unique_ptr<TDynInt>> items_;
};

}  // namespace lumbrisa
