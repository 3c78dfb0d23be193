#pragma once
// Shows the current language's picture on a UI image (its own object's image
// unless `image` is set), or the English one when the language has none.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/LocalizedSprite.h"

class LocalizedImage : public eng::Component {
public:
    // Picks and shows the picture for the current language.
    void Refresh();

    void read(eng::FieldReader& fields) override;
    void onEnable() override { Refresh(); }

    eng::Ref<eng::Image> image;
    std::vector<LocalizedSprite> spriteS;
    std::shared_ptr<eng::Sprite> currentSprite;
};
