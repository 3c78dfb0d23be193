#pragma once
// The enabled components of one kind, for the render system to walk each
// frame without searching the scenes. A member adds itself in onEnable and
// removes itself in onDisable (and in its destructor, in case). Removal swaps
// with the last entry, so order carries no meaning.
#include <vector>

namespace eng {

template <class T>
class LiveList {
public:
    // `slot` belongs to the member: its index here, or -1.
    void add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void remove(int& slot) {
        if (slot < 0 || slot >= static_cast<int>(items_.size())) return;
        size_t last = items_.size() - 1;
        items_[slot] = items_[last];
        slots_[slot] = slots_[last];
        *slots_[slot] = slot;
        items_.pop_back();
        slots_.pop_back();
        slot = -1;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<int*> slots_;
};

}  // namespace eng
