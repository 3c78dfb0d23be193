#include "content/sounds/Effects.h"

#include <cmath>

namespace sounds {
namespace {

using namespace synth;

Buffer note(double midi, double length, const Envelope& env, const std::vector<Partial>& timbre) {
    return tone(length, fixed(noteHz(midi)), env, timbre);
}

// A tap of the feet: a low thump under a short bright tick.
Buffer footstep(double thumpHz, double tickHz, uint32_t seed) {
    Rng rng(seed);
    Buffer out(0.12);
    out.mix(tone(0.09, glide(thumpHz * 1.4, thumpHz, 0.03), pluck(0.002, 0.025), sineTimbre()), 0, 0.9f);
    Buffer tick = noise(0.05, pluck(0.001, 0.012), rng);
    filter(tick, Biquad::bandpass(tickHz, 1.2));
    filter(tick, Biquad::lowpass(5000));
    out.mix(tick, 0.002, 1.6f);
    out.normalize(0.32f);
    out.fadeEdges();
    return out;
}

// A slower, sticky step: a soft thump, a squelch that pulls upward, a small pop as the foot comes free.
Buffer honeyStep(double thumpHz, double pullFrom, double pullTo, uint32_t seed) {
    Rng rng(seed);
    Buffer out(0.3);
    out.mix(tone(0.14, glide(thumpHz * 1.3, thumpHz, 0.05), pluck(0.004, 0.05), sineTimbre()), 0, 0.8f);
    Buffer squelch = noise(0.2, adsr(0.03, 0.05, 0.6f, 0.08, 0.2), rng);
    sweepBandpass(squelch, glide(pullFrom, pullTo, 0.18), 6.0);
    out.mix(squelch, 0.03, 2.2f);
    out.mix(tone(0.05, glide(pullTo * 0.7, pullTo * 1.1, 0.02), pluck(0.002, 0.012), sineTimbre()), 0.22, 0.35f);
    out.normalize(0.34f);
    out.fadeEdges();
    return out;
}

// A swish of sliding feet: noise through a moving band.
Buffer slip(double from, double to, uint32_t seed) {
    Rng rng(seed);
    Buffer out = noise(0.34, adsr(0.08, 0.1, 0.7f, 0.14, 0.34), rng);
    sweepBandpass(out, glide(from, to, 0.32), 2.5);
    filter(out, Biquad::highpass(300));
    out.normalize(0.36f);
    out.fadeEdges();
    return out;
}

Buffer catLight() {
    // A soft glassy ping: the light humming on.
    Buffer out(0.45);
    out.mix(note(93, 0.45, pluck(0.006, 0.12), {{1.0, 1.0f}, {2.0, 0.25f, 10.0}, {3.01, 0.08f, 20.0}}), 0);
    out.mix(note(100, 0.3, pluck(0.004, 0.06), sineTimbre()), 0.0, 0.18f);
    out.normalize(0.4f);
    out.fadeEdges();
    return out;
}

Buffer catNotFound() {
    // "Oh well": a falling fifth on a wooden bar over a gentle downward whistle.
    Buffer out(0.7);
    out.mix(note(79, 0.3, pluck(0.003, 0.12), marimbaTimbre()), 0);
    out.mix(note(72, 0.45, pluck(0.003, 0.16), marimbaTimbre()), 0.16);
    out.mix(tone(0.4, glide(noteHz(91), noteHz(84), 0.35), adsr(0.05, 0.1, 0.5f, 0.2, 0.4), sineTimbre()), 0.02,
            0.12f);
    out.normalize(0.55f);
    out.fadeEdges();
    return out;
}

Buffer found() {
    // A startled "!": a quick upward blip, then a bright minor stab with a tremble.
    Buffer out(0.9);
    out.mix(tone(0.07, glide(600, 1600, 0.05), pluck(0.002, 0.03), softSquareTimbre()), 0, 0.5f);
    for (double midi : {72.0, 75.0, 79.0, 84.0}) {
        Pitch p = vibrato(fixed(noteHz(midi)), 0.25, 9.0, 0.05);
        out.mix(tone(0.8, p, pluck(0.004, 0.22), brassTimbre()), 0.06, 0.3f);
    }
    filter(out, Biquad::lowpass(6000));
    out.normalize(0.7f);
    out.fadeEdges();
    return out;
}

Buffer failed() {
    // A sad little descent, the last note wobbling away.
    Buffer out(1.5);
    const double steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        out.mix(note(steps[i], 0.26, adsr(0.02, 0.08, 0.7f, 0.08, 0.26), softSquareTimbre()), 0.24 * i, 0.5f);
    }
    Pitch last = vibrato(fixed(noteHz(64)), 0.35, 5.5, 0.1);
    out.mix(tone(0.8, last, adsr(0.02, 0.2, 0.6f, 0.45, 0.8), softSquareTimbre()), 0.72, 0.5f);
    filter(out, Biquad::lowpass(2400));
    out.normalize(0.45f); // sustained, so it sounds louder than its peak
    out.fadeEdges();
    return out;
}

Buffer girlSit() {
    // Crouching down: a soft falling "fwump" with a puff of cloth.
    Rng rng(0x51);
    Buffer out(0.26);
    out.mix(tone(0.2, glide(320, 120, 0.12), pluck(0.006, 0.06), sineTimbre()), 0);
    Buffer cloth = noise(0.12, pluck(0.01, 0.03), rng);
    filter(cloth, Biquad::lowpass(1800));
    out.mix(cloth, 0.0, 0.8f);
    out.normalize(0.45f);
    out.fadeEdges();
    return out;
}

Buffer kiran() {
    // A sparkle: a fast run of bells upward over a glittering hiss.
    Rng rng(0x4b);
    Buffer out(0.85);
    const double run[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) out.mix(note(run[i], 0.5, pluck(0.002, 0.11), bellTimbre()), 0.045 * i, 0.4f);
    Buffer glitter = noise(0.6, adsr(0.05, 0.15, 0.4f, 0.35, 0.6), rng);
    filter(glitter, Biquad::highpass(7000));
    out.mix(glitter, 0.02, 0.12f);
    out.normalize(0.5f);
    out.fadeEdges();
    return out;
}

Buffer switchPress() {
    // Click, then a small rising "boop": something switched on.
    Rng rng(0x5e);
    Buffer out(0.32);
    Buffer click = noise(0.02, pluck(0.0005, 0.004), rng);
    filter(click, Biquad::bandpass(2500, 1.5));
    out.mix(click, 0, 1.5f);
    out.mix(tone(0.2, glide(noteHz(69), noteHz(81), 0.06), pluck(0.003, 0.06), softSquareTimbre()), 0.03, 0.45f);
    out.normalize(0.5f);
    out.fadeEdges(0.0003); // keep the click's edge
    return out;
}

Buffer getCoin() {
    // Bright two-note chime, the second note ringing.
    Buffer out(0.55);
    out.mix(note(83, 0.08, adsr(0.002, 0.02, 0.8f, 0.02, 0.08), softSquareTimbre()), 0, 0.5f);
    out.mix(note(88, 0.47, pluck(0.002, 0.13), {{1.0, 1.0f}, {2.0, 0.3f, 6.0}, {3.0, 0.2f, 10.0}, {5.0, 0.08f, 16.0}}),
            0.075, 0.55f);
    out.normalize(0.55f);
    out.fadeEdges();
    return out;
}

Buffer begin() {
    // Off we go: a rising arpeggio over an upward sweep, ending on a bright chord.
    Buffer out(1.0);
    const double arp[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) out.mix(note(arp[i], 0.35, pluck(0.003, 0.1), marimbaTimbre()), 0.07 * i, 0.45f);
    out.mix(tone(0.3, glide(300, 1200, 0.28), adsr(0.05, 0.05, 0.6f, 0.1, 0.3), sineTimbre()), 0, 0.12f);
    for (double midi : {84.0, 88.0, 91.0}) {
        out.mix(note(midi, 0.7, pluck(0.004, 0.22), bellTimbre()), 0.28, 0.25f);
    }
    out.normalize(0.6f);
    out.fadeEdges();
    return out;
}

Buffer getBox() {
    // A little fanfare: three quick brass notes up to a held chord, with a shimmer on top.
    Rng rng(0xb0);
    Buffer out(1.35);
    const double lead[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        out.mix(note(lead[i], 0.13, adsr(0.01, 0.04, 0.7f, 0.04, 0.13), brassTimbre()), 0.12 * i, 0.4f);
    }
    for (double midi : {72.0, 76.0, 79.0, 84.0}) {
        Pitch p = vibrato(fixed(noteHz(midi)), 0.12, 5.0, 0.2);
        out.mix(tone(0.95, p, adsr(0.015, 0.15, 0.65f, 0.4, 0.95), brassTimbre()), 0.36, 0.22f);
    }
    Buffer shimmer = noise(0.8, pluck(0.01, 0.25), rng);
    filter(shimmer, Biquad::highpass(6000));
    out.mix(shimmer, 0.36, 0.1f);
    filter(out, Biquad::lowpass(7000));
    out.normalize(0.7f);
    out.fadeEdges();
    return out;
}

Buffer getDateLogin() {
    // A calendar reward: a glockenspiel arpeggio over a warm major chord.
    Buffer out(1.1);
    const double arp[] = {88, 91, 96};
    for (int i = 0; i < 3; ++i) out.mix(note(arp[i], 0.7, pluck(0.002, 0.18), bellTimbre()), 0.09 * i, 0.4f);
    for (double midi : {60.0, 64.0, 67.0, 72.0}) {
        out.mix(note(midi, 1.05, adsr(0.08, 0.2, 0.6f, 0.5, 1.05), {{1.0, 1.0f}, {2.0, 0.2f}}), 0, 0.12f);
    }
    out.normalize(0.55f);
    out.fadeEdges();
    return out;
}

Buffer clickButton() {
    // A soft pop.
    Buffer out(0.08);
    out.mix(tone(0.07, glide(1100, 620, 0.03), pluck(0.001, 0.018), sineTimbre()), 0);
    out.normalize(0.45f);
    out.fadeEdges(0.0005, 0.01);
    return out;
}

} // namespace

const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"catLight", catLight},
        {"catNotFound", catNotFound},
        {"found", found},
        {"failed", failed},
        {"girlSit", girlSit},
        {"se_kiran", kiran},
        {"step_a", [] { return footstep(115, 1900, 0xa1); }},
        {"step_b", [] { return footstep(100, 1550, 0xb1); }},
        {"step_honey_a", [] { return honeyStep(85, 350, 1100, 0xa2); }},
        {"step_honey_b", [] { return honeyStep(75, 300, 950, 0xb2); }},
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

} // namespace sounds
