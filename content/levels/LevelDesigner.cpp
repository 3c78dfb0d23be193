#include "content/levels/LevelDesigner.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <vector>

namespace {
using Json = nlohmann::ordered_json;

struct ShelterKind {
    const char* part;
    float halfWidth; // of the outline where it stands above the sitting girl's head
    bool tall;       // hides her standing
    float minD;      // difficulty from which it is used
};
// Half widths follow the parts' outlines (Levels/Parts/*.json).
const ShelterKind kShelters[] = {
    {"Sofa", 1.22f, false, 0.0f},     {"Table", 1.0f, false, 0.0f},   {"Bookshelf", 1.04f, true, 0.0f},
    {"Screen", 1.09f, true, 0.0f},    {"Armchair", 0.6f, false, 0.4f}, {"Wardrobe", 0.97f, true, 0.3f},
    {"Box", 0.73f, false, 0.55f},     {"Fridge", 0.77f, true, 0.6f},
};
const ShelterKind kTall[] = {{"Wardrobe", 0.97f, true, 0}, {"Bookshelf", 1.04f, true, 0}, {"Screen", 1.09f, true, 0},
                             {"Fridge", 0.77f, true, 0.5f}};

float round1(float v) { return std::round(v * 10.0f) / 10.0f; }
} // namespace

float LevelDesigner::Difficulty(int n) {
    float base = std::clamp((n - 10) / 90.0f, 0.0f, 1.0f);
    // Each ten starts a little easier than the last one ended.
    float wave = ((n - 1) % 10) / 9.0f;
    return std::clamp(0.8f * std::pow(base, 0.85f) + 0.2f * wave * (0.4f + 0.6f * base), 0.0f, 1.0f);
}

LevelDesigner::LevelDesigner(int n) : n_(n), d_(Difficulty(n)), rnd_(Seed(n)), out_([n] {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Level_%03d", n);
    return std::string(buf);
}()) {}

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
        return c;
    }
    float searchTime = round1(1.0f + 1.2f * d_ * rnd_.Range(0.5f, 1.0f));
    double roll = rnd_.Unit();
    if (roll < 0.2 + 0.1 * d_) {
        float show = round1(3.0f - 0.8f * d_);
        c.type = "EaseInShowTrigger";
        c.fields = Json{{"showLerpTime", show}, {"searchLerpTime", searchLerp}, {"searchTime", searchTime}};
        c.warning = show + searchLerp;
    } else if (roll < 0.4 + 0.15 * d_) {
        float stop = round1(rnd_.Range(1.5f, 3.0f));
        float second = round1(1.0f - 0.3f * d_);
        c.type = "StopShowTrigger";
        c.fields = Json{{"firstShowLerpTime", 1}, {"stopTime", stop}, {"secondShowLerpTime", second},
                        {"searchLerpTime", searchLerp}, {"searchTime", searchTime}};
        c.warning = 1 + stop + second + searchLerp;
    } else {
        float show = round1(2.0f - 0.6f * d_);
        c.type = "DefaultShowTrigger";
        c.fields = Json{{"showLerpTime", show}, {"searchLerpTime", searchLerp}, {"searchTime", searchTime}};
        c.warning = show + searchLerp;
    }
    return c;
}

void LevelDesigner::Coins(float x, int count, float y) {
    for (int i = 0; i < count; ++i) out_.Coin(x + 0.8f * static_cast<float>(i), y);
}

