#pragma once
// A sound: interleaved float PCM frames (one or two channels) at the mixer's
// rate, ready to be played by any number of sources at once. Clips are
// immutable once built and shared between sources, the resource cache and the
// mixer thread; a source never owns its clip.
//
// Resources::load<AudioClip>("Sounds/getCoin") finds "Sounds/getCoin.wav" or
// ".ogg" under the content roots. A missing or undecodable file answers
// nullptr with one logged warning per path.
//
// An OGG file at the mix rate is checked and measured when loaded and never
// decoded before something hears it: a short one is decoded whole when first
// played, a long one (music) is streamed, each playing voice decoding it in
// pieces from the file into a small buffer of its own (AudioStream). A silent
// backend that keeps no output decodes nothing. Data damaged past the headers
// plays as silence; the mixer reports it once.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // The mix format every loaded clip is converted to (channels stay 1 or 2).
    static constexpr int kMixRate = 44100;
    // OGG clips at the mix rate at least this long are streamed, not decoded whole.
    static constexpr size_t kStreamFrames = size_t(5) * kMixRate;

    // `samples` holds frames × channels values, interleaved; channels is 1 or 2.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Reads a WAV or OGG file (by its extension) and converts it to the mix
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
    // All the samples, decoded now when they are not yet. The mixer never asks
    // a streamed clip for them (tools and tests do, and then hold them all).
    const std::vector<float>& samples() const {
        decode();
        return samples_;
    }
    float sample(size_t frame, int channel) const {
        return samples()[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }

    // Played through an AudioStream from its file.
    bool streamed() const { return streamed_; }
    // The file a streamed clip reads.
    const std::filesystem::path& file() const { return file_; }
    // True once the samples are there (always for clips decoded when loaded).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Decodes a deferred short clip now; nothing for others. Main thread.
    void prefetch() const { decode(); }

    // Any thread: its data turned out damaged past the headers.
    void markDamaged() const;
    // True the first time after it was marked damaged (the report is once).
    bool takeDamage() const;

private:
    AudioClip(std::string name, std::filesystem::path file, std::string encoded, int channels, size_t frames);
    void decode() const;

    std::string name_;
    mutable std::vector<float> samples_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    bool streamed_ = false;
    std::filesystem::path file_;
    // Deferred decoding: a short clip's file bytes until decoded.
    mutable std::string encoded_;
    mutable std::once_flag decodeOnce_;
    mutable std::atomic<bool> ready_{true};
    // 0 sound, 1 damaged, 2 damaged and reported.
    mutable std::atomic<int> damage_{0};
};

}  // namespace eng
