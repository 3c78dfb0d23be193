/*
 * Feeds an SDL_RWops to libvorbisfile through four callbacks and hands the decoded audio out as
 * interleaved floats. A successful open() records the layout of the stream, and read() and seek()
 * refuse to work until then. Once open, the source belongs to the vorbisfile state, so ov_clear()
 * closes it through rwClose.
 */
#include "engine/audio/OggReader.h"

#include <SDL_rwops.h>
#include <vorbis/vorbisfile.h>

namespace eng {
namespace {

size_t rwRead(void* ptr, size_t size, size_t count, void* src) {
    return SDL_RWread(static_cast<SDL_RWops*>(src), ptr, size, count);
}

int rwSeek(void* src, ogg_int64_t offset, int whence) {
    const int how = whence == SEEK_SET ? RW_SEEK_SET : whence == SEEK_CUR ? RW_SEEK_CUR : RW_SEEK_END;
    // SDL answers with the new position, while vorbisfile expects 0 for success and -1 for
    // failure, as from fseek.
    return SDL_RWseek(static_cast<SDL_RWops*>(src), offset, how) < 0 ? -1 : 0;
}

int rwClose(void* src) { return SDL_RWclose(static_cast<SDL_RWops*>(src)); }

long rwTell(void* src) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(src))); }

}  // namespace

OggReader::OggReader() : vf_(std::make_unique<OggVorbis_File>()) {}

OggReader::~OggReader() {
    if (open_) ov_clear(vf_.get());
}

bool OggReader::open(SDL_RWops* rw) {
    if (open_) {
        ov_clear(vf_.get());
        open_ = false;
    }
    if (!rw) return false;
    const ov_callbacks cb{rwRead, rwSeek, rwClose, rwTell};
    if (ov_open_callbacks(rw, vf_.get(), nullptr, 0, cb) != 0) {
        SDL_RWclose(rw);  // vorbisfile leaves the source open when it refuses it
        return false;
    }
    open_ = true;
    vorbis_info* info = ov_info(vf_.get(), -1);
    channels_ = info ? info->channels : 0;
    rate_ = info ? static_cast<int>(info->rate) : 0;
    // The link number -1 asks for the total over all chained streams.
    frames_ = ov_seekable(vf_.get()) ? static_cast<int64_t>(ov_pcm_total(vf_.get(), -1)) : -1;
    streams_ = static_cast<int>(ov_streams(vf_.get()));
    return true;
}

long OggReader::read(float* out, int maxFrames) {
    if (!open_ || channels_ <= 0) return -1;
    for (;;) {
        float** planes = nullptr;
        int section = 0;
        // May deliver fewer frames than asked for; the planes are vorbisfile's own buffers, one
        // per channel.
        long n = ov_read_float(vf_.get(), &planes, maxFrames, &section);
        if (n <= 0) return n < 0 ? -1 : 0;
        // Chained streams may change their layout; keep the first one's.
        vorbis_info* cur = ov_info(vf_.get(), section);
        // The skipped piece is already consumed, so the loop moves on and ends at the latest with
        // the data.
        if (!cur || cur->channels != channels_) continue;
        const size_t ch = static_cast<size_t>(channels_);
        for (long i = 0; i < n; ++i) {
            // In stereo, frame 3 of channel 1 lands in out[3 * 2 + 1], slot 7.
            for (size_t c = 0; c < ch; ++c) out[static_cast<size_t>(i) * ch + c] = planes[c][i];
        }
        return n;
    }
}

bool OggReader::seek(int64_t frame) { return open_ && ov_pcm_seek(vf_.get(), frame) == 0; }

}  // namespace eng