float LevelDesigner::StaticShelter(float x, const Cat& cat) {
    std::vector<const ShelterKind*> pool;
    for (const auto& s : kShelters) {
        if (s.minD <= d_) pool.push_back(&s);
    }
    const ShelterKind& s = *pool[static_cast<size_t>(rnd_.Int(0, static_cast<int>(pool.size()) - 1))];
    // Cover spots for her feet: centre − (halfWidth − back) … centre + (halfWidth − front).
    const float coverFrom = -(s.halfWidth - kSitBack);
    float reach = kRunSpeed * (cat.warning - kReaction);
    // Honey on the way makes the same distance take longer.
    bool honey = n_ >= 15 && rnd_.Chance(0.25) && reach > 9;
    float honeyLen = honey ? 2.0f * static_cast<float>(rnd_.Int(1, 2)) : 0.0f;
    if (honey) reach -= honeyLen; // half speed over it costs its length again
    float gap = 3.5f + (std::max(reach, 3.6f) - 3.5f) * rnd_.Range(0.2f, 0.2f + 0.7f * d_);
    float centre = x + gap - coverFrom;
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    if (honey) {
        for (float h = 0; h < honeyLen; h += 2) out_.Part("Honey", x + 1.0f + h + 1.0f);
    } else if (n_ >= 15 && gap > 6 && rnd_.Chance(0.3)) {
        // A slippery patch just before the shelter: sit early and slide in, or run past it.
        out_.Part("Slip", centre + coverFrom - 1.5f - 1.0f);
    }
    if (n_ >= 20 && gap > 6.5f && rnd_.Chance(0.3)) {
        // A sparrow on the way looks like cover but takes off when the cat looks.
        out_.Part("Sparrow", x + 2.5f);
    }
    out_.Part(s.part, centre);
    return centre + s.halfWidth + 2.5f;
}

float LevelDesigner::MovingShelter(float x, const Cat& cat) {
    // Cover that holds for the whole search while the part moves:
    // cart: it drifts at 0.3 u/s, so sitting at the front of its cover gives
    // 1.2 / 0.3 = 4 s; trolley and pram: the spots their swing never uncovers.
    struct Kind { const char* part; float coverFrom, coverTo; float maxSearch; };
    const Kind kinds[] = {{"Cart", -0.8f, 0.4f, 2.5f}, {"Trolley", -0.27f, 0.47f, 9.0f}, {"Pram", -0.5f, 0.1f, 9.0f}};
    const Kind& k = kinds[rnd_.Int(0, 2)];
    float searchTime = cat.fields.value("searchTime", 1.0f);
    if (searchTime > k.maxSearch) return StaticShelter(x, cat);
    float reach = kRunSpeed * (cat.warning - kReaction);
    float gap = 4.0f + (std::max(reach, 4.1f) - 4.0f) * rnd_.Range(0.2f, 0.8f);
    float centre = x + gap - k.coverFrom;
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    out_.Part(k.part, centre);
    return centre + 4.0f;
}

float LevelDesigner::FallingShelter(float x, const Cat& cat) {
    // The sensor lies 7 units before the landing spot and before the trigger,
    // so the cushions are already coming down when the cat shows.
    float reach = kRunSpeed * (cat.warning - kReaction);
    float maxCentre = std::min(6.8f, reach + 0.79f);
    if (maxCentre < 4.5f) return StaticShelter(x, cat);
    float centre = x + rnd_.Range(4.5f, maxCentre);
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    out_.Part("FallCushions", centre);
    return centre + 3.5f;
}

float LevelDesigner::FallSwitch(float x, const Cat& cat) {
    // Sitting on the button drops two blocks over her in under a second.
    float reach = kRunSpeed * (cat.warning - kReaction - 1.0f);
    if (reach < 4.0f) return StaticShelter(x, cat);
    float centre = x + 4.0f + (reach - 4.0f) * rnd_.Range(0.1f, 0.7f);
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    out_.Part("FallSwitch", centre);
    return centre + 3.0f;
}

float LevelDesigner::Sweep(float x) {
    Cat cat = ChooseCat(true);
    float reach = kRunSpeed * (cat.warning - kReaction);
    float start = x + 4.0f + (std::max(reach - 2.0f, 4.1f) - 4.0f) * rnd_.Range(0.1f, 0.6f);
    out_.Trigger("CatAction", cat.type, x, cat.fields);
    int count = d_ < 0.5f ? 3 : 2;
    std::vector<const ShelterKind*> pool;
    for (const auto& s : kTall) {
        if (s.minD <= d_) pool.push_back(&s);
    }
    float left = start;
    for (int i = 0; i < count; ++i) {
        const ShelterKind& s = *pool[static_cast<size_t>(rnd_.Int(0, static_cast<int>(pool.size()) - 1))];
        out_.Part(s.part, left + s.halfWidth);
        // Neighbours overlap a little so no ray slips between them.
        left += 2 * s.halfWidth - 0.1f;
    }
    float right = left + 0.1f;
    // The search ends only here: a wide area inside the row, where she stands hidden.
    float width = right - start - (kStandBack + kStandFront) - 0.7f;
    out_.Trigger("CatCancel", "CatCancelTrigger", (start + right) / 2, Json::object(), width);
    return right + 2.0f;
}

