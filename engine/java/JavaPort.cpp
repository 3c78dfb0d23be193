/*
 * Lets C++ create Java objects, call methods and read static fields by name and signature through
 * JNI, with Java exceptions rethrown as JavaError. A method call takes the thread's JNIEnv from
 * env(), opens a LocalFrame, looks up the method, and has parse() and fit() turn the arguments
 * into jvalues before invokeMethod() runs it. Results leave as C++ values or global references,
 * because the frame's local references end with the call. The bound VM, the activity, its class
 * loader and the class cache are shared in one PortState. A VM is bound by install() or, on
 * Android, on first use. Builds without JNI get stubs.
 */
#include "engine/java/JavaPort.h"

#if ENGINE_HAS_JNI

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/java/JniSupport.h"

#if defined(__ANDROID__)
#include <SDL_system.h>
#endif

namespace eng {

namespace {

// The mutex guards everything here except vm, which is atomic so that env() can read it without
// locking. Call env() before taking the mutex: on Android it may bind the host through install(),
// which locks this same non-recursive mutex.
struct PortState {
    std::mutex mutex;
    std::atomic<JavaVM*> vm{nullptr};
    jobject activity = nullptr;  // global
    jobject loader = nullptr;    // global; nullptr: the system lookup
    jmethodID loadClass = nullptr;
    std::unordered_map<std::string, jclass> classes;  // globals, by dotted name
};

PortState& portState() {
    static PortState* s = new PortState;  // outlives every static JavaObject
    return *s;
}

// Detaches a thread the port attached, when the thread ends.
struct Detacher {
    JavaVM* vm = nullptr;
    ~Detacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread. Its vm stays null unless env() attached the thread, so threads that Java itself
// started, or that someone else attached, are not detached here.
thread_local Detacher tDetacher;

// Class names may come with slashes or dots. The dotted form is the cache key and what
// ClassLoader.loadClass takes, so "java/lang/String" and "java.lang.String" share one entry.
std::string dottedName(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = c == '/' ? '.' : c;
    return s;
}

// The reverse, for JNI's FindClass, which wants "java/lang/String".
std::string slashedName(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = c == '.' ? '/' : c;
    return s;
}

// Picks the JNI call by the first letter of the result type and by whether there is a target; a
// null target means a static method of cls. Narrow results widen: byte, char and short to int32_t,
// float to double. So a byte of -1 stays -1, while a char of 0xFFFF becomes 65535. The caller must
// hold a LocalFrame, since an object result is first a local reference.
JavaValue invokeMethod(JNIEnv* e, jobject target, jclass cls, jmethodID m, const std::string& result,
                       const std::vector<jvalue>& vals, const std::string& what) {
    const jvalue* a = vals.empty() ? nullptr : vals.data();
    const bool isStatic = target == nullptr;
    JavaValue out;
    switch (result[0]) {
        case 'V':
            isStatic ? e->CallStaticVoidMethodA(cls, m, a) : e->CallVoidMethodA(target, m, a);
            break;
        case 'Z':
            out = bool(isStatic ? e->CallStaticBooleanMethodA(cls, m, a) : e->CallBooleanMethodA(target, m, a));
            break;
        case 'B':
            out = int32_t(isStatic ? e->CallStaticByteMethodA(cls, m, a) : e->CallByteMethodA(target, m, a));
            break;
        case 'C':
            out = int32_t(isStatic ? e->CallStaticCharMethodA(cls, m, a) : e->CallCharMethodA(target, m, a));
            break;
        case 'S':
            out = int32_t(isStatic ? e->CallStaticShortMethodA(cls, m, a) : e->CallShortMethodA(target, m, a));
            break;
        case 'I':
            out = int32_t(isStatic ? e->CallStaticIntMethodA(cls, m, a) : e->CallIntMethodA(target, m, a));
            break;
        case 'J':
            out = int64_t(isStatic ? e->CallStaticLongMethodA(cls, m, a) : e->CallLongMethodA(target, m, a));
            break;
        case 'F':
            out = double(isStatic ? e->CallStaticFloatMethodA(cls, m, a) : e->CallFloatMethodA(target, m, a));
            break;
        case 'D':
            out = double(isStatic ? e->CallStaticDoubleMethodA(cls, m, a) : e->CallDoubleMethodA(target, m, a));
            break;
        // Classes ("L...;") and arrays ("[...") both come back as objects. The exception check has
        // to come before fromObject(), which makes further JNI calls, and those are not allowed
        // while an exception is pending.
        default: {
            jobject o = isStatic ? e->CallStaticObjectMethodA(cls, m, a) : e->CallObjectMethodA(target, m, a);
            jni::check(e, what);
            return jni::fromObject(e, o);
        }
    }
    jni::check(e, what);
    return out;
}

// On Android, binds the VM and activity that SDL already knows, unless a VM is bound. Elsewhere it
// does nothing, and install() has to be called explicitly.
void bindHostIfAny() {
#if defined(__ANDROID__)
    if (portState().vm.load()) return;
    auto* e = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!e) return;
    JavaVM* vm = nullptr;
    if (e->GetJavaVM(&vm) != JNI_OK) return;
    jobject act = static_cast<jobject>(SDL_AndroidGetActivity());
    JavaPort::install(vm, act);
    // SDL hands out a local reference; install() has made its own global one by now.
    if (act) e->DeleteLocalRef(act);
#endif
}

}  // namespace

// ---------------------------------------------------------------- jni helpers

namespace jni {

// Returns the JNIEnv of the calling thread, attaching the thread if the VM doesn't know it yet. A
// JNIEnv is valid only on its own thread, so get it here for each call instead of storing it.
JNIEnv* env() {
    JavaVM* vm = portState().vm.load();
    if (!vm) {
        bindHostIfAny();
        vm = portState().vm.load();
    }
    if (!vm) throw JavaError("no Java VM is bound");
    JNIEnv* e = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (got == JNI_OK) return e;
    // Only a detached thread can be helped by attaching. Other codes, such as an unsupported JNI
    // version, are final.
    if (got != JNI_EDETACHED) throw JavaError("the Java VM refused this thread");
#if defined(__ANDROID__)
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**, hence the two
    // forms.
    if (vm->AttachCurrentThread(&e, nullptr) != JNI_OK) throw JavaError("could not attach a thread to the Java VM");
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) {
        throw JavaError("could not attach a thread to the Java VM");
    }
#endif
    // Set only after a successful attach, so that the thread detaches when it ends. Android aborts
    // a process whose native thread exits while still attached.
    tDetacher.vm = vm;
    return e;
}

// Local references made after this are released together by the destructor, on return or on a
// throw. Anything that has to outlive the frame needs a global reference first. If the push fails,
// the constructor throws and the destructor doesn't run, so pushes and pops stay paired.
LocalFrame::LocalFrame(JNIEnv* e, jint capacity) : env_(e) {
    if (env_->PushLocalFrame(capacity) != 0) {
        env_->ExceptionClear();
        throw JavaError("out of Java local references");
    }
}
LocalFrame::~LocalFrame() { env_->PopLocalFrame(nullptr); }

// Turns a pending Java exception into a JavaError reading "<what>: <toString()>"; without one it
// returns at once. Call it after JNI calls that can throw and before using their results.
void check(JNIEnv* e, std::string_view what) {
    if (!e->ExceptionCheck()) return;
    jthrowable t = e->ExceptionOccurred();
    // Cleared before anything else, because toString() below can't be called while the exception
    // is pending.
    e->ExceptionClear();
    std::string text = "a Java exception";
    // Uses FindClass directly: classRef() itself calls check(), so going through it could recurse.
    if (jclass throwable = e->FindClass("java/lang/Throwable")) {
        jmethodID toString = e->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        auto s = toString ? static_cast<jstring>(e->CallObjectMethod(t, toString)) : nullptr;
        // If toString() throws too, that second exception is dropped and the general text stays.
        if (e->ExceptionCheck())
            e->ExceptionClear();
        else if (s)
            text = toUtf8(e, s);
        if (s) e->DeleteLocalRef(s);
        e->DeleteLocalRef(throwable);
    } else {
        e->ExceptionClear();
    }
    e->DeleteLocalRef(t);
    throw JavaError(std::string(what) + ": " + text);
}

// Decodes UTF-8 to UTF-16 and returns a local reference. U+1F600, the bytes F0 9F 98 80, becomes
// the pair D83D DE00.
jstring newString(JNIEnv* e, std::string_view utf8) {
    // Java strings are UTF-16; JNI's "UTF" calls take modified UTF-8, which
    // differs for characters beyond the basic plane.
    std::u16string u;
    // Enough for any input: one to three bytes give one unit, and four bytes give two.
    u.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        char32_t cp;
        int n;
        // The leading bits give the length: 110 starts two bytes, 1110 three and 11110 four. Any
        // other byte from 0x80 up, such as a stray continuation byte, becomes U+FFFD by itself and
        // decoding goes on with the next one.
        if (c < 0x80)
            cp = c, n = 1;
        else if ((c >> 5) == 6)
            cp = c & 0x1F, n = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0F, n = 3;
        else if ((c >> 3) == 30)
            cp = c & 0x07, n = 4;
        else
            cp = 0xFFFD, n = 1;
        // A sequence cut off by the end of the text becomes a single U+FFFD and uses up the rest,
        // so the loop below can't read past the end.
        if (i + n > utf8.size())
            cp = 0xFFFD, n = int(utf8.size() - i);
        else
            for (int k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            // The 20 bits left after the subtraction are split in halves: 0x1F600 leaves 0xF600,
            // giving 0x3D for the high unit and 0x200 for the low one.
            cp -= 0x10000;
            u.push_back(char16_t(0xD800 + (cp >> 10)));
            u.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            u.push_back(char16_t(cp));
        }
    }
    jstring s = e->NewString(reinterpret_cast<const jchar*>(u.data()), jsize(u.size()));
    check(e, "new string");
    return s;
}

