#pragma once
// The tests' own Java VM: Debian's OpenJDK, started once per test process with
// JNI_CreateJavaVM and bound to the engine's Java port. The Java test doubles
// and the game's Java half come from one jar built with the tests, loaded
// through a class loader of its own (as an app's classes are on a device),
// with a fake activity from that jar as the host activity.
#include <functional>
#include <string>

class TestJvm {
public:
    // Empty when the VM runs and the port is bound to it; else the one reason why not.
    static std::string Start();
    // Local references that `work` leaves behind in the calling frame (read off
    // the VM's handle block: consecutive locals sit in consecutive slots).
    static long LocalRefsLeftBy(const std::function<void()>& work);
    static bool ExceptionPending();
    // Makes n local references and keeps them (the probe's own check).
    static void LeakLocals(int n);
    // Whether a plain FindClass on this thread sees the class (app classes: no).
    static bool SystemLookupFinds(const char* slashedName);
};

// In a test body: stop with the reason when there is no VM.
#define REQUIRE_JVM()                              \
    do {                                           \
        const std::string why_ = TestJvm::Start(); \
        ASSERT_TRUE(why_.empty()) << why_;         \
    } while (0)
