package com.vestabridge.ad;

public interface OnAdLoadCallback {
    void onAdLoaded();

    void onAdLoadFail();
}
