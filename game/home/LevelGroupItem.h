#pragma once
// One stage of the home screen's strip: passed, current (pulsing) or next.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace eng

class LevelGroupItem : public eng::Component {
public:
    enum class Look { Passed, Current, Next };

    int stage = 0;
    eng::Ref<eng::RectTransform> rectGirlPos;
    std::shared_ptr<eng::Sprite> spritePassed;
    std::shared_ptr<eng::Sprite> spriteCurrent;
    std::shared_ptr<eng::Sprite> spriteNext;
    eng::Ref<eng::Image> img;
    eng::Ref<eng::Text> textStage;  // optional: the stage number
    eng::Tween seq;                 // the pulse

    // Looks by the record's stage; the current one pulses.
    void UpdateState(int currentStage);
    Look look() const { return look_; }

    // Fields: rectGirlPos, spritePassed, spriteCurrent, spriteNext (sprite
    // paths), img, textStage.
    void read(eng::FieldReader& fields) override;
    void onDisable() override;

private:
    Look look_ = Look::Next;
};