// The reverse of newString(); a null string gives an empty one.
std::string toUtf8(JNIEnv* e, jstring s) {
    if (!s) return {};
    const jsize n = e->GetStringLength(s);
    std::u16string u(size_t(n), u'\0');
    e->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(u.data()));
    std::string out;
    out.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        char32_t cp = u[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
            // Joins a surrogate pair, and ++i steps over its second half. D83D DE00 gives 0x10000
            // + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner is not joined and
            // takes the three-byte branch below.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (u[++i] - 0xDC00);
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Returns a cached global reference that the cache owns: callers must not delete it, and
// uninstall() does. A failed lookup throws before anything is stored, so the next call tries
// again.
jclass classRef(JNIEnv* e, std::string_view className) {
    PortState& s = portState();
    const std::string name = dottedName(className);
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.classes.find(name); it != s.classes.end()) return it->second;
    }
    // The lookup runs Java code and may take long, so the mutex is not held during it. Two threads
    // can therefore load the same class at once, which the emplace below settles.
    LocalFrame frame(e);
    jobject local = nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard lock(s.mutex);
        loader = s.loader;
        loadClass = s.loadClass;
    }
    // On a thread attached from native code, FindClass sees only the system class loader, which
    // doesn't know the app's own classes. The activity's loader does.
    if (loader) {
        local = e->CallObjectMethod(loader, loadClass, newString(e, name));
    } else {
        local = e->FindClass(slashedName(className).c_str());
    }
    check(e, "class " + name);
    auto global = static_cast<jclass>(e->NewGlobalRef(local));
    std::lock_guard lock(s.mutex);
    auto [it, added] = s.classes.emplace(name, global);
    if (!added) e->DeleteGlobalRef(global);  // another thread was first
    return it->second;
}

