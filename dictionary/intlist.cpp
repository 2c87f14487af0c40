#include "intlist.h"

#include "exceptions.h"

namespace lumbrisa {

void TIntegerList::AddInteger(int32_t value) {
    auto item = std::make_unique<TDynInt>();
    item->Value = value;
    items_.push_back(std::move(item));
}

int32_t TIntegerList::GetInteger(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return items_[static_cast<size_t>(index)]->Value;
}

void TIntegerList::Clear() {
    // Items go first, in index order, then the storage itself, as the list's own clear does.
    for (auto& item : items_) item.reset();
    std::vector<std::unique_ptr<TDynInt>>().swap(items_);
}

}  // namespace lumbrisa
