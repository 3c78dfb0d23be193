#pragma once
// A data-contract pair of ints. The stored record has no member of this type;
// its name is part of the stored form's text substitution.
#include <cstdint>
#include <utility>

struct KvInt {
    int32_t Key = 0;
    int32_t Value = 0;

    KvInt() = default;
    explicit KvInt(const std::pair<int32_t, int32_t>& kv) : Key(kv.first), Value(kv.second) {}
};