// Splits a JNI signature into its types: "(ILjava/lang/String;[J)V" gives the params "I",
// "Ljava/lang/String;" and "[J", and the result "V". Missing parentheses, a missing result and
// trailing text all throw. The type letters themselves are not checked here.
Signature parse(std::string_view sig) {
    Signature out;
    if (sig.empty() || sig[0] != '(') throw JavaError("bad signature '" + std::string(sig) + "'");
    size_t i = 1;
    // Reads one type and moves the index past it. start stays at the first '[', so "[[I" is kept
    // whole as one type.
    auto one = [&](size_t& at) {
        const size_t start = at;
        while (at < sig.size() && sig[at] == '[') ++at;
        if (at >= sig.size()) throw JavaError("bad signature '" + std::string(sig) + "'");
        if (sig[at] == 'L') {
            at = sig.find(';', at);
            if (at == std::string_view::npos) throw JavaError("bad signature '" + std::string(sig) + "'");
        }
        ++at;
        return std::string(sig.substr(start, at - start));
    };
    while (i < sig.size() && sig[i] != ')') out.params.push_back(one(i));
    if (i >= sig.size()) throw JavaError("bad signature '" + std::string(sig) + "'");
    ++i;
    out.result = one(i);
    if (i != sig.size()) throw JavaError("bad signature '" + std::string(sig) + "'");
    return out;
}

