#pragma once
// What the generator knows of the shared parts (Levels/Parts/*.json): where
// each piece of furniture hides the sitting girl, and how far its outline
// reaches. The cover stretches are her foot positions relative to the
// piece's centre in which the game's cover measure (CoverMeter, lamp straight
// above her) finds her shadowed; the level checks measure them again.

struct ShelterKind {
    const char* part;
    float coverFrom, coverTo;  // hidden stretch of her feet, relative to the centre
    float halfWidth;           // of the outline at its widest
    float topHalf;             // of the outline at the height of her head, sitting
    bool tall;                 // hides her standing
};

namespace level_parts {

// Search cover. (The plant shadows her too, but its pot is narrower than
// she is: it stays a decoration between the searches.)
inline constexpr ShelterKind kLow[] = {
    {"Sofa", -0.8f, 0.56f, 1.32f, 1.05f, false},
    {"Table", -0.81f, 0.57f, 1.11f, 1.09f, false},
    {"Armchair", -0.81f, 0.58f, 1.22f, 1.12f, false},
    {"Box", -0.9f, 0.66f, 1.2f, 1.14f, false},
};
inline constexpr ShelterKind kTall[] = {
    {"Wardrobe", -0.81f, 0.63f, 1.05f, 0.97f, true},
    {"Bookshelf", -0.8f, 0.61f, 1.04f, 1.04f, true},
    {"Screen", -0.84f, 0.65f, 1.09f, 1.09f, true},
    {"Fridge", -0.87f, 0.67f, 1.12f, 1.12f, true},
};
// Moving pieces at rest; their motion takes some of it during a search.
inline constexpr ShelterKind kCart{"Cart", -1.05f, 0.82f, 1.36f, 1.3f, false};
inline constexpr ShelterKind kTrolley{"Trolley", -0.98f, 0.75f, 1.28f, 1.28f, false};
inline constexpr ShelterKind kPram{"Pram", -0.92f, 0.68f, 1.22f, 1.22f, false};
// The switch cart's own cart stands this far after its switch.
inline constexpr float kSwitchCartOffset = 2.0f;
// The cushions and the switch's blocks once landed.
inline constexpr float kCushionsHalfWidth = 1.13f, kBlocksHalfWidth = 1.14f;

// Measured stretches are trimmed by this much before they are relied on.
inline constexpr float kCoverSlack = 0.04f;

}  // namespace level_parts
