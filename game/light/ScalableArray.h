#pragma once
// A growable array that is reused from update to update: Clear() keeps the
// storage and growth doubles the backing array, so a steady workload stops
// allocating after its first few updates. Access by index is checked against
// the capacity only (in debug builds), never against length().
#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace Light2D {

template <class T>
class ScalableArray {
public:
    explicit ScalableArray(int defaultCapacity = 0) : array_(static_cast<size_t>(std::max(defaultCapacity, 0))) {}

    T& operator[](int i) {
        assert(i >= 0 && i < capacity());
        return array_[static_cast<size_t>(i)];
    }
    const T& operator[](int i) const {
        assert(i >= 0 && i < capacity());
        return array_[static_cast<size_t>(i)];
    }

    // Size of the backing array.
    int capacity() const { return static_cast<int>(array_.size()); }
    int length() const { return length_; }
    // The backing array; its size is the capacity.
    const std::vector<T>& array() const { return array_; }
    T* data() { return array_.data(); }
    const T* data() const { return array_.data(); }
    T* begin() { return array_.data(); }
    T* end() { return array_.data() + length_; }
    const T* begin() const { return array_.data(); }
    const T* end() const { return array_.data() + length_; }

    // Elements stay in the array.
    void Clear() { length_ = 0; }
    // Kept within 0..capacity.
    void SetLength(int n) { length_ = std::clamp(n, 0, capacity()); }

    // A new backing array of `newCapacity` replaces the old one, keeping the
    // first elements when asked. length() only shrinks to fit a smaller array.
    void Rescale(int newCapacity, bool copyOriginals) {
        std::vector<T> fresh(static_cast<size_t>(std::max(newCapacity, 0)));
        if (copyOriginals) {
            int keep = std::min(length_, static_cast<int>(fresh.size()));
            for (int i = 0; i < keep; ++i) fresh[static_cast<size_t>(i)] = std::move(array_[static_cast<size_t>(i)]);
        }
        array_ = std::move(fresh);
        length_ = std::min(length_, capacity());
    }

    void Add(const T& item) {
        // An empty array has nothing to double.
        if (length_ >= capacity()) Rescale(std::max(2 * capacity(), 1), true);
        array_[static_cast<size_t>(length_++)] = item;
    }

    // Stores at `index`, growing the array when needed; length() grows to
    // cover it. A negative index is ignored.
    void Insert(const T& item, int index) {
        if (index < 0) return;
        if (index >= capacity()) Rescale(std::max(2 * index, index + 1), true);
        array_[static_cast<size_t>(index)] = item;
        if (index >= length_) length_ = index + 1;
    }

private:
    std::vector<T> array_;
    int length_ = 0;
};

}  // namespace Light2D
