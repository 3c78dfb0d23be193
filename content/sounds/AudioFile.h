#pragma once
// Reads a shipped sound back into float channels for measuring: 16-bit PCM
// WAV or OGG Vorbis (through libvorbisfile, as the game decodes it).
#include <filesystem>
#include <string>
#include <vector>

namespace sounds {

struct Signal {
    int rate = 0;
    std::vector<std::vector<float>> channels;  // one vector per channel, equal lengths

    size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
    // The channels averaged, as a small speaker playing both would.
    std::vector<float> mono() const;
};

// False with a reason in `error` when the file cannot be read.
bool readSound(const std::filesystem::path& file, Signal& out, std::string& error);

}  // namespace sounds
