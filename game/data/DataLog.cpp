#include "game/data/DataLog.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace {
void report(eng::LogLevel level, std::string_view message) {
    eng::Log::write(level, message);
    if (!eng::Log::enabled()) {
        std::string text(message);
        std::fprintf(stderr, "%s%s\n", level == eng::LogLevel::Warning ? "warning: " : "", text.c_str());
    }
}
}  // namespace

void DataLog::Warn(std::string_view message) { report(eng::LogLevel::Warning, message); }
void DataLog::Info(std::string_view message) { report(eng::LogLevel::Info, message); }
