#pragma once
// Base of every dialog and menu. A dialog comes up in its own scene, reads
// what its caller left in LocalCacheMgr, pushes its close on the back-key
// stack and, once hidden, hands control back one frame later. Buttons of a
// dialog ignore presses while it is hiding.
//
// Fields: dialogAnimator (optional; gets the trigger "Hide"), popTarget
// (optional; pops in when the dialog opens, on unscaled time).
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/GameScenes.h"

class MenuBase : public eng::Component {
public:
    eng::Ref<eng::Animator> dialogAnimator;
    eng::Ref<eng::SceneObject> popTarget;
    bool isHiding = false;

    virtual void Hide();

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onEnable() override;

protected:
    // Pushes `action` on the back-key stack, tied to this dialog's life so a
    // leftover entry does nothing once the dialog is gone.
    void PushBackAction(std::function<void(bool)> action);
    // Closes through the back-key stack (or runs the pushed action directly
    // when there is no back-key manager).
    void PopBackAction();
    // Runs `step` one frame from now, on this dialog.
    void AfterOneFrame(std::function<void()> step);
    // Unloads the dialog's scene through the scene manager (directly when there is none).
    void UnloadDialogScene(GameScenes scene);
    // Logs one error about this dialog.
    void ReportError(const std::string& msg) const;
    // The stack without a manager to run it on.
    std::function<void(bool)> ownBackAction;
};
