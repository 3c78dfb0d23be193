#include "content/levels/LevelDesigner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
using Json = nlohmann::ordered_json;
namespace lp = level_parts;

float round1(float v) { return std::round(v * 10.0f) / 10.0f; }
float round2(float v) { return std::round(v * 100.0f) / 100.0f; }
// The hidden stretch a person needs at run speed, with the measure's slack.
constexpr float kCoverUnits = LevelDesigner::kMinCoverSeconds * LevelDesigner::kRunSpeed + lp::kCoverSlack;
float coverOf(const ShelterKind& s) { return s.coverTo - s.coverFrom - lp::kCoverSlack; }
}  // namespace

float LevelDesigner::Difficulty(int n) {
    float base = std::clamp((n - 10) / 90.0f, 0.0f, 1.0f);
    // Each ten starts a little easier than the last one ended.
    float wave = ((n - 1) % 10) / 9.0f;
    return std::clamp(0.85f * std::pow(base, 0.9f) + 0.15f * wave * (0.3f + 0.7f * base), 0.0f, 1.0f);
}

// Level 10, the last hand-made one, shows three gimmicks (two dogs and a
// sweep): the generated ones carry on from there.
int LevelDesigner::GimmickTarget(float d) { return static_cast<int>(std::round(3.0f + 7.0f * d)); }

LevelDesigner::LevelDesigner(int n)
    : n_(n), d_(Difficulty(n)), rnd_(Seed(n)), out_([n] {
          char buf[16];
          std::snprintf(buf, sizeof buf, "Level_%03d", n);
          return std::string(buf);
      }()) {}

bool LevelDesigner::TakeGimmick() {
    if (slotsLeft_ <= 0) return false;
    const double p = static_cast<double>(gimmicksLeft_) / slotsLeft_;
    --slotsLeft_;
    if (gimmicksLeft_ > 0 && rnd_.Chance(p)) {
        --gimmicksLeft_;
        return true;
    }
    return false;
}

float LevelDesigner::Spare() { return std::max(kMinSpare, SpareTarget(d_) + rnd_.Range(-0.25f, 0.25f)); }

LevelDesigner::Cat LevelDesigner::ChooseCat(bool sweep) {
    Cat c;
    float searchLerp = round1(2.0f - 0.5f * d_ * rnd_.Range(0.6f, 1.0f));
    if (sweep) {
        float show = round1(2.0f - 0.4f * d_);
        c.type = "DefaultShowFindTrigger";
        c.fields = Json{{"showLerpTime", show},
                        {"searchLerpTime", searchLerp},
                        {"beginFindTime", 1},
                        {"findMoveSpeed", round1(45 + 30 * d_)},
                        {"isFirstMoveRight", rnd_.Chance(0.5)},
                        {"findAngle", 45},
                        {"findWaitTime", round1(3.0f - 1.5f * d_)}};
        c.warning = show + searchLerp;
        c.search = 1e9f;
        return c;
    }
    c.search = round1(1.0f + 1.2f * d_ * rnd_.Range(0.5f, 1.0f));
    double roll = rnd_.Unit();
    if (roll < 0.2 + 0.1 * d_) {
        float show = round1(3.0f - 0.8f * d_);
        c.type = "EaseInShowTrigger";
        c.fields = Json{{"showLerpTime", show}, {"searchLerpTime", searchLerp}, {"searchTime", c.search}};
        c.warning = show + searchLerp;
    } else if (roll < 0.4 + 0.15 * d_) {
        float stop = round1(rnd_.Range(1.5f, 3.0f));
        float second = round1(1.0f - 0.3f * d_);
        c.type = "StopShowTrigger";
        c.fields = Json{{"firstShowLerpTime", 1},
                        {"stopTime", stop},
                        {"secondShowLerpTime", second},
                        {"searchLerpTime", searchLerp},
                        {"searchTime", c.search}};
        c.warning = 1 + stop + second + searchLerp;
    } else {
        float show = round1(2.0f - 0.6f * d_);
        c.type = "DefaultShowTrigger";
        c.fields = Json{{"showLerpTime", show}, {"searchLerpTime", searchLerp}, {"searchTime", c.search}};
        c.warning = show + searchLerp;
    }
    return c;
}

