#pragma once
// A run's replay: its seeds, the frame times that differ from the one
// before, the finger's presses and releases, and the outcome events seen
// while it was recorded (to check a playback against). Frames count the
// run's updates from 1. A small text file; floats are written in hex so that
// they read back bit for bit.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ReplayFile {
    struct FrameTime {
        int frame = 0;  // from this frame on
        float seconds = 0;
    };
    struct Touch {
        int frame = 0;
        bool press = true;   // else a release
        float x = 0, y = 0;  // view pixels
    };
    struct Event {
        int frame = 0;
        std::string kind;     // "found", "goal", "coin"
        long long value = 0;  // the coins a "coin" gained (or lost)
        bool operator==(const Event&) const = default;
    };

    std::string version;                 // the game's version that recorded it
    int level = 0;                       // 0: a survival run
    std::uint64_t seed = 0;              // what default generators draw from
    std::optional<std::uint64_t> chain;  // the survival block chain's own seed, when one was set
    std::vector<FrameTime> frameTimes;
    std::vector<Touch> touches;
    std::vector<Event> events;
    int endFrame = 0;  // the last frame recorded

    std::string Write() const;
    // Nullopt with `error` naming the line and the fault for anything that
    // is not a whole replay of this version.
    static std::optional<ReplayFile> Parse(const std::string& text, const std::string& thisVersion, std::string& error);
    static std::optional<ReplayFile> Load(const std::filesystem::path& file, const std::string& thisVersion,
                                          std::string& error);

    // Into folder as the newest replay, keeping the `keep` newest; the path
    // written, or empty when it could not be.
    std::filesystem::path Save(const std::filesystem::path& folder, int keep) const;
};
