/*
 * Passes decoded frames from pump() to the consumer through a ring addressed by frame counts that
 * only grow: written_ minus released_ is the space in use, and the low bits give the slot. The
 * consumer calls fetch(), reads with at(), then calls release() to make room. A seek is a numbered
 * request: pump() answers with the count where the new frames begin, and acquire() jumps there.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioClip.h"
#include "engine/resources/ContentFile.h"

namespace eng {
namespace {
// The most a piece of decoding writes before it looks for a seek again.
constexpr size_t kPiece = 4096;
}  // namespace

// The clip needs at least one frame, since positions wrap modulo length_.
AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, bool threaded)
    : clip_(std::move(clip)),
      channels_(static_cast<size_t>(clip_->channels())),
      length_(clip_->frames()),
      ring_(kCapacity * channels_, 0.0f) {
    if (threaded) worker_ = std::thread([this] { run(); });
}

AudioStream::~AudioStream() {
    if (worker_.joinable()) {
        stop_.store(true);
        wake();
        worker_.join();
    }
}

void AudioStream::seek(size_t frame) {
    seekTo_.store(std::min(frame, length_ - 1), std::memory_order_relaxed);
    // Stored after the target, with release order, so a pump() that sees the number sees its
    // target too. If two seeks follow quickly, acquire() waits for the second number and never
    // hands out the first one's frames.
    seekAsked_.store(++asked_, std::memory_order_release);
    synced_ = false;
    wake();
}

size_t AudioStream::acquire(size_t frame) {
    if (!synced_) {
        if (seekDone_.load(std::memory_order_acquire) != asked_) return 0;
        read_ = seekStart_.load(std::memory_order_relaxed);
        front_ = seekFrame_.load(std::memory_order_relaxed);
        synced_ = true;
    }
    const size_t avail = static_cast<size_t>(written_.load(std::memory_order_acquire) - read_);
    // Forward only, around the loop: the mixer seeks for anything else.
    const size_t ahead = (frame + length_ - front_) % length_;
    // With length_ 1000, front_ 990 and frame 5, ahead is 15. Of 100 decoded frames 15 are dropped
    // and 85 remain; of only 10, all go, front_ becomes 0 and the answer is 0.
    const size_t drop = std::min(ahead, avail);
    read_ += drop;
    front_ = (front_ + drop) % length_;
    return ahead <= avail ? avail - ahead : 0;
}

size_t AudioStream::fetch(size_t frame, size_t want) {
    size_t have = acquire(frame);
    if (threaded()) return have;
    while (have < want) {
        // Frames just dropped must be given back first, or a full ring would leave pump() no room
        // and end the loop early.
        release();
        if (!pump()) break;
        have = acquire(frame);
    }
    return have;
}

void AudioStream::release() {
    released_.store(read_, std::memory_order_release);
    // Wake the decoder only once a good part of the ring is free again.
    if (threaded() && read_ - woken_ >= kCapacity / 4) {
        woken_ = read_;
        wake();
    }
}

void AudioStream::wake() {
    if (!worker_.joinable()) return;
    wanted_.store(true, std::memory_order_release);
    sleep_.notify_one();
}

void AudioStream::damaged() {
    failed_ = true;
    clip_->markDamaged();
}

bool AudioStream::pump() {
    bool progress = false;
    if (!opened_) {
        opened_ = true;
        if (!reader_.open(ContentFile::open(clip_->file())) || reader_.channels() != static_cast<int>(channels_))
            damaged();
    }
    const uint32_t asked = seekAsked_.load(std::memory_order_acquire);
    uint64_t written = written_.load(std::memory_order_relaxed);
    if (asked != answered_) {
        const size_t to = seekTo_.load(std::memory_order_relaxed);
        if (!failed_ && !reader_.seek(static_cast<int64_t>(to))) damaged();
        decodeFrame_ = to;
        seekStart_.store(written, std::memory_order_relaxed);
        seekFrame_.store(to, std::memory_order_relaxed);
        seekDone_.store(asked, std::memory_order_release);
        answered_ = asked;
        // Answering counts as progress even when the ring is full: the consumer must then acquire
        // and release before new frames fit.
        progress = true;
    }
    for (;;) {
        const size_t free = kCapacity - static_cast<size_t>(written - released_.load(std::memory_order_acquire));
        const size_t at = static_cast<size_t>(written & (kCapacity - 1));
        // One read must stay contiguous in the ring and within the clip: at slot 65000 at most 536
        // frames fit, and the next piece starts at slot 0.
        const size_t want = std::min({free, length_ - decodeFrame_, kCapacity - at, kPiece});
        if (want == 0) break;
        float* out = ring_.data() + at * channels_;
        long n = 0;
        if (!failed_) {
            n = reader_.read(out, static_cast<int>(want));
            // Damaged, or ended before the length its headers promised.
            if (n <= 0) damaged();
        }
        // Silence is written at full length, so positions keep advancing to the clip's end as
        // usual.
        if (failed_) {
            std::fill(out, out + want * channels_, 0.0f);
            n = static_cast<long>(want);
        }
        written += static_cast<uint64_t>(n);
        written_.store(written, std::memory_order_release);
        decodeFrame_ += static_cast<size_t>(n);
        progress = true;
        if (decodeFrame_ >= length_) {
            decodeFrame_ = 0;
            if (!failed_ && !reader_.seek(0)) damaged();
        }
        // Leaves the stale decoding; the next pump() answers the new seek.
        if (seekAsked_.load(std::memory_order_relaxed) != answered_) break;
    }
    return progress;
}

void AudioStream::run() {
    while (!stop_.load()) {
        if (pump()) continue;
        std::unique_lock lock(sleepMutex_);
        // Timed: a wake-up that slips in just before the wait is not lost for long.
        sleep_.wait_for(lock, std::chrono::milliseconds(10),
                        [this] { return stop_.load() || wanted_.load(std::memory_order_acquire); });
        wanted_.store(false, std::memory_order_relaxed);
    }
}

}  // namespace eng
