#pragma once
// The login calendar's home-screen side: on the first home start of a local
// day it counts the day, resets the daily flags, and shows how close the next
// calendar skin is (from the second counted day on). On the day a calendar
// skin is reached, the skin box offers it for a video.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/SkinSheetMgr.h"

class MenuHome;

class DateLoginMgr : public eng::Component {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;

    eng::Ref<MenuHome> homeUI;  // the home menu; found in the scene when unset

    // Calendar skins (obtain type Date) in ascending value.
    static SkinSheetMgr::Rows CalendarSkins();
    // The first unowned calendar skin not yet passed by the day count.
    static SkinPtr GetAvailableSkin();

    // Counts today when it is a new local day (the daily values reset, the
    // record saved); false when nothing was counted.
    static bool CountNewDay();
    // CountNewDay, then the progress popup and the box offer when due.
    bool CheckNewDay();
    void ShowDateDetail(bool isShowBox, SkinPtr skin);
    void OpenBox(bool isShowBox, SkinPtr skin);

    void read(eng::FieldReader& fields) override;
    void onStart() override;

private:
    MenuHome* Home();
};
