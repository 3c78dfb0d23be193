#include "game/app/GameBootWatch.h"

#include "engine/core/World.h"

GameBootWatch::GameBootWatch(std::string screen, int frameBudget)
    : screen_(std::move(screen)), frameBudget_(frameBudget) {
    // Whoever listened before still hears everything.
    previousSink_ = eng::Log::setSink([this](eng::LogLevel level, const std::string& msg) {
        if (previousSink_) previousSink_(level, msg);
        if (level == eng::LogLevel::Error && firstError_.empty()) firstError_ = msg;
    });
    sinkHeld_ = true;
}

GameBootWatch::~GameBootWatch() { settle(state_); }

bool GameBootWatch::stillStarting(const eng::World& world) {
    if (state_ != State::Starting) return false;
    if (world.activeScene() && world.activeScene()->name() == screen_) {
        settle(State::Reached);
        return false;
    }
    if (world.activeScene()) lastScene_ = world.activeScene()->name();
    return true;
}

void GameBootWatch::settle(State s) {
    state_ = s;
    if (sinkHeld_) {
        eng::Log::setSink(std::move(previousSink_));
        sinkHeld_ = false;
    }
}

void GameBootWatch::frameEnd(eng::World& world) {
    if (!stillStarting(world)) return;
    ++frames_;
    if (!firstError_.empty()) ++framesSinceError_;
    if (framesSinceError_ < kFramesAfterError && frames_ < frameBudget_) return;
    reason_ = !firstError_.empty() ? firstError_
                                   : "still on '" + lastScene_ + "' after " + std::to_string(frames_) + " frames";
    settle(State::Failed);
    world.requestQuit();
}

void GameBootWatch::finish(eng::World& world) {
    if (!stillStarting(world)) return;
    reason_ = !firstError_.empty()
                  ? firstError_
                  : "the run ended on '" + lastScene_ + "' after " + std::to_string(frames_) + " frames";
    settle(State::Failed);
}

void GameBootWatch::fail(const std::string& fallback) {
    if (state_ != State::Starting) return;
    reason_ = firstError_.empty() ? fallback : firstError_;
    settle(State::Failed);
}

std::string GameBootWatch::message() const {
    switch (state_) {
        case State::Reached:
            return "start-up reached " + screen_;
        case State::Starting:
            return "start-up has not reached " + screen_ + " yet";
        case State::Failed:
            break;
    }
    return "start-up failed, " + screen_ + " never showed: " + reason_;
}
