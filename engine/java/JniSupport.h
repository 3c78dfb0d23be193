#pragma once
// The port's own JNI helpers (with the JDK's or the NDK's jni.h). Not for use
// outside engine/java.
#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace eng::jni {

// This thread's environment, attaching the thread on first use; throws
// JavaError when no VM is bound.
JNIEnv* env();

// Pushes a local frame for the scope; everything local made inside is gone
// when it ends.
class LocalFrame {
public:
    LocalFrame(JNIEnv* e, jint capacity = 16);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

// Clears a pending exception and throws it as JavaError, prefixed by `what`.
void check(JNIEnv* e, std::string_view what);

jstring newString(JNIEnv* e, std::string_view utf8);
std::string toUtf8(JNIEnv* e, jstring s);

// A class through the activity's loader (cached global reference).
jclass classRef(JNIEnv* e, std::string_view className);

// The parameter types of a method signature and its return type ("V", "I", "Lx;").
struct Signature {
    std::vector<std::string> params;
    std::string result;
};
Signature parse(std::string_view signature);

// Fits args to the parameters; strings become locals of the current frame.
std::vector<jvalue> fit(JNIEnv* e, const Signature& sig, const JavaArgs& args, std::string_view what);

// A returned or boxed object as a JavaValue (strings, boxes, other objects).
JavaValue fromObject(JNIEnv* e, jobject o);

}  // namespace eng::jni
