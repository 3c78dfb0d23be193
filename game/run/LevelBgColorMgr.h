#pragma once
// The background colours of both modes, set in the start object: the level
// list with its stored index and the pick of a new one after each goal, and
// the survival list, indexed by the score.
#include <vector>

#include "game/base/SceneSingleton.h"
#include "game/run/ColorList.h"

class LevelBgColorMgr : public SceneSingleton<LevelBgColorMgr> {
public:
    std::vector<ColorList> levelColorS;
    std::vector<ColorList> survivalColors;

    // The colour of the stored index ("levelBgColorId"), corrected into the
    // list and written back. White when there is no manager or no colours.
    static ColorList GetColor_Level_Prefs();
    // Stores a random index into the list.
    static void SetNextLevelBgColor();

    // The survival colour at index modulo the list's length (white without one).
    static ColorList GetColor_Survival(int index);

    // Fields: levelColorS, survivalColors ([{bg, other}, ...], colours as "#rrggbb").
    void read(eng::FieldReader& fields) override;
};
