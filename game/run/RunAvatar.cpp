/*
 * Dispatches on the skin's category and changes either the cat held in the caller's reference or
 * the girl. Hat and face rows dress whichever cat that reference points to at the moment and do
 * nothing when it is empty.
 */
#include "game/run/RunAvatar.h"

#include "engine/core/World.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/data/SkinSheetMgr.h"
#include "game/run/Cat.h"
#include "game/run/Girl.h"

namespace RunAvatar {

void Apply(eng::Component& owner, eng::Ref<Cat>& cat, Girl* girl, const SkinData& skin, bool isGacha) {
    const GameData& record = DataMgr::Data();
    switch (skin.Category()) {
        case SkinType::Cat: {
            if (Cat* old = cat.get()) owner.world().destroy(&old->object());
            cat.reset();
            eng::SceneObject* obj = owner.world().instantiate(skin.TemplatePath(), &owner.object());
            // When the template gives no object, or one without a Cat, the reference ends up empty
            // although the old cat has already been given up.
            cat = eng::refTo(obj ? obj->getComponent<Cat>() : nullptr);
            if (Cat* c = cat.get()) {
                // The new cat comes fresh from its template, so the record's items are put on
                // again; an id without a sheet row is skipped.
                if (auto hat = SkinSheetMgr::GetData(record.catHeadgearId)) c->ChangeHeadgear(*hat);
                if (auto face = SkinSheetMgr::GetData(record.catFaceItemId)) c->ChangeFaceItem(*face);
            }
            break;
        }
        case SkinType::Face:
            if (Cat* c = cat.get()) c->ChangeFaceItem(skin);
            break;
        case SkinType::Hat:
            if (Cat* c = cat.get()) c->ChangeHeadgear(skin);
            break;
        case SkinType::Girl:
            if (girl) girl->ChangeAvatar(skin, isGacha);
            break;
        default:
            break;
    }
}

}  // namespace RunAvatar
