#include "content/sounds/Effects.h"

#include <cmath>

#include "content/sounds/Mastering.h"

namespace sounds {
namespace {

using namespace synth;

Buffer note(double midi, double length, const Envelope& env, const std::vector<Partial>& timbre) {
    return tone(length, fixed(noteHz(midi)), env, timbre);
}

// Every effect ends here: clean edges, then the shared loudness (plus a small
// trim in LU where the event wants to sit a little back or forward).
Buffer finish(Buffer sound, double trim = 0, double fadeIn = 0.002) {
    sound.fadeEdges(fadeIn, 0.01);
    setLoudnessLimited(sound, kEffectLoudness + trim);
    // A few milliseconds of silence first: the codec smears a sharp onset
    // slightly backwards, and it should not reach the clip's first sample.
    Buffer out(0.006);
    out.mix(sound, out.seconds());
    return out;
}

// A shoe on a floor, made to be heard on a phone: the knock of the sole (a
// short resonance around 500-650 Hz) and a scuffed tick carry it; the low
// thump under them is only weight for bigger speakers.
Buffer footstep(double knockHz, double tickHz, uint32_t seed) {
    Rng rng(seed);
    Buffer out(0.15);
    out.mix(tone(0.08, glide(150, 110, 0.03), pluck(0.002, 0.02), sineTimbre()), 0, 0.3f);
    out.mix(tone(0.12, glide(knockHz * 1.15, knockHz, 0.01), pluck(0.001, 0.028), {{1.0, 1.0f}, {2.3, 0.35f, 30.0}}), 0,
            0.8f);
    Buffer tick = noise(0.06, pluck(0.001, 0.016), rng);
    filter(tick, Biquad::bandpass(tickHz, 1.4));
    out.mix(tick, 0.001, 1.6f);
    return finish(out, -1.0);  // heard every step: a touch under the events
}

// A slower, sticky step: a soft knock, a squelch that pulls upward, a small pop as the foot comes free.
Buffer honeyStep(double knockHz, double pullFrom, double pullTo, uint32_t seed) {
    Rng rng(seed);
    Buffer out(0.3);
    out.mix(tone(0.12, glide(knockHz * 1.2, knockHz, 0.03), pluck(0.003, 0.03), {{1.0, 1.0f}, {2.0, 0.3f, 20.0}}), 0,
            0.6f);
    Buffer squelch = noise(0.2, adsr(0.03, 0.05, 0.6f, 0.08, 0.2), rng);
    sweepBandpass(squelch, glide(pullFrom, pullTo, 0.18), 6.0);
    out.mix(squelch, 0.03, 2.6f);
    out.mix(tone(0.05, glide(pullTo * 0.7, pullTo * 1.1, 0.02), pluck(0.002, 0.012), sineTimbre()), 0.22, 0.4f);
    return finish(out, -1.0);
}

// A swish of sliding feet: noise through a moving band.
Buffer slip(double from, double to, uint32_t seed) {
    Rng rng(seed);
    Buffer out = noise(0.34, adsr(0.08, 0.1, 0.7f, 0.14, 0.34), rng);
    sweepBandpass(out, glide(from, to, 0.32), 2.5);
    filter(out, Biquad::highpass(300));
    return finish(out, -1.0);
}

Buffer catLight() {
    // A soft glassy ping on A: the light humming on. It repeats while the light
    // is on, so it sits back a little.
    Buffer out(0.45);
    out.mix(note(93, 0.45, pluck(0.006, 0.12), {{1.0, 1.0f}, {2.0, 0.25f, 10.0}, {3.01, 0.08f, 20.0}}), 0);
    out.mix(note(100, 0.3, pluck(0.004, 0.06), sineTimbre()), 0.0, 0.18f);
    return finish(out, -1.5);
}

Buffer catNotFound() {
    // "Oh well": a falling minor third (G to E) on a wooden bar over a gentle downward whistle.
    Buffer out(0.75);
    out.mix(note(79, 0.3, pluck(0.003, 0.1), marimbaTimbre()), 0);
    out.mix(note(76, 0.5, pluck(0.003, 0.15), marimbaTimbre()), 0.17);
    out.mix(tone(0.45, glide(noteHz(91), noteHz(88), 0.35), adsr(0.05, 0.1, 0.5f, 0.2, 0.45), sineTimbre()), 0.02,
            0.12f);
    return finish(out);
}

Buffer found() {
    // Caught: a startled rising blip, then a reedy alarm on a tritone (B flat
    // against E) with a tremble, over a low B flat. Nothing like a reward.
    Buffer out(0.9);
    out.mix(tone(0.07, glide(600, 1600, 0.05), pluck(0.002, 0.03), softSquareTimbre()), 0, 0.45f);
    for (double midi : {58.0, 70.0, 76.0}) {
        Pitch p = vibrato(fixed(noteHz(midi)), 0.3, 11.0, 0.04);
        out.mix(tone(0.8, p, adsr(0.006, 0.12, 0.55f, 0.35, 0.8), reedTimbre()), 0.06, midi < 60 ? 0.35f : 0.3f);
    }
    filter(out, Biquad::lowpass(5000));
    return finish(out);
}

Buffer failed() {
    // A sad little descent, the last note wobbling away.
    Buffer out(1.5);
    const double steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        out.mix(note(steps[i], 0.26, adsr(0.02, 0.08, 0.7f, 0.08, 0.26), softSquareTimbre()), 0.24 * i, 0.5f);
    }
    Pitch last = vibrato(fixed(noteHz(64)), 0.35, 5.5, 0.1);
    out.mix(tone(0.75, last, adsr(0.02, 0.2, 0.6f, 0.45, 0.75), softSquareTimbre()), 0.72, 0.5f);
    filter(out, Biquad::lowpass(2400));
    return finish(out);
}

Buffer girlSit() {
    // Crouching down: a soft falling "fwump" a phone can play, a puff of
    // cloth and a small creak of the knees.
    Rng rng(0x51);
    Buffer out(0.3);
    out.mix(tone(0.2, glide(700, 260, 0.12), pluck(0.006, 0.05), {{1.0, 1.0f}, {2.0, 0.3f, 12.0}}), 0, 0.7f);
    out.mix(tone(0.16, glide(200, 110, 0.1), pluck(0.006, 0.04), sineTimbre()), 0, 0.3f);
    Buffer cloth = noise(0.16, pluck(0.012, 0.04), rng);
    filter(cloth, Biquad::bandpass(1800, 0.8));
    out.mix(cloth, 0.0, 1.2f);
    return finish(out, -0.5);
}

Buffer kiran() {
    // A sparkle: a fast run of bells up a D pentatonic scale over a glittering hiss.
    Rng rng(0x4b);
    Buffer out(0.85);
    const double run[] = {86, 88, 91, 93, 98};
    for (int i = 0; i < 5; ++i) out.mix(note(run[i], 0.5, pluck(0.002, 0.11), bellTimbre()), 0.045 * i, 0.4f);
    Buffer glitter = noise(0.6, adsr(0.05, 0.15, 0.4f, 0.35, 0.6), rng);
    filter(glitter, Biquad::highpass(7000));
    out.mix(glitter, 0.02, 0.12f);
    return finish(out);
}

Buffer switchPress() {
    // A tick (a short ringing burst, not a jump), then a small rising "boop"
    // from A to A: something switched on.
    Buffer out(0.34);
    out.mix(tone(0.02, fixed(3200), pluck(0.0003, 0.003), {{1.0, 1.0f}, {1.6, 0.5f}}), 0, 0.8f);
    out.mix(tone(0.24, glide(noteHz(69), noteHz(81), 0.06), pluck(0.003, 0.06), softSquareTimbre()), 0.02, 0.5f);
    return finish(out, 0, 0.0003);
}

Buffer getCoin() {
    // Bright two-note chime (B to E), the second note ringing.
    Buffer out(0.6);
    out.mix(note(83, 0.08, adsr(0.002, 0.02, 0.8f, 0.02, 0.08), softSquareTimbre()), 0, 0.5f);
    out.mix(note(88, 0.5, pluck(0.002, 0.13), {{1.0, 1.0f}, {2.0, 0.3f, 6.0}, {3.0, 0.2f, 10.0}, {5.0, 0.08f, 16.0}}),
            0.075, 0.55f);
    return finish(out);
}

Buffer begin() {
    // Off we go: a rising G major arpeggio on wood over an upward sweep,
    // landing on a bell chord.
    Buffer out(1.0);
    const double arp[] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i) out.mix(note(arp[i], 0.35, pluck(0.003, 0.1), marimbaTimbre()), 0.07 * i, 0.45f);
    out.mix(tone(0.3, glide(300, 1200, 0.28), adsr(0.05, 0.05, 0.6f, 0.1, 0.3), sineTimbre()), 0, 0.12f);
    for (double midi : {79.0, 83.0, 86.0}) {
        out.mix(note(midi, 0.7, pluck(0.004, 0.22), bellTimbre()), 0.28, 0.25f);
    }
    return finish(out);
}

