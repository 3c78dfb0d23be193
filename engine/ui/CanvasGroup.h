#pragma once
// Settings for a whole branch of UI: an alpha that multiplies every graphic
// below, whether its widgets react (interactable), and whether its graphics
// can be hit at all (blocksRaycasts). Nested groups combine: alphas multiply,
// and any group that says no wins, unless a group ignores its parents.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = clamp01(a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParents_; }
    void setIgnoreParentGroups(bool on) { ignoreParents_ = on; }

    // Combined over the object and its ancestors (enabled groups only).
    static float alphaOf(const SceneObject& obj);
    static bool interactableAt(const SceneObject& obj);
    static bool raycastsAllowedAt(const SceneObject& obj);

    void read(FieldReader& fields) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParents_ = false;
};

}  // namespace eng
