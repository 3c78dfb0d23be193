#pragma once
// Engine log in three levels. Output can be switched off (the game does so at
// start-up); a forced switch keeps it on for tools and `--log`. A sink lets tests
// see what was reported even while output is off.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void info(std::string_view msg) { write(LogLevel::Info, msg); }
    static void warn(std::string_view msg) { write(LogLevel::Warning, msg); }
    static void error(std::string_view msg) { write(LogLevel::Error, msg); }
    // Reports `key` only the first time it is seen (per process).
    static void errorOnce(std::string_view key, std::string_view msg);
    static void warnOnce(std::string_view key, std::string_view msg);

    static void write(LogLevel level, std::string_view msg);

    static void setEnabled(bool on);
    static bool enabled();
    static void setForcedOn(bool on);  // wins over setEnabled(false)

    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Receives every message, enabled or not. Returns the previous sink.
    static Sink setSink(Sink sink);
    static void resetOnceKeys();
};

}  // namespace eng