Buffer getBox() {
    // A reward: a harp sweeping up F major, then bells ringing out its chord
    // with a shimmer on top. Warm and open, where being caught is a reedy alarm.
    Rng rng(0xb0);
    Buffer out(1.35);
    const double sweep[] = {65, 69, 72, 77, 81};
    for (int i = 0; i < 5; ++i) {
        out.mix(note(sweep[i], 0.6, pluck(0.002, 0.16), pluckedTimbre()), 0.06 * i, 0.35f);
    }
    for (double midi : {84.0, 89.0, 93.0}) out.mix(note(midi, 1.0, pluck(0.003, 0.3), bellTimbre()), 0.32, 0.22f);
    out.mix(note(53, 1.0, adsr(0.02, 0.2, 0.5f, 0.5, 1.0), {{1.0, 1.0f}, {2.0, 0.4f}, {3.0, 0.15f}}), 0.3, 0.25f);
    Buffer shimmer = noise(0.8, pluck(0.01, 0.25), rng);
    filter(shimmer, Biquad::highpass(6000));
    out.mix(shimmer, 0.32, 0.08f);
    return finish(out);
}

Buffer getDateLogin() {
    // A calendar reward: a glockenspiel arpeggio up D major over a warm chord.
    Buffer out(1.1);
    const double arp[] = {86, 90, 93};
    for (int i = 0; i < 3; ++i) out.mix(note(arp[i], 0.7, pluck(0.002, 0.18), bellTimbre()), 0.09 * i, 0.4f);
    for (double midi : {62.0, 66.0, 69.0, 74.0}) {
        out.mix(note(midi, 1.05, adsr(0.08, 0.2, 0.6f, 0.5, 1.05), {{1.0, 1.0f}, {2.0, 0.2f}}), 0, 0.12f);
    }
    return finish(out);
}

