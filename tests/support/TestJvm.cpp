#include "tests/support/TestJvm.h"

#if GAME_TEST_HAS_JNI

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/java/JavaPort.h"
#include "tests/support/TestSupport.h"

namespace {

struct Vm {
    std::string problem;
    JavaVM* vm = nullptr;
    jobject activity = nullptr;  // global
};

std::vector<std::filesystem::path> LibJvmCandidates() {
    std::vector<std::filesystem::path> out;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        out.emplace_back(std::filesystem::path(home) / "lib/server/libjvm.so");
    out.emplace_back("/usr/lib/jvm/java-17-openjdk-amd64/lib/server/libjvm.so");
    out.emplace_back("/usr/lib/jvm/default-java/lib/server/libjvm.so");
    return out;
}

std::string Pending(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck()) return {};
    e->ExceptionDescribe();
    e->ExceptionClear();
    return std::string("the test VM could not be prepared: ") + what;
}

Vm Boot() {
    Vm v;
    void* lib = nullptr;
    for (const auto& p : LibJvmCandidates()) {
        if (std::filesystem::exists(p) && (lib = dlopen(p.c_str(), RTLD_NOW | RTLD_GLOBAL))) break;
    }
    if (!lib) {
        v.problem =
            "no Java VM: libjvm.so is neither under $JAVA_HOME nor under /usr/lib/jvm/java-17-openjdk-amd64 "
            "(scripts/deps.sh test installs openjdk-17-jdk-headless)";
        return v;
    }
    using Create = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<Create>(dlsym(lib, "JNI_CreateJavaVM"));
    std::vector<std::string> texts = {"-Xrs", "-Xcheck:jni", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
                                      "-Xshare:auto"};
    std::vector<JavaVMOption> options;
    for (auto& t : texts) options.push_back({t.data(), nullptr});
    JavaVMInitArgs args{JNI_VERSION_1_8, jint(options.size()), options.data(), JNI_FALSE};
    JNIEnv* e = nullptr;
    testing_support::skipLeakCheckAtExit();
    if (!create || create(&v.vm, reinterpret_cast<void**>(&e), &args) != JNI_OK) {
        v.problem = "no Java VM: JNI_CreateJavaVM failed";
        return v;
    }
    if (!std::filesystem::exists(GAME_TEST_JAR)) {
        v.problem = std::string("the Java test doubles were not built: ") + GAME_TEST_JAR;
        return v;
    }
    // new URLClassLoader(new URL[]{ new File(jar).toURI().toURL() }).loadClass(FakeActivity).newInstance()
    jclass fileC = e->FindClass("java/io/File");
    jobject file =
        e->NewObject(fileC, e->GetMethodID(fileC, "<init>", "(Ljava/lang/String;)V"), e->NewStringUTF(GAME_TEST_JAR));
    if (auto p = Pending(e, "the jar's file"); !p.empty()) return v.problem = p, v;
    jobject uri = e->CallObjectMethod(file, e->GetMethodID(fileC, "toURI", "()Ljava/net/URI;"));
    if (auto p = Pending(e, "the jar's URI"); !p.empty()) return v.problem = p, v;
    jclass uriC = e->FindClass("java/net/URI");
    jobject url = e->CallObjectMethod(uri, e->GetMethodID(uriC, "toURL", "()Ljava/net/URL;"));
    if (auto p = Pending(e, "the jar's URL"); !p.empty()) return v.problem = p, v;
    jclass urlC = e->FindClass("java/net/URL");
    jobjectArray urls = e->NewObjectArray(1, urlC, url);
    jclass loaderC = e->FindClass("java/net/URLClassLoader");
    jobject loader = e->NewObject(loaderC, e->GetMethodID(loaderC, "<init>", "([Ljava/net/URL;)V"), urls);
    if (auto p = Pending(e, "the jar's class loader"); !p.empty()) return v.problem = p, v;
    jmethodID loadClass = e->GetMethodID(loaderC, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    auto actC =
        static_cast<jclass>(e->CallObjectMethod(loader, loadClass, e->NewStringUTF("com.hushrun.test.FakeActivity")));
    if (auto p = Pending(e, "the fake activity's class"); !p.empty()) return v.problem = p, v;
    jobject act = e->NewObject(actC, e->GetMethodID(actC, "<init>", "()V"));
    if (auto p = Pending(e, "the fake activity"); !p.empty()) return v.problem = p, v;
    v.activity = e->NewGlobalRef(act);
    return v;
}

Vm& TheVm() {
    static Vm v = Boot();
    return v;
}

JNIEnv* Env() {
    JNIEnv* e = nullptr;
    TheVm().vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (!e) TheVm().vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
    return e;
}

}  // namespace

std::string TestJvm::Start() {
    Vm& v = TheVm();
    if (!v.problem.empty()) return v.problem;
    if (!eng::JavaPort::hasActivity()) eng::JavaPort::install(v.vm, v.activity);
    return {};
}

long TestJvm::LocalRefsLeftBy(const std::function<void()>& work) {
    JNIEnv* e = Env();
    e->PushLocalFrame(64);
    jobject before = e->NewLocalRef(TheVm().activity);
    try {
        work();
    } catch (...) {
        e->PopLocalFrame(nullptr);
        throw;
    }
    jobject after = e->NewLocalRef(TheVm().activity);
    const long slots = long((reinterpret_cast<char*>(after) - reinterpret_cast<char*>(before)) / long(sizeof(void*)));
    e->PopLocalFrame(nullptr);
    return slots - 1;
}

bool TestJvm::ExceptionPending() { return Env()->ExceptionCheck() == JNI_TRUE; }

void TestJvm::LeakLocals(int n) {
    for (int i = 0; i < n; ++i) Env()->NewLocalRef(TheVm().activity);
}

bool TestJvm::SystemLookupFinds(const char* slashedName) {
    JNIEnv* e = Env();
    jclass c = e->FindClass(slashedName);
    if (e->ExceptionCheck()) e->ExceptionClear();
    if (c) e->DeleteLocalRef(c);
    return c != nullptr;
}

#else

std::string TestJvm::Start() {
    return "no Java VM: this build found no JDK (scripts/deps.sh test installs openjdk-17-jdk-headless)";
}
long TestJvm::LocalRefsLeftBy(const std::function<void()>& work) {
    work();
    return 0;
}
bool TestJvm::ExceptionPending() { return false; }
void TestJvm::LeakLocals(int) {}
bool TestJvm::SystemLookupFinds(const char*) { return false; }

#endif
