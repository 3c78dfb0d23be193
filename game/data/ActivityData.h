#pragma once
// One row of the activity sheet: a time-limited activity counted in days from
// the player's activity clock. Dates are the device's local dates.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/JsonHelper.h"

struct GameData;
struct SkinData;

struct ActivityData {
    int32_t id = 0;
    int32_t startDay = 0;  // first day, counted from the clock's start day (day 0)
    int32_t duration = 0;  // length in days
    std::string skinIdS;   // comma-separated ids of the skins it offers
    std::string name;      // base of its translation key and pictures

    const std::vector<int32_t>& SkinIdList() const { return skinIds; }
    // The skin rows listed, in skin-sheet order.
    std::vector<std::shared_ptr<const SkinData>> SkinDataS() const;
    std::string LocalizationKey() const { return "Activity/" + name; }
    std::string LocalizedName() const;

    std::string GetSpritePath_PopupBg() const { return picture("_popup_bg"); }
    std::string GetSpritePath_PopupTitle() const { return picture("_popup_title"); }
    std::string GetSpritePath_MenuBg() const { return picture("_menu_bg"); }
    std::string GetSpritePath_MenuContent() const { return picture("_menu_content"); }
    template <class Sprite>
    std::shared_ptr<Sprite> GetSprite_PopupBg() const {
        return eng::Resources::load<Sprite>(GetSpritePath_PopupBg());
    }
    template <class Sprite>
    std::shared_ptr<Sprite> GetSprite_PopupTitle() const {
        return eng::Resources::load<Sprite>(GetSpritePath_PopupTitle());
    }
    template <class Sprite>
    std::shared_ptr<Sprite> GetSprite_MenuBg() const {
        return eng::Resources::load<Sprite>(GetSpritePath_MenuBg());
    }
    template <class Sprite>
    std::shared_ptr<Sprite> GetSprite_MenuContent() const {
        return eng::Resources::load<Sprite>(GetSpritePath_MenuContent());
    }

    // -1 before, 0 during, +1 after the activity, on the record's activityBeginTime.
    int GetActivityDateType() const;
    int GetActivityDateType(const GameData& data) const;
    // On an activity clock (packed time) and a day count since it (whole local days).
    int GetActivityDateTypeForDays(int64_t days) const;
    bool IsInActivityDate() const { return GetActivityDateType() == 0; }

    // First and last local calendar day, counted from a packed start time.
    std::pair<std::chrono::year_month_day, std::chrono::year_month_day> GetBeginEndDate(int64_t beginPlayTime) const;
    // Seconds from now to the local midnight that ends the last day.
    float GetRemainingTime(int64_t beginPlayTime) const;

    static void ReadFields(const JsonHelper::Fields& f, ActivityData& row);

    std::vector<int32_t> skinIds;  // parsed from skinIdS when the sheet is read

private:
    std::string picture(const char* suffix) const { return "Activity/" + name + "/" + name + suffix; }
};
