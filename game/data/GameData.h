#pragma once
// The player record: all long-lived progress, one instance per process, owned
// by DataMgr. A default-constructed record is the zeroed record that reading
// starts from; DataMgr::CreateData gives the defaults of a new player. None
// of the operations save: whoever completes a change calls DataMgr::SaveAll.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/AdRewardType.h"
#include "game/data/SkinType.h"

struct SkinData;

struct GameData {
    // Stored element in brackets. Times are packed (PackedTime).
    int64_t beginPlayTime = 0;                  // [Data0] creation of the record (first play)
    std::string lastPlayedVersion;              // [Data1] app version that last loaded the record
    int64_t lastPlayTime = 0;                   // [Data2] set at creation only
    int32_t dailyLoginCount = 0;                // [Data3]
    int32_t adCount = 0;                        // [Data4] rewarded videos watched in total
    int32_t stage = 0;                          // [Data5] next level to play
    int32_t girlSkinId = 0;                     // [Data6]
    int32_t coin = 0;                           // [Data7]
    std::vector<int32_t> avatarIdList;          // [Data8] owned skins in the order obtained
    int32_t shopCount = 0;                      // [Data9]
    std::vector<int32_t> newAvatarIdList;       // [Data10] owned, not yet worn
    bool isRandomAvatar = false;                // [Data11]
    int32_t catId = 0;                          // [Data12]
    bool isRandomCat = false;                   // [Data13]
    int32_t catHeadgearId = 0;                  // [Data14]
    bool isRandomCatHeadgear = false;           // [Data15]
    int32_t catFaceItemId = 0;                  // [Data16]
    bool isRandomCatFaceItem = false;           // [Data17]
    std::vector<int64_t> lastAdRewardTimeList;  // [Data18] by AdRewardType
    int64_t lastDateLoginTime = 0;              // [Data19]
    bool isDeleteAd = false;                    // [Data20] stored only
    int32_t highScore = 0;                      // [Data21]
    int32_t lastPlayActivityId = 0;             // [Data22]
    int32_t activityAdCount = 0;                // [Data24]
    int32_t activitLevelCount = 0;              // [Data25]
    int64_t activityBeginTime = 0;              // [Data29] 1 = activity clock not started

    // The stored arrays behind the three lists; nullopt is written as nil.
    std::optional<std::vector<int32_t>> avatarIdArray;
    std::optional<std::vector<int32_t>> newAvatarIdArray;
    std::optional<std::vector<int64_t>> lastAdRewardTimeArray;

    static constexpr float AdRewardCoolDownSeconds = 15.0f;
    // Far beyond any level a player reaches; an edited record is held below it.
    static constexpr int32_t MaxStage = 1'000'000;

    // a + b held within int32 (counters and coins never wrap around).
    static int32_t SaturatingAdd(int32_t a, int64_t b);
    void AddCoin(int64_t amount) { coin = SaturatingAdd(coin, amount); }
    // The next level, never beyond MaxStage.
    void AdvanceStage();

    bool IsNewDay() const;
    void AddAdCount();
    void ShowedAdReward(AdRewardType type);
    float GetAdRewardRemainingTime(AdRewardType type) const;
    bool CheckAdReward(AdRewardType type) const;

    // Repairs the worn skin ids against the skin sheet (owning the defaults it
    // falls back to); true when anything was repaired. DataMgr saves then.
    bool CheckVersionUp();

    void PreSerialize();
    void PreDeserialize();
    // PreDeserialize and the repair on load: the default skins owned, every
    // advert slot present, and values out of range brought back into it
    // (stage 1..MaxStage, coins and counters not negative, times that do not
    // unpack set to their defaults).
    void OnDeserialized();

    // Skins.
    bool HasAvatar(const SkinData& skin) const;
    bool HasAvatarId(int32_t id) const;
    void AddAvatar(const SkinData& skin);
    bool HasNewSkin(const SkinData& skin) const;
    void ChangeAvatar(const SkinData& skin);
    void SetRandom(bool isRandom, SkinType category);
    bool GetRandom(SkinType category) const;
    // The worn id of a category (0 for None).
    int32_t WornId(SkinType category) const;
    // The worn girl outfit row; an id without a row is replaced by the
    // default outfit first. Null when the sheet has neither.
    std::shared_ptr<const SkinData> GetDataGirl();

    bool operator==(const GameData&) const = default;
};
