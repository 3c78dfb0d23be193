#include "game/economy/SurvivalGifts.h"

#include "game/data/SkinSheetMgr.h"

namespace SurvivalGifts {

std::vector<SkinPtr> List() { return SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType::HighScore_n); }

SkinPtr Target(int highScore) {
    auto gifts = List();
    if (gifts.empty()) return nullptr;
    if (highScore == 0) return gifts.front();
    for (const auto& g : gifts) {
        if (g->value > highScore) return g;
    }
    return nullptr;
}

bool AnyAhead(int highScore) {
    for (const auto& g : List()) {
        if (highScore == 0 || g->value > highScore) return true;
    }
    return false;
}

SkinPtr ByValue(int value) {
    for (const auto& g : SkinSheetMgr::GetDatasByCondition(ObtainType::HighScore_n)) {
        if (g->value == value) return g;
    }
    return nullptr;
}

}  // namespace SurvivalGifts
