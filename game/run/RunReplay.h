#pragma once
// Records every run and plays one back. A run made while no playback is set
// draws a fresh seed, makes every default generator draw from it, notes the
// finger's presses and releases and each frame time change, with the found,
// goal and coin events, and leaves the file in the data folder (the newest
// few kept). With a playback set (hushrun --replay), the next run takes the
// file's seeds, feeds its touches through the scripted input on their frames
// and, at its last frame, compares the events and gives its verdict.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/run/GameState.h"
#include "game/run/ReplayFile.h"

class RunReplay {
public:
    static constexpr int kKept = 5;
    static std::filesystem::path Folder();  // <data folder>/replays

    // The next run plays `file` back.
    static void Play(ReplayFile file);
    static bool Playing();
    // The length of the next frame while a playback is set, else `fallback`.
    static float NextFrameTime(float fallback);
    struct Verdict {
        bool done = false;  // the playback reached its last frame
        bool matched = false;
        std::string message;  // for a person
    };
    static const Verdict& Outcome();
    // The file the last recorded run was saved to (empty before one).
    static const std::filesystem::path& LastSaved();
    // The run being recorded ends its recording at this frame (the bots, when
    // they stop playing: what the game does after that is not the run's).
    static void EndRecordingHere();
    // Ends any playback and forgets the verdict (tests).
    static void Reset();

    // At the run's creation, before anything of it draws a random number.
    RunReplay();
    // Saves the recording.
    ~RunReplay();
    RunReplay(const RunReplay&) = delete;
    RunReplay& operator=(const RunReplay&) = delete;

    // The survival chain's seed: the file's when playing, else `given` noted.
    std::optional<std::uint64_t> Chain(std::optional<std::uint64_t> given);
    // First thing in each of the run's updates.
    void Frame(int level, long long coins);
    void StateChanged(GameState state);

private:
    void Note(const std::string& kind, long long value = 0);
    void Finish();

    bool playing_ = false;
    ReplayFile file_;                      // what is recorded, or what plays
    std::vector<ReplayFile::Event> seen_;  // events of the playback
    size_t nextTouch_ = 0;
    int frame_ = 0;
    std::optional<long long> lastCoins_;
    bool finished_ = false;
};
