#pragma once
// Dictionary helper: the stored value for a key, or the default.
// Works with any map-like container that has find() and mapped_type
// (std::map, std::unordered_map, …). The result is a copy, so a default given
// as a temporary is safe to keep.
#include <utility>

class DictionaryExtensions {
public:
    template <class Map, class Key>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const Key& key,
                                                  typename Map::mapped_type defaultValue = {}) {
        auto it = dict.find(key);
        if (it == dict.end()) return defaultValue;
        return it->second;
    }
};
