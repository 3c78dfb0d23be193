#pragma once
// The level mode's background colours: the list set in the start object, the
// stored colour index and the pick of a new one after each goal.
#include <vector>

#include "game/base/SceneSingleton.h"
#include "game/run/ColorList.h"

class LevelBgColorMgr : public SceneSingleton<LevelBgColorMgr> {
public:
    std::vector<ColorList> levelColorS;

    // The colour of the stored index ("levelBgColorId"), corrected into the
    // list and written back. White when there is no manager or no colours.
    static ColorList GetColor_Level_Prefs();
    // Stores a random index into the list.
    static void SetNextLevelBgColor();

    // Fields: levelColorS ([{bg, other}, ...], colours as "#rrggbb").
    void read(eng::FieldReader& fields) override;
};