void LevelDesigner::Coins(float x, int count, float y) {
    for (int i = 0; i < count; ++i) out_.Coin(x + 0.8f * static_cast<float>(i), y);
}

float LevelDesigner::StaticShelter(float x, const Cat& cat, Kind extra) {
    const auto& s = lp::kLow[rnd_.Int(0, static_cast<int>(std::size(lp::kLow)) - 1)];
    // Sitting early on a slippery patch and sliding in takes a moment more.
    float spare = Spare() + (extra == Kind::Slip ? 0.5f : 0.0f);
    // Honey on the way makes the same distance take longer.
    float honeyLen = 0, honey = 1;
    if (extra == Kind::Honey) {
        honeyLen = 2.0f * static_cast<float>(rnd_.Int(1, 2));
        honey = round2(0.7f - 0.3f * d_ + rnd_.Range(-0.05f, 0.05f));
    }
    float approach = Approach(cat, spare);
    if (honeyLen > 0) approach -= honeyLen * (1 / honey - 1);  // what its length costs at her slower pace
    const float minApproach = 3.5f + (honeyLen > 0 ? honeyLen + 0.5f : 0) + (extra == Kind::Sparrow ? 3.5f : 0) +
                              (extra == Kind::Slip ? 3.0f : 0);
    const float honeyCost = honeyLen * (1 / honey - 1);
    if (extra != Kind::Plain && Approach(cat, kMinSpare) - honeyCost < minApproach) {
        // No room for it before this cat searches: plain cover.
        return StaticShelter(x, cat, Kind::Plain);
    }
    approach = std::max(approach, minApproach);
    const float first = x + approach;  // her first hidden foot position
    float centre = first - s.coverFrom;
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    if (honeyLen > 0) {
        for (float h = 0; h < honeyLen; h += 2) {
            out_.Part("Honey", x + 2.0f + h, 0, Json{{"SpeedChangeFloor", {{"speedMagnification", honey}}}});
        }
    } else if (extra == Kind::Slip) {
        // A slippery patch just before the shelter: sit early and slide in, or run past it.
        out_.Part("Slip", first - 2.5f);
    } else if (extra == Kind::Sparrow) {
        // A sparrow on the way looks like cover but takes off when the cat looks.
        out_.Part("Sparrow", x + 2.5f);
    }
    out_.Part(s.part, centre);
    float right = centre + s.halfWidth;
    // Early on a second piece pushed against the first: a wider place to sit
    // (close enough that their tops meet over her head).
    if (rnd_.Chance(std::clamp(1.1f - 1.6f * d_, 0.0f, 1.0f))) {
        const auto& t = lp::kLow[rnd_.Int(0, static_cast<int>(std::size(lp::kLow)) - 1)];
        const float c2 = centre + s.topHalf + t.topHalf - 0.15f;
        out_.Part(t.part, c2);
        right = c2 + t.halfWidth;
    }
    return right + 2.5f;
}

float LevelDesigner::MovingShelter(float x, const Cat& cat) {
    // Cover that holds for the whole search while the part moves: what is
    // left of its stretch at rest after the motion is at least a person's.
    const float motion = std::min(cat.search, 3.0f);
    // Early on they move less than they might: wider cover.
    const float ramp = 0.3f + 0.7f * d_;
    const float cartMax = std::min(0.45f, (coverOf(lp::kCart) - kCoverUnits) / motion * ramp);
    int pick = rnd_.Int(0, 2);
    if (pick == 0 && cartMax < 0.1f) pick = 1;
    const ShelterKind& k = pick == 0 ? lp::kCart : pick == 1 ? lp::kTrolley : lp::kPram;
    Json tuning;
    if (pick == 0) {
        tuning = Json{{"MoveShelter", {{"speed", round2(std::floor(rnd_.Range(0.1f, cartMax) * 100) / 100)}}}};
    } else if (pick == 1) {
        const float most = coverOf(k) - kCoverUnits;
        tuning =
            Json{{"PingPongMoveShelter",
                  {{"speed", round1(rnd_.Range(0.6f, 1.0f + 0.3f * d_))},
                   {"distance", round2(std::floor(rnd_.Range(0.15f, 0.15f + (most - 0.15f) * ramp) * 100) / 100)}}}};
    } else {
        const float most = coverOf(k) - kCoverUnits;
        tuning = Json{{"SinMoveShelter",
                       {{"speed", round1(rnd_.Range(1.0f, 1.6f + 0.6f * d_))},
                        {"distance", round2(std::floor(rnd_.Range(0.1f, 0.1f + (most - 0.1f) * ramp) * 100) / 100)}}}};
    }
    const float first = x + std::max(4.0f, Approach(cat, Spare()));
    const float centre = first - k.coverFrom;
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    out_.Part(k.part, centre, 0, tuning);
    return centre + k.halfWidth + 2.8f;
}

