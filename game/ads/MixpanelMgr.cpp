/*
 * Builds analytics events and player properties and hands them to a shared sender, with a copy in
 * the local event log. The Point_ methods gather their properties from game state and end in Post,
 * which adds the app version; player properties go through SetPeople. onCreate sets up the sender
 * and identifies the player before other calls are useful, and onDestroy takes the sender down.
 * With analytics disabled the sender stays null, and the same calls reach the log alone, if that
 * is on.
 */
#include "game/ads/MixpanelMgr.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/files/DataDir.h"
#include "game/ads/EventLog.h"
#include "game/ads/PlatformMgr.h"
#include "game/base/SceneMgr.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinData.h"
#include "game/data/U_Json.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(MixpanelMgr);

namespace {
const char* SkinTypeName(SkinType t) {
    switch (t) {
        case SkinType::Cat:
            return "Cat";
        case SkinType::Face:
            return "Face";
        case SkinType::Hat:
            return "Hat";
        case SkinType::Girl:
            return "Girl";
        default:
            return "None";
    }
}

std::string StageText() { return std::to_string(DataMgr::Data().stage); }

// Now in China Standard Time (UTC+8, no daylight saving), in the invariant
// culture's default date-and-time form.
std::string ChinaStandardTimeNow() {
    // The eight hours are added before gmtime_r, so the device's own time zone plays no part:
    // 20:30 UTC becomes 04:30 on the next day.
    const std::time_t t = std::time(nullptr) + 8 * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
    return buf;
}

void LogCall(const char* call, EventLog::Line fields) {
    EventLog::Line line;
    line["service"] = "mixpanel";
    line["call"] = call;
    // The fields come after "service" and "call"; one with either name would overwrite that value.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    EventLog::Append(line);
}
}  // namespace

void MixpanelMgr::read(eng::FieldReader& fields) { fields.readRef("platform", platform); }

// The settings are read in onCreate, so this must be called before the manager is created. An
// empty optional brings back the content file.
void MixpanelMgr::UseSettingsForTests(std::optional<AnalyticsSettings> settings) {
    testSettings_ = std::move(settings);
}

std::filesystem::path MixpanelMgr::QueueFile() { return eng::DataDir::path() / "analytics.queue"; }

void MixpanelMgr::onCreate() {
    // A sender that is already set is kept, and the settings are then not read again.
    if (!sender_) {
        AnalyticsSettings settings = testSettings_ ? *testSettings_ : AnalyticsSettings::Load();
        // This comes before the "init" line below, so that line already obeys the configured
        // switch.
        EventLog::SetEnabled(settings.mirrorLog);
        if (settings.enabled) {
            ownSender_ = std::make_unique<AnalyticsSender>(std::move(settings), QueueFile());
            sender_ = ownSender_.get();
            // Going to the background may be the last moment the app gets to run, so waiting
            // events are flushed then; Quit shuts the sender down.
            lifecycleListener_ = world().lifecycle().listen([this](eng::AppEvent e) {
                if (!ownSender_) return;
                if (e == eng::AppEvent::EnterBackground) ownSender_->Flush();
                if (e == eng::AppEvent::Quit) ownSender_->Shutdown();
            });
        }
    }
    LogCall("init", EventLog::Line::object());
    const std::string id = PrefsMgr::UUID();
    // The id must be set before SetPeople makes the first Engage call, so that the property
    // belongs to this player.
    if (sender_) sender_->SetDistinctId(id);
    LogCall("identify", {{"distinct_id", EventLog::MaskedId(id)}});
    SetPeople("$name", id);
    if (!PrefsMgr::IsMixpanelSetTime()) {
        // The flag is stored before the property is set, so an interruption between the two loses
        // enterTime and can't send a second, later one.
        PrefsMgr::SetIsMixpanelSetTime(true);
        CryptoPrefs::Save();
        SetPeople("enterTime", ChinaStandardTimeNow());
    }
}

void MixpanelMgr::onDestroy() {
    if (!ownSender_) return;
    // The listener captures this manager and has to go before it does. sender_ is cleared next, so
    // that Post and SetPeople can't reach a sender that is being destroyed.
    if (lifecycleListener_) world().lifecycle().unlisten(lifecycleListener_);
    sender_ = nullptr;
    ownSender_.reset();  // sends what it can in its exit budget, keeps the rest
}

void MixpanelMgr::onStart() {
    // The answer comes back later through OnAdjustCallBack, or directly through SetPeopleAdjust
    // from the desktop bridge.
    if (PlatformMgr* p = PlatformMgr::Resolve(platform)) p->PointAdjustValue();
}

// ---------------------------------------------------------------- events

