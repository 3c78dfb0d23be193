/*
 * Builds a headless game, steps it until the home scene is active, and brings it back there
 * between runs. The constructor hooks the log first, clears leftover game state, then creates the
 * world before the boot and driver that use it. If launch or the wait fails, ready_ is false and
 * LoadScene refuses.
 */
#include "game/bot/BotSession.h"

#include "game/app/GameBoot.h"
#include "game/base/DialogManager.h"
#include "game/base/SceneMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LocalCacheMgr.h"

namespace {
bool AtHome(eng::World& w) { return w.activeScene() && w.activeScene()->name() == "Home"; }
}  // namespace

BotSession::BotSession() {
    oldSink_ = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
        if (l == eng::LogLevel::Error && firstError_.empty()) firstError_ = m;
    });
    ResetGameState();
    world_ = std::make_unique<eng::World>();
    boot_ = std::make_unique<GameBoot>(*world_, GameBootOptions{});
    driver_ = std::make_unique<eng::HeadlessDriver>(*world_);
    ready_ = boot_->launch() && driver_->stepUntil([this] { return AtHome(*world_); }, 60);
}

BotSession::~BotSession() {
    // The driver and boot were given the world by reference, so they go before it. The log sink
    // captures this object and is put back last, still catching errors logged during teardown.
    driver_.reset();
    boot_.reset();
    world_.reset();
    SceneMgr::SetTimeScale(1);
    ResetGameState();
    eng::Log::setSink(oldSink_);
}

void BotSession::ResetGameState() {
    DataMgr::UnloadForTests();
    DialogManager::ResetAll();
    LocalCacheMgr::Clear();
}

eng::InputSystem* BotSession::input() { return boot_ ? boot_->input() : nullptr; }

bool BotSession::LoadScene(GameScenes scene) {
    SceneMgr* scenes = ready_ ? SceneMgr::Ins() : nullptr;
    if (!scenes) return false;
    scenes->LoadScene(scene);
    return true;
}

bool BotSession::Home() {
    if (AtHome(*world_)) return true;
    // A run left frozen or sped up must not carry into the next.
    SceneMgr::SetTimeScale(1);
    if (!LoadScene(GameScenes::Home)) return false;
    return driver_->stepUntil([this] { return AtHome(*world_); }, 60);
}

// Emptying the string lets the sink record again, since it keeps an error only while firstError_
// is empty.
std::string BotSession::TakeError() { return std::exchange(firstError_, {}); }