Buffer clickButton() {
    // A soft pop with a little body, so that it is heard next to the rest.
    Buffer out(0.12);
    out.mix(tone(0.11, glide(1100, 620, 0.03), pluck(0.001, 0.03), {{1.0, 1.0f}, {2.0, 0.3f, 30.0}}), 0);
    return finish(out, -1.5, 0.0005);
}

}  // namespace

const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"catLight", catLight},
        {"catNotFound", catNotFound},
        {"found", found},
        {"failed", failed},
        {"girlSit", girlSit},
        {"se_kiran", kiran},
        {"step_a", [] { return footstep(620, 1900, 0xa1); }},
        {"step_b", [] { return footstep(540, 1550, 0xb1); }},
        {"step_honey_a", [] { return honeyStep(380, 450, 1200, 0xa2); }},
        {"step_honey_b", [] { return honeyStep(340, 400, 1050, 0xb2); }},
        {"slipa", [] { return slip(700, 3200, 0xa3); }},
        {"slipb", [] { return slip(2800, 800, 0xb3); }},
        {"se_switch", switchPress},
        {"getCoin", getCoin},
        {"begin", begin},
        {"getBox", getBox},
        {"getDateLogin", getDateLogin},
        {"clickButton", clickButton},
    };
    return list;
}

}  // namespace sounds