void MixpanelMgr::Post(std::string_view eventName, const std::vector<MixpanelKV>& kv) {
    AnalyticsItem::Props props;
    props.reserve(kv.size() + 1);
    // The version goes in first, so an event that brings its own "version" replaces the value and
    // doesn't add a second entry. Properties a=1, b=2, a=3 become version, a=3, b=2.
    props.emplace_back("version", DataMgr::AppVersion());
    for (const auto& p : kv) {  // a repeated key keeps its place and takes the last value
        auto it = std::find_if(props.begin(), props.end(), [&](const auto& e) { return e.first == p.key; });
        if (it != props.end())
            it->second = p.value;
        else
            props.emplace_back(p.key, p.value);
    }
    // The mirror copy is skipped when the log is off. It has to be made before Track, which is
    // given the properties by move.
    if (EventLog::Enabled()) {
        EventLog::Line mirrored = EventLog::Line::object();
        for (const auto& [k, v] : props) mirrored[k] = v;
        LogCall("track", {{"event", std::string(eventName)}, {"properties", std::move(mirrored)}});
    }
    if (sender_) sender_->Track(eventName, std::move(props));
}

void MixpanelMgr::PostOnlyOnce(std::string_view eventName, const std::vector<MixpanelKV>& kv) {
    // The event name itself is the stored key, so two different events must not share a name here:
    // the second would be dropped.
    if (PrefsMgr::IsHaveKey(eventName)) return;
    Post(eventName, kv);
    PrefsMgr::SaveKey(eventName);
}

void MixpanelMgr::Post_AppVersion() { PostOnlyOnce("app", {{"version", DataMgr::AppVersion()}}); }
void MixpanelMgr::Post_EnterMain() { PostOnlyOnce("enterMain", {{"enterMain", ""}}); }

void MixpanelMgr::PostAd(const char* eventName, const std::string& scene, const char* type) {
    std::vector<MixpanelKV> kv{{"scene", scene}, {"type", type}};
    // Outside a game the "level" key is left out. rvRevive shown at stage 12 gives scene=rvRevive,
    // type=Rv, level=12.
    if (SceneMgr::IsInGaming()) kv.push_back({"level", StageText()});
    Post(eventName, kv);
}

void MixpanelMgr::Point_VestaAdRequest_Rv(EuRvType s) { PostAd("vesta_ad_request", ToString(s), "Rv"); }
void MixpanelMgr::Point_VestaAdRequest_Scene_Iv(EuIvType s) { PostAd("vesta_ad_request", ToString(s), "Iv"); }
void MixpanelMgr::Point_VestaAdShow_Rv(EuRvType s) { PostAd("vesta_ad_show", ToString(s), "Rv"); }
void MixpanelMgr::Point_VestaAdShow_Scene_Iv(EuIvType s) { PostAd("vesta_ad_show", ToString(s), "Iv"); }
void MixpanelMgr::Point_VestaAdShow_Fail_Rv(EuRvType s) { PostAd("vesta_ad_show_faid", ToString(s), "Rv"); }
void MixpanelMgr::Point_VestaAdShow_Fail_Iv(EuIvType s) { PostAd("vesta_ad_show_faid", ToString(s), "Iv"); }

// Defines a method that posts a fixed event with the caller's text as its one property, "name":
// Point_popupShop("close") posts "popupShop" with name=close. The event texts are what the service
// receives, so changing one starts a new event there.
#define MIXPANEL_NAMED_EVENT(Op, Event) \
    void MixpanelMgr::Op(std::string_view type) { Post(Event, {{"name", std::string(type)}}); }
MIXPANEL_NAMED_EVENT(Point_homeClick, "home_click")
MIXPANEL_NAMED_EVENT(Point_popupSetting, "popupSetting")
MIXPANEL_NAMED_EVENT(Point_popupSkin, "popupSkin")
MIXPANEL_NAMED_EVENT(Point_popupSkinDetail, "popupSkinDetail")
MIXPANEL_NAMED_EVENT(Point_popupDate, "popupDate")
MIXPANEL_NAMED_EVENT(Point_popupReward_level, "popupReward_level")
MIXPANEL_NAMED_EVENT(Point_popupReward_survival, "popupReward_survival")
MIXPANEL_NAMED_EVENT(Point_popupRevival, "popupRevival")
MIXPANEL_NAMED_EVENT(Point_popupBuyProp, "popupBuyProp")
MIXPANEL_NAMED_EVENT(Point_popExit, "popExit")
MIXPANEL_NAMED_EVENT(Point_popupSkinBox, "popupSkinBox")
MIXPANEL_NAMED_EVENT(Point_popupShop, "popupShop")
MIXPANEL_NAMED_EVENT(Point_popupActivity, "popupActivity")
#undef MIXPANEL_NAMED_EVENT

void MixpanelMgr::Point_skinItem(const SkinData& skinData, std::string_view obtainType) {
    Post("skinItem", {{"name", skinData.name},
                      {"skinType", SkinTypeName(skinData.Category())},
                      {"obtainType", std::string(obtainType)}});
}

