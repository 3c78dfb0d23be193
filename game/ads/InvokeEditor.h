#pragma once
// The desktop stand-in for the app's native part, so every ad-driven feature
// runs without it. Adverts are always ready; a rewarded video reports `show`
// at once and, one frame later, `close` followed by `reward` (or by `fail`
// with the developer switch isRvNotReward); an interstitial reports `show`
// and, one frame later, `close`. With the switch editorMixpanel the
// attribution request answers a fixed sample record.
#include "game/ads/AdjustCallBack.h"
#include "game/ads/InvokeBase.h"

class AdMgr;

class InvokeEditor : public InvokeBase {
public:
    void EnterGame(int level) override {}
    void PassFirstLevel(bool isSuccess) override {}
    void PointByAdjust(const std::string& eventToken) override {}
    bool IsReady_RV() override { return true; }
    void Load_RV() override;
    void Show_RV(const std::string& eventName) override;
    bool IsReady_IV() override { return true; }
    void Load_IV() override;
    void Show_IV(const std::string& eventName) override;
    void PointAdjustValue() override;

    // The record handed over when editorMixpanel is on.
    static AdjustCallBack SampleAttribution();

private:
    // The ad manager to report to; nullptr (reported once) when there is none.
    static AdMgr* Target();
};
