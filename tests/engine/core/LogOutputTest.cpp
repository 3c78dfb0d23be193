// The engine's log goes through SDL's log functions (on Android they reach
// the system log), whole and at the right priority.
#include <SDL_log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct Seen {
    int category;
    SDL_LogPriority priority;
    std::string message;
};

void capture(void* user, int category, SDL_LogPriority priority, const char* message) {
    static_cast<std::vector<Seen>*>(user)->push_back({category, priority, message});
}

TEST(LogOutput, MessagesReachSdlsLogWholeAndWithTheirLevel) {
    Log::setForcedOn(true);
    Log::info("log output starts");  // the engine installs its desktop output on first use
    SDL_LogOutputFunction before = nullptr;
    void* beforeData = nullptr;
    SDL_LogGetOutputFunction(&before, &beforeData);
    std::vector<Seen> seen;
    SDL_LogSetOutputFunction(capture, &seen);
    const std::string longLine(10000, 'a');
    Log::info("shown");
    Log::warn("careful");
    Log::error("broken");
    Log::info(longLine);
    Log::setForcedOn(false);
    Log::setEnabled(false);
    Log::error("while off");  // switched off: SDL hears nothing
    Log::setEnabled(true);
    SDL_LogSetOutputFunction(before, beforeData);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].priority, SDL_LOG_PRIORITY_INFO);
    EXPECT_EQ(seen[1].priority, SDL_LOG_PRIORITY_WARN);
    EXPECT_EQ(seen[2].priority, SDL_LOG_PRIORITY_ERROR);
    EXPECT_EQ(seen[2].message, "broken");
    EXPECT_EQ(seen[3].message, longLine);
    for (const auto& s : seen) EXPECT_EQ(s.category, SDL_LOG_CATEGORY_APPLICATION);
}

}  // namespace
}  // namespace eng
