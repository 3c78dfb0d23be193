#pragma once
// The run screen's progress bar: a filled image, a marker along it and the
// level title.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class RectTransform;
class Text;
} // namespace eng

class StageProgress : public eng::Component {
public:
    eng::Ref<eng::Image> imgFill;
    eng::Ref<eng::RectTransform> tranHandle;
    eng::Ref<eng::Text> textLevelTitle;

    // The title "homeLevel" with the stage number.
    void Initialize(int stage);
    void UpdateProgress(float progress);

    // Fields: imgFill, tranHandle, textLevelTitle (object paths).
    void read(eng::FieldReader& fields) override;
};
