/*
 * Unpacks a JavaValue by asking the variant for one exact kind and throwing JavaError otherwise,
 * with two allowances: javaLong widens an int, and javaObject turns null into an empty object.
 */
#include "engine/java/JavaValue.h"

namespace eng {

namespace {
// The result refers into v and is valid only as long as v.
template <class T>
const T& needKind(const JavaValue& v, const char* kind) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw JavaError(std::string("Java value is not ") + kind);
}
}  // namespace

bool javaBool(const JavaValue& v) { return needKind<bool>(v, "a boolean"); }
int32_t javaInt(const JavaValue& v) { return needKind<int32_t>(v, "an int"); }
int64_t javaLong(const JavaValue& v) {
    if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
    return needKind<int64_t>(v, "a long");
}
std::string javaString(const JavaValue& v) { return needKind<std::string>(v, "a string"); }
JavaObject javaObject(const JavaValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return {};
    return needKind<JavaObject>(v, "an object");
}

}  // namespace eng
