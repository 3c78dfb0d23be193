/*
 * Sends attribution events and keeps the advert counters in the stored preferences. An event goes
 * from Post to the local log and then through PlatformMgr to the bridge; PostOnlyFirst puts a
 * stored mark in front of that path. The methods are static and also work when no PointMgr exists.
 */
#include "game/ads/PointMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/ads/EventLog.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PlatformMgr.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/PrefsMgr.h"

ENGINE_REGISTER_COMPONENT(PointMgr);

void PointMgr::read(eng::FieldReader& fields) { fields.readRef("platform", platform); }

void PointMgr::Post(const AdjustInfo& info) {
    if (info.token.empty()) return;
    // Logged before the manager is looked up, so the log shows the event even when no bridge could
    // take it.
    EventLog::Append({{"service", "adjust"}, {"call", "event"}, {"code", info.code}, {"token", info.token}});
    PointMgr* self = Ins();
    // Without an instance an unset reference is passed, which makes Resolve search the world.
    if (PlatformMgr* p = PlatformMgr::Resolve(self ? self->platform : eng::Ref<PlatformMgr>())) {
        p->PostPointLog(info.token);
    }
}

void PointMgr::PostOnlyFirst(const AdjustInfo& info) {
    const std::string key = std::string(PrefsMgr::Keys::AdjustPrefix) + info.token;
    if (CryptoPrefs::HasKey(key)) return;
    // The mark is stored before sending, so an event whose bridge call fails is not tried again.
    CryptoPrefs::SetInt(key, 1);
    CryptoPrefs::Save();  // sent once per install, even across a quit without a save
    Post(info);
}

void PointMgr::AdEvent(std::string_view, std::string_view, std::string_view AdsShowCome,
                       std::string_view AdsShowAdType) {
    SetaPPAdsShowCome(AdsShowCome);
    SetaPPAdsShowAdType(AdsShowAdType);
}

void PointMgr::PostClickRv() {
    // A missing counter reads as 0, so the first click stores 1 and sends "1".
    const int count = CryptoPrefs::GetInt(PrefsMgr::Keys::ClickRvCount, 0) + 1;
    CryptoPrefs::SetInt(PrefsMgr::Keys::ClickRvCount, count);
    CryptoPrefs::Save();
    MixpanelMgr::Post("rv_click", {{"count", std::to_string(count)}});
}

void PointMgr::ShowRvEvent() {
    // Read, add one, write back: a stored 4 becomes 5.
    CryptoPrefs::SetInt(PrefsMgr::Keys::ShowRvCount, CryptoPrefs::GetInt(PrefsMgr::Keys::ShowRvCount, 0) + 1);
    CryptoPrefs::Save();
}

void PointMgr::ShowIvEvent() {
    CryptoPrefs::SetInt(PrefsMgr::Keys::ShowIvCount, CryptoPrefs::GetInt(PrefsMgr::Keys::ShowIvCount, 0) + 1);
    CryptoPrefs::Save();
}

// The origin words live only in the preferences; each AdEvent overwrites the previous pair.
std::string PointMgr::aPPAdsShowCome() { return CryptoPrefs::GetString(PrefsMgr::Keys::aPPAdsShowCome, ""); }
void PointMgr::SetaPPAdsShowCome(std::string_view v) { CryptoPrefs::SetString(PrefsMgr::Keys::aPPAdsShowCome, v); }
std::string PointMgr::aPPAdsShowAdType() { return CryptoPrefs::GetString(PrefsMgr::Keys::aPPAdsShowAdType, ""); }
void PointMgr::SetaPPAdsShowAdType(std::string_view v) { CryptoPrefs::SetString(PrefsMgr::Keys::aPPAdsShowAdType, v); }
