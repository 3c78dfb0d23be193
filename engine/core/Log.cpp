#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace eng {
namespace {
struct LogState {
    bool enabled = true;
    bool forced = false;
    Log::Sink sink;
    std::set<std::string> once;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
} // namespace

void Log::write(LogLevel level, std::string_view msg) {
    auto& s = state();
    std::string text(msg);
    if (s.sink) s.sink(level, text);
    if (s.enabled || s.forced) {
        std::fprintf(level == LogLevel::Info ? stdout : stderr, "%s%s\n", prefix(level), text.c_str());
        if (level == LogLevel::Info) std::fflush(stdout);
    }
}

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

} // namespace eng
