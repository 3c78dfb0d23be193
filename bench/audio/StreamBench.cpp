// What the music costs, decoded whole against streamed: one device buffer
// (1024 frames) of the looping music at a pitch that makes the mixer
// interpolate. The streamed voice decodes inside render here, so its figure is
// the whole work of streaming on one thread (a device's callback pays only
// the mixing part; its decoder thread the rest). The counter "MiB" is the
// decoded audio each way holds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioStream.h"

namespace {

using namespace eng;

constexpr int kBuffer = 1024;

std::shared_ptr<AudioClip> music() {
    auto file = std::filesystem::path(ENGINE_DEFAULT_GENERATED_DIR) / "Sounds/bgm.ogg";
    return std::filesystem::exists(file) ? AudioClip::loadFile(file, "bgm") : nullptr;
}

void play(benchmark::State& state, std::shared_ptr<const AudioClip> clip, AudioMixer& mixer, double mib) {
    VoiceId v = mixer.createVoice();
    mixer.setClip(v, std::move(clip));
    mixer.setParams(v, VoiceParams{0.8f, 1.3f, false, true});
    mixer.play(v);
    std::vector<float> out(kBuffer * AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.render(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["MiB"] = mib;
    state.SetItemsProcessed(state.iterations() * kBuffer);
    mixer.destroyVoice(v);
}

void MixMusic_Whole(benchmark::State& state) {
    auto read = music();
    if (!read) return state.SkipWithError("sounds not generated (build game_sounds)");
    auto whole = std::make_shared<AudioClip>("bgm", read->samples(), read->sampleRate(), read->channels());
    AudioMixer mixer;
    play(state, whole, mixer, static_cast<double>(whole->samples().size() * sizeof(float)) / (1 << 20));
}

void MixMusic_Streamed(benchmark::State& state) {
    auto clip = music();
    if (!clip) return state.SkipWithError("sounds not generated (build game_sounds)");
    AudioMixer mixer;
    mixer.setPendingClips(AudioMixer::PendingClips::Inline);
    const double ring = static_cast<double>(AudioStream::kCapacity * clip->channels() * sizeof(float)) / (1 << 20);
    play(state, clip, mixer, ring);
}

BENCHMARK(MixMusic_Whole);
BENCHMARK(MixMusic_Streamed);

}  // namespace
