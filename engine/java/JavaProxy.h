#pragma once
// A Java object that implements a Java interface and forwards every call of
// it to C++. The Java half is the app's NativeProxy class (an invocation
// handler whose calls come back through a native method); it must be visible
// to the activity's class loader.
//
// The receiver runs on whatever Java thread the caller used: hand the work to
// the frame loop before touching game state. It gets the method's name and
// its arguments (boxed values unboxed); the interface's methods must return
// nothing. A C++ exception from the receiver becomes a Java RuntimeException
// in the caller. The receiver lives until the Java side lets go of the proxy.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace eng {

struct JavaCall {
    std::string method;
    std::vector<JavaValue> args;
};

class JavaProxy {
public:
    using Receiver = std::function<void(const JavaCall&)>;

    static constexpr const char* kHandlerClass = "com.hushrun.bridge.NativeProxy";

    static JavaObject create(std::string_view interfaceName, Receiver receiver);
    // Receivers still held by Java objects (the collector releases them).
    static int liveReceivers();
};

}  // namespace eng
