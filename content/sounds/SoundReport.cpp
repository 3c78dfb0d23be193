/*
 * Turns sound files into figures, judges the figures against the mix's rules and prints them.
 * measureFile fills one record per file, and checkMix and printTable work from those records alone
 * without touching the audio again. The `music` flag set at measurement decides which rules and
 * which extra lines apply later.
 */
#include "content/sounds/SoundReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/sounds/AudioFile.h"
#include "content/sounds/Loudness.h"
#include "content/sounds/TruePeak.h"

namespace sounds {
namespace {

// `f` must hold exactly one conversion, for a double. Text beyond 63 characters is cut.
std::string fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// Takes a copy because it sorts. An even count averages the middle two: -18, -17, -15, -14 gives
// -16. An empty list gives -200, the same figure as silence.
double median(std::vector<double> v) {
    if (v.empty()) return -200;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// Points into `all`, so the result lasts only while that vector is unchanged. If two files share a
// name, the first one wins.
const SoundFigures* byName(const std::vector<SoundFigures>& all, const std::string& name) {
    for (const auto& f : all) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

}  // namespace

SoundFigures measureFile(const std::filesystem::path& file, bool music, const MixRules& rules, std::string& error) {
    SoundFigures f;
    f.name = file.stem().string();
    f.music = music;
    Signal s;
    // On failure the record holds just the name and the music flag; the other figures keep their
    // defaults and `error` tells the caller why.
    if (!readSound(file, s, error)) return f;
    f.seconds = s.seconds();
    f.channels = static_cast<int>(s.channels.size());
    float peak = 0, tp = 0;
    // The highest channel counts, not an average, since one channel over the limit is enough to
    // clip.
    for (const auto& ch : s.channels) peak = std::max(peak, samplePeak(ch)), tp = std::max(tp, truePeak(ch));
    f.peakDb = dB(peak);
    f.truePeakDb = dB(tp);
    Loudness l = measureLoudness(s.channels, s.rate);
    f.integrated = l.integrated;
    f.loudest400 = l.loudest400;
    // The same meter, run on the filtered copy, so its difference from loudest400 is what the
    // small speaker loses.
    f.phone400 = measureLoudness(phoneSpeaker(s.channels, s.rate), s.rate).loudest400;
    for (const auto& ch : s.channels) {
        Clicks c = detectClicks(ch, s.rate, music, rules.clicks);
        f.clicks.count += c.count;
        // Counts add up over channels, but the worst click and its time are taken together from
        // one channel so that they describe the same click.
        if (c.worst > f.clicks.worst) f.clicks.worst = c.worst, f.clicks.worstAt = c.worstAt;
    }
    if (music) {
        f.tuning = measureTuning(s.mono(), s.rate, rules.musicPitch);
        f.bars = measureBarVariety(s.mono(), s.rate, rules.musicBarSeconds);
    }
    return f;
}

// Returns one line per broken rule, so an empty list means the mix passes. A file can appear
// several times, as a failed rule doesn't stop the later ones.
std::vector<std::string> checkMix(const std::vector<SoundFigures>& all, const MixRules& r) {
    std::vector<std::string> broken;
    auto fail = [&](const SoundFigures& f, const std::string& what) { broken.push_back(f.name + ": " + what); };
    std::vector<double> effects, effectsPhone;
    for (const auto& f : all) {
        // The effects are gathered in a pass of their own, because the music is compared with
        // their median and may come before them in the list.
        if (!f.music) effects.push_back(f.loudest400), effectsPhone.push_back(f.phone400);
    }
    const double effectMedian = median(effects);
    for (const auto& f : all) {
        if (f.peakDb >= 0) fail(f, "clips (peak " + fmt("%.2f", f.peakDb) + " dBFS)");
        if (f.truePeakDb > r.maxTruePeakDb) fail(f, "true peak " + fmt("%.2f", f.truePeakDb) + " dBTP");
        if (f.clicks.count > 0) {
            fail(f, std::to_string(f.clicks.count) + " click(s), worst " + fmt("%.0f", f.clicks.worst) + " steps at " +
                        fmt("%.3f", f.clicks.worstAt) + " s");
        }
        if (f.music) {
            if (f.integrated < r.musicLow || f.integrated > r.musicHigh)
                fail(f, "integrated " + fmt("%.1f", f.integrated) + " LUFS");
            // If the effects' median were -17 and the margin 6, the music's loudest 400 ms could
            // reach -23 at most. With no effects the median is -200, so any audible music breaks
            // this rule.
            if (f.loudest400 > effectMedian - r.musicUnderEffects) {
                fail(f, "loudest 400 ms " + fmt("%.1f", f.loudest400) + " not " + fmt("%.0f", r.musicUnderEffects) +
                            " LU under the effects' " + fmt("%.1f", effectMedian));
            }
            // The same comparison through the phone filter: music can sit well under the effects
            // at full range yet cover them once the lows are gone.
            if (f.phone400 > median(effectsPhone) - r.musicUnderEffects) fail(f, "over the effects on a phone");
            // With no peaks there is nothing to tune by, so that counts as a break whatever the
            // offset says.
            if (std::fabs(f.tuning.offsetCents) > r.maxTuningCents || f.tuning.peaks == 0) {
                fail(f, "tuning " + fmt("%+.1f", f.tuning.offsetCents) + " cents");
            }
            if (f.bars.meanCorrelation > r.maxBarSimilarity) {
                fail(f, "bars alike (rhythm correlation " + fmt("%.2f", f.bars.meanCorrelation) + ")");
            }
        } else {
            if (f.loudest400 < r.effectLow || f.loudest400 > r.effectHigh)
                fail(f, "loudest 400 ms " + fmt("%.1f", f.loudest400) + " LUFS");
            // An effect at -17 LUFS that reads -21 through the phone filter loses 4 LU; a big loss
            // means it lives mostly in the lows.
            if (f.loudest400 - f.phone400 > r.maxPhoneLoss)
                fail(f, "loses " + fmt("%.1f", f.loudest400 - f.phone400) + " LU on a phone");
        }
    }
    const SoundFigures *found = byName(all, "found"), *failed = byName(all, "failed");
    // The pair is compared only when both files are present, so a folder without one of them
    // doesn't fail here.
    if (found && failed && std::fabs(found->loudest400 - failed->loudest400) > r.pairSpread) {
        broken.push_back("found/failed: " + fmt("%.1f", std::fabs(found->loudest400 - failed->loudest400)) +
                         " LU apart");
    }
    return broken;
}

// Writes a Markdown table, so the heading, the rule under it and each row must keep the same ten
// columns.
void printTable(std::ostream& out, const std::vector<SoundFigures>& all) {
    out << "| file | s | ch | peak dBFS | true peak dBTP | integrated LUFS | loudest 400 ms | phone 400 ms | phone "
           "loss LU | clicks (worst steps) |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& f : all) {
        out << "| " << f.name << " | " << fmt("%.2f", f.seconds) << " | " << f.channels << " | "
            << fmt("%.2f", f.peakDb) << " | " << fmt("%.2f", f.truePeakDb) << " | " << fmt("%.1f", f.integrated)
            << " | " << fmt("%.1f", f.loudest400) << " | " << fmt("%.1f", f.phone400) << " | "
            << fmt("%.1f", f.loudest400 - f.phone400) << " | " << f.clicks.count << " (" << fmt("%.0f", f.clicks.worst)
            << ") |\n";
    }
    // A second pass, because a line of text between rows would end the table early.
    for (const auto& f : all) {
        if (!f.music) continue;
        out << f.name << " tuning as played: " << fmt("%+.1f", f.tuning.offsetCents)
            << " cents (worst of the strongest peaks " << fmt("%+.1f", f.tuning.worstCents) << ", " << f.tuning.peaks
            << " peaks weighed); " << f.bars.bars << " bars, neighbouring bars' rhythm correlation mean "
            << fmt("%.2f", f.bars.meanCorrelation) << ", max " << fmt("%.2f", f.bars.maxCorrelation) << "\n";
    }
}

}  // namespace sounds
