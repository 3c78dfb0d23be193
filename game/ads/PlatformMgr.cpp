#include "game/ads/PlatformMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/base/DevConfig.h"
#include "game/base/GameConfig.h"

ENGINE_REGISTER_COMPONENT(PlatformMgr);

void PlatformMgr::read(eng::FieldReader& fields) {
    fields.readRef("editor", editor);
    fields.readRef("android", android);
    fields.readRef("ios", ios);
}

PlatformMgr* PlatformMgr::Resolve(const eng::Ref<PlatformMgr>& field) {
    if (PlatformMgr* p = field.get()) return p;
    eng::World* w = eng::World::current();
    PlatformMgr* found = w ? w->findFirst<PlatformMgr>() : nullptr;
    if (!found) {
        eng::Log::errorOnce("PlatformMgr.missing",
                            "no PlatformMgr on the start object; adverts and attribution are unavailable");
    }
    return found;
}

bool PlatformMgr::IsDesktopHost() {
    if (desktopOverride_) return *desktopOverride_;
#if defined(__ANDROID__)
    return false;
#else
    return true;
#endif
}

void PlatformMgr::SetDesktopHostForTests(std::optional<bool> desktop) { desktopOverride_ = desktop; }

// A desktop host has no native part at all, so it always takes the simulation.
bool PlatformMgr::IsEditor() const { return DevConfig::Ins().isForceEditor || IsDesktopHost(); }
bool PlatformMgr::IsAndroid() const { return !IsEditor() && GameConfig::Ins().platfromType == PlatfromType::android; }
bool PlatformMgr::IsIos() const { return !IsEditor() && GameConfig::Ins().platfromType == PlatfromType::ios; }

InvokeBase* PlatformMgr::platform() const {
    const eng::Ref<InvokeBase>* chosen = &editor;
    const char* which = "editor";
    if (IsEditor()) {
    } else if (IsAndroid()) {
        chosen = &android;
        which = "android";
    } else if (IsIos()) {
        chosen = &ios;
        which = "ios";
    }
    InvokeBase* bridge = chosen->get();
    if (!bridge) {
        eng::Log::errorOnce(std::string("PlatformMgr.noBridge.") + which,
                            std::string("PlatformMgr: the ") + which +
                                " bridge is not set; adverts and attribution are unavailable");
    }
    return bridge;
}

void PlatformMgr::EnterGame(int level) {
    if (InvokeBase* b = platform()) b->EnterGame(level);
}
void PlatformMgr::PassFirstLevel(bool isSuccess) {
    if (InvokeBase* b = platform()) b->PassFirstLevel(isSuccess);
}
bool PlatformMgr::IsReady_IV() {
    InvokeBase* b = platform();
    return b && b->IsReady_IV();
}
void PlatformMgr::Load_IV() {
    if (InvokeBase* b = platform()) b->Load_IV();
}
void PlatformMgr::Show_IV(const std::string& eventName) {
    if (InvokeBase* b = platform()) b->Show_IV(eventName);
}
bool PlatformMgr::IsReady_RV() {
    InvokeBase* b = platform();
    return b && b->IsReady_RV();
}
void PlatformMgr::Load_RV() {
    if (InvokeBase* b = platform()) b->Load_RV();
}
void PlatformMgr::Show_RV(const std::string& eventName) {
    if (InvokeBase* b = platform()) b->Show_RV(eventName);
}
void PlatformMgr::PointAdjustValue() {
    if (InvokeBase* b = platform()) b->PointAdjustValue();
}
void PlatformMgr::PostPointLog(const std::string& eventToken) {
    if (InvokeBase* b = platform()) b->PointByAdjust(eventToken);
}
