package com.hushrun.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Lets the game's native code implement a Java interface: every call of the
 * interface goes to the native receiver behind {@code handle}. The game binds
 * the two native methods itself. Interface methods must return nothing.
 */
public final class NativeProxy implements InvocationHandler {
    private final long handle;

    private NativeProxy(long handle) {
        this.handle = handle;
    }

    public static Object create(Class<?> iface, long handle) {
        return Proxy.newProxyInstance(iface.getClassLoader(), new Class<?>[] {iface}, new NativeProxy(handle));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return "NativeProxy@" + Long.toHexString(handle);
            }
        }
        onCall(handle, method.getName(), args);
        return null;
    }

    // The native receiver lives as long as the Java side holds the proxy.
    @Override
    @SuppressWarnings({"deprecation", "removal"})
    protected void finalize() throws Throwable {
        try {
            release(handle);
        } finally {
            super.finalize();
        }
    }

    private static native void onCall(long handle, String method, Object[] args);

    private static native void release(long handle);
}
