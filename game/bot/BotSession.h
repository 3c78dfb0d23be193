#pragma once
// One headless game for the bots and the replays, started the way the game
// starts (start object, boot scene, home) and kept across runs, so a second
// run reuses the world and every loaded resource. It catches the first error
// the game logs and, when it ends, leaves the process-wide game state as a
// fresh start finds it. Time is simulated at 60 frames per second unless a
// replay says otherwise.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/HeadlessDriver.h"
#include "game/base/GameScenes.h"

namespace eng {
class InputSystem;
}
class GameBoot;

class BotSession {
public:
    // The caller sets the persistent data folder first.
    BotSession();
    ~BotSession();
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    // Home was reached.
    bool ready() const { return ready_; }
    eng::World& world() { return *world_; }
    eng::HeadlessDriver& driver() { return *driver_; }
    eng::InputSystem* input();

    // Loads `scene` (from wherever the game is) and steps until T is in it.
    template <class T>
    T* Open(GameScenes scene, int maxFrames = 30) {
        if (!LoadScene(scene)) return nullptr;
        T* found = nullptr;
        driver_->stepUntil([&] { return (found = world_->findFirst<T>()) != nullptr; }, maxFrames);
        return found;
    }
    // Back to home, for the next run.
    bool Home();
    // The first error logged since the last call.
    std::string TakeError();

private:
    bool LoadScene(GameScenes scene);
    static void ResetGameState();

    std::string firstError_;
    eng::Log::Sink oldSink_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<GameBoot> boot_;
    std::unique_ptr<eng::HeadlessDriver> driver_;
    bool ready_ = false;
};
