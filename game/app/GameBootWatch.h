#pragma once
// Watches a start-up until its first screen (normally "Home") is the active
// scene, so that one that never gets there says so instead of leaving a dead
// window or a headless run that exits 0. The game switches its log off at
// start-up, so errors are caught through the log's sink: the first one logged
// on the way is the reason given.
//
// Failed: an error was logged and the screen did not follow within
// kFramesAfterError frames; or kFrameBudget frames passed without it; or
// finish() was called (a headless run's last frame) before it showed. On
// failure it asks the world to quit.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/System.h"

namespace eng {
class World;
}

class GameBootWatch : public eng::System {
public:
    enum class State { Starting, Reached, Failed };

    static constexpr int kFrameBudget = 600;
    static constexpr int kFramesAfterError = 30;

    explicit GameBootWatch(std::string screen, int frameBudget = kFrameBudget);
    ~GameBootWatch() override;
    GameBootWatch(const GameBootWatch&) = delete;
    GameBootWatch& operator=(const GameBootWatch&) = delete;

    void frameEnd(eng::World& world) override;
    // The run is over: a start-up that has not reached the screen by now failed.
    void finish(eng::World& world);
    // Start-up stopped where the caller saw it (the boot scene did not load):
    // the first error logged is the reason, or `fallback` when none was.
    void fail(const std::string& fallback);

    State state() const { return state_; }
    const std::string& screen() const { return screen_; }
    // One line for the person who started the game: what did not show, and why.
    std::string message() const;

private:
    // False once settled; settles as reached when the screen is up.
    bool stillStarting(const eng::World& world);
    void settle(State s);

    std::string screen_;
    int frameBudget_;
    State state_ = State::Starting;
    int frames_ = 0;
    int framesSinceError_ = 0;
    std::string firstError_;
    std::string reason_;
    std::string lastScene_;
    eng::Log::Sink previousSink_;
    bool sinkHeld_ = false;
};
