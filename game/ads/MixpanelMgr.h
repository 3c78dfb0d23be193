#pragma once
// Product analytics: named events with string properties, and user ("people")
// properties. Fire-and-forget: nothing comes back and no game logic depends on
// it. Every event carries "version" (the app's version text) first, then its
// own properties in order; a repeated key keeps its last value.
//
// The first manager created starts the sender (AnalyticsSender, settings in
// "Analytics.json") and stops it when destroyed or when the app quits, which
// sends what it can and keeps the rest for the next start; going to the
// background flushes it. Each call is also mirrored to the local event log
// when that is on (EventLog).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ads/AdjustCallBack.h"
#include "game/ads/AnalyticsSender.h"
#include "game/ads/EuIvType.h"
#include "game/ads/EuRvType.h"
#include "game/ads/MixpanelKV.h"
#include "game/base/SceneSingleton.h"

class PlatformMgr;
struct SkinData;

class MixpanelMgr : public SceneSingleton<MixpanelMgr> {
public:
    eng::Ref<PlatformMgr> platform;  // scene setting

    static void Post(std::string_view eventName, const std::vector<MixpanelKV>& kv = {});
    // Sent once per installation (a preference mark named after the event).
    static void PostOnlyOnce(std::string_view eventName, const std::vector<MixpanelKV>& kv = {});
    static void Post_AppVersion();  // "app", once
    static void Post_EnterMain();   // "enterMain", once

    // ---- adverts: "scene" = reason, "type" = "Rv" / "Iv", "level" while a run screen is active
    static void Point_VestaAdRequest_Rv(EuRvType adScene);
    static void Point_VestaAdRequest_Scene_Iv(EuIvType adScene);
    static void Point_VestaAdShow_Rv(EuRvType adScene);
    static void Point_VestaAdShow_Scene_Iv(EuIvType adScene);
    static void Point_VestaAdShow_Fail_Rv(EuRvType adScene);
    static void Point_VestaAdShow_Fail_Iv(EuIvType adScene);

    // ---- buttons: one property "name" = type
    static void Point_homeClick(std::string_view type);
    static void Point_popupSetting(std::string_view type);
    static void Point_popupSkin(std::string_view type);
    static void Point_popupSkinDetail(std::string_view type);
    static void Point_popupDate(std::string_view type);
    static void Point_popupReward_level(std::string_view type);
    static void Point_popupReward_survival(std::string_view type);
    static void Point_popupRevival(std::string_view type);
    static void Point_popupBuyProp(std::string_view type);
    static void Point_popExit(std::string_view type);
    static void Point_popupSkinBox(std::string_view type);
    static void Point_popupShop(std::string_view type);
    static void Point_popupActivity(std::string_view type);

    // ---- progress
    static void Point_skinItem(const SkinData& skinData, std::string_view obtainType);
    static void Point_LevelPlay();
    static void Point_LevelSuccess();  // also people "passedLevel"
    static void Point_SurvivalPlay();
    static void Point_SurvivalFail();
    // The speed-up prop; "sort" tells whether the player's coins exceed its price.
    static constexpr int kPropPrice = 300;
    static void PointPopup_Prop_Show(std::string_view propType, int price = kPropPrice);
    static void PointPopup_Prop_Click(std::string_view propType, std::string_view buttonName, int price = kPropPrice);
    // "number" = the stored stock ("PrefsCount_Fast").
    static void Point_Prop_Click(std::string_view propType);

    // The stage counter as text while the level run screen is active, else "null".
    static std::string GetLevelPoint();

    // ---- people properties and the attribution record
    static void SetPeople(std::string_view name, std::string_view value);
    static void SetPeopleAdjust(const AdjustCallBack& info);
    // Handled one frame later; a record that is not a JSON object is dropped.
    void OnAdjustCallBack(std::string str);
    // A native event with JSON properties (top-level members in document order).
    static void PostForwarded(std::string_view eventName, std::string_view json);

    void read(eng::FieldReader& fields) override;
    // Analytics start-up: identify the install, first-time profile values.
    void onCreate() override;
    // Asks the bridge for the attribution record.
    void onStart() override;
    void onDestroy() override;

    // The running sender (the first manager's), or nullptr.
    static AnalyticsSender* Sender() { return sender_; }
    // Settings instead of the content's (tests); nullopt: the content's.
    static void UseSettingsForTests(std::optional<AnalyticsSettings> settings);
    static std::filesystem::path QueueFile();

private:
    static inline AnalyticsSender* sender_ = nullptr;
    static inline std::optional<AnalyticsSettings> testSettings_;
    std::unique_ptr<AnalyticsSender> ownSender_;
    int lifecycleListener_ = 0;
    static void PostAd(const char* eventName, const std::string& scene, const char* type);
};
