package com.vestabridge;

import com.vestabridge.ad.OnAdLoadCallback;
import com.vestabridge.ad.OnAdShowCallback;
import com.vestabridge.ad.OnAdShowRewardCallback;
import com.vestabridge.back.TransmissionEventCallBack;
import java.util.ArrayList;
import java.util.List;

/**
 * Test double of the app's native part: records every call with its arguments,
 * answers readiness as told, keeps the callbacks it was handed and fires them
 * when the test asks, here or from another Java thread.
 */
public class VestaBridge {
    public static boolean readyReward = true;
    public static boolean readyInterstitial = true;
    /** A method of that name throws. */
    public static String throwOn = "";

    private static final List<String> calls = new ArrayList<>();
    private static OnAdLoadCallback rvLoad, ivLoad;
    private static OnAdShowCallback ivShow;
    private static OnAdShowRewardCallback rvShow;
    private static TransmissionEventCallBack transmission;

    public VestaBridge() {
        record("new VestaBridge()");
    }

    public void enterGame(int level) {
        record("enterGame(" + level + ")");
    }

    public void passFirstLevel(boolean isSuccess) {
        record("passFirstLevel(" + isSuccess + ")");
    }

    public void adjustEvent(String eventToken) {
        record("adjustEvent(" + eventToken + ")");
    }

    public boolean isReadyInterstitial() {
        record("isReadyInterstitial()");
        return readyInterstitial;
    }

    public void loadInterstitial(OnAdLoadCallback callback) {
        record("loadInterstitial(" + kind(callback) + ")");
        ivLoad = callback;
    }

    public void showInterstitial(OnAdShowCallback callback, String eventName) {
        record("showInterstitial(" + kind(callback) + "," + eventName + ")");
        ivShow = callback;
    }

    public boolean isReadyReward() {
        record("isReadyReward()");
        return readyReward;
    }

    public void loadReward(OnAdLoadCallback callback) {
        record("loadReward(" + kind(callback) + ")");
        rvLoad = callback;
    }

    public void showReward(OnAdShowRewardCallback callback, String eventName) {
        record("showReward(" + kind(callback) + "," + eventName + ")");
        rvShow = callback;
    }

    public void setTransmissionEvent(TransmissionEventCallBack callback) {
        record("setTransmissionEvent(" + kind(callback) + ")");
        transmission = callback;
    }

    // ---- what the test asks for

    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static void set(boolean reward, boolean interstitial, String throwingMethod) {
        readyReward = reward;
        readyInterstitial = interstitial;
        throwOn = throwingMethod;
    }

    public static void reset() {
        take();
        readyReward = readyInterstitial = true;
        throwOn = "";
        rvLoad = ivLoad = null;
        ivShow = null;
        rvShow = null;
        transmission = null;
    }

    /** which: "rvLoad", "ivLoad", "ivShow", "rvShow"; method: the callback's name. */
    public static void fire(String which, String method, boolean isReward, boolean fromThread)
            throws InterruptedException {
        run(() -> {
            switch (which) {
                case "rvLoad":
                case "ivLoad": {
                    OnAdLoadCallback cb = which.equals("rvLoad") ? rvLoad : ivLoad;
                    if (method.equals("onAdLoaded")) cb.onAdLoaded();
                    else cb.onAdLoadFail();
                    break;
                }
                case "ivShow":
                    switch (method) {
                        case "onAdShow": ivShow.onAdShow(); break;
                        case "onAdShowFail": ivShow.onAdShowFail(); break;
                        case "onAdClosed": ivShow.onAdClosed(); break;
                        default: ivShow.onAdClicked(); break;
                    }
                    break;
                default:
                    switch (method) {
                        case "onAdShow": rvShow.onAdShow(); break;
                        case "onAdShowFail": rvShow.onAdShowFail(); break;
                        case "onAdClosed": rvShow.onAdClosed(isReward); break;
                        case "onReward": rvShow.onReward(); break;
                        default: rvShow.onAdClicked(); break;
                    }
            }
        }, fromThread);
    }

    public static void fireAttribution(String str, boolean fromThread) throws InterruptedException {
        run(() -> transmission.onAttributeEvent(str), fromThread);
    }

    public static void fireEvent(String name, String json, boolean fromThread) throws InterruptedException {
        run(() -> transmission.onEvent(name, json), fromThread);
    }

    private static void run(Runnable r, boolean fromThread) throws InterruptedException {
        if (!fromThread) {
            r.run();
            return;
        }
        Thread t = new Thread(r, "vesta-callbacks");
        t.start();
        t.join();
    }

    private static synchronized void record(String call) {
        calls.add(call);
        if (!throwOn.isEmpty() && call.startsWith(throwOn + "(")) {
            throw new IllegalStateException("bridge refused " + throwOn);
        }
    }

    private static String kind(Object callback) {
        if (callback == null) return "null";
        Class<?>[] ifaces = callback.getClass().getInterfaces();
        return ifaces.length == 1 ? ifaces[0].getSimpleName() : callback.getClass().getSimpleName();
    }
}
