#pragma once
// Sample peak and true peak: the highest level between samples, found by
// oversampling 4× with a windowed-sinc interpolator (as a DAC would rebuild
// the wave). Both in linear full scale; dB(x) turns them into dBFS / dBTP.
#include <vector>

namespace sounds {

float samplePeak(const std::vector<float>& x);
float truePeak(const std::vector<float>& x);
double dB(double linear);

}  // namespace sounds
