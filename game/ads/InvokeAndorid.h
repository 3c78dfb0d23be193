#pragma once
// The Android bridge: one object of the native part's Java class, called by
// name and signature through the engine's Java port. Load and show calls hand
// over a fresh callback proxy each; the proxies' reports (from any Java
// thread) wait in the inbox until this component's next frame update.
//
// A failing Java call is not caught here: its JavaError reaches the caller
// (PlatformMgr reports it and carries on).
#include "engine/java/JavaValue.h"
#include "game/ads/BridgeInbox.h"
#include "game/ads/InvokeBase.h"

class InvokeAndorid : public InvokeBase {
public:
    static constexpr const char* bridge = "com.vestabridge.VestaBridge";

    // The one bridge object; exists only where a Java VM runs (a device).
    eng::JavaObject androidObj;

    void EnterGame(int level) override;
    void PassFirstLevel(bool isSuccess) override;
    void PointByAdjust(const std::string& eventToken) override;
    bool IsReady_IV() override;
    void Load_IV() override;
    void Show_IV(const std::string& eventName) override;
    bool IsReady_RV() override;
    void Load_RV() override;
    void Show_RV(const std::string& eventName) override;
    void PointAdjustValue() override;

    // Reports waiting for the next frame.
    size_t WaitingReports() const { return inbox_->Waiting(); }

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    BridgeInboxPtr inbox_ = std::make_shared<BridgeInbox>();
};
