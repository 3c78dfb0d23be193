// Writes every sound of the game as mono 44.1 kHz OGG Vorbis into the folder
// given on the command line: the effects and the music loop "bgm". With
// --wav it writes 16-bit WAV instead (for listening and spectrograms).
//   sound_gen <out-dir> [--wav]
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "content/sounds/Effects.h"
#include "content/sounds/Music.h"
#include "content/sounds/OggWriter.h"
#include "content/sounds/WavWriter.h"

namespace {

// Effects are short and bright; the music is long, so it gets fewer bits.
constexpr float kEffectQuality = 0.3f;
constexpr float kMusicQuality = 0.1f;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--wav") != 0)) {
        std::fprintf(stderr, "usage: sound_gen <out-dir> [--wav]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const bool wav = argc == 3;
    const char* ext = wav ? ".wav" : ".ogg";
    int failures = 0;
    auto write = [&](const std::string& name, const synth::Buffer& b, float quality) {
        const std::filesystem::path file = out / (name + ext);
        bool ok = wav ? synth::writeWav(file, b) : synth::writeOgg(file, b, quality);
        if (!ok) {
            std::fprintf(stderr, "sound_gen: cannot write %s\n", file.string().c_str());
            ++failures;
        }
        // The loader takes a WAV before an OGG of the same name: leave no stale twin.
        std::error_code ec;
        std::filesystem::remove(out / (name + (wav ? ".ogg" : ".wav")), ec);
    };
    for (const auto& e : sounds::effects()) write(e.name, e.make(), kEffectQuality);
    write("bgm", sounds::music(), kMusicQuality);
    return failures ? 1 : 0;
}
