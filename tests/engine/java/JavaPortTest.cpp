/*
 * Exercises calls from C++ into a Java VM and callbacks from Java into C++, using small Java test
 * classes. JavaPort finds classes, creates objects and reaches methods and fields by name and JNI
 * signature, while JavaProxy creates Java objects that pass interface calls to a C++ receiver.
 * Along with the results, the tests watch for exceptions left pending, local references left
 * behind and receivers that outlive their proxies. Each test starts with REQUIRE_JVM, ahead of its
 * first Java call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/java/JavaPort.h"
#include "engine/java/JavaProxy.h"
#include "tests/support/TestJvm.h"

namespace {

using eng::JavaArgs;
using eng::JavaError;
using eng::JavaPort;
using eng::JavaValue;

// The dotted form of the class name; the callStatic below passes the same name with slashes, and
// both are accepted.
constexpr const char* kSample = "com.hushrun.test.Sample";

TEST(JavaPortTest, CallsMethodsAndReadsFieldsByNameAndSignature) {
    REQUIRE_JVM();
    // The emoji takes four bytes in UTF-8, but JNI's modified UTF-8 writes it as two surrogates of
    // three bytes each, so handing over the raw bytes would not carry it correctly.
    const std::string emoji = "caf\xC3\xA9 \xF0\x9F\x90\xB1";  // beyond the basic plane: not modified UTF-8
    eng::JavaObject s = JavaPort::newObject(kSample, "(ILjava/lang/String;)V", {int32_t(40), emoji});
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(eng::javaInt(JavaPort::call(s, "add", "(I)I", {int32_t(2)})), 42);
    // 1 << 40 does not fit in 32 bits, so a value cut to an int on the way in or out would fail
    // here.
    EXPECT_EQ(eng::javaLong(JavaPort::call(s, "twice", "(J)J", {int64_t(1) << 40})), int64_t(1) << 41);
    EXPECT_TRUE(eng::javaBool(JavaPort::call(s, "isLabel", "(Ljava/lang/String;)Z", {emoji})));
    EXPECT_EQ(eng::javaString(JavaPort::call(s, "greet", "(Ljava/lang/String;)Ljava/lang/String;", {"you"})),
              emoji + ", you");
    EXPECT_EQ(eng::javaString(JavaPort::callStatic("com/hushrun/test/Sample", "join",
                                                   "(Ljava/lang/String;IZD)Ljava/lang/String;",
                                                   {"a", int32_t(-3), true, 0.5})),
              "a|-3|true|0.5");
    EXPECT_EQ(JavaPort::staticInt(kSample, "ANSWER"), 42);
    EXPECT_EQ(eng::javaString(JavaPort::staticField(kSample, "NAME", "Ljava/lang/String;")), "sample");
}

TEST(JavaPortTest, AppClassesComeThroughTheActivitysLoader) {
    REQUIRE_JVM();
    // If the system lookup could find the class, the next check would pass without the activity's
    // loader being used at all.
    EXPECT_FALSE(TestJvm::SystemLookupFinds("com/hushrun/test/Sample")) << "the doubles must not be on the class path";
    EXPECT_TRUE(JavaPort::findClass(kSample).valid());
    EXPECT_TRUE(JavaPort::activity().valid());
}

// Every failure reaches the caller as JavaError, with no exception left
// pending and no local reference left in the caller's frame.
TEST(JavaPortTest, FailuresBecomeErrorsAndLeaveTheVmClean) {
    REQUIRE_JVM();
    eng::JavaObject s = JavaPort::newObject(kSample);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* says;
    } cases[] = {
        {"java exception", [&] { JavaPort::call(s, "boom", "(Ljava/lang/String;)V", {"no way"}); },
         "java.lang.IllegalStateException: no way"},
        {"unknown class", [] { JavaPort::newObject("com.hushrun.test.Missing"); }, "ClassNotFoundException"},
        {"unknown method", [&] { JavaPort::call(s, "add", "(J)I", {int64_t(1)}); }, "NoSuchMethodError"},
        {"unknown field", [] { JavaPort::staticInt(kSample, "NAME"); }, "NoSuchFieldError"},
        {"argument of the wrong kind", [&] { JavaPort::call(s, "add", "(I)I", {"two"}); }, "does not fit type I"},
        {"argument count", [&] { JavaPort::call(s, "add", "(I)I", {}); }, "0 arguments for 1"},
        {"null object", [] { JavaPort::call(eng::JavaObject{}, "add", "(I)I", {int32_t(1)}); }, "no object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays empty if the call throws no JavaError, and then the search for the expected text
        // fails.
        std::string message;
        // The catch sits inside the measured function, so the count is taken after the error has
        // unwound and its clean-up has run.
        const long left = TestJvm::LocalRefsLeftBy([&] {
            try {
                c.call();
            } catch (const JavaError& e) {
                message = e.what();
            }
        });
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_FALSE(TestJvm::ExceptionPending());
        EXPECT_EQ(left, 0);
    }
}

TEST(JavaPortTest, ManyCallsLeaveNoLocalReferences) {
    REQUIRE_JVM();
    EXPECT_EQ(TestJvm::LocalRefsLeftBy([] { JavaPort::findClass(kSample).reset(); }), 0);
    eng::JavaObject s = JavaPort::newObject(kSample, "(ILjava/lang/String;)V", {int32_t(1), "x"});
    const long left = TestJvm::LocalRefsLeftBy([&] {
        // JNI promises room for only 16 local references unless more are requested, so even one
        // leaked per round would matter long before round 2000.
        for (int i = 0; i < 2000; ++i) {
            JavaPort::call(s, "greet", "(Ljava/lang/String;)Ljava/lang/String;", {"y"});
            JavaPort::newObject(kSample).reset();
            JavaPort::staticField(kSample, "NAME", "Ljava/lang/String;");
        }
    });
    EXPECT_EQ(left, 0);
}

struct Heard {
    // The receiver may run on a Java thread, so it fills these fields under the lock.
    std::mutex m;
    std::vector<std::string> calls;
    std::thread::id thread;
};

eng::JavaObject ListenerInto(Heard& heard) {
    // heard is captured by reference, so it must outlive the last call through the proxy.
    return eng::JavaProxy::create("com.hushrun.test.Listener", [&heard](const eng::JavaCall& c) {
        std::lock_guard lock(heard.m);
        heard.thread = std::this_thread::get_id();
        std::string line = c.method;
        for (const JavaValue& v : c.args) {
            // The prefix records which kind arrived, so an int 7 gives "i:7" and a long gives "l:"
            // and its digits. Values of other kinds add nothing to the line.
            if (auto s = std::get_if<std::string>(&v))
                line += " s:" + *s;
            else if (auto b = std::get_if<bool>(&v))
                line += *b ? " b:true" : " b:false";
            else if (auto i = std::get_if<int32_t>(&v))
                line += " i:" + std::to_string(*i);
            else if (auto l = std::get_if<int64_t>(&v))
                line += " l:" + std::to_string(*l);
        }
        heard.calls.push_back(line);
    });
}

TEST(JavaPortTest, AProxyForwardsItsInterfaceFromAnyJavaThread) {
    REQUIRE_JVM();
    for (bool fromThread : {false, true}) {
        SCOPED_TRACE(fromThread ? "from a Java thread" : "on the calling thread");
        Heard heard;
        eng::JavaObject l = ListenerInto(heard);
        JavaPort::callStatic(kSample, "fire", "(Lcom/hushrun/test/Listener;Ljava/lang/String;ZZ)V",
                             {l, "hi", true, fromThread});
        // The list is compared as soon as fire returns, in both rounds, so fire has to wait for
        // the thread it starts. 1099511627776 is 2 to the power 40, which shows a long arriving
        // whole.
        EXPECT_EQ(heard.calls,
                  (std::vector<std::string>{"onThing s:hi b:true", "onNumbers i:7 l:1099511627776", "onNothing"}));
        EXPECT_EQ(heard.thread == std::this_thread::get_id(), !fromThread);
    }
}

TEST(JavaPortTest, AReceiverThatThrowsRaisesARuntimeExceptionInJava) {
    REQUIRE_JVM();
    eng::JavaObject l = eng::JavaProxy::create("com.hushrun.test.Listener",
                                               [](const eng::JavaCall&) { throw std::runtime_error("not now"); });
    // The C++ exception is caught before it reaches Java frames and raised there as a Java
    // exception; callThrows returns the message it sees.
    EXPECT_EQ(eng::javaString(
                  JavaPort::callStatic(kSample, "callThrows", "(Lcom/hushrun/test/Listener;)Ljava/lang/String;", {l})),
              "not now");
    // An unknown interface fails when the proxy is created, not at its first call.
    EXPECT_THROW(eng::JavaProxy::create("com.hushrun.test.NoSuchInterface", [](const eng::JavaCall&) {}), JavaError);
}

TEST(JavaPortTest, ReceiversAreReleasedWhenJavaLetsGoOfTheirProxies) {
    REQUIRE_JVM();
    // The count covers the whole process and may include proxies from earlier tests, so the checks
    // are relative to it.
    const int before = eng::JavaProxy::liveReceivers();
    // Each receiver captures a copy of this pointer, so its use count shows how many captures are
    // still alive.
    auto counted = std::make_shared<int>(0);
    for (int i = 0; i < 20; ++i) {
        eng::JavaObject l = eng::JavaProxy::create("com.hushrun.test.Listener", [counted](const eng::JavaCall&) {});
        // Java keeps the first proxy for itself, so that one stays reachable after l is gone.
        if (i == 0) JavaPort::callStatic(kSample, "hold", "(Lcom/hushrun/test/Listener;)V", {l});
    }
    // Each l has gone out of scope, yet its receiver remains: it lives as long as the Java proxy,
    // which nothing has collected so far.
    EXPECT_EQ(eng::JavaProxy::liveReceivers(), before + 20);
    JavaPort::callStatic(kSample, "collect", "()V");
    // The collection may also free proxies left by earlier tests, so the count can fall below the
    // starting value.
    EXPECT_LE(eng::JavaProxy::liveReceivers(), before);
    EXPECT_EQ(counted.use_count(), 1) << "the receivers' captures are gone too";
}

TEST(JavaPortTest, TheLocalReferenceProbeSeesALeak) {
    REQUIRE_JVM();
    EXPECT_EQ(TestJvm::LocalRefsLeftBy([] {}), 0);
    // The zero counts in the other tests mean something only if the probe can see a leak, so three
    // are made on purpose.
    EXPECT_EQ(TestJvm::LocalRefsLeftBy([] { TestJvm::LeakLocals(3); }), 3);
}

}  // namespace