float LevelDesigner::Feint(float x) {
    Json f{{"showLerpTime", 1}, {"stopTime", round1(rnd_.Range(2.0f, 3.0f))}, {"hideLerpTime", 1}};
    out_.Trigger("CatFeint", "StopFeintTrigger", x, f);
    // Somewhere to hide all the same, for the player who cannot tell yet.
    out_.Part("Sofa", x + 7.0f);
    // The feint keeps the cat busy for about five seconds.
    return x + 24.0f;
}

float LevelDesigner::Stretch(float a, float b, bool presentHere) {
    float x = a;
    float nextTrigger = b;
    if (presentHere) out_.PresentSlot((a + b) / 2);
    // One floor feature at most, chosen by the level.
    double roll = rnd_.Unit();
    if (b - a > 7 && !presentHere) {
        if (roll < 0.25 && n_ >= 12) {
            int tiles = rnd_.Int(1, 3);
            bool back = rnd_.Chance(0.3);
            for (int i = 0; i < tiles; ++i) out_.Part(back ? "BeltBack" : "Belt", x + 1.0f + 2.0f * static_cast<float>(i));
            Coins(x + 0.6f, tiles * 2, 1.7f);
            x += 2.0f * static_cast<float>(tiles) + 1.0f;
        } else if (roll < 0.45 && n_ >= 13) {
            out_.Part("Dash", x + 0.8f);
            Coins(x + 3.0f, 5);
            // A dash runs 1 s at double speed and she cannot sit meanwhile.
            nextTrigger = std::max(nextTrigger, x + 0.8f + 13.0f);
            x += 2.0f;
        } else if (roll < 0.6 && n_ >= 15) {
            out_.Part(rnd_.Chance(0.5) ? "Slip" : "Honey", x + 1.0f);
            Coins(x + 0.2f, 3);
            x += 2.5f;
        }
    }
    if (n_ >= 12 && rnd_.Chance(0.22)) {
        Json dog{{"waitTime", round1(rnd_.Range(2.0f, 4.0f))},
                 {"sleepTime", rnd_.Chance(0.5) ? round1(rnd_.Range(1.5f, 4.0f)) : 0.0f},
                 {"isReverse", rnd_.Chance(0.5)}};
        out_.Trigger("Dog", "DogActionTrigger", x + 0.5f, dog);
    }
    if (b - x > 4) Coins(x + 1.0f, std::min(5, static_cast<int>((b - x - 2) / 0.8f)));
    if (rnd_.Chance(0.25) && b - a > 6) out_.Part("Plant", (a + b) / 2 + 1.5f);
    return nextTrigger;
}

Json LevelDesigner::Build() {
    const int encounters = 4 + static_cast<int>(std::round(3 * d_)) + rnd_.Int(0, 1);
    const bool present = n_ % 3 == 1;
    const int presentAt = present ? rnd_.Int(1, encounters - 1) : -1;
    float x = 6.0f;
    bool lastWasSweep = false;
    for (int e = 0; e < encounters; ++e) {
        float end;
        double roll = rnd_.Unit();
        bool sweep = n_ >= 18 && !lastWasSweep && roll < 0.12 + 0.18 * d_;
        if (sweep) {
            end = Sweep(x);
        } else if (n_ >= 12 && roll > 0.9 - 0.05 * d_) {
            end = Feint(x);
        } else {
            Cat cat = ChooseCat(false);
            double kind = rnd_.Unit();
            if (n_ >= 13 && kind < 0.15 + 0.1 * d_) end = MovingShelter(x, cat);
            else if (n_ >= 14 && kind < 0.3 + 0.1 * d_) end = FallingShelter(x, cat);
            else if (n_ >= 16 && kind < 0.42 + 0.1 * d_) end = FallSwitch(x, cat);
            else end = StaticShelter(x, cat);
        }
        lastWasSweep = sweep;
        float stretch = rnd_.Range(7.0f, 13.0f) - 3.0f * d_;
        x = Stretch(end, end + stretch, e == presentAt);
    }
    out_.Goal(x + 6.0f);
    return out_.Finish();
}
