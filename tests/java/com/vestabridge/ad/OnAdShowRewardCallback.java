package com.vestabridge.ad;

public interface OnAdShowRewardCallback {
    void onAdShow();

    void onAdShowFail();

    void onAdClosed(boolean isReward);

    void onReward();

    void onAdClicked();
}
