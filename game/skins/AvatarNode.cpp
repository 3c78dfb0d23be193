/*
 * Fills one cell of a skin list and keeps its marks up to date. Initialize sets the whole cell
 * from the skin and its ownership and clears the selection and the ad and free marks, so Selected,
 * ShowAdIcon and ShowFreeIcon must come after it.
 */
#include "game/skins/AvatarNode.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/base/Const.h"
#include "game/data/SkinData.h"
#include "game/skins/SkinIcon.h"
#include "game/ui/AniTool.h"

#include "game/ui/SetActiveRef.h"

ENGINE_REGISTER_COMPONENT(AvatarNode);

void AvatarNode::read(eng::FieldReader& f) {
    f.readRef("button", button);
    f.readRef("lockObject", lockObject);
    f.readRef("icon", icon);
    f.readRef("newObject", newObject);
    f.readRef("selectObject", selectObject);
    f.readRef("adIcon", adIcon);
    f.readRef("rectAdIcon", rectAdIcon);
    f.readRef("getIcon", getIcon);
    f.readRef("iconShop", iconShop);
    f.readRef("iconDate", iconDate);
    f.readRef("goNone", goNone);
    f.readRef("secretObject", secretObject);
}

void AvatarNode::Initialize(std::shared_ptr<const SkinData> skin, bool isOwned, bool isNew,
                            std::function<void()> callback) {
    skinData = std::move(skin);
    // The skin must not be null, as it is read from here on without a check.
    const SkinData& s = *skinData;
    // The default face item and headgear stand for wearing nothing: goNone is shown in place of an
    // icon.
    isNone = s.id == Const::DefaultCatFaceItemId || s.id == Const::DefaultCatHeadgearId;
    if (SkinIcon* i = icon.get()) {
        i->object().setActive(!isNone);
        if (!isNone) i->SetIcon(s);
        // A dark skin stays disguised until it is owned.
        i->SetDarkEffect(s.dark && !isOwned);
    }
    SetActiveRef(secretObject, s.dark && !isOwned && !isNone);
    callback_ = std::move(callback);
    // The node's own button when none is set.
    if (!button) button = eng::refTo(object().getComponent<eng::Button>());
    if (eng::Button* b = button.get()) {
        // Initialize may run again on the same node; without this, one click would call the
        // callback several times.
        b->onClick.removeAllListeners();
        b->onClick.addListener(this, [this] {
            if (callback_) callback_();
        });
    }
    SetActiveRef(lockObject, !isOwned);
    SetActiveRef(newObject, isNew);
    SetActiveRef(goNone, isNone);
    SetActiveRef(iconShop, !isOwned && s.ConditionType() == ObtainType::Shop);
    SetActiveRef(iconDate, !isOwned && s.ConditionType() == ObtainType::Date);
    SetActiveRef(adIcon, false);
    SetActiveRef(getIcon, false);
    SetActiveRef(selectObject, false);
}

void AvatarNode::Selected() {
    SetActiveRef(selectObject, true);
    // Selecting a skin uses up its new mark, and UnSelected does not bring it back.
    SetActiveRef(newObject, false);
}

void AvatarNode::UnSelected() { SetActiveRef(selectObject, false); }

// The selection is held only in selectObject's active state, so a node without that object never
// counts as selected.
bool AvatarNode::IsSelected() const { return selectObject && selectObject->activeSelf(); }

void AvatarNode::ShowAdIcon() {
    SetActiveRef(adIcon, true);
    if (eng::RectTransform* r = rectAdIcon.get()) AniTool::SetAdBtnAni(r->object(), 1, 2.5f);
}

void AvatarNode::ShowFreeIcon() { SetActiveRef(getIcon, true); }
