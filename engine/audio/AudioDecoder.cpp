#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <SDL_audio.h>
#include <SDL_error.h>
#include <SDL_rwops.h>
#include <vorbis/vorbisfile.h>

#include "engine/audio/AudioClip.h"

namespace eng::audio_decode {
namespace {

// libvorbisfile reads through these, so OGG data can come from memory.
struct MemReader {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

size_t memRead(void* ptr, size_t size, size_t count, void* src) {
    auto* r = static_cast<MemReader*>(src);
    size_t want = size * count;
    size_t left = r->size - r->pos;
    size_t n = std::min(want, left);
    std::memcpy(ptr, r->data + r->pos, n);
    r->pos += n;
    return size ? n / size : 0;
}

int memSeek(void* src, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemReader*>(src);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                            : static_cast<ogg_int64_t>(r->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(r->size)) return -1;
    r->pos = static_cast<size_t>(to);
    return 0;
}

long memTell(void* src) { return static_cast<long>(static_cast<MemReader*>(src)->pos); }

}  // namespace

bool toMixFormat(const void* data, size_t bytes, unsigned short sdlFormat, int channels, int rate, Pcm& out,
                 std::string& error) {
    if (channels < 1 || channels > 8 || rate <= 0) {
        error = "bad channel count or sample rate";
        return false;
    }
    const int outChannels = std::min(channels, 2);
    // One whole-buffer conversion: unlike a stream, it keeps the resampler's tail.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sdlFormat, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                          static_cast<Uint8>(outChannels), AudioClip::kMixRate) < 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * static_cast<size_t>(channels);
    bytes -= bytes % frameBytes;
    if (bytes > static_cast<size_t>(INT32_MAX / std::max(1, cvt.len_mult))) {
        error = "audio data too long";
        return false;
    }
    std::vector<Uint8> buf(std::max<size_t>(bytes * static_cast<size_t>(cvt.len_mult), 1));
    if (bytes) std::memcpy(buf.data(), data, bytes);
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && bytes && SDL_ConvertAudio(&cvt) != 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    std::vector<float> samples(outBytes / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), buf.data(), samples.size() * sizeof(float));
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(outChannels));
    out.samples = std::move(samples);
    out.sampleRate = AudioClip::kMixRate;
    out.channels = outChannels;
    return true;
}

bool decodeWav(const void* data, size_t size, Pcm& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = std::string("not a readable WAV: ") + SDL_GetError();
        return false;
    }
    bool ok = toMixFormat(buf, len, spec.format, spec.channels, spec.freq, out, error);
    SDL_FreeWAV(buf);
    return ok;
}

bool probeOgg(const void* data, size_t size, OggInfo& out) {
    MemReader reader{static_cast<const unsigned char*>(data), size, 0};
    ov_callbacks cb{memRead, memSeek, nullptr, memTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    out.channels = info ? info->channels : 0;
    out.sampleRate = info ? static_cast<int>(info->rate) : 0;
    out.frames = ov_seekable(&vf) ? static_cast<int64_t>(ov_pcm_total(&vf, -1)) : -1;
    out.streams = static_cast<int>(ov_streams(&vf));
    ov_clear(&vf);
    return true;
}

bool decodeOgg(const void* data, size_t size, Pcm& out, std::string& error) {
    MemReader reader{static_cast<const unsigned char*>(data), size, 0};
    ov_callbacks cb{memRead, memSeek, nullptr, memTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) {
        error = "not a readable OGG Vorbis file";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<float> interleaved;
    bool ok = channels > 0 && rate > 0;
    if (!ok) error = "OGG stream without audio";
    int section = 0;
    while (ok) {
        float** planes = nullptr;
        long n = ov_read_float(&vf, &planes, 4096, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the stream; the rest still decodes
        if (n < 0) {
            error = "damaged OGG data";
            ok = false;
            break;
        }
        // Chained streams may change their layout; keep the first one's.
        vorbis_info* cur = ov_info(&vf, section);
        if (!cur || cur->channels != channels) continue;
        size_t base = interleaved.size();
        interleaved.resize(base + static_cast<size_t>(n) * static_cast<size_t>(channels));
        for (long i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c) {
                interleaved[base + static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                    planes[c][i];
            }
        }
    }
    ov_clear(&vf);
    if (!ok) return false;
    return toMixFormat(interleaved.data(), interleaved.size() * sizeof(float), AUDIO_F32SYS, channels, rate, out,
                       error);
}

}  // namespace eng::audio_decode
