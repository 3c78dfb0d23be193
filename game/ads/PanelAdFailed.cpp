/*
 * Runs the life of a single popup, tracked through the shared reference current_. Show finds or
 * instantiates it, then stores the caller's action and sets the message; OnBtnOk takes the action
 * out, destroys the popup and runs the action. The texts and the button are reached through
 * references that may be unset, so each use checks first.
 */
#include "game/ads/PanelAdFailed.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(PanelAdFailed);

void PanelAdFailed::read(eng::FieldReader& fields) {
    fields.readRef("textTitle", textTitle);
    fields.readRef("textMessage", textMessage);
    fields.readRef("btnOk", btnOk);
}

const char* PanelAdFailed::MessageKey(RvStatus status) {
    switch (status) {
        case RvStatus::noNet:
            return "adFail/noNet";
        case RvStatus::noReady:
            return "adFail/notReady";
        case RvStatus::fail:
        case RvStatus::cancel:
            return "adFail/leavedBeforeReward";
        default:
            return "";
    }
}

// A popup already being destroyed counts as none, whether the component or its object is going, so
// Show then builds a new one instead of filling one about to vanish.
PanelAdFailed* PanelAdFailed::Current() {
    PanelAdFailed* p = current_.get();
    if (!p || p->isDestroying() || p->object().isDestroying()) return nullptr;
    return p;
}

PanelAdFailed* PanelAdFailed::Show(std::function<void()> callback, RvStatus status) {
    PanelAdFailed* panel = Current();
    if (!panel) {
        eng::World* w = eng::World::current();
        auto tpl = eng::Resources::load<eng::Template>(TemplatePath);
        eng::SceneObject* obj = w && tpl ? w->instantiate(*tpl) : nullptr;
        panel = obj ? obj->getComponent<PanelAdFailed>() : nullptr;
        if (!panel) {
            // An instance without the component would otherwise stay in the scene with nobody to
            // close it.
            if (obj) w->destroy(obj);
            eng::Log::errorOnce("PanelAdFailed.template", std::string("the ad-failed popup template '") + TemplatePath +
                                                              "' is missing or has no PanelAdFailed");
            // Without a popup the caller's flow goes on as if OK had been pressed.
            if (callback) callback();
            return nullptr;
        }
        obj->setLocalScale({1, 1, 1});
        current_ = eng::refTo(panel);
    }
    // On reuse this drops the earlier caller's action without running it.
    panel->callback = std::move(callback);
    panel->SetMessage(status);
    return panel;
}

void PanelAdFailed::onCreate() {
    current_ = eng::refTo(this);
    if (eng::Text* t = textTitle.get()) t->setText(LanguageMgr::GetTranslation("adFail/title"));
    if (eng::Button* b = btnOk.get()) b->onClick.addListener(this, [this] { OnBtnOk(); });
}

void PanelAdFailed::onDestroy() {
    callback = nullptr;
    if (eng::Text* t = textMessage.get()) t->setText("");
}

// A status without a key clears the text, so a reused popup does not keep the message of the
// previous failure.
void PanelAdFailed::SetMessage(RvStatus status) {
    const char* key = MessageKey(status);
    if (eng::Text* t = textMessage.get()) t->setText(*key ? LanguageMgr::GetTranslation(key) : std::string());
}

void PanelAdFailed::OnBtnOk() {
    // A further press while destruction is pending ends here, so the action is not run twice.
    if (object().isDestroying()) return;
    // Moved out before the destroy because onDestroy clears the member; the local copy runs last
    // and no longer needs the popup.
    std::function<void()> cb = std::move(callback);
    callback = nullptr;
    object().setActive(false);
    world().destroy(&object());
    if (cb) cb();
}
