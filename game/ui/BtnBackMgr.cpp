/*
 * Routes a back-key press to the most recently pushed action, or to a generic action when the
 * stack is empty. Each frame onUpdate polls the backKeyDown callback and passes a press to
 * OnBackKey, which does nothing while the manager is disabled. The generic action is kept in a
 * static slot and copied into the live manager if there is one.
 */
#include "game/ui/BtnBackMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(BtnBackMgr);

namespace {
std::function<void()>& genericSlot() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void BtnBackMgr::SetGenericAction(std::function<void()> action) {
    genericSlot() = std::move(action);
    if (auto* mgr = Ins()) mgr->genericBackAction = genericSlot();
}

const std::function<void()>& BtnBackMgr::GenericAction() { return genericSlot(); }

void BtnBackMgr::SetAction(std::function<void()> action) {
    // Wraps the plain action so both kinds share one stack; the back-key flag is dropped.
    backActionStack.push_back([a = std::move(action)](bool) {
        if (a) a();
    });
}

void BtnBackMgr::SetAction(BackAction action) { backActionStack.push_back(std::move(action)); }

void BtnBackMgr::PopAction(bool isPressedBackButton) {
    if (backActionStack.empty()) return;
    // Taken off the stack before it runs, so an action that pushes or pops others works on a stack
    // that no longer contains itself.
    BackAction top = std::move(backActionStack.back());
    backActionStack.pop_back();
    try {
        if (top) top(isPressedBackButton);
    } catch (const std::exception& e) {
        eng::Log::warn(std::string("back action failed: ") + e.what());
    }
}

void BtnBackMgr::DestroyOneAction() {
    if (!backActionStack.empty()) backActionStack.pop_back();
}

void BtnBackMgr::OnBackKey() {
    if (!isEnable) return;
    if (backActionStack.empty()) {
        // The manager's own action wins; the class-wide one covers a manager created after
        // SetGenericAction was called.
        const auto& generic = genericBackAction ? genericBackAction : GenericAction();
        if (generic) generic();
        return;
    }
    PopAction(true);
}

void BtnBackMgr::onUpdate() {
    if (backKeyDown && backKeyDown()) OnBackKey();
}
