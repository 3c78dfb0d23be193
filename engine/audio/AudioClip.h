#pragma once
// A decoded sound: interleaved float PCM frames (one or two channels) at the
// mixer's rate, ready to be played by any number of sources at once. Clips are
// immutable once built and shared between sources, the resource cache and the
// mixer thread; a source never owns its clip.
//
// Resources::load<AudioClip>("Sounds/getCoin") finds "Sounds/getCoin.wav" or
// ".ogg" under the content roots. A missing or undecodable file answers
// nullptr with one logged warning per path.
//
// An OGG file at the mix rate is checked and measured when loaded but decoded
// only when a device is about to play it: a short one there and then, a long
// one (music) on a thread of its own, so it never holds up the first screen
// (the device's voice waits for it). A silent backend that keeps no output
// never decodes anything.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class AudioClip {
public:
    // The mix format every loaded clip is converted to (channels stay 1 or 2).
    static constexpr int kMixRate = 44100;

    // `samples` holds frames × channels values, interleaved; channels is 1 or 2.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // OGG files at least this long are decoded on a thread of their own.
    static constexpr size_t kBackgroundBytes = 64 * 1024;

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
    size_t frames() const { return frames_; }
    // Seconds.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0; }
    // The samples, decoded now (waiting for a decode under way) when deferred.
    const std::vector<float>& samples() const {
        decode();
        return samples_;
    }
    float sample(size_t frame, int channel) const {
        return samples()[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }

    // True once the samples are there (always for clips decoded when loaded).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Decodes a short clip now, starts a long one's decoding on a thread of
    // its own; nothing when ready. Main thread.
    void prefetch() const;

private:
    AudioClip(std::string name, std::string encoded, int sampleRate, int channels, size_t frames);
    void decode() const;

    std::string name_;
    mutable std::vector<float> samples_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    // Deferred decoding: the file's bytes until decoded.
    mutable std::string encoded_;
    mutable std::once_flag decodeOnce_;
    mutable std::atomic<bool> ready_{true};
    mutable std::thread worker_;
};

}  // namespace eng
