#pragma once
// A decoded sound: interleaved float PCM frames (one or two channels) at the
// mixer's rate, ready to be played by any number of sources at once. Clips are
// immutable once built and shared between sources, the resource cache and the
// mixer thread; a source never owns its clip.
//
// Resources::load<AudioClip>("Sounds/getCoin") finds "Sounds/getCoin.wav" or
// ".ogg" under the content roots. A missing or undecodable file answers
// nullptr with one logged warning per path.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // The mix format every loaded clip is converted to (channels stay 1 or 2).
    static constexpr int kMixRate = 44100;

    // `samples` holds frames × channels values, interleaved; channels is 1 or 2.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    // Decodes a WAV or OGG file (by its extension) and converts it to the mix
    // format. nullptr, with the reason in `error` when given, on failure.
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file, std::string name,
                                               std::string* error = nullptr);
    // As loadFile for a WAV image already in memory.
    static std::shared_ptr<AudioClip> loadWavMemory(const void* data, size_t size, std::string name,
                                                    std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    size_t frames() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
    // Seconds.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0; }
    const std::vector<float>& samples() const { return samples_; }
    float sample(size_t frame, int channel) const {
        return samples_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    int channels_;
};

} // namespace eng