void MixpanelMgr::Point_LevelPlay() {
    Post("level_play", {{"level", StageText()}, {"text", std::to_string(PrefsMgr::CurrentLevelPalyTime())}});
}

void MixpanelMgr::Point_LevelSuccess() {
    Post("level_success", {{"level", StageText()}, {"text", std::to_string(PrefsMgr::CurrentLevelPalyTime())}});
    // The player property takes the stage counter as it stands during this call, the same value as
    // the event's "level".
    SetPeople("passedLevel", StageText());
}

void MixpanelMgr::Point_SurvivalPlay() {
    Post("survival_play", {{"playTime", std::to_string(PrefsMgr::EndlessTime())},
                           {"highScore", std::to_string(DataMgr::Data().highScore)}});
}

void MixpanelMgr::Point_SurvivalFail() {
    Post("survival_fail", {{"playTime", std::to_string(PrefsMgr::EndlessTime())},
                           {"highScore", std::to_string(DataMgr::Data().highScore)}});
}

namespace {
// The comparison is strict: with 100 coins, a price of 99 gives "money_active" and a price of 100
// gives "money_disabled".
const char* PropSort(int price) { return DataMgr::Data().coin > price ? "money_active" : "money_disabled"; }
}  // namespace

void MixpanelMgr::PointPopup_Prop_Show(std::string_view propType, int price) {
    Post("popupitem_show", {{"name", std::string(propType)}, {"sort", PropSort(price)}, {"level", GetLevelPoint()}});
}

void MixpanelMgr::PointPopup_Prop_Click(std::string_view propType, std::string_view buttonName, int price) {
    Post("popupitem_click", {{"name", std::string(propType)},
                             {"button", std::string(buttonName)},
                             {"sort", PropSort(price)},
                             {"level", GetLevelPoint()}});
}

void MixpanelMgr::Point_Prop_Click(std::string_view propType) {
    const int stock = CryptoPrefs::GetInt(PrefsMgr::Keys::PrefsCount_Fast, 1);
    Post("item_click",
         {{"name", std::string(propType)}, {"level", GetLevelPoint()}, {"number", std::to_string(stock)}});
}

// Outside level mode the property is still sent, with the text "null", whereas PostAd leaves its
// level out.
std::string MixpanelMgr::GetLevelPoint() { return SceneMgr::IsInGaming_Level() ? StageText() : "null"; }

// ---------------------------------------------------------------- people

void MixpanelMgr::SetPeople(std::string_view name, std::string_view value) {
    // The masking concerns the log's copy alone; the sender below gets the value unchanged.
    if (EventLog::Enabled()) {
        // "$name" is the install id: the mirror keeps it masked.
        const std::string shown = name == "$name" ? EventLog::MaskedId(value) : std::string(value);
        LogCall("people_set", {{"name", std::string(name)}, {"value", shown}});
    }
    if (sender_) sender_->Engage(name, value);
}

void MixpanelMgr::SetPeopleAdjust(const AdjustCallBack& info) {
    // Each field becomes a separate property call, and an empty field is passed on like the
    // others.
    SetPeople("adjust_network", info.adjust_network);
    SetPeople("adjust_creative", info.adjust_creative);
    SetPeople("adjust_adgroup", info.adjust_adgroup);
    SetPeople("adjust_adid", info.adjust_adid);
    SetPeople("adjust_clickLabel", info.adjust_clickLabel);
    SetPeople("adjust_trackerName", info.adjust_trackerName);
    SetPeople("adjust_trackerToken", info.adjust_trackerToken);
    SetPeople("adjust_campaign", info.adjust_campaign);
    SetPeople("adjust_costType", info.adjust_costType);
    SetPeople("adjust_costAmount", info.adjust_costAmount);
    SetPeople("adjust_costCurrency", info.adjust_costCurrency);
}

void MixpanelMgr::OnAdjustCallBack(std::string str) {
    // The text is moved into the closure because the work runs a frame later, after this call's
    // parameter is gone. Text that yields no record sets no property.
    TimedCallbacks::CallWaitForOneFrame(*this, [str = std::move(str)] {
        if (auto record = AdjustCallBack::FromJson(str)) SetPeopleAdjust(*record);
    });
}

void MixpanelMgr::PostForwarded(std::string_view eventName, std::string_view json) {
    auto pairs = U_Json::Convert2KeyValue(json);
    // JSON that can't be turned into pairs drops the whole event; nothing is posted under its name
    // without its properties.
    if (!pairs) return;
    std::vector<MixpanelKV> kv;
    kv.reserve(pairs->size());
    for (auto& p : *pairs) kv.push_back({p.key, p.value});
    Post(eventName, kv);
}