// Converts the arguments to jvalues, one per parameter, and throws if the count or a type doesn't
// match. Strings become local references, so the caller must have a LocalFrame open and make its
// call before that frame ends.
std::vector<jvalue> fit(JNIEnv* e, const Signature& sig, const JavaArgs& args, std::string_view what) {
    if (args.size() != sig.params.size()) {
        throw JavaError(std::string(what) + ": " + std::to_string(args.size()) + " arguments for " +
                        std::to_string(sig.params.size()) + " parameters");
    }
    std::vector<jvalue> out(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& t = sig.params[i];
        const JavaArg& a = args[i];
        jvalue& v = out[i];
        bool ok = true;
        switch (t[0]) {
            case 'Z':
                if (auto b = std::get_if<bool>(&a))
                    v.z = *b ? JNI_TRUE : JNI_FALSE;
                else
                    ok = false;
                break;
            case 'B':
            case 'C':
            case 'S':
            case 'I':
                // Only int32_t fits these four; an int64_t is refused even when its value is
                // small. The narrow types keep just the low bits: 300 passed as a byte arrives as
                // 44.
                if (auto n = std::get_if<int32_t>(&a)) {
                    if (t[0] == 'I')
                        v.i = *n;
                    else if (t[0] == 'S')
                        v.s = jshort(*n);
                    else if (t[0] == 'C')
                        v.c = jchar(*n);
                    else
                        v.b = jbyte(*n);
                } else {
                    ok = false;
                }
                break;
            // Widening from int32_t is allowed because it loses nothing.
            case 'J':
                if (auto n = std::get_if<int64_t>(&a))
                    v.j = *n;
                else if (auto m = std::get_if<int32_t>(&a))
                    v.j = *m;
                else
                    ok = false;
                break;
            case 'F':
            // An int32_t is accepted as well, so a caller can write 1 for 1.0; an int64_t is not.
            case 'D': {
                double d = 0;
                if (auto x = std::get_if<double>(&a))
                    d = *x;
                else if (auto m = std::get_if<int32_t>(&a))
                    d = *m;
                else
                    ok = false;
                if (t[0] == 'F')
                    v.f = float(d);
                else
                    v.d = d;
                break;
            }
            // Classes and arrays. A C++ string fits only the three types listed, which a
            // java.lang.String can be passed as. A JavaObject is handed over without comparing its
            // class with t.
            default:
                if (std::holds_alternative<std::nullptr_t>(a))
                    v.l = nullptr;
                else if (auto o = std::get_if<JavaObject>(&a))
                    v.l = static_cast<jobject>(o->raw());
                else if (auto s = std::get_if<std::string>(&a);
                         s &&
                         (t == "Ljava/lang/String;" || t == "Ljava/lang/Object;" || t == "Ljava/lang/CharSequence;"))
                    v.l = newString(e, *s);
                else
                    ok = false;
        }
        if (!ok) {
            throw JavaError(std::string(what) + ": argument " + std::to_string(i + 1) + " does not fit type " + t);
        }
    }
    return out;
}

// Unwraps String, Boolean, Integer and Long into C++ values and null into monostate. Everything
// else, a boxed Double included, is returned as a JavaObject with its own global reference. The
// local reference o is left for the caller's frame to release.
JavaValue fromObject(JNIEnv* e, jobject o) {
    if (!o) return std::monostate{};
    auto is = [&](const char* cls) { return e->IsInstanceOf(o, classRef(e, cls)) == JNI_TRUE; };
    auto unbox = [&](const char* cls, const char* method, const char* sig) {
        jmethodID m = e->GetMethodID(classRef(e, cls), method, sig);
        check(e, method);
        return m;
    };
    if (is("java.lang.String")) return toUtf8(e, static_cast<jstring>(o));
    if (is("java.lang.Boolean")) {
        bool b = e->CallBooleanMethod(o, unbox("java.lang.Boolean", "booleanValue", "()Z"));
        check(e, "booleanValue");
        return b;
    }
    if (is("java.lang.Integer")) {
        int32_t n = e->CallIntMethod(o, unbox("java.lang.Integer", "intValue", "()I"));
        check(e, "intValue");
        return n;
    }
    if (is("java.lang.Long")) {
        int64_t n = e->CallLongMethod(o, unbox("java.lang.Long", "longValue", "()J"));
        check(e, "longValue");
        return n;
    }
    return JavaObject::adoptGlobal(e->NewGlobalRef(o));
}

}  // namespace jni

