#pragma once
// One row of the skin sheet: a cat body, cat face item, cat hat or girl
// outfit, with its resources, how it is obtained and the player's progress
// towards it. Rows are shared and never changed after the sheet is read.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "game/data/JsonHelper.h"
#include "game/data/ObtainType.h"
#include "game/data/SkinType.h"
#include "game/util/ChooseData.h"

struct GameData;

struct SkinData : ChooseData {
    int32_t id = 0;          // category by thousands group
    int32_t order = 0;       // display order key (ascending)
    std::string name;        // base of the translation key and resource paths; empty = no skin
    int32_t value = 0;       // threshold or amount that goes with obtainType
    int32_t obtainType = 0;  // an ObtainType
    bool dark = false;       // shown as a silhouette until owned

    SkinType Category() const { return CategoryOfId(id); }
    ObtainType ConditionType() const { return static_cast<ObtainType>(obtainType); }
    // "Cat", "Face", "Hat" or "Girl".
    std::string Directory() const;
    std::string LocalizationKey() const { return Directory() + "/" + name; }
    std::string LocalizedName() const;
    std::string TemplatePath() const { return Directory() + "/Prefab/" + Directory() + "_" + name; }
    std::string IconName() const { return Directory() + "/Icon/Icon_" + Directory() + "_" + name; }

    // The girl outfit, cat body, hat or face-item template, and the icon picture.
    template <class Template>
    std::shared_ptr<Template> GetTemplate() const {
        return eng::Resources::load<Template>(TemplatePath());
    }
    template <class Template>
    std::shared_ptr<Template> GetCatTemplate() const {
        return GetTemplate<Template>();
    }
    template <class Template>
    std::shared_ptr<Template> GetCatHeadgearTemplate() const {
        return GetTemplate<Template>();
    }
    template <class Template>
    std::shared_ptr<Template> GetCatFaceItemTemplate() const {
        return GetTemplate<Template>();
    }
    template <class Sprite>
    std::shared_ptr<Sprite> GetIcon() const {
        return eng::Resources::load<Sprite>(IconName());
    }

    // The obtain condition as display text.
    std::string TypeText() const;
    bool IsConditionEnough(const GameData& gameData) const;
    // count / value; -1 for types without progress. Not clamped.
    float GetAcquisitionConditionProgress(const GameData& gameData) const;
    // "count/value"; empty for types without progress.
    std::string GetAcquisitionConditionProgressText(const GameData& gameData) const;

    // On the current player record.
    bool IsHave() const;
    bool IsNewer() const;
    bool IsWearing() const;
    bool IsActivity() const { return ObtainTypeExtensions::IsActivity(ConditionType()); }
    bool IsInCurrentActivity() const;
    bool IsInCurrentActivity(const GameData& gameData) const;

    static bool CheckInstance(const SkinData* data) { return data && !data->name.empty(); }
    static void ReadFields(const JsonHelper::Fields& f, SkinData& row);
};
