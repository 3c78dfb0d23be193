#pragma once
// A small door to Java over JNI: create objects by class name, call instance
// and static methods by name and signature, read static fields, release every
// handle. Any Java exception a call raises is cleared and thrown here as
// JavaError, so no exception is ever left pending in the VM.
//
// Classes are looked up through the host activity's class loader: on Android a
// thread attached from native code only sees the system classes through a
// plain lookup. Every call works in a local frame of its own and leaves the
// caller's local references as they were. Any thread may call; it is attached
// to the VM on first use and detached when it ends.
//
// On Android the port binds itself to SDL's VM and activity on first use; a
// desktop host (the tests) installs a VM and a stand-in activity.
#include <string_view>

#include "engine/java/JavaValue.h"

namespace eng {

class JavaPort {
public:
    // Whether a VM is bound (on Android: binds it now).
    static bool available();
    // Whether the host activity is known (device services need it).
    static bool hasActivity();
    // A desktop host binds a VM (a JavaVM*) and, optionally, the activity (a
    // jobject; a global reference is taken). Class lookups then go through the
    // activity's class loader, or the system loader without one.
    static void install(void* javaVm, void* activity);
    // Forgets the VM and every cached class (the VM itself stays).
    static void uninstall();

    static JavaObject activity();

    // `className` in either form: "a.b.C$D" or "a/b/C$D".
    static JavaObject newObject(std::string_view className, std::string_view signature = "()V",
                                const JavaArgs& args = {});
    static JavaValue call(const JavaObject& target, std::string_view method, std::string_view signature,
                          const JavaArgs& args = {});
    static JavaValue callStatic(std::string_view className, std::string_view method, std::string_view signature,
                                const JavaArgs& args = {});
    // `type` is the field's type signature ("I", "Ljava/lang/String;").
    static JavaValue staticField(std::string_view className, std::string_view field, std::string_view type);
    static int32_t staticInt(std::string_view className, std::string_view field) {
        return javaInt(staticField(className, field, "I"));
    }
    // The class object (cached as a global reference).
    static JavaObject findClass(std::string_view className);
};

}  // namespace eng
