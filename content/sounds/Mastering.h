#pragma once
// Sets a finished sound's level by how loud it is heard (BS.1770), not by its
// peak: effects by their loudest 400 ms, the music by its integrated
// loudness, so that the mix's levels are chosen once, here, in LUFS.
#include "content/sounds/Synth.h"

namespace sounds {

// Effects land here, level with each other; the music well under them.
constexpr double kEffectLoudness = -17.0;  // LUFS, loudest 400 ms
constexpr double kMusicLoudness = -26.0;   // LUFS, integrated

// The highest sample a finished sound may hold (dBFS), leaving room for the
// codec and for the wave between samples to stay under -1 dBTP.
constexpr double kCeiling = -3.0;

// Scales `b` so that its loudest 400 ms (or, with `integrated`, its gated
// whole) reads `lufs`. Returns the gain applied.
double setLoudness(synth::Buffer& b, double lufs, bool integrated = false);

// setLoudness, then a limiter holds the peaks under kCeiling; repeated until
// the limited sound reads `lufs` (short, peaky effects need a few rounds).
void setLoudnessLimited(synth::Buffer& b, double lufs);

// A look-ahead limiter: the gain dips smoothly (over about 2 ms each side of a
// peak) just enough that no sample exceeds `ceilingDb`; it never adds gain.
void limit(synth::Buffer& b, double ceilingDb);

}  // namespace sounds
