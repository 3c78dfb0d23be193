#pragma once
// Values that cross the Java boundary, free of JNI types so that game code can
// use the port without the JDK's headers. A JavaObject shares one global
// reference among its copies; the last copy releases it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// A Java call failed: the Java exception (class and message) or a lookup that
// found nothing. The port has cleared the exception before this is thrown.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JavaObject {
public:
    JavaObject() = default;
    bool valid() const { return ref_ != nullptr; }
    explicit operator bool() const { return valid(); }
    // Lets go of this copy's share now.
    void reset() { ref_.reset(); }
    // The global reference (a jobject); for the port only.
    void* raw() const { return ref_ ? ref_->handle : nullptr; }

    // Takes over a global reference made by the port.
    static JavaObject adoptGlobal(void* globalRef);

private:
    struct Global {
        void* handle;
        ~Global();
    };
    std::shared_ptr<Global> ref_;
};

// What a Java method returns or a proxy receives. Strings arrive as UTF-8;
// boxed Boolean, Integer and Long arrive as their values; null as monostate.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, JavaObject>;

// An argument, fitted to the signature's parameter type by the port. int
// serves I, S, B and C; int64_t serves J; double F and D; a string and a
// JavaObject serve object parameters; nullptr passes null.
using JavaArg = std::variant<std::nullptr_t, bool, int32_t, int64_t, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaArg>;

// Readers of a JavaValue that throw JavaError when the kind does not fit.
bool javaBool(const JavaValue& v);
int32_t javaInt(const JavaValue& v);
int64_t javaLong(const JavaValue& v);
std::string javaString(const JavaValue& v);
JavaObject javaObject(const JavaValue& v);

}  // namespace eng
