#pragma once
// The cloud the cat hides behind. It is drawn as a thin strip, not as tall
// as the cat: every frame the pictures of the cat's parts are cut off at a
// line inside the strip (cutDepth below the strip's top edge, which is where
// the object stands), so whatever of the cat has sunk below it is gone
// rather than covered, and the strip hides only the cut.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/SpriteCut.h"

namespace eng {
class SceneObject;
class SpriteRenderer;
}  // namespace eng

class CloudBank : public eng::Component {
public:
    std::vector<eng::Ref<eng::SceneObject>> parts;  // each part's pictures, its children's included
    float cutDepth = 0.45f;                         // world units below the top edge

    // The world height below which the parts are not drawn.
    float CutY() const;

    // Fields: parts (object paths), cutDepth.
    void read(eng::FieldReader& fields) override;
    void onLateUpdate() override;

private:
    struct Entry {
        eng::Ref<eng::SpriteRenderer> renderer;
        SpriteCut cut;
    };
    std::vector<Entry> entries_;
    std::vector<eng::SpriteRenderer*> found_;
    std::vector<size_t> cutNow_;  // entries of the renderers under the parts, in tree order
    uint64_t foundAt_ = 0;        // world tree version they were gathered at
    bool gathered_ = false;
};
