#pragma once
// The device back key: a stack of back actions (the top one runs), and a
// generic action for when no screen has pushed one (asks whether to quit).
#include <functional>
#include <vector>

#include "game/base/SceneSingleton.h"

class BtnBackMgr : public SceneSingleton<BtnBackMgr> {
public:
    using BackAction = std::function<void(bool)>;  // argument: the back key caused the call

    std::vector<BackAction> backActionStack;
    bool isEnable = true;
    std::function<void()> genericBackAction;

    // The generic action lives class-wide, so it can be set before the manager exists.
    static void SetGenericAction(std::function<void()> action);
    static const std::function<void()>& GenericAction();

    void SetAction(std::function<void()> action);
    void SetAction(BackAction action);
    void PopAction() { PopAction(false); }
    void PopAction(bool isPressedBackButton);
    void SetEnable() { isEnable = true; }
    void SetDisable() { isEnable = false; }
    void DestroyOneAction();
    void DestroyAllAction() { backActionStack.clear(); }

    // What a back-key press does this frame.
    void OnBackKey();

    void onUpdate() override;

    // True in the frame the back key goes down; the application points it at its input.
    static inline std::function<bool()> backKeyDown;
};
