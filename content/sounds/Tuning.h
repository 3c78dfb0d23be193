#pragma once
// How far a piece sits from standard tuning (A = 440 Hz, equal temperament)
// when played at a given pitch: the strong peaks of its averaged spectrum,
// each moved by the pitch and measured in cents from the nearest note.
#include <vector>

namespace sounds {

struct Tuning {
    double offsetCents = 0;  // power-weighted mean of the peaks' offsets (-50..50)
    double worstCents = 0;   // the largest offset among the strongest peaks
    int peaks = 0;           // how many peaks were weighed
};

// Peaks between 80 Hz and 4 kHz as heard (after `pitch`), within 30 dB of the strongest.
Tuning measureTuning(const std::vector<float>& mono, int rate, double pitch);

// In-place radix-2 FFT of interleaved (re, im) pairs; the size must be a power of two.
void fft(std::vector<double>& reIm);

}  // namespace sounds