// ---------------------------------------------------------------- objects

JavaObject JavaObject::adoptGlobal(void* globalRef) {
    JavaObject o;
    if (globalRef) o.ref_ = std::shared_ptr<Global>(new Global{globalRef});
    return o;
}

// Runs when the last JavaObject sharing the reference goes, on whatever thread that is; env()
// attaches the thread if needed.
JavaObject::Global::~Global() {
    if (!portState().vm.load()) return;  // the VM is gone with its references
    // env() can throw, and an exception leaving a destructor would end the process.
    try {
        jni::env()->DeleteGlobalRef(static_cast<jobject>(handle));
    } catch (const JavaError&) {
    }
}

// ---------------------------------------------------------------- the port

bool JavaPort::available() {
    bindHostIfAny();
    return portState().vm.load() != nullptr;
}

bool JavaPort::hasActivity() {
    if (!available()) return false;
    std::lock_guard lock(portState().mutex);
    return portState().activity != nullptr;
}

// Binds a VM, replacing any earlier binding. With no activity, only the VM is set and classes come
// from FindClass.
void JavaPort::install(void* javaVm, void* activity) {
    uninstall();
    PortState& s = portState();
    // Has to be stored before env() below, which reads it.
    s.vm.store(static_cast<JavaVM*>(javaVm));
    if (!activity) return;
    JNIEnv* e = jni::env();
    jni::LocalFrame frame(e);
    jobject act = static_cast<jobject>(activity);
    // The activity's class was loaded by the app's loader, so asking that class for its loader
    // gives one that can find the app's classes.
    jclass actClass = e->GetObjectClass(act);
    jclass classClass = e->FindClass("java/lang/Class");
    jmethodID getLoader = e->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = e->CallObjectMethod(actClass, getLoader);
    jni::check(e, "the activity's class loader");
    jclass loaderClass = e->FindClass("java/lang/ClassLoader");
    jmethodID loadClass = e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jni::check(e, "ClassLoader.loadClass");
    std::lock_guard lock(s.mutex);
    // The references so far are local and end with the frame; these global copies stay valid on
    // other threads until uninstall().
    s.activity = e->NewGlobalRef(act);
    s.loader = loader ? e->NewGlobalRef(loader) : nullptr;
    s.loadClass = loadClass;
}

// Releases what install() and classRef() stored. On Android the next available() or env() binds
// the host again.
void JavaPort::uninstall() {
    PortState& s = portState();
    if (!s.vm.load()) return;
    JNIEnv* e = jni::env();
    std::lock_guard lock(s.mutex);
    for (auto& [name, cls] : s.classes) e->DeleteGlobalRef(cls);
    s.classes.clear();
    if (s.activity) e->DeleteGlobalRef(s.activity);
    if (s.loader) e->DeleteGlobalRef(s.loader);
    s.activity = s.loader = nullptr;
    s.loadClass = nullptr;
    // Cleared last, once the references that need this VM have been deleted.
    s.vm.store(nullptr);
}

// Each caller gets a global reference of its own, so the object stays valid after uninstall()
// deletes the port's.
JavaObject JavaPort::activity() {
    if (!available()) return {};
    JNIEnv* e = jni::env();
    std::lock_guard lock(portState().mutex);
    return portState().activity ? JavaObject::adoptGlobal(e->NewGlobalRef(portState().activity)) : JavaObject{};
}

JavaObject JavaPort::findClass(std::string_view className) {
    JNIEnv* e = jni::env();
    // A second global reference, because the returned object deletes its own while the cache keeps
    // the first.
    return JavaObject::adoptGlobal(e->NewGlobalRef(jni::classRef(e, className)));
}

// Looks up the constructor as "<init>", whose signature has to end in V: "(I)V" takes one int. The
// new object needs a global reference because the frame drops the local one on return.
JavaObject JavaPort::newObject(std::string_view className, std::string_view signature, const JavaArgs& args) {
    JNIEnv* e = jni::env();
    const std::string what = "new " + dottedName(className) + std::string(signature);
    jni::LocalFrame frame(e);
    jclass c = jni::classRef(e, className);
    jmethodID m = e->GetMethodID(c, "<init>", std::string(signature).c_str());
    jni::check(e, what);
    const auto sig = jni::parse(signature);
    const auto vals = jni::fit(e, sig, args, what);
    jobject o = e->NewObjectA(c, m, vals.empty() ? nullptr : vals.data());
    jni::check(e, what);
    return JavaObject::adoptGlobal(e->NewGlobalRef(o));
}

