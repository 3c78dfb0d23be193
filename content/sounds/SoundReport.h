#pragma once
// Measures every shipped sound and holds the figures against the mix's
// rules: no clipping, no clicks, effects level with each other, music well
// under them and in tune at the pitch the game plays it, and all of it still
// heard through a phone's small speaker.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "content/sounds/BarVariety.h"
#include "content/sounds/ClickDetector.h"
#include "content/sounds/Tuning.h"

namespace sounds {

struct SoundFigures {
    std::string name;  // file name without extension
    bool music = false;
    double seconds = 0;
    int channels = 0;
    double peakDb = -200;      // dBFS
    double truePeakDb = -200;  // dBTP
    double integrated = -200;  // LUFS
    double loudest400 = -200;  // LUFS
    double phone400 = -200;    // LUFS, loudest 400 ms through the phone speaker
    Clicks clicks;             // for the music, read around its loop seam too
    Tuning tuning;             // music only, at the pitch it is played at
    BarVariety bars;           // music only
};

struct MixRules {
    double maxTruePeakDb = -1.0;
    double effectLow = -19.0, effectHigh = -15.0;  // loudest 400 ms of every effect
    double maxPhoneLoss = 4.0;                     // LU an effect may lose through the phone speaker
    double pairSpread = 1.5;                       // LU between "found" and "failed"
    double musicLow = -28.0, musicHigh = -24.0;    // music, integrated
    double musicUnderEffects = 4.0;                // LU the music's loudest 400 ms sits under the effects' median
    double maxTuningCents = 5.0;
    double musicPitch = 1.3;         // as the game plays it
    double musicBarSeconds = 2.4;    // one bar in the file (4 beats of 130 a minute, slowed by the pitch)
    double maxBarSimilarity = 0.88;  // mean rhythm correlation of neighbouring bars
    ClickRules clicks;
};

SoundFigures measureFile(const std::filesystem::path& file, bool music, const MixRules& rules, std::string& error);

// Every rule broken, one line each; empty when the mix passes.
std::vector<std::string> checkMix(const std::vector<SoundFigures>& all, const MixRules& rules);

void printTable(std::ostream& out, const std::vector<SoundFigures>& all);

}  // namespace sounds
