#pragma once
// The survival score gifts: the skins of obtain type HighScore_n, by their
// threshold (value) ascending. Shared by the run's gift box, the reward
// panel's survival details and the home screen's bar.
#include <memory>
#include <vector>

#include "game/data/SkinData.h"

namespace SurvivalGifts {
using SkinPtr = std::shared_ptr<const SkinData>;

std::vector<SkinPtr> List();
// The gift a bar aims at: the first above the best score, or the first of
// all while the best is 0; null when there is none.
SkinPtr Target(int highScore);
// A gift is ahead while the best is 0 or its value is above the best.
bool AnyAhead(int highScore);
// The first score gift of the whole catalogue with this value, or null.
SkinPtr ByValue(int value);
}  // namespace SurvivalGifts