JavaValue JavaPort::call(const JavaObject& target, std::string_view method, std::string_view signature,
                         const JavaArgs& args) {
    const std::string what = std::string(method) + std::string(signature);
    if (!target) throw JavaError(what + ": no object");
    JNIEnv* e = jni::env();
    jni::LocalFrame frame(e);
    auto obj = static_cast<jobject>(target.raw());
    // The object's runtime class is used, so methods of a subclass are found too, and no class
    // name or loader is needed.
    jclass c = e->GetObjectClass(obj);
    jmethodID m = e->GetMethodID(c, std::string(method).c_str(), std::string(signature).c_str());
    jni::check(e, what);
    const auto sig = jni::parse(signature);
    return invokeMethod(e, obj, c, m, sig.result, jni::fit(e, sig, args, what), what);
}

JavaValue JavaPort::callStatic(std::string_view className, std::string_view method, std::string_view signature,
                               const JavaArgs& args) {
    const std::string what = dottedName(className) + "." + std::string(method) + std::string(signature);
    JNIEnv* e = jni::env();
    jni::LocalFrame frame(e);
    jclass c = jni::classRef(e, className);
    jmethodID m = e->GetStaticMethodID(c, std::string(method).c_str(), std::string(signature).c_str());
    jni::check(e, what);
    const auto sig = jni::parse(signature);
    // The null target tells invokeMethod() to make the static call on c.
    return invokeMethod(e, nullptr, c, m, sig.result, jni::fit(e, sig, args, what), what);
}

JavaValue JavaPort::staticField(std::string_view className, std::string_view field, std::string_view type) {
    const std::string what = dottedName(className) + "." + std::string(field);
    JNIEnv* e = jni::env();
    jni::LocalFrame frame(e);
    jclass c = jni::classRef(e, className);
    jfieldID f = e->GetStaticFieldID(c, std::string(field).c_str(), std::string(type).c_str());
    jni::check(e, what);
    // Widens as invokeMethod() does. An empty type is mapped to 'V', which no field can have, so
    // it ends in the default branch instead of reading type[0] out of bounds.
    switch (type.empty() ? 'V' : type[0]) {
        case 'Z':
            return bool(e->GetStaticBooleanField(c, f));
        case 'B':
            return int32_t(e->GetStaticByteField(c, f));
        case 'C':
            return int32_t(e->GetStaticCharField(c, f));
        case 'S':
            return int32_t(e->GetStaticShortField(c, f));
        case 'I':
            return int32_t(e->GetStaticIntField(c, f));
        case 'J':
            return int64_t(e->GetStaticLongField(c, f));
        case 'F':
            return double(e->GetStaticFloatField(c, f));
        case 'D':
            return double(e->GetStaticDoubleField(c, f));
        case 'L':
        case '[': {
            jobject o = e->GetStaticObjectField(c, f);
            jni::check(e, what);
            return jni::fromObject(e, o);
        }
        default:
            throw JavaError(what + ": bad field type '" + std::string(type) + "'");
    }
}

}  // namespace eng

#else  // no JNI headers in this build: no VM can ever be bound.

namespace eng {

JavaObject JavaObject::adoptGlobal(void*) { return {}; }
JavaObject::Global::~Global() = default;

namespace {
// Used by the operations that can't do anything without a VM. The queries below answer false or an
// empty object instead, and uninstall() does nothing, so shared code can test available() first on
// any build.
[[noreturn]] void none() { throw JavaError("this build has no Java support"); }
}  // namespace

bool JavaPort::available() { return false; }
bool JavaPort::hasActivity() { return false; }
void JavaPort::install(void*, void*) { none(); }
void JavaPort::uninstall() {}
JavaObject JavaPort::activity() { return {}; }
JavaObject JavaPort::findClass(std::string_view) { none(); }
JavaObject JavaPort::newObject(std::string_view, std::string_view, const JavaArgs&) { none(); }
JavaValue JavaPort::call(const JavaObject&, std::string_view, std::string_view, const JavaArgs&) { none(); }
JavaValue JavaPort::callStatic(std::string_view, std::string_view, std::string_view, const JavaArgs&) { none(); }
JavaValue JavaPort::staticField(std::string_view, std::string_view, std::string_view) { none(); }

}  // namespace eng

#endif
