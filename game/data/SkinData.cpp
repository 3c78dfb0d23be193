#include "game/data/SkinData.h"

#include <algorithm>

#include "game/data/ActivitySheetMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/DataTerms.h"
#include "game/data/GameData.h"

namespace {

// The count that a condition type measures progress by; false for types without progress.
bool progressCount(ObtainType type, const GameData& d, int32_t& count) {
    switch (type) {
        case ObtainType::Date:
            count = d.dailyLoginCount;
            return true;
        case ObtainType::Level:
            count = d.stage - 1;
            return true;
        case ObtainType::HighScore_n:
            count = d.highScore;
            return true;
        case ObtainType::ActivityLevel:
            count = d.activitLevelCount;
            return true;
        case ObtainType::ActivityRv:
            count = d.activityAdCount;
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string SkinData::Directory() const {
    switch (Category()) {
        case SkinType::Face:
            return "Face";
        case SkinType::Hat:
            return "Hat";
        case SkinType::Girl:
            return "Girl";
        default:
            return "Cat";
    }
}

std::string SkinData::LocalizedName() const { return DataTerms::Translate(LocalizationKey()); }

std::string SkinData::TypeText() const {
    ObtainType type = ConditionType();
    std::string_view typeName = ObtainTypeExtensions::Name(type);
    std::string key = "skin/Conditions_" + (typeName.empty() ? std::to_string(obtainType) : std::string(typeName));
    std::string text = DataTerms::Translate(key);
    switch (type) {
        case ObtainType::Default:
        case ObtainType::GiftBox:
        case ObtainType::Shop:
        case ObtainType::DailyGift:
            return text;
        default:
            return DataTerms::Format(text, std::to_string(value));
    }
}

bool SkinData::IsConditionEnough(const GameData& d) const {
    switch (ConditionType()) {
        case ObtainType::Date:
            return d.dailyLoginCount >= value;
        case ObtainType::Level:
            return d.stage > value;
        case ObtainType::HighScore_n:
            return d.highScore >= value;
        case ObtainType::ActivityLevel:
            return IsInCurrentActivity(d) && d.activitLevelCount >= value;
        case ObtainType::ActivityRv:
            return IsInCurrentActivity(d) && d.activityAdCount >= value;
        default:
            return false;
    }
}

float SkinData::GetAcquisitionConditionProgress(const GameData& d) const {
    int32_t count = 0;
    if (!progressCount(ConditionType(), d, count)) return -1.0f;
    // A threshold of 0 asks for nothing: the condition is complete.
    if (value == 0) return 1.0f;
    return float(count) / float(value);
}

std::string SkinData::GetAcquisitionConditionProgressText(const GameData& d) const {
    int32_t count = 0;
    if (!progressCount(ConditionType(), d, count)) return {};
    return std::to_string(count) + "/" + std::to_string(value);
}

bool SkinData::IsHave() const { return DataMgr::Data().HasAvatar(*this); }
bool SkinData::IsNewer() const { return DataMgr::Data().HasNewSkin(*this); }
bool SkinData::IsWearing() const { return DataMgr::Data().WornId(Category()) == id; }

bool SkinData::IsInCurrentActivity() const { return IsInCurrentActivity(DataMgr::Data()); }

bool SkinData::IsInCurrentActivity(const GameData& d) const {
    // The current activity is the first row, in sheet order, that is within its dates.
    for (const auto& a : ActivitySheetMgr::DataS()) {
        if (a->GetActivityDateType(d) != 0) continue;
        const auto& ids = a->SkinIdList();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    return false;
}

void SkinData::ReadFields(const JsonHelper::Fields& f, SkinData& row) {
    f.Float("ratio", row.ratio);
    f.Int("id", row.id);
    f.Int("order", row.order);
    f.Text("name", row.name);
    f.Int("value", row.value);
    f.Int("obtainType", row.obtainType);
    f.Bool("dark", row.dark);
}
