package com.vestabridge.ad;

public interface OnAdShowCallback {
    void onAdShow();

    void onAdShowFail();

    void onAdClosed();

    void onAdClicked();
}
