#pragma once
// The iOS bridge: a placeholder with no native counterpart. Adverts answer
// ready, and nothing ever reports back, so a show on iOS never ends.
#include "game/ads/InvokeBase.h"

class InvokeIos : public InvokeBase {
public:
    void EnterGame(int) override {}
    void PassFirstLevel(bool) override {}
    void PointByAdjust(const std::string&) override {}
    bool IsReady_RV() override { return true; }
    void Load_RV() override {}
    void Show_RV(const std::string&) override {}
    bool IsReady_IV() override { return true; }
    void Load_IV() override {}
    void Show_IV(const std::string&) override {}
    void PointAdjustValue() override {}
};
