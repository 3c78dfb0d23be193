#include "game/data/GameData.h"

#include <algorithm>
#include <cstdint>

#include "game/base/Const.h"
#include "game/data/PackedTime.h"
#include "game/data/SkinData.h"
#include "game/data/SkinSheetMgr.h"

namespace {

bool contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void appendMissing(std::vector<int32_t>& list, int32_t id) {
    if (!contains(list, id)) list.push_back(id);
}

size_t rewardIndex(AdRewardType type) { return static_cast<size_t>(type); }

}  // namespace

bool GameData::IsNewDay() const {
    return PackedTime::LocalDayNumber(PackedTime::Now()) > PackedTime::LocalDayNumber(lastDateLoginTime);
}

int32_t GameData::SaturatingAdd(int32_t a, int64_t b) {
    // Both fit in int64 with room: the sum cannot overflow before the clamp.
    int64_t sum = int64_t{a} + std::clamp<int64_t>(b, INT64_MIN / 2, INT64_MAX / 2);
    return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void GameData::AdvanceStage() { stage = std::clamp(SaturatingAdd(stage, 1), 1, MaxStage); }

void GameData::AddAdCount() {
    adCount = SaturatingAdd(adCount, 1);
    activityAdCount = SaturatingAdd(activityAdCount, 1);
}

void GameData::ShowedAdReward(AdRewardType type) {
    size_t i = rewardIndex(type);
    if (lastAdRewardTimeList.size() <= i) lastAdRewardTimeList.resize(i + 1, 0);
    lastAdRewardTimeList[i] = PackedTime::Now();
}

float GameData::GetAdRewardRemainingTime(AdRewardType type) const {
    if (type != AdRewardType::ShopCoin && type != AdRewardType::EntranceGift) return -1.0f;
    size_t i = rewardIndex(type);
    int64_t last = i < lastAdRewardTimeList.size() ? lastAdRewardTimeList[i] : 0;
    return float(AdRewardCoolDownSeconds - PackedTime::SecondsBetween(PackedTime::Now(), last));
}

bool GameData::CheckAdReward(AdRewardType type) const { return GetAdRewardRemainingTime(type) <= 0; }

bool GameData::CheckVersionUp() {
    GameData& d = *this;
    struct Worn {
        int32_t& id;
        int32_t low, high, fallback;
    };
    // Cat body, face item, hat, girl: the order of the repairs and of the owned defaults.
    Worn worn[] = {
        {d.catId, 1001, 2000, Const::DefaultCatId},
        {d.catFaceItemId, 2001, 3000, Const::DefaultCatFaceItemId},
        {d.catHeadgearId, 3001, 4000, Const::DefaultCatHeadgearId},
        {d.girlSkinId, 4001, 5000, Const::DefaultGirlSkinId},
    };
    bool repaired = false;
    for (auto& w : worn) {
        if (w.id < w.low || w.id > w.high) {
            w.id = w.fallback;
            repaired = true;
        }
    }
    for (auto& w : worn) {
        if (!SkinSheetMgr::GetData(w.id)) {
            w.id = w.fallback;
            repaired = true;
        }
    }
    if (!repaired) return false;
    for (auto& w : worn) appendMissing(d.avatarIdList, w.fallback);
    return true;
}

void GameData::PreSerialize() {
    avatarIdArray = avatarIdList;
    newAvatarIdArray = newAvatarIdList;
    lastAdRewardTimeArray = lastAdRewardTimeList;
}

void GameData::PreDeserialize() {
    avatarIdList = avatarIdArray.value_or(std::vector<int32_t>{});
    newAvatarIdList = newAvatarIdArray.value_or(std::vector<int32_t>{});
    lastAdRewardTimeList = lastAdRewardTimeArray.value_or(std::vector<int64_t>{});
}

void GameData::OnDeserialized() {
    PreDeserialize();
    if (avatarIdList.empty()) avatarIdList.push_back(Const::DefaultGirlSkinId);
    appendMissing(avatarIdList, Const::DefaultCatId);
    appendMissing(avatarIdList, Const::DefaultCatHeadgearId);
    appendMissing(avatarIdList, Const::DefaultCatFaceItemId);
    if (catHeadgearId == 0) catHeadgearId = Const::DefaultCatHeadgearId;
    if (catFaceItemId == 0) catFaceItemId = Const::DefaultCatFaceItemId;
    while (lastAdRewardTimeList.size() < size_t(AdRewardType::Count)) lastAdRewardTimeList.push_back(0);
    // An edited or damaged record: keep what makes sense, bring the rest into range.
    stage = std::clamp(stage, 1, MaxStage);
    for (int32_t* counter :
         {&coin, &dailyLoginCount, &adCount, &shopCount, &highScore, &activityAdCount, &activitLevelCount}) {
        *counter = std::max(*counter, 0);
    }
    // Times the standard unpacking rejects read as their defaults.
    if (!PackedTime::IsValid(beginPlayTime)) beginPlayTime = PackedTime::Now();
    if (!PackedTime::IsValid(lastPlayTime)) lastPlayTime = beginPlayTime;
    if (!PackedTime::IsValid(lastDateLoginTime)) lastDateLoginTime = PackedTime::MinValue;
    if (!PackedTime::IsValid(activityBeginTime)) activityBeginTime = 1;
    for (int64_t& t : lastAdRewardTimeList) {
        if (!PackedTime::IsValid(t)) t = 0;
    }
}

// --- Skins ----------------------------------------------------------------------

bool GameData::HasAvatarId(int32_t id) const { return contains(avatarIdList, id); }
bool GameData::HasAvatar(const SkinData& skin) const { return HasAvatarId(skin.id); }
bool GameData::HasNewSkin(const SkinData& skin) const { return contains(newAvatarIdList, skin.id); }

void GameData::AddAvatar(const SkinData& skin) {
    if (HasAvatar(skin)) return;
    avatarIdList.push_back(skin.id);
    appendMissing(newAvatarIdList, skin.id);
}

void GameData::ChangeAvatar(const SkinData& skin) {
    switch (skin.Category()) {
        case SkinType::Cat:
            catId = skin.id;
            break;
        case SkinType::Face:
            catFaceItemId = skin.id;
            break;
        case SkinType::Hat:
            catHeadgearId = skin.id;
            break;
        case SkinType::Girl:
            girlSkinId = skin.id;
            break;
        case SkinType::None:
            break;
    }
    std::erase(newAvatarIdList, skin.id);
}

void GameData::SetRandom(bool isRandom, SkinType category) {
    switch (category) {
        case SkinType::Cat:
            isRandomCat = isRandom;
            break;
        case SkinType::Face:
            isRandomCatFaceItem = isRandom;
            break;
        case SkinType::Hat:
            isRandomCatHeadgear = isRandom;
            break;
        case SkinType::Girl:
            isRandomAvatar = isRandom;
            break;
        case SkinType::None:
            break;
    }
}

bool GameData::GetRandom(SkinType category) const {
    switch (category) {
        case SkinType::Cat:
            return isRandomCat;
        case SkinType::Face:
            return isRandomCatFaceItem;
        case SkinType::Hat:
            return isRandomCatHeadgear;
        case SkinType::Girl:
            return isRandomAvatar;
        case SkinType::None:
            break;
    }
    return false;
}

int32_t GameData::WornId(SkinType category) const {
    switch (category) {
        case SkinType::Cat:
            return catId;
        case SkinType::Face:
            return catFaceItemId;
        case SkinType::Hat:
            return catHeadgearId;
        case SkinType::Girl:
            return girlSkinId;
        case SkinType::None:
            break;
    }
    return 0;
}

std::shared_ptr<const SkinData> GameData::GetDataGirl() {
    if (auto row = SkinSheetMgr::GetData(girlSkinId)) return row;
    girlSkinId = Const::DefaultGirlSkinId;
    return SkinSheetMgr::GetData(girlSkinId);
}
