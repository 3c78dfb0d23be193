#pragma once
// A plain shelter that shows one of several looks, picked when created.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/run/Shelter.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

class RandomSpriteShelter : public Shelter {
public:
    std::vector<std::shared_ptr<eng::Sprite>> spriteArray;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;  // this object's renderer when not set

    // Fields: spriteArray (sprite paths), spriteRenderer (object path).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
