#pragma once
// The bridge to the app's native part, which shows adverts and sends
// attribution events. Results come back only through AdMgr's Reback_*
// entry points (load and show reports) and MixpanelMgr (attribution record).
#include <string>

#include "engine/core/Component.h"

class InvokeBase : public eng::Component {
public:
    // The game has started; level is the player's stage counter.
    virtual void EnterGame(int level) = 0;
    // The first level run ended (once per installation).
    virtual void PassFirstLevel(bool isSuccess) = 0;
    virtual void PointByAdjust(const std::string& eventToken) = 0;
    virtual bool IsReady_RV() = 0;
    // The result arrives through AdMgr::Reback_Load_Rv.
    virtual void Load_RV() = 0;
    // Status reports arrive through AdMgr::Reback_Show_Rv.
    virtual void Show_RV(const std::string& eventName) = 0;
    virtual bool IsReady_IV() = 0;
    virtual void Load_IV() = 0;
    virtual void Show_IV(const std::string& eventName) = 0;
    // Asks for the attribution record.
    virtual void PointAdjustValue() = 0;
};
