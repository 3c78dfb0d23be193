/*
 * Routes advert and attribution calls to one of three bridges. Each forwarding method asks
 * platform() for the bridge, skips the call when there is none, and runs it inside Guarded, which
 * turns a Java failure into a log line. The choice is not cached: it follows the developer switch,
 * the host and the configured platform at the moment of the call. Callers without a manager at
 * hand get one through Resolve.
 */
#include "game/ads/PlatformMgr.h"

#include <type_traits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/java/JavaValue.h"
#include "game/base/DevConfig.h"
#include "game/base/GameConfig.h"

ENGINE_REGISTER_COMPONENT(PlatformMgr);

void PlatformMgr::read(eng::FieldReader& fields) {
    fields.readRef("editor", editor);
    fields.readRef("android", android);
    fields.readRef("ios", ios);
}

// The field wins when it is set; otherwise the current world is searched at each call, as the
// result is not stored. Callers must handle nullptr, which also comes back when no world is
// current.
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

// A test's override is asked first and beats the build; setting it to nullopt brings the build's
// answer back.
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
// Both tests rule out the editor case first, so at most one of the three answers is true: with
// android configured on a desktop host, only IsEditor holds.
bool PlatformMgr::IsAndroid() const { return !IsEditor() && GameConfig::Ins().platfromType == PlatfromType::android; }
bool PlatformMgr::IsIos() const { return !IsEditor() && GameConfig::Ins().platfromType == PlatfromType::ios; }

// The editor bridge is the starting choice and stays so when no branch replaces it, which covers a
// configured platform that is neither android nor ios. The error key contains the bridge's name,
// so each missing bridge gets its own single report.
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
        eng::Log::errorOnce(
            std::string("PlatformMgr.noBridge.") + which,
            std::string("PlatformMgr: the ") + which + " bridge is not set; adverts and attribution are unavailable");
    }
    return bridge;
}

namespace {
// A failing Java call of the bridge ends here, reported; the game carries on
// as if the native part had not answered.
template <class F>
auto Guarded(const char* call, F&& f) -> decltype(f()) {
    // Only eng::JavaError is caught; other exceptions pass through to the caller.
    try {
        return f();
    } catch (const eng::JavaError& e) {
        eng::Log::error(std::string("bridge call ") + call + " failed: " + e.what());
        // A call with a result answers with that type's default, so a readiness query that fails
        // reads as false; void calls have nothing to return.
        if constexpr (!std::is_void_v<decltype(f())>) return {};
    }
}
}  // namespace

void PlatformMgr::EnterGame(int level) {
    if (InvokeBase* b = platform()) Guarded("EnterGame", [&] { b->EnterGame(level); });
}
void PlatformMgr::PassFirstLevel(bool isSuccess) {
    if (InvokeBase* b = platform()) Guarded("PassFirstLevel", [&] { b->PassFirstLevel(isSuccess); });
}
bool PlatformMgr::IsReady_IV() {
    InvokeBase* b = platform();
    // Without a bridge the && stops before the lambda, so b is not dereferenced.
    return b && Guarded("IsReady_IV", [&] { return b->IsReady_IV(); });
}
void PlatformMgr::Load_IV() {
    if (InvokeBase* b = platform()) Guarded("Load_IV", [&] { b->Load_IV(); });
}
void PlatformMgr::Show_IV(const std::string& eventName) {
    if (InvokeBase* b = platform()) Guarded("Show_IV", [&] { b->Show_IV(eventName); });
}
bool PlatformMgr::IsReady_RV() {
    InvokeBase* b = platform();
    return b && Guarded("IsReady_RV", [&] { return b->IsReady_RV(); });
}
void PlatformMgr::Load_RV() {
    if (InvokeBase* b = platform()) Guarded("Load_RV", [&] { b->Load_RV(); });
}
void PlatformMgr::Show_RV(const std::string& eventName) {
    if (InvokeBase* b = platform()) Guarded("Show_RV", [&] { b->Show_RV(eventName); });
}
void PlatformMgr::PointAdjustValue() {
    if (InvokeBase* b = platform()) Guarded("PointAdjustValue", [&] { b->PointAdjustValue(); });
}
void PlatformMgr::PostPointLog(const std::string& eventToken) {
    if (InvokeBase* b = platform()) Guarded("PointByAdjust", [&] { b->PointByAdjust(eventToken); });
}
