#pragma once
// In-memory values by tag for the life of the process: arguments and
// callbacks handed from a caller to a dialog loaded as its own scene. Never
// written to disk.
//
// A dialog hands over one struct of its own under that struct's `CacheTag`
// (SaveArgs / FindArgs). A value read as another type than it was stored as
// is a fault of the code, not of the player: it is logged as an error and the
// reader gets nothing, so the dialog takes its "nothing to show" path instead
// of running with made-up callbacks.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

class LocalCacheMgr {
public:
    template <class T>
    static void Save(std::string_view tag, T value) {
        entries()[std::string(tag)] = std::any(std::move(value));
    }
    static void Save(std::string_view tag, const char* value) { Save(tag, std::string(value)); }

    // The value, or nothing when the tag is missing or (logged) holds another type.
    template <class T>
    static std::optional<T> Find(std::string_view tag) {
        const std::any* slot = find(tag);
        if (!slot) return std::nullopt;
        if (const T* v = std::any_cast<T>(slot)) return *v;
        ReportTypeMismatch(tag, slot->type(), typeid(T));
        return std::nullopt;
    }

    // The value, or `defaultValue` when the tag is missing. Another type is
    // logged and reads as the type's empty value, not as the default.
    template <class T>
    static T Load(std::string_view tag, T defaultValue = T{}) {
        if (!Exists(tag)) return defaultValue;
        std::optional<T> v = Find<T>(tag);
        return v ? std::move(*v) : T{};
    }

    // One dialog's arguments and callbacks, under the struct's own tag.
    template <class Args>
    static void SaveArgs(Args args) {
        Save(Args::CacheTag, std::move(args));
    }
    template <class Args>
    static std::optional<Args> FindArgs() {
        return Find<Args>(Args::CacheTag);
    }

    static bool Exists(std::string_view tag);
    static bool Remove(std::string_view tag);
    static void Clear();

private:
    static std::map<std::string, std::any, std::less<>>& entries();
    static const std::any* find(std::string_view tag);
    static void ReportTypeMismatch(std::string_view tag, const std::type_info& stored, const std::type_info& wanted);
};
