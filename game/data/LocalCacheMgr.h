#pragma once
// In-memory values by tag for the life of the process: arguments and
// callbacks handed from a caller to a dialog loaded as its own scene. Never
// written to disk.
#include <any>
#include <map>
#include <string>
#include <string_view>

class LocalCacheMgr {
public:
    template <class T>
    static void Save(std::string_view tag, T value) {
        entries()[std::string(tag)] = std::any(std::move(value));
    }
    static void Save(std::string_view tag, const char* value) { Save(tag, std::string(value)); }

    // The value, or `defaultValue` when the tag is missing or holds another type.
    template <class T>
    static T Load(std::string_view tag, T defaultValue = T{}) {
        auto& e = entries();
        auto it = e.find(tag);
        if (it == e.end()) return defaultValue;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        return defaultValue;
    }

    static bool Exists(std::string_view tag);
    static bool Remove(std::string_view tag);
    static void Clear();

private:
    static std::map<std::string, std::any, std::less<>>& entries();
};
