#pragma once
// Picks the bridge for the current build and forwards every bridge call to it.
// The choice is made at each call: the desktop simulation when forced by the
// developer switch or when the game runs on a desktop host; otherwise the
// bridge of the configured platform. A missing bridge is reported once and
// its calls do nothing (readiness answers false).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/InvokeBase.h"

class PlatformMgr : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<InvokeBase> editor;   // the desktop simulation (InvokeEditor)
    eng::Ref<InvokeBase> android;  // the Android bridge
    eng::Ref<InvokeBase> ios;      // the iOS placeholder

    bool IsEditor() const;
    bool IsAndroid() const;
    bool IsIos() const;
    // The selected bridge; nullptr (reported once) when it is not set.
    InvokeBase* platform() const;

    void EnterGame(int level);
    void PassFirstLevel(bool isSuccess);
    bool IsReady_IV();
    void Load_IV();
    void Show_IV(const std::string& eventName);
    bool IsReady_RV();
    void Load_RV();
    void Show_RV(const std::string& eventName);
    void PointAdjustValue();
    void PostPointLog(const std::string& eventToken);

    // The manager a field names, else the first one in the loaded scenes;
    // nullptr (reported once) when there is none.
    static PlatformMgr* Resolve(const eng::Ref<PlatformMgr>& field);

    // Whether the game runs on a desktop host (decided by the build); tests
    // may pretend otherwise to check the device selection.
    static bool IsDesktopHost();
    static void SetDesktopHostForTests(std::optional<bool> desktop);

    void read(eng::FieldReader& fields) override;

private:
    static inline std::optional<bool> desktopOverride_;
};
