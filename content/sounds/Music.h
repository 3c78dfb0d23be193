#pragma once
// The music loop: 32 bars in four sections (a tune, its variation, a
// half-time middle in A minor, the tune again with a fill back to the top),
// mono, written so that its end runs straight into its start.
//
// The game plays the music at pitch 1.3 (faster and higher), so it is
// rendered 1.3× slower and lower than it is heard: every frequency is divided
// by the pitch and every time multiplied by it. As played it is in standard
// tuning at 130 beats a minute.
#include "content/sounds/Synth.h"

namespace sounds {

constexpr double kMusicPitch = 1.3;
constexpr double kMusicBeatsPerMinute = 130.0;  // as heard
constexpr int kMusicBars = 32;

synth::Buffer music();

}  // namespace sounds
