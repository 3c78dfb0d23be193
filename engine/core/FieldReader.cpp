/*
 * Looks up a component's fields in its JSON entry, converts them to engine types and reports
 * mismatches to the load context with their place. Every lookup that finds a key marks it as read,
 * which is how unread() can later list the leftovers. Object references are not resolved here but
 * queued as fixups.
 */
#include "engine/core/FieldReader.h"

#include <cmath>

#include "engine/core/Template.h"

namespace eng {

namespace {
const char* kindOf(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a bool";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// The JSON, the context and the object are held by reference and must outlive the reader.
FieldReader::FieldReader(const nlohmann::json& fields, LoadContext& ctx, SceneObject& obj, std::string where)
    : fields_(fields), ctx_(ctx), obj_(obj), where_(std::move(where)) {}

bool FieldReader::has(std::string_view key) const { return fields_.is_object() && fields_.contains(key); }

const nlohmann::json* FieldReader::take(std::string_view key) {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    if (it == fields_.end()) return nullptr;
    // Marked before any conversion, so a field with a wrong value is reported once as a type error
    // and not again as unknown.
    read_.insert(std::string(key));
    return &*it;
}

void FieldReader::error(const std::string& msg) { ctx_.error(where_, msg); }

// Always false, so that a caller can report and fail in one return statement.
bool FieldReader::typeError(std::string_view key, const char* expected) {
    auto it = fields_.find(key);
    error("field '" + std::string(key) + "': expected " + expected + ", got " +
          (it != fields_.end() ? kindOf(*it) : "nothing"));
    return false;
}

std::vector<std::string> FieldReader::unread() const {
    std::vector<std::string> out;
    if (!fields_.is_object()) return out;
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (!read_.count(it.key())) out.push_back(it.key());
    }
    return out;
}

// Each overload returns false both for an absent key and for a bad value; only the bad value is
// reported. In either case `out` keeps what it held, so a component's defaults survive, because
// convert() writes only after its checks have passed.
#define ENGINE_FIELD_READ(T)                               \
    bool FieldReader::read(std::string_view key, T& out) { \
        const nlohmann::json* v = take(key);               \
        if (!v) return false;                              \
        return convert(*v, out, std::string(key));         \
    }
ENGINE_FIELD_READ(bool)
ENGINE_FIELD_READ(int)
ENGINE_FIELD_READ(float)
ENGINE_FIELD_READ(double)
ENGINE_FIELD_READ(std::string)
ENGINE_FIELD_READ(Vec2)
ENGINE_FIELD_READ(Vec3)
ENGINE_FIELD_READ(Color)
#undef ENGINE_FIELD_READ

bool FieldReader::readJson(std::string_view key, nlohmann::json& out) {
    const nlohmann::json* v = take(key);
    if (!v) return false;
    out = *v;
    return true;
}

bool FieldReader::convert(const nlohmann::json& v, bool& out, const std::string& key) {
    if (!v.is_boolean()) return typeErrorAt(v, key, "a bool");
    out = v.get<bool>();
    return true;
}

bool FieldReader::convert(const nlohmann::json& v, int& out, const std::string& key) {
    if (v.is_number_integer()) {
        auto x = v.get<long long>();
        if (x < INT32_MIN || x > INT32_MAX) return typeErrorAt(v, key, "a 32-bit integer");
        out = static_cast<int>(x);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A float without a fraction counts as an integer: 3.0 is read as 3, while 3.5 is an
        // error. The range is tested before the cast, since casting a double that does not fit an
        // int is undefined.
        if (std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX) {
            out = static_cast<int>(d);
            return true;
        }
    }
    return typeErrorAt(v, key, "an integer");
}

bool FieldReader::convert(const nlohmann::json& v, float& out, const std::string& key) {
    if (!v.is_number()) return typeErrorAt(v, key, "a number");
    out = v.get<float>();
    return true;
}

bool FieldReader::convert(const nlohmann::json& v, double& out, const std::string& key) {
    if (!v.is_number()) return typeErrorAt(v, key, "a number");
    out = v.get<double>();
    return true;
}

bool FieldReader::convert(const nlohmann::json& v, std::string& out, const std::string& key) {
    if (!v.is_string()) return typeErrorAt(v, key, "a string");
    out = v.get<std::string>();
    return true;
}

bool FieldReader::convert(const nlohmann::json& v, Vec2& out, const std::string& key) {
    // A third element is accepted and ignored, so a position written as [x, y, z] can also fill a
    // Vec2.
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number())
        return typeErrorAt(v, key, "[x, y]");
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool FieldReader::convert(const nlohmann::json& v, Vec3& out, const std::string& key) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return typeErrorAt(v, key, "[x, y, z]");
    for (auto& e : v) {
        if (!e.is_number()) return typeErrorAt(v, key, "[x, y, z]");
    }
    // Two elements are enough: [4, 5] becomes (4, 5, 0).
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
    return true;
}

bool FieldReader::convert(const nlohmann::json& v, Color& out, const std::string& key) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255, so the short form without it comes out opaque.
            int bytes[4] = {255, 255, 255, 255};
            bool ok = true;
            // Takes two digits per step after the '#'. For "#ff8000", i = 0, 2 and 4 give 255, 128
            // and 0, and i = 6 ends the loop because 7 is not below the size of 7; the
            // nine-character form runs once more for alpha.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    bytes[i / 2] = hi * 16 + lo;
            }
            // A bad digit falls through to the common error at the end, as do strings of another
            // length and arrays holding something other than numbers.
            if (ok) {
                out = Color::rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
                return true;
            }
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        bool ok = true;
        for (auto& e : v) ok = ok && e.is_number();
        if (ok) {
            // Array components are taken as they are, without clamping to 0..1; a missing alpha is
            // 1.
            out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
            return true;
        }
    }
    return typeErrorAt(v, key, "a colour (\"#rrggbb[aa]\" or [r, g, b, a])");
}

// Describes the given value itself instead of looking the key up, because keys such as "points[2]"
// name an array element and are not in the entry.
bool FieldReader::typeErrorAt(const nlohmann::json& v, const std::string& key, const char* expected) {
    error("field '" + key + "': expected " + expected + ", got " + kindOf(v));
    return false;
}

// The place is put into the fixup's label now, so a path that fails to resolve later can still be
// traced to its field. The bind functions made by readRef() and readRefs() point into the caller's
// variables, so those must stay where they are until the fixups have run; a vector of Refs must
// not be resized in between.
void FieldReader::addRefFixup(std::string key, std::string path, std::function<bool(SceneObject*)> bind) {
    ctx_.addFixup({where_ + ": field '" + key + "'", std::move(path), std::move(bind)});
}

}  // namespace eng
