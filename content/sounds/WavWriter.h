#pragma once
// Writes 16-bit PCM WAV files (mono, or stereo from two buffers).
#include <filesystem>

#include "content/sounds/Synth.h"

namespace synth {

bool writeWav(const std::filesystem::path& file, const Buffer& mono);
bool writeWav(const std::filesystem::path& file, const Buffer& left, const Buffer& right);

}  // namespace synth
