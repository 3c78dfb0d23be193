// Writes every sound of the game as 16-bit 44.1 kHz WAV into the folder given
// on the command line: the effects (mono) and the music loop "bgm" (stereo).
//   sound_gen <out-dir>
#include <cstdio>
#include <filesystem>

#include "content/sounds/Effects.h"
#include "content/sounds/Music.h"
#include "content/sounds/WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_gen <out-dir>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int failures = 0;
    for (const auto& e : sounds::effects()) {
        if (!synth::writeWav(out / (e.name + ".wav"), e.make())) {
            std::fprintf(stderr, "sound_gen: cannot write %s\n", e.name.c_str());
            ++failures;
        }
    }
    sounds::StereoLoop bgm = sounds::music();
    if (!synth::writeWav(out / "bgm.wav", bgm.left, bgm.right)) {
        std::fprintf(stderr, "sound_gen: cannot write bgm\n");
        ++failures;
    }
    return failures ? 1 : 0;
}
