/*
 * Hands each message first to the sink, if one is set, and then, when output is on or forced, to
 * SDL's application log. The switches, the sink and the keys already reported sit in one
 * function-local object that all calls share. On the desktop, the output function is installed
 * just before the first message that goes to SDL.
 */
#include "engine/core/Log.h"

#include <SDL_log.h>

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace {
struct LogState {
    bool enabled = true;
    bool forced = false;
    Log::Sink sink;
    std::set<std::string> once;
};
// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}
SDL_LogPriority priorityOf(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return SDL_LOG_PRIORITY_INFO;
        case LogLevel::Warning:
            return SDL_LOG_PRIORITY_WARN;
        case LogLevel::Error:
            return SDL_LOG_PRIORITY_ERROR;
    }
    return SDL_LOG_PRIORITY_INFO;
}

#ifndef __ANDROID__
// The desktop keeps its own form: information on stdout, warnings and errors
// on stderr with a prefix (tools and tests read them so). On Android SDL's own
// output writes to the system log.
void desktopOutput(void*, int, SDL_LogPriority priority, const char* message) {
    const char* pre = priority >= SDL_LOG_PRIORITY_ERROR  ? "error: "
                      : priority == SDL_LOG_PRIORITY_WARN ? "warning: "
                                                          : "";
    FILE* out = priority >= SDL_LOG_PRIORITY_WARN ? stderr : stdout;
    std::fprintf(out, "%s%s\n", pre, message);
    // Without the flush, piped stdout could hold information back in its buffer while stderr lines
    // appear.
    if (out == stdout) std::fflush(stdout);
}
#endif

void routeThroughSdl() {
    static std::once_flag once;
    std::call_once(once, [] {
#ifndef __ANDROID__
        SDL_LogSetOutputFunction(desktopOutput, nullptr);
#endif
    });
}

}  // namespace

void Log::write(LogLevel level, std::string_view msg) {
    auto& s = state();
    std::string text(msg);
    if (s.sink) s.sink(level, text);
    if (s.enabled || s.forced) {
        routeThroughSdl();
        // The fixed "%s" keeps a percent sign in the text from being read as a format.
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priorityOf(level), "%s", text.c_str());
    }
}

// insert() reports false for a key already held. Both calls share one set, so a key used here also
// silences warnOnce, and it is spent even when output is off.
void Log::errorOnce(std::string_view key, std::string_view msg) {
    if (state().once.insert(std::string(key)).second) error(msg);
}
void Log::warnOnce(std::string_view key, std::string_view msg) {
    if (state().once.insert(std::string(key)).second) warn(msg);
}
void Log::setEnabled(bool on) { state().enabled = on; }
bool Log::enabled() { return state().enabled || state().forced; }
void Log::setForcedOn(bool on) { state().forced = on; }
Log::Sink Log::setSink(Sink sink) {
    auto old = std::move(state().sink);
    state().sink = std::move(sink);
    return old;
}
void Log::resetOnceKeys() { state().once.clear(); }

}  // namespace eng
