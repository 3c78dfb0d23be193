/*
 * Keeps a table from integer handles to C++ receivers, so that a Java object can reach its
 * receiver by a number alone. create stores the receiver, then has the Java handler class build a
 * proxy for that handle; calls come back through proxyOnCall, and proxyRelease drops the entry.
 * One mutex guards the table, the handle counter and the class the natives are bound to. The
 * natives are bound before a proxy is made, since Java may call it at once.
 */
#include "engine/java/JavaProxy.h"

#if ENGINE_HAS_JNI

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/java/JavaPort.h"
#include "engine/java/JniSupport.h"

namespace eng {

namespace {

struct ProxyReceivers {
    std::mutex mutex;
    // Shared, so a call already running keeps its receiver alive even if the handle is released
    // meanwhile.
    std::unordered_map<jlong, std::shared_ptr<JavaProxy::Receiver>> byHandle;
    // Handles count up and are not reused, so a late call on a released one finds nothing instead
    // of another proxy's receiver.
    jlong next = 1;
    jobject registeredOn = nullptr;  // global ref of the handler class the natives are bound to
};

ProxyReceivers& proxyReceivers() {
    static ProxyReceivers* r = new ProxyReceivers;  // Java may release proxies during exit
    return *r;
}

void JNICALL proxyOnCall(JNIEnv* e, jclass, jlong handle, jstring method, jobjectArray args) {
    std::shared_ptr<JavaProxy::Receiver> receiver;
    {
        // Held for the lookup only. The receiver runs unlocked because it may itself create a
        // proxy, and this mutex is not recursive.
        std::lock_guard lock(proxyReceivers().mutex);
        if (auto it = proxyReceivers().byHandle.find(handle); it != proxyReceivers().byHandle.end())
            receiver = it->second;
    }
    // A handle that is unknown or already released makes the call a silent no-op.
    if (!receiver) return;
    try {
        JavaCall call;
        call.method = jni::toUtf8(e, method);
        const jsize n = args ? e->GetArrayLength(args) : 0;
        for (jsize i = 0; i < n; ++i) {
            jobject a = e->GetObjectArrayElement(args, i);
            call.args.push_back(jni::fromObject(e, a));
            // Local references otherwise last until the native method returns, so a long argument
            // array could fill the table.
            if (a) e->DeleteLocalRef(a);
        }
        (*receiver)(call);
    } catch (const std::exception& ex) {
        // FindClass and ThrowNew must not run while another Java exception is pending.
        if (e->ExceptionCheck()) e->ExceptionClear();
        if (jclass rt = e->FindClass("java/lang/RuntimeException")) e->ThrowNew(rt, ex.what());
    } catch (...) {
        if (e->ExceptionCheck()) e->ExceptionClear();
        if (jclass rt = e->FindClass("java/lang/RuntimeException")) e->ThrowNew(rt, "native receiver failed");
    }
}

void JNICALL proxyRelease(JNIEnv*, jclass, jlong handle) {
    // Declared before the lock, so it dies after it: destroying what the receiver captured may
    // lead back to this mutex.
    std::shared_ptr<JavaProxy::Receiver> gone;  // destroyed outside the lock
    std::lock_guard lock(proxyReceivers().mutex);
    if (auto it = proxyReceivers().byHandle.find(handle); it != proxyReceivers().byHandle.end()) {
        gone = std::move(it->second);
        proxyReceivers().byHandle.erase(it);
    }
}

// Binds the handler's native methods once per handler class.
void bindNatives(JNIEnv* e, jclass handler) {
    std::lock_guard lock(proxyReceivers().mutex);
    if (proxyReceivers().registeredOn && e->IsSameObject(proxyReceivers().registeredOn, handler)) return;
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("onCall"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&proxyOnCall)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&proxyRelease)},
    };
    e->RegisterNatives(handler, methods, 2);
    // A failure throws before registeredOn changes, so the next create tries the binding again.
    jni::check(e, "binding the proxy handler's natives");
    if (proxyReceivers().registeredOn) e->DeleteGlobalRef(proxyReceivers().registeredOn);
    proxyReceivers().registeredOn = e->NewGlobalRef(handler);
}

}  // namespace

JavaObject JavaProxy::create(std::string_view interfaceName, Receiver receiver) {
    JNIEnv* e = jni::env();
    jni::LocalFrame frame(e);
    jclass handler = jni::classRef(e, kHandlerClass);
    bindNatives(e, handler);
    jclass iface = jni::classRef(e, interfaceName);
    jmethodID create = e->GetStaticMethodID(handler, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;");
    jni::check(e, "NativeProxy.create");
    jlong handle;
    {
        std::lock_guard lock(proxyReceivers().mutex);
        handle = proxyReceivers().next++;
        proxyReceivers().byHandle.emplace(handle, std::make_shared<Receiver>(std::move(receiver)));
    }
    jobject proxy = e->CallStaticObjectMethod(handler, create, iface, handle);
    try {
        jni::check(e, "a proxy for " + std::string(interfaceName));
    } catch (...) {
        // The caller gets no proxy, so the entry must not stay behind. Releasing a handle twice is
        // harmless, as the second lookup finds nothing.
        proxyRelease(e, nullptr, handle);
        throw;
    }
    // The local reference ends with the frame; the global one carries the proxy out to the caller.
    return JavaObject::adoptGlobal(e->NewGlobalRef(proxy));
}

int JavaProxy::liveReceivers() {
    std::lock_guard lock(proxyReceivers().mutex);
    return int(proxyReceivers().byHandle.size());
}

}  // namespace eng

#else

namespace eng {
JavaObject JavaProxy::create(std::string_view, Receiver) { throw JavaError("this build has no Java support"); }
int JavaProxy::liveReceivers() { return 0; }
}  // namespace eng

#endif
