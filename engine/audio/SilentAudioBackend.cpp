/*
 * Stands in for a device by rendering into a scratch buffer as time is reported to it. advance()
 * turns the running total of seconds into a frame count, and renderFrames() mixes the difference
 * in chunks, keeping the result while capture is on.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace eng {

bool SilentAudioBackend::start(AudioMixer& mixer) {
    mixer_ = &mixer;
    // Applied here as well as in setCapture(), so the two may be called in either order.
    mixer_->setPendingClips(capture_ ? AudioMixer::PendingClips::Inline : AudioMixer::PendingClips::Skip);
    return true;
}

void SilentAudioBackend::setCapture(bool on) {
    capture_ = on;
    if (mixer_) mixer_->setPendingClips(on ? AudioMixer::PendingClips::Inline : AudioMixer::PendingClips::Skip);
}

void SilentAudioBackend::stop() { mixer_ = nullptr; }

void SilentAudioBackend::advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    seconds_ += seconds;
    // Counted from the total, so frame lengths that are not whole frames never drift.
    int64_t target = std::llround(seconds_ * AudioClip::kMixRate);
    // At 44100 Hz, sixteen steps of 1/64 s give 11025 frames; rounding each step alone would give
    // 11024.
    renderFrames(target - rendered_);
}

void SilentAudioBackend::renderFrames(int64_t frames) {
    if (frames <= 0) return;
    constexpr int64_t kChunk = 4096;
    scratch_.resize(static_cast<size_t>(kChunk) * AudioMixer::kChannels);
    for (int64_t left = frames; left > 0;) {
        int n = static_cast<int>(std::min(left, kChunk));
        if (mixer_)
            mixer_->render(scratch_.data(), n);
        else
            std::fill(scratch_.begin(), scratch_.end(), 0.0f);
        // Copies n frames only, since the last chunk may not fill the scratch buffer.
        if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.begin() + n * AudioMixer::kChannels);
        left -= n;
    }
    rendered_ += frames;
    // Keep advance() consistent with frames rendered directly.
    seconds_ = std::max(seconds_, static_cast<double>(rendered_) / AudioClip::kMixRate);
}

}  // namespace eng
