#pragma once
// One voice's way through a streamed clip: a small ring of decoded frames that
// a decoder fills ahead of the mixer, wrapping from the clip's end to its start
// so a loop joins without a gap. The decoder reads the file in pieces, on a
// thread of its own (a device) or on the caller's thread when asked (a silent
// backend keeping its output).
//
// Threads: the consumer calls (seek, fetch, at, release) come from whoever
// holds the mixer's lock; the producer is the decoder thread, or the consumer
// itself for an unthreaded stream. They meet only through atomics: the audio
// callback never waits for the file or for a lock.
//
// Damaged data past the headers ends the sound: from there on the stream
// gives silence and the clip is marked damaged (the mixer reports it once).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/OggReader.h"

namespace eng {

class AudioClip;

class AudioStream {
public:
    // Frames held decoded ahead (a power of two): 1.5 s at the mix rate, enough
    // for a device buffer at the highest pitch many times over.
    static constexpr size_t kCapacity = size_t(1) << 16;

    AudioStream(std::shared_ptr<const AudioClip> clip, bool threaded);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    bool threaded() const { return worker_.joinable(); }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    // Consumer. Drops what is decoded; decoding goes on from clip frame `frame`.
    void seek(size_t frame);
    // Makes clip frame `frame` the first one kept (letting go of those before
    // it) and answers how many from it on are decoded: 0 while a seek is under
    // way. An unthreaded stream decodes until it has `want` of them.
    size_t fetch(size_t frame, size_t want);
    // A sample `offset` frames after the fetched frame (offset < fetch's answer).
    float at(size_t offset, int channel) const {
        return ring_[((read_ + offset) & (kCapacity - 1)) * channels_ + static_cast<size_t>(channel)];
    }
    // Gives the frames let go of back to the decoder.
    void release();

    // Producer: decodes into the free part of the ring. False when there was
    // nothing to do.
    bool pump();

private:
    size_t acquire(size_t frame);
    void run();
    void wake();
    void damaged();

    std::shared_ptr<const AudioClip> clip_;
    const size_t channels_;
    const size_t length_;  // clip frames
    std::vector<float> ring_;

    // Producer to consumer.
    std::atomic<uint64_t> written_{0};  // frames ever written to the ring
    std::atomic<uint32_t> seekDone_{0};
    std::atomic<uint64_t> seekStart_{0};  // where the answered seek's frames begin in the ring
    std::atomic<size_t> seekFrame_{0};
    // Consumer to producer.
    std::atomic<uint64_t> released_{0};  // frames the consumer let go of
    std::atomic<uint32_t> seekAsked_{0};
    std::atomic<size_t> seekTo_{0};

    // Consumer only.
    uint64_t read_ = 0;   // ring index of `front_`
    size_t front_ = 0;    // clip frame at read_
    uint32_t asked_ = 0;  // the last seek asked for
    bool synced_ = true;
    uint64_t woken_ = 0;  // read_ when the decoder was last woken

    // Producer only.
    OggReader reader_;
    bool opened_ = false;
    bool failed_ = false;
    size_t decodeFrame_ = 0;  // clip frame written next
    uint32_t answered_ = 0;

    // The decoder thread's sleep.
    std::mutex sleepMutex_;
    std::condition_variable sleep_;
    std::atomic<bool> wanted_{false};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace eng