float LevelDesigner::FallingShelter(float x, const Cat& cat) {
    // The sensor lies 7 units before the landing spot and before the trigger,
    // so the cushions are already coming down when the cat shows.
    const float fallTime = round1(1.3f - 0.6f * d_ + rnd_.Range(-0.1f, 0.1f));
    const float delay = round2(rnd_.Range(0.05f, 0.15f));
    const float reach = Approach(cat, Spare());
    const float maxCentre = std::min(6.8f, reach + 0.79f);
    if (maxCentre < 4.5f || cat.warning - (fallTime + 2 * delay) < kMinSpare + 0.3f) {
        return StaticShelter(x, cat, Kind::Plain);
    }
    float centre = x + rnd_.Range(4.5f, maxCentre);
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    out_.Part("FallCushions", centre, 0, Json{{"SensorFallShelter", {{"fallTime", fallTime}, {"fallDelay", delay}}}});
    return centre + lp::kCushionsHalfWidth + 2.4f;
}

float LevelDesigner::FallSwitch(float x, const Cat& cat) {
    // Sitting on the button drops two blocks over her.
    const float fallTime = round1(1.0f - 0.4f * d_ + rnd_.Range(-0.1f, 0.1f));
    const float delay = round2(rnd_.Range(0.1f, 0.2f));
    const float reach = Approach(cat, Spare() + fallTime + delay + 0.3f);
    if (reach < 4.0f) return StaticShelter(x, cat, Kind::Plain);
    float centre = x + 4.0f + (reach - 4.0f) * rnd_.Range(0.1f, 0.7f);
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    out_.Part("FallSwitch", centre, 0, Json{{"ObjectFallSwitchFloor", {{"fallTime", fallTime}, {"fallDelay", delay}}}});
    return centre + lp::kBlocksHalfWidth + 2.0f;
}

float LevelDesigner::SwitchCart(float x, const Cat& cat) {
    // A cart that stands still unless she sits on its switch; pressed, it
    // rolls on slowly (0.35 units a second) and she follows it.
    if (0.35f * std::min(cat.search, 3.0f) > coverOf(lp::kCart) - kCoverUnits) return MovingShelter(x, cat);
    // Sitting on the switch and catching up with the cart cost her a moment.
    const float first = x + std::max(4.0f, Approach(cat, Spare() + 0.8f));
    const float cart = first - lp::kCart.coverFrom;
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    out_.Part("SwitchCart", cart - lp::kSwitchCartOffset);
    return cart + lp::kCart.halfWidth + 3.0f;
}

float LevelDesigner::Sweep(float x) {
    Cat cat = ChooseCat(true);
    float reach = Approach(cat, kMinSpare + 0.15f);
    float start = x + 4.0f + (std::max(reach - 2.0f, 4.1f) - 4.0f) * rnd_.Range(0.1f, 0.6f);
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    int count = d_ < 0.5f ? 3 : 2;
    float left = start;
    for (int i = 0; i < count; ++i) {
        const auto& s = lp::kTall[rnd_.Int(0, static_cast<int>(std::size(lp::kTall)) - 1)];
        out_.Part(s.part, left + s.halfWidth);
        // Neighbours overlap a little so no ray slips between them.
        left += 2 * s.halfWidth - 0.1f;
    }
    float right = left + 0.1f;
    // The search ends only here: a wide area inside the row, where she stands hidden.
    constexpr float kStandBack = 0.29f, kStandFront = 0.33f;
    float width = right - start - (kStandBack + kStandFront) - 0.7f;
    out_.Trigger("CatCancel", "CatCancelTrigger", (start + right) / 2, Json::object(), width);
    return right + 2.0f;
}

