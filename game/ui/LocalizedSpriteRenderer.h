#pragma once
// Shows the current language's picture on a 2D sprite (its own object's
// sprite renderer unless `spriteRenderer` is set), or the English one when
// the language has none.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/LocalizedSprite.h"

class LocalizedSpriteRenderer : public eng::Component {
public:
    void Refresh();

    void read(eng::FieldReader& fields) override;
    void onEnable() override { Refresh(); }

    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    std::vector<LocalizedSprite> spriteS;
    std::shared_ptr<eng::Sprite> currentSprite;
};
