#pragma once
// An OGG Vorbis stream read through SDL's file abstraction (a file, a packed
// asset or bytes in memory) with libvorbisfile: the headers, interleaved float
// frames in pieces, and sample-exact seeks.
#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_RWops;
struct OggVorbis_File;

namespace eng {

class OggReader {
public:
    OggReader();
    ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    // Takes `rw` (closed with the reader, also on failure). False when it is
    // not a readable OGG Vorbis stream.
    bool open(SDL_RWops* rw);
    bool isOpen() const { return open_; }

    int channels() const { return channels_; }
    int sampleRate() const { return rate_; }
    int64_t frames() const { return frames_; }  // -1 when the stream cannot tell
    int streams() const { return streams_; }    // chained logical streams

    // Up to `maxFrames` frames, interleaved, into `out` (channels() values a
    // frame; later chained streams of another layout are skipped). The number
    // read, 0 at the end, negative when the data is damaged.
    long read(float* out, int maxFrames);
    // To `frame` exactly; false when the data does not allow it.
    bool seek(int64_t frame);

private:
    std::unique_ptr<OggVorbis_File> vf_;
    bool open_ = false;
    int channels_ = 0;
    int rate_ = 0;
    int64_t frames_ = -1;
    int streams_ = 0;
};

}  // namespace eng
