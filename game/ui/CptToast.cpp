#include "game/ui/CptToast.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(CptToast);

CptToast* CptToast::ShowMessage(const std::string& text, float seconds, eng::SceneObject* parent) {
    eng::World* w = eng::World::current();
    eng::SceneObject* obj = w ? w->instantiate(TemplatePath, parent) : nullptr;
    CptToast* toast = obj ? obj->getComponent<CptToast>() : nullptr;
    if (!toast) {  // a template that did not load has been reported by the loader
        if (obj) {
            eng::Log::error(std::string(TemplatePath) + ": no CptToast to show \"" + text + "\"");
            w->destroy(obj);
        }
        return nullptr;
    }
    if (eng::Text* label = obj->getComponentInChildren<eng::Text>(true)) label->setText(text);
    toast->SetActive(true, seconds);
    return toast;
}

void CptToast::read(eng::FieldReader& f) {
    f.read("timerInterval", timerInterval);
    f.read("isDestory", isDestory);
}

void CptToast::BringToFront() {
    eng::SceneObject& o = object();
    eng::SceneObject* parent = o.parent();
    if (!parent || o.siblingIndex() == static_cast<int>(parent->childCount()) - 1) return;
    // Re-adding a child puts it last, which draws it over its siblings.
    o.setParent(nullptr, true);
    o.setParent(parent, true);
}

void CptToast::Show(float seconds) {
    activeByMethord = true;
    timer = seconds;
    object().setActive(true);
    activeByMethord = false;
    BringToFront();
}

void CptToast::SetActive(bool active) {
    if (active) {
        Show(timerInterval);
        return;
    }
    timer = 0;
    object().setActive(false);
}

void CptToast::SetActive(bool active, float hideTimer) {
    if (active) {
        Show(hideTimer);
        return;
    }
    timer = 0;
    object().setActive(false);
    if (isDestory) world().destroy(&object());
}

void CptToast::onEnable() {
    if (!activeByMethord) timer = timerInterval;
}

void CptToast::onFixedUpdate() {
    timer -= world().time().fixedDeltaTime;
    if (timer <= 0) object().setActive(false);
}