float LevelDesigner::Feint(float x) {
    const float show = round1(rnd_.Range(0.8f, 1.2f)), stop = round1(rnd_.Range(1.5f, 3.0f) - 0.5f * d_);
    const float hide = round1(rnd_.Range(0.6f, 1.2f));
    out_.Trigger("CatFeint", "StopFeintTrigger", x,
                 Json{{"showLerpTime", show}, {"stopTime", stop}, {"hideLerpTime", hide}});
    // Somewhere to hide all the same for the player who cannot tell yet;
    // later on, only the player who can tell keeps running.
    if (d_ < 0.35f || rnd_.Chance(0.6)) {
        const auto& s = lp::kLow[rnd_.Int(0, static_cast<int>(std::size(lp::kLow)) - 1)];
        out_.Part(s.part, x + rnd_.Range(4.5f, 10.0f));
    }
    // The cat is busy until it has sunk again.
    return x + kRunSpeed * (show + stop + hide) + rnd_.Range(1.5f, 4.0f);
}

LevelDesigner::Kind LevelDesigner::ChooseEncounter(bool first, bool lastWasSweep) {
    if (!TakeGimmick()) return Kind::Plain;
    struct Weighted {
        Kind kind;
        float weight;
    };
    const Weighted table[] = {{Kind::Moving, 1.0f},
                              {Kind::Falling, 1.0f},
                              {Kind::FallSwitch, 0.8f},
                              {Kind::SwitchCart, 0.6f},
                              {Kind::Sweep, first || lastWasSweep ? 0.0f : 0.5f + 0.8f * d_},
                              {Kind::Feint, 0.5f},
                              {Kind::Sparrow, 0.6f},
                              {Kind::Honey, 0.6f},
                              {Kind::Slip, 0.5f}};
    float total = 0;
    for (const auto& w : table) total += w.kind == lastKind_ ? 0 : w.weight;
    float roll = rnd_.Range(0, total);
    for (const auto& w : table) {
        const float weight = w.kind == lastKind_ ? 0 : w.weight;
        if (roll < weight) return w.kind;
        roll -= weight;
    }
    return Kind::Moving;
}

float LevelDesigner::Encounter(float x, Kind kind) {
    lastKind_ = kind;
    switch (kind) {
        case Kind::Sweep:
            return Sweep(x);
        case Kind::Feint:
            return Feint(x);
        default:
            break;
    }
    Cat cat = ChooseCat(false);
    switch (kind) {
        case Kind::Moving:
            return MovingShelter(x, cat);
        case Kind::Falling:
            return FallingShelter(x, cat);
        case Kind::FallSwitch:
            return FallSwitch(x, cat);
        case Kind::SwitchCart:
            return SwitchCart(x, cat);
        default:
            return StaticShelter(x, cat, kind);
    }
}

