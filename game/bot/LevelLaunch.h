#pragma once
// Starts one level straight from the command line, for demos and bug
// reports: once the home screen is up it sets the record's stage and opens the
// level run as the home screen's start button does. With the bot, the level
// bot (the one the level checks use) plays it, through the same scripted
// finger, until the goal or a find; from there the screen is the player's.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Gaming_Level;
class LevelBot;

class LevelLaunch : public eng::Component {
public:
    // Places the request on a persistent object of its own.
    static LevelLaunch* Request(int level, bool bot);

    int level = 1;
    bool bot = false;

    ~LevelLaunch() override;
    void onUpdate() override;

private:
    void Finish(const char* outcome);

    bool opened_ = false;
    bool started_ = false;
    eng::Ref<Gaming_Level> game_;
    std::unique_ptr<LevelBot> bot_;
};
