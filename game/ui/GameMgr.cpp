#include "game/ui/GameMgr.h"

#include <vector>

#include "game/base/SceneMgr.h"
#include "game/data/ActivityData.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/LocalCacheMgr.h"
#include "game/data/SkinData.h"
#include "game/data/SkinSheetMgr.h"
#include "game/data/StogeConst.h"
#include "game/util/ListExtensions.h"

bool GameMgr::transtoCampaign = false;

void GameMgr::ResetState() { transtoCampaign = false; }

void GameMgr::TransitionActivity(const ActivityData& campaignData) {
    if (transtoCampaign) return;
    transtoCampaign = true;
    LocalCacheMgr::Save(StogeConst::ActivityDataTag, campaignData);
    if (auto* mgr = SceneMgr::Ins()) mgr->LoadScene(GameScenes::MenuActivity);
}

void GameMgr::OpenPanel_Shop() {
    if (auto* mgr = SceneMgr::Ins()) mgr->LoadScene(GameScenes::MenuShop);
}

void GameMgr::ChangeRandomAvatar() {
    GameData& record = DataMgr::Data();
    const int worn[] = {record.girlSkinId, record.catId, record.catHeadgearId, record.catFaceItemId};
    // One candidate list for all four categories, as it stood before any change.
    std::vector<std::shared_ptr<const SkinData>> candidates;
    for (const auto& row : SkinSheetMgr::DataS()) {
        if (!row) continue;
        bool isWorn = false;
        for (int id : worn) isWorn = isWorn || row->id == id;
        if (!isWorn && record.HasAvatar(*row)) candidates.push_back(row);
    }
    const std::pair<SkinType, bool> order[] = {{SkinType::Girl, record.isRandomAvatar},
                                               {SkinType::Cat, record.isRandomCat},
                                               {SkinType::Hat, record.isRandomCatHeadgear},
                                               {SkinType::Face, record.isRandomCatFaceItem}};
    for (const auto& [category, isRandom] : order) {
        if (!isRandom) continue;
        std::vector<std::shared_ptr<const SkinData>> ofCategory;
        for (const auto& row : candidates) {
            if (row->Category() == category) ofCategory.push_back(row);
        }
        if (ofCategory.empty()) continue;
        record.ChangeAvatar(*ListExtensions::RandomChoose(ofCategory));
    }
}

void GameMgr::GoToHome(bool) {
    ChangeRandomAvatar();
    if (auto* mgr = SceneMgr::Ins()) mgr->LoadScene(GameScenes::Home);
}
