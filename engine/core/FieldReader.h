#pragma once
// What a component sees of its entry in a scene or template file. Each
// component's read() pulls its own fields; whatever it does not read is
// reported as an unknown field, and a value of the wrong kind as an error, both
// naming the file and the place. An error stops the scene or template from
// being created.
//
// Values:  numbers, bools, strings; [x, y] / [x, y, z] vectors; colours as
//          "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1; arrays of those.
// Refs:    "Path/To/Object" inside the same file (a template's root is ""),
//          resolved after the whole file is built; to a component: the first
//          component of that type on the object.
// Assets:  a resource path, loaded through Resources::load<T>; a missing one
//          is an error, except where a component reads it as optional.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

namespace eng {

class SceneObject;
class LoadContext;

class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, LoadContext& ctx, SceneObject& obj, std::string where);

    bool has(std::string_view key) const;
    bool read(std::string_view key, bool& out);
    bool read(std::string_view key, int& out);
    bool read(std::string_view key, float& out);
    bool read(std::string_view key, double& out);
    bool read(std::string_view key, std::string& out);
    bool read(std::string_view key, Vec2& out);
    bool read(std::string_view key, Vec3& out);
    bool read(std::string_view key, Color& out);
    template <class T>
    bool read(std::string_view key, std::vector<T>& out) {
        const nlohmann::json* v = take(key);
        if (!v) return false;
        if (!v->is_array()) return typeError(key, "an array");
        std::vector<T> tmp;
        for (size_t i = 0; i < v->size(); ++i) {
            T item{};
            if (!convert((*v)[i], item, std::string(key) + "[" + std::to_string(i) + "]")) return false;
            tmp.push_back(std::move(item));
        }
        out = std::move(tmp);
        return true;
    }
    // Enumerations stored as their integer value.
    template <class E>
    bool readEnum(std::string_view key, E& out) {
        int v = static_cast<int>(out);
        if (!read(key, v)) return false;
        out = static_cast<E>(v);
        return true;
    }
    // Raw JSON, for components with structured fields of their own.
    bool readJson(std::string_view key, nlohmann::json& out);

    template <class T>
    bool readRef(std::string_view key, Ref<T>& out) {
        const nlohmann::json* v = take(key);
        if (!v) return false;
        if (v->is_null()) {
            out.reset();
            return true;
        }
        if (!v->is_string()) return typeError(key, "an object path");
        addRefFixup(std::string(key), v->get<std::string>(), [&out](SceneObject* o) { return bindRef(o, out); });
        return true;
    }
    template <class T>
    bool readRefs(std::string_view key, std::vector<Ref<T>>& out) {
        const nlohmann::json* v = take(key);
        if (!v) return false;
        if (!v->is_array()) return typeError(key, "an array of object paths");
        out.assign(v->size(), Ref<T>());
        for (size_t i = 0; i < v->size(); ++i) {
            if ((*v)[i].is_null()) continue;
            if (!(*v)[i].is_string()) return typeError(key, "an array of object paths");
            Ref<T>* slot = &out[i];
            addRefFixup(std::string(key) + "[" + std::to_string(i) + "]", (*v)[i].get<std::string>(),
                        [slot](SceneObject* o) { return bindRef(o, *slot); });
        }
        return true;
    }
    template <class T>
    bool readAsset(std::string_view key, std::shared_ptr<T>& out) {
        const nlohmann::json* v = take(key);
        if (!v) return false;
        if (v->is_null()) {
            out.reset();
            return true;
        }
        if (!v->is_string()) return typeError(key, "a resource path");
        auto asset = Resources::load<T>(v->get<std::string>());
        if (!asset) {
            error("field '" + std::string(key) + "': missing resource '" + v->get<std::string>() + "'");
            return false;
        }
        out = std::move(asset);
        return true;
    }
    // As readAsset, for content the game can do without (a sound): one that
    // cannot be loaded leaves `out` empty and the file is still created. The
    // resource's loader reports what was wrong with it. `unavailable` (when
    // given) tells whether a named resource could not be loaded.
    template <class T>
    bool readOptionalAsset(std::string_view key, std::shared_ptr<T>& out, bool* unavailable = nullptr) {
        const nlohmann::json* v = take(key);
        if (unavailable) *unavailable = false;
        if (!v) return false;
        if (v->is_null()) {
            out.reset();
            return true;
        }
        if (!v->is_string()) return typeError(key, "a resource path");
        out = Resources::load<T>(v->get<std::string>());
        if (unavailable) *unavailable = !out;
        return true;
    }
    template <class T>
    bool readAssets(std::string_view key, std::vector<std::shared_ptr<T>>& out) {
        const nlohmann::json* v = take(key);
        if (!v) return false;
        if (!v->is_array()) return typeError(key, "an array of resource paths");
        std::vector<std::shared_ptr<T>> tmp;
        for (auto& e : *v) {
            if (!e.is_string()) return typeError(key, "an array of resource paths");
            auto asset = Resources::load<T>(e.get<std::string>());
            if (!asset) {
                error("field '" + std::string(key) + "': missing resource '" + e.get<std::string>() + "'");
                return false;
            }
            tmp.push_back(std::move(asset));
        }
        out = std::move(tmp);
        return true;
    }

    void error(const std::string& msg);
    SceneObject& object() const { return obj_; }
    // Keys present but never read.
    std::vector<std::string> unread() const;
    void markRead(std::string_view key) { read_.insert(std::string(key)); }

private:
    const nlohmann::json* take(std::string_view key);
    bool typeError(std::string_view key, const char* expected);
    bool typeErrorAt(const nlohmann::json& v, const std::string& key, const char* expected);
    bool convert(const nlohmann::json& v, bool& out, const std::string& key);
    bool convert(const nlohmann::json& v, int& out, const std::string& key);
    bool convert(const nlohmann::json& v, float& out, const std::string& key);
    bool convert(const nlohmann::json& v, double& out, const std::string& key);
    bool convert(const nlohmann::json& v, std::string& out, const std::string& key);
    bool convert(const nlohmann::json& v, Vec2& out, const std::string& key);
    bool convert(const nlohmann::json& v, Vec3& out, const std::string& key);
    bool convert(const nlohmann::json& v, Color& out, const std::string& key);
    void addRefFixup(std::string key, std::string path, std::function<bool(SceneObject*)> bind);

    template <class T>
    static bool bindRef(SceneObject* o, Ref<T>& out);

    const nlohmann::json& fields_;
    LoadContext& ctx_;
    SceneObject& obj_;
    std::string where_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace eng

#include "engine/core/SceneObject.h"

namespace eng {
template <class T>
bool FieldReader::bindRef(SceneObject* o, Ref<T>& out) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        out = o->ref();
        return true;
    } else {
        // T may be an interface a component implements: the Ref lives as long as that component.
        for (const auto& c : o->components()) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) {
                out = Ref<T>(t, c->lifeToken());
                return true;
            }
        }
        return false;
    }
}
}  // namespace eng
