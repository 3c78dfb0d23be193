#include "engine/audio/AudioClip.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

std::string lowerExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::shared_ptr<AudioClip> fromPcm(audio_decode::Pcm pcm, std::string name) {
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm.samples), pcm.sampleRate, pcm.channels);
}

// "Sounds/getCoin" -> "getCoin", as sources and the game know a clip.
std::string clipNameOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<AudioClip> loadResource(std::string_view path) {
    std::filesystem::path file = Resources::resolve(path, {".wav", ".ogg"});
    if (file.empty()) {
        Log::warnOnce("audio.missing:" + std::string(path), "audio clip '" + std::string(path) + "' not found");
        return nullptr;
    }
    std::string error;
    auto clip = AudioClip::loadFile(file, clipNameOf(path), &error);
    if (!clip) {
        Log::warnOnce("audio.broken:" + std::string(path),
                      "audio clip '" + std::string(path) + "' (" + file.string() + "): " + error);
    }
    return clip;
}

const bool kLoaderRegistered [[maybe_unused]] = [] {
    Resources::registerLoader<AudioClip>(loadResource);
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels == 2 ? 2 : 1) {
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    frames_ = samples_.size() / static_cast<size_t>(channels_);
}

AudioClip::AudioClip(std::string name, std::string encoded, int sampleRate, int channels, size_t frames)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels == 2 ? 2 : 1),
      frames_(frames),
      encoded_(std::move(encoded)),
      ready_(false) {}

AudioClip::~AudioClip() {
    if (worker_.joinable()) worker_.join();
}

void AudioClip::decode() const {
    if (ready()) return;
    std::call_once(decodeOnce_, [this] {
        audio_decode::Pcm pcm;
        std::string err;
        bool ok = audio_decode::decodeOgg(encoded_.data(), encoded_.size(), pcm, err) && pcm.channels == channels_;
        // The length was promised when loaded: damaged data past the headers plays as silence.
        if (ok) samples_ = std::move(pcm.samples);
        samples_.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
        std::string().swap(encoded_);
        ready_.store(true, std::memory_order_release);
    });
}

void AudioClip::prefetch() const {
    if (ready() || worker_.joinable()) return;
    if (encoded_.size() < kBackgroundBytes)
        decode();
    else
        worker_ = std::thread([this] { decode(); });
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file, std::string name,
                                               std::string* error) {
    std::string err;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    audio_decode::Pcm pcm;
    bool ok = false;
    std::string ext = lowerExtension(file);
    audio_decode::OggInfo info;
    if (ext == ".ogg" && audio_decode::probeOgg(bytes.data(), bytes.size(), info) && info.streams == 1 &&
        info.sampleRate == kMixRate && (info.channels == 1 || info.channels == 2) && info.frames > 0) {
        // Measured now, decoded when something first hears it.
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::string(bytes.begin(), bytes.end()),
                                                        info.sampleRate, info.channels,
                                                        static_cast<size_t>(info.frames)));
    }
    if (ext == ".ogg")
        ok = audio_decode::decodeOgg(bytes.data(), bytes.size(), pcm, err);
    else if (ext == ".wav")
        ok = audio_decode::decodeWav(bytes.data(), bytes.size(), pcm, err);
    else
        err = "unknown audio file type '" + ext + "'";
    if (!ok) {
        if (error) *error = err;
        return nullptr;
    }
    return fromPcm(std::move(pcm), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::loadWavMemory(const void* data, size_t size, std::string name,
                                                    std::string* error) {
    std::string err;
    audio_decode::Pcm pcm;
    if (!audio_decode::decodeWav(data, size, pcm, err)) {
        if (error) *error = err;
        return nullptr;
    }
    return fromPcm(std::move(pcm), std::move(name));
}

}  // namespace eng
