/*
 * Builds clips from files or memory and decides when their samples come into being. loadFile()
 * either decodes at once or, for an OGG already in the mix format, keeps only the measured length
 * and leaves the work to decode(). That runs once, on the first call that needs samples, and
 * publishes them through ready_. The promised frame count holds even if decoding fails, because
 * silence of the same length takes the place of the sound.
 */
#include "engine/audio/AudioClip.h"

#include <cctype>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/OggReader.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentFile.h"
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

// Runs during static initialisation, so Resources knows how to load an AudioClip before main()
// begins.
const bool kLoaderRegistered [[maybe_unused]] = [] {
    Resources::registerLoader<AudioClip>(loadResource);
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels == 2 ? 2 : 1) {
    // Drops a trailing partial frame, so frames_ times channels_ is exactly the sample count: 7
    // stereo values become 6, or 3 frames.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    frames_ = samples_.size() / static_cast<size_t>(channels_);
}

// Empty `encoded` is what marks a clip as streamed, so a short clip must arrive with its bytes.
// streamed_ is declared before encoded_ and so reads the parameter before it is moved from.
AudioClip::AudioClip(std::string name, std::filesystem::path file, std::string encoded, int channels, size_t frames)
    : name_(std::move(name)),
      sampleRate_(kMixRate),
      channels_(channels == 2 ? 2 : 1),
      frames_(frames),
      streamed_(encoded.empty()),
      file_(std::move(file)),
      encoded_(std::move(encoded)),
      ready_(false) {}

void AudioClip::decode() const {
    if (ready()) return;
    // Several threads may get here together: one decodes and the rest wait, then find the samples
    // filled.
    std::call_once(decodeOnce_, [this] {
        // A streamed clip holds no bytes, so asking for its samples reads the whole file. A failed
        // read gives an empty string, which ends in the silent branch.
        if (streamed_) encoded_ = ContentFile::read(file_).value_or(std::string());
        audio_decode::Pcm pcm;
        std::string err;
        bool ok = audio_decode::decodeOgg(encoded_.data(), encoded_.size(), pcm, err) && pcm.channels == channels_;
        const size_t count = frames_ * static_cast<size_t>(channels_);
        if (ok && pcm.samples.size() == count) {
            samples_ = std::move(pcm.samples);
        } else {
            // The length was promised when loaded: data damaged past the headers plays as silence.
            markDamaged();
            samples_.assign(count, 0.0f);
        }
        // Swapping with a temporary gives the memory back, which clear() need not do.
        std::string().swap(encoded_);
        // Last, and with release order: a thread that sees ready() true also sees the finished
        // samples_.
        ready_.store(true, std::memory_order_release);
    });
}

void AudioClip::markDamaged() const {
    int sound = 0;
    // Moves only from 0 to 1, so a clip already reported (2) is not reported again.
    damage_.compare_exchange_strong(sound, 1);
}

bool AudioClip::takeDamage() const {
    int damaged = 1;
    // Of several callers just one can move 1 to 2, and that one gets true.
    return damage_.compare_exchange_strong(damaged, 2);
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file, std::string name,
                                               std::string* error) {
    const std::string ext = lowerExtension(file);
    if (ext != ".ogg" && ext != ".wav") {
        if (error) *error = "unknown audio file type '" + ext + "'";
        return nullptr;
    }
    if (ext == ".ogg") {
        // The headers alone say whether it can wait, and whether it streams.
        OggReader probe;
        // Deferring needs a length that is final now, so the file must have one stream, the mix
        // rate, one or two channels and a known frame count. An OGG that fails this test is
        // decoded in full below.
        if (probe.open(ContentFile::open(file)) && probe.streams() == 1 && probe.sampleRate() == kMixRate &&
            (probe.channels() == 1 || probe.channels() == 2) && probe.frames() > 0) {
            const auto frames = static_cast<size_t>(probe.frames());
            std::string bytes;
            // The limit is 5 * 44100 = 220500 frames: one frame fewer keeps the encoded bytes in
            // memory, while 220500 leaves them empty and streams.
            if (frames < kStreamFrames) {
                auto read = ContentFile::read(file);
                if (!read || read->empty()) {
                    if (error) *error = "cannot read file";
                    return nullptr;
                }
                bytes = std::move(*read);
            }
            // The constructor is private, which std::make_shared cannot reach.
            return std::shared_ptr<AudioClip>(
                new AudioClip(std::move(name), file, std::move(bytes), probe.channels(), frames));
        }
    }
    auto bytes = ContentFile::read(file);
    if (!bytes) {
        if (error) *error = "cannot open file";
        return nullptr;
    }
    audio_decode::Pcm pcm;
    std::string err;
    const bool ok = ext == ".ogg" ? audio_decode::decodeOgg(bytes->data(), bytes->size(), pcm, err)
                                  : audio_decode::decodeWav(bytes->data(), bytes->size(), pcm, err);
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
