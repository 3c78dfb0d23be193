#pragma once
// Plays a recorded run back in a bot session: from home into the run the
// file names, its touches through the scripted input, until its last frame.
#include "game/bot/BotSession.h"
#include "game/run/ReplayFile.h"
#include "game/run/RunReplay.h"

class ReplayRunner {
public:
    // The verdict; not done when the run did not reach the file's last frame
    // within a tenth more frames than it has.
    static RunReplay::Verdict Play(BotSession& session, ReplayFile file);
};