float LevelDesigner::Stretch(float a, float b, bool presentHere) {
    float x = a;
    float nextTrigger = b;
    if (presentHere) out_.PresentSlot((a + b) / 2);
    const bool room = b - a > 5.5f && !presentHere;
    if (!room) --slotsLeft_;
    if (room && TakeGimmick()) {
        int kind = rnd_.Int(0, 5);
        if (kind == lastStretchKind_) kind = (kind + 1) % 6;
        lastStretchKind_ = kind;
        if (kind <= 1) {
            // A belt, with her or (slower) against her; faster further on.
            const int tiles = rnd_.Int(1, std::clamp(static_cast<int>((b - a - 1.5f) / 2), 1, 3));
            const bool back = kind == 1;
            const float speed =
                round1((back ? -1.0f : 1.0f) * ((back ? 1.0f : 1.2f) + 1.6f * d_ + rnd_.Range(-0.3f, 0.3f)));
            for (int i = 0; i < tiles; ++i) {
                out_.Part(back ? "BeltBack" : "Belt", x + 1.0f + 2.0f * static_cast<float>(i), 0,
                          Json{{"BeltConveyorFloor", {{"moveSpeed", speed}}}});
            }
            Coins(x + 0.6f, tiles * 2, 1.7f);
            x += 2.0f * static_cast<float>(tiles) + 1.0f;
        } else if (kind == 2) {
            // A dash pad: she cannot sit while it carries her.
            const float magnification = round1(1.5f + 0.9f * d_ + rnd_.Range(-0.15f, 0.15f));
            const float time = round1(rnd_.Range(0.7f, 1.0f + 0.3f * d_));
            out_.Part("Dash", x + 0.8f, 0,
                      Json{{"DashFloor", {{"dashSpeedMagnification", magnification}, {"dashTime", time}}}});
            Coins(x + 3.0f, 5);
            nextTrigger = std::max(nextTrigger, x + 0.8f + std::max(12.5f, kRunSpeed * magnification * time + 3.0f));
            x += 2.0f;
        } else if (kind == 3) {
            const bool slip = rnd_.Chance(0.5);
            if (slip)
                out_.Part("Slip", x + 1.0f);
            else
                out_.Part("Honey", x + 1.0f, 0,
                          Json{{"SpeedChangeFloor", {{"speedMagnification", round2(0.7f - 0.3f * d_)}}}});
            Coins(x + 0.2f, 3);
            x += 2.5f;
        } else if (kind == 4) {
            Json dog{{"waitTime", round1(rnd_.Range(2.0f, 4.0f))},
                     {"sleepTime", rnd_.Chance(0.5) ? round1(rnd_.Range(1.5f, 4.0f)) : 0.0f},
                     {"isReverse", rnd_.Chance(0.5)}};
            out_.Trigger("Dog", "DogActionTrigger", x + 0.5f, dog);
        } else {
            // Coins that bob once she comes near: catch them running.
            const float cycle = round1(rnd_.Range(2.0f, 4.5f) - 1.0f * d_);
            const float radius = round1(rnd_.Range(0.4f, 0.8f));
            for (int i = 0; i < 3; ++i) out_.BobbingCoin(x + 1.5f + 1.2f * static_cast<float>(i), 0.5f, cycle, radius);
            x += 4.5f;
        }
    }
    if (b - x > 4) Coins(x + 1.0f, std::min(5, static_cast<int>((b - x - 2) / 0.8f)));
    // A plant off the floors laid here (on a belt she would pass it too fast to use it).
    if (rnd_.Chance(0.25) && b - x > 6) out_.Part("Plant", std::max(x + 1.5f, (a + b) / 2 + 1.5f));
    return nextTrigger;
}

Json LevelDesigner::Build() {
    // Level 10 has four cats: the count goes on from there.
    const int encounters = 3 + static_cast<int>(std::round(4 * d_)) + rnd_.Int(0, 1);
    const bool present = n_ % 3 == 1;
    const int presentAt = present ? rnd_.Int(1, encounters - 1) : -1;
    gimmicksLeft_ = GimmickTarget(d_);
    slotsLeft_ = 2 * encounters + 1;
    // Not every level opens the same way: the first cat sooner or later,
    // sometimes after a first stretch of its own.
    float x = rnd_.Range(4.5f, 8.0f);
    if (rnd_.Chance(0.35))
        x = Stretch(2.0f, 2.0f + rnd_.Range(9.0f, 13.0f), false);
    else
        --slotsLeft_;
    bool lastWasSweep = false;
    for (int e = 0; e < encounters; ++e) {
        const Kind kind = ChooseEncounter(e == 0, lastWasSweep);
        const float end = Encounter(x, kind);
        lastWasSweep = kind == Kind::Sweep;
        float stretch = rnd_.Range(6.0f, 11.0f) - 1.5f * d_;
        x = Stretch(end, end + stretch, e == presentAt);
    }
    out_.Goal(x + 6.0f);
    return out_.Finish();
}
