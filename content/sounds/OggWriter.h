#pragma once
// Encodes a mono buffer as OGG Vorbis (libvorbisenc, quality-based VBR). The
// stream's serial number is fixed so the same sound always gives the same file.
#include <filesystem>
#include <vector>

#include "content/sounds/Synth.h"

namespace synth {

// quality: Vorbis's -0.1 (smallest) .. 1.0 (best).
bool writeOgg(const std::filesystem::path& file, const Buffer& mono, float quality);
// `interleaved` holds frames × channels values at kRate.
bool writeOgg(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, float quality);

}  // namespace synth
